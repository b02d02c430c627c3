/*
 * Turns an app list into a compact byte record and back, and stores it so that a reader sees a
 * whole record or none. encode() writes the tag, version, day, count and apps, then a checksum
 * over all of it; decode() checks the size, tag and checksum before it trusts a length, then walks
 * the fields in the same order. read() and write() wrap these with file handling and logging. The
 * field order in encode() and decode() must change together, along with kVersion.
 */
#include "game/ads/AppDataCache.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace game {
namespace {

constexpr char kTag[4] = {'R', 'A', 'P', 'D'};
constexpr uint32_t kVersion = 1;

// Unsigned arithmetic wraps at 32 bits by definition, so the result is the same on all platforms.
// It detects damage; it does not prove who wrote the file.
uint32_t checksum(std::string_view bytes) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Writes the low byte first whatever the machine's own order: 258 (0x102) becomes the bytes 02 01
// 00 00.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Four bytes of length and then the text without a terminator: "abc" takes 7 bytes, and an empty
// text takes 4.
void putText(std::string& out, const std::string& text) {
    put32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Reads forward through a byte string; any read past the end makes it fail for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    size_t left() const { return bytes_.size() - pos_; }
    // After a failure this and text() keep returning 0 or empty without moving, so a caller can
    // read a whole record and check ok() once at the end.
    uint32_t u32() {
        if (!ok_ || left() < 4) return fail();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    std::string text() {
        uint32_t n = u32();
        // The length comes from the file, so it is compared with both the limit and the bytes left
        // before anything is copied.
        if (!ok_ || n > AppDataCache::kMaxTextBytes || n > left()) {
            fail();
            return {};
        }
        std::string s(bytes_.substr(pos_, n));
        pos_ += n;
        return s;
    }

private:
    uint32_t fail() {
        ok_ = false;
        return 0;
    }
    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Reads errno, so it has to be called before another system call can change it.
std::string errorText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take fewer bytes than asked: if 60 of 100 go out, the next round sends the
        // other 40 from offset 60.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string AppDataCache::encode(const AppData& data) {
    std::string out(kTag, sizeof(kTag));
    put32(out, kVersion);
    // Casting to unsigned and back in i32() keeps negative numbers: -1 is stored as four ff bytes
    // and reads as -1 again.
    put32(out, static_cast<uint32_t>(data.id));
    put32(out, static_cast<uint32_t>(data.listApp.size()));
    for (const App& app : data.listApp) {
        put32(out, static_cast<uint32_t>(app.id));
        putText(out, app.name);
        putText(out, app.package);
        putText(out, app.icon);
        put32(out, static_cast<uint32_t>(app.priority));
    }
    // The checksum is computed before put32() appends to the string, so it covers what precedes it
    // and not itself.
    put32(out, checksum(out));
    return out;
}

std::optional<AppData> AppDataCache::decode(const std::string& bytes, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<AppData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The smallest record is 20 bytes: the tag, then version, day, count and checksum at 4 bytes
    // each, with no apps.
    if (bytes.size() < sizeof(kTag) + 16) return refuse("too short");
    if (std::memcmp(bytes.data(), kTag, sizeof(kTag)) != 0) return refuse("not an app list");
    const std::string_view body(bytes.data(), bytes.size() - 4);
    Reader tail(std::string_view(bytes).substr(bytes.size() - 4));
    // Checked ahead of the version, so a damaged version number is reported as damage and not as
    // an unknown format.
    if (tail.u32() != checksum(body)) return refuse("checksum mismatch (truncated or corrupted)");

    Reader in(body.substr(sizeof(kTag)));
    if (in.u32() != kVersion) return refuse("unknown version");
    AppData data;
    data.id = in.i32();
    const uint32_t count = in.u32();
    // The count is bounded before reserve(), so a wrong number cannot ask for a huge allocation.
    if (!in.ok() || count > kMaxApps) return refuse("bad app count");
    data.listApp.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        App app;
        app.id = in.i32();
        app.name = in.text();
        app.package = in.text();
        app.icon = in.text();
        app.priority = in.i32();
        if (!in.ok()) return refuse("an app record runs past the end");
        data.listApp.push_back(std::move(app));
    }
    // body ends before the checksum, so a sound record has been used up exactly at this point.
    if (in.left() != 0) return refuse("bytes after the last app");
    return data;
}

std::optional<AppData> AppDataCache::read(const std::filesystem::path& path) {
    std::error_code ec;
    // No cache yet is an ordinary case, hence no log line.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        engine::Log::line("LoadListAds: the cache " + path.string() + " is unreadable or too large: ignored");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without end of file, which is what this test picks out.
    if (!in.good() && !in.eof()) {
        engine::Log::line("LoadListAds: cannot read the cache " + path.string());
        return std::nullopt;
    }
    std::string why;
    auto data = decode(bytes, &why);
    if (!data) engine::Log::line("LoadListAds: the cache " + path.string() + " is not sound (" + why + "): ignored");
    return data;
}

bool AppDataCache::write(const std::filesystem::path& path, const AppData& data) {
    const std::string bytes = encode(data);
    std::filesystem::path temp = path;
    // Beside the target, so the rename stays within one file system; the process id keeps two
    // running processes from writing the same temporary file.
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::line("LoadListAds: cannot write the cache " + temp.string() + ": " + errorText());
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // The message is saved now because close() may overwrite errno.
    std::string problem = ok ? std::string() : errorText();
    // The descriptor is closed in either case, but a close error is reported just when nothing
    // failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = errorText();
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = errorText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        engine::Log::line("LoadListAds: cannot write the cache " + path.string() + ": " + problem);
        return false;
    }
    // The rename itself is made durable by syncing the folder that holds the entry.
    int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new file is in place, so failing to open or sync the folder does not turn the
    // result into false.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace game
