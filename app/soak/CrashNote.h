#pragma once
#include <string_view>

namespace app {

// Leaves one line on stderr when the process dies of a fatal signal (segmentation fault,
// abort, floating-point trap, bus error, illegal instruction): which play of the soak it
// was in and where. The signal then takes its default course, so the exit status still
// tells the crash.
class CrashNote {
public:
    static void install();
    // Where the run is now; kept in a fixed buffer the signal handler can write as is.
    static void setPlace(int play, std::string_view where);
};

}  // namespace app
