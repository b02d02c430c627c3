/*
 * Checks a link, remembers it and, in Launch mode, hands it to a separate launcher process. open()
 * runs accepted() first, and only the normalised string that returns is stored or launched. The
 * mode and the list of links sit in one mutex-guarded state shared by the static methods. launch()
 * leaves the waiting to a detached thread, so a true result from open() in Launch mode means the
 * child started, not that the page appeared.
 */
#include "engine/platform/UrlOpener.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. Passing it to the spawn call gives the launcher
// the same environment as this process.
extern char** environ;

namespace engine {
namespace {
struct OpenerState {
    std::mutex mutex;
    UrlOpener::Mode mode = UrlOpener::Mode::Record;
    std::deque<std::string> opened;
};

OpenerState& state() {
    // Built on first use, and C++ makes that initialisation thread-safe, so callers need only the
    // mutex inside.
    static OpenerState s;
    return s;
}

constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "market", "itms-apps"};
constexpr std::string_view kNeverUnencoded = "<>\"\\^`{|}";
constexpr size_t kMaxLoggedLength = 120;

// The text as it may appear inside one log line: control and non-ASCII bytes escaped,
// long text cut.
std::string printable(std::string_view text) {
    std::string out = "\"";
    // The cut counts input bytes, not printed ones: an escaped byte takes four characters, so 120
    // bytes can print as up to 480.
    for (size_t i = 0; i < text.size() && i < kMaxLoggedLength; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxLoggedLength) out += "...";
    return out + "\"";
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string describeByte(unsigned char c) {
    char buf[48];
    if (c == ' ')
        std::snprintf(buf, sizeof buf, "a space");
    else if (c < 0x20 || c == 0x7f)
        std::snprintf(buf, sizeof buf, "the control byte 0x%02x", c);
    else if (c >= 0x80)
        std::snprintf(buf, sizeof buf, "the non-ASCII byte 0x%02x", c);
    else
        std::snprintf(buf, sizeof buf, "the character '%c'", c);
    return buf;
}

// Waits for the launcher so it leaves no zombie, and says when it failed.
void reap(pid_t pid, std::string shown) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; after another error there is no
    // status to report.
    while (::waitpid(pid, &status, 0) == -1) {
        if (errno != EINTR) return;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Log::line(std::string("UrlOpener: ") + UrlOpener::kLauncher + " exited with status " +
                  std::to_string(WEXITSTATUS(status)) + " for " + shown);
}

bool launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The launcher's chatter must not mix into our stdout, which may carry a report.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = UrlOpener::kLauncher;
    // argv needs writable char pointers, so the call gets local copies that live until it returns.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number rather than setting errno, hence strerror(rc).
    if (rc != 0) {
        Log::line("UrlOpener: cannot start " + program + " for " + printable(url) + ": " + std::strerror(rc));
        return false;
    }
    try {
        // The thread outlives this call, so it receives the pid and the text as its own copies.
        std::thread(reap, pid, printable(url)).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until we exit, which is harmless.
    }
    return true;
}
}  // namespace

void UrlOpener::setMode(Mode mode) {
    std::lock_guard lock(state().mutex);
    state().mode = mode;
}

UrlOpener::Mode UrlOpener::mode() {
    std::lock_guard lock(state().mutex);
    return state().mode;
}

std::optional<std::string> UrlOpener::accepted(std::string_view url, std::string* reason) {
    auto refuse = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (url.empty()) return refuse("it is empty");
    if (url.size() > kMaxLength) return refuse("it is longer than " + std::to_string(kMaxLength) + " bytes");
    for (char ch : url) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // fall into the wrong range.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || kNeverUnencoded.find(ch) != std::string_view::npos)
            return refuse("it contains " + describeByte(c));
    }
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return refuse("it has no scheme");
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += lower(c);
    bool known = false;
    for (auto s : kSchemes) known = known || scheme == s;
    if (!known) return refuse("the scheme \"" + scheme + "\" is not one of http, https, market, itms-apps");
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return refuse("the scheme is not followed by \"//\"");
    std::string_view authority = rest.substr(2);
    // With no "/", "?" or "#" the search gives npos and the whole rest is the authority. Cutting
    // here first keeps an "@" in the path from being taken for the end of a user part.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The host is what follows any user part and precedes any port.
    std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':') return refuse("it names no host");
    return scheme + std::string(url.substr(colon));
}

bool UrlOpener::open(std::string_view url) {
    std::string reason;
    std::optional<std::string> link = accepted(url, &reason);
    if (!link) {
        Log::line("UrlOpener: refused " + printable(url) + ": " + reason);
        return false;
    }
    Mode current;
    {
        // The link is recorded before any launch, so it stays listed even if the launcher fails to
        // start. The lock ends with this block, so no process is started while it is held.
        std::lock_guard lock(state().mutex);
        auto& opened = state().opened;
        if (opened.size() >= kMaxRecorded) opened.pop_front();
        opened.push_back(*link);
        current = state().mode;
    }
    return current == Mode::Record || launch(*link);
}

std::vector<std::string> UrlOpener::opened() {
    std::lock_guard lock(state().mutex);
    // The copy is complete before the lock is released, so the caller's list is unaffected by
    // later changes.
    return {state().opened.begin(), state().opened.end()};
}

void UrlOpener::clearOpened() {
    std::lock_guard lock(state().mutex);
    state().opened.clear();
}

}  // namespace engine
