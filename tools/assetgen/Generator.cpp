/*
 * Turns a content set into PNG files, WAV files and a manifest. Sprites are drawn first, on
 * several threads, into a list that keeps the content's order; the calling thread then does all
 * the file output. write() loads the paths named by the old manifest, strikes out each one it
 * replaces, deletes those left over and saves the new manifest last. A failure on one asset is
 * added to the result's errors and the loop goes on with the next.
 */
#include "Generator.h"

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "ArtParser.h"
#include "PngWriter.h"
#include "SoundSynth.h"
#include "SpritePainter.h"
#include "WavWriter.h"

namespace assetgen {
namespace fs = std::filesystem;

// The temporary lives beside the target because a rename can replace a file in one step only
// within one file system. On a failed write or rename it is removed again and the old target stays
// as it was.
bool writeFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    fs::path tmp = path;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            if (error) *error = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    // The block above has closed the stream by now: an open one could still hold buffered bytes,
    // and Windows refuses to rename an open file.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // The message is built before the clean-up, since remove() overwrites ec.
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::vector<Image> Generator::drawAll() const {
    const auto& sprites = content_.sprites();
    // Sized up front so the vector never reallocates while threads write into it. The shared
    // counter hands out each index once, so no two threads touch the same element.
    std::vector<Image> images(sprites.size());
    SpritePainter painter([this](const std::string& n) { return content_.sprite(n); });
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < sprites.size(); i = next++) images[i] = painter.paint(sprites[i]);
    };
    // At least one job, and no more than there are sprites: 8 jobs for 3 sprites become 3. The
    // calling thread is one of them, so only 2 threads are started. With no sprites the single
    // worker finds index 0 already past the end.
    unsigned jobs = std::max(1u, std::min<unsigned>(options_.jobs, unsigned(sprites.size())));
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    return images;
}

Generator::Result Generator::write(const fs::path& outDir) const {
    Result result;
    std::error_code ec;
    fs::create_directories(outDir / "sprites", ec);
    fs::create_directories(outDir / "sounds", ec);
    if (ec) {
        result.errors.push_back("cannot create " + outDir.string() + ": " + ec.message());
        return result;
    }

    // What the last run wrote, so files of descriptions since removed can go.
    std::set<fs::path> previous;
    const fs::path manifestPath = outDir / "manifest.json";
    if (fs::exists(manifestPath)) {
        try {
            nlohmann::json old = readJsonFile(manifestPath);
            const nlohmann::json oldSprites = old.value("sprites", nlohmann::json::object());
            const nlohmann::json oldSounds = old.value("sounds", nlohmann::json::object());
            // Names are checked before they become paths, because whatever stays in this set is
            // deleted further down.
            for (auto it = oldSprites.begin(); it != oldSprites.end(); ++it)
                if (isValidAssetName(it.key(), false)) previous.insert(outDir / "sprites" / (it.key() + ".png"));
            for (auto it = oldSounds.begin(); it != oldSounds.end(); ++it)
                if (isValidAssetName(it.key(), true)) previous.insert(outDir / "sounds" / (it.key() + ".wav"));
        } catch (const std::exception&) {
            // An unreadable manifest only means nothing stale is removed this time.
        }
    }

    nlohmann::json manifest = {{"sprites", nlohmann::json::object()}, {"sounds", nlohmann::json::object()}};
    std::vector<Image> images = drawAll();
    const auto& sprites = content_.sprites();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteDef& s = sprites[i];
        fs::path file = outDir / "sprites" / (s.name + ".png");
        // The same write-then-rename steps as writeFileAtomically(), spelled out here because
        // writePng() takes a path and saves the file itself.
        fs::path tmp = file;
        tmp += ".part";
        std::string error;
        if (!writePng(images[i], tmp.string(), &error)) {
            result.errors.push_back(error);
            fs::remove(tmp, ec);
            continue;
        }
        fs::rename(tmp, file, ec);
        if (ec) {
            result.errors.push_back("cannot replace " + file.string() + ": " + ec.message());
            fs::remove(tmp, ec);
            continue;
        }
        // Reached only after the rename worked, so the counter and the manifest cover just the
        // sprites written in this run.
        previous.erase(file);
        ++result.spritesWritten;
        nlohmann::json anchors = nlohmann::json::object();
        // Anchors are scaled by ppu for the manifest: x = 0.5 with ppu 64 is stored as 32.
        for (const auto& [name, p] : s.anchors) anchors[name] = {p.x * s.ppu, p.y * s.ppu};
        manifest["sprites"][s.name] = {{"size", {s.width, s.height}},
                                       {"pivot", {s.pivot.x, s.pivot.y}},
                                       {"tile", s.tileX && s.tileY ? "xy" : s.tileX ? "x" : s.tileY ? "y" : ""},
                                       {"anchorsPx", anchors}};
    }
    for (const SoundDef& s : content_.sounds()) {
        fs::path file = outDir / "sounds" / (s.name + ".wav");
        std::vector<int16_t> pcm = synthesize(s);
        std::string error;
        if (!writeFileAtomically(file, encodeWav(pcm, kSampleRate), &error)) {
            result.errors.push_back(error);
            continue;
        }
        previous.erase(file);
        ++result.soundsWritten;
        manifest["sounds"][s.name] = {{"samples", pcm.size()}, {"seconds", double(pcm.size()) / kSampleRate}};
    }
    for (const fs::path& stale : previous) fs::remove(stale, ec);

    // Written after the assets, so the manifest does not name a file before it is in place.
    std::string text = manifest.dump(1) + "\n";
    std::string error;
    if (!writeFileAtomically(manifestPath, std::vector<uint8_t>(text.begin(), text.end()), &error))
        result.errors.push_back(error);
    return result;
}

}  // namespace assetgen
