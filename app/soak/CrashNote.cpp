/*
 * Keeps a ready-made line in a static buffer, which the handler writes without formatting or
 * allocating. setPlace does the formatting beforehand, while the process is healthy.
 */
#include "app/soak/CrashNote.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace app {
namespace {

constexpr char kBeforeFirstPlay[] = "ricochet soak: crashed before the first play\n";
char g_line[256] = "ricochet soak: crashed before the first play\n";
volatile std::sig_atomic_t g_length = static_cast<std::sig_atomic_t>(sizeof kBeforeFirstPlay - 1);

void onFatal(int signal) {
    // Only async-signal-safe calls here.
    ssize_t ignored = write(STDERR_FILENO, g_line, static_cast<size_t>(g_length));
    (void)ignored;
    // With the default action back, the raised signal ends the process instead of entering this
    // handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void CrashNote::install() {
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, onFatal);
}

void CrashNote::setPlace(int play, std::string_view where) {
    int n = std::snprintf(g_line, sizeof g_line, "ricochet soak: crashed in play %d (%.*s)\n", play,
                          static_cast<int>(std::min<size_t>(where.size(), 180)), where.data());
    // snprintf returns the untruncated length, so it is capped at 255, leaving out the terminator.
    g_length = static_cast<std::sig_atomic_t>(n < 0 ? 0 : std::min<int>(n, static_cast<int>(sizeof g_line) - 1));
}

}  // namespace app
