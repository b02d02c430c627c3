#pragma once

namespace app {

// The process's resident memory as the kernel counts it (VmRSS of /proc/self/status).
class ResidentMemory {
public:
    // Kilobytes, or -1 where the file is missing or has no VmRSS line.
    static long kilobytes();
};

}  // namespace app
