#pragma once
#include <functional>
#include <string>
#include <vector>

namespace app::solver {

// Runs jobs in forked copies of this process, at most `width` at a time, and collects the
// text each one returns. A fork copies the whole game as it stands, so every job starts
// from the same moment of the same level without placing it again; what a job does in its
// copy never reaches the parent or its siblings. A job that crashes or returns nothing
// yields an empty string.
//
// The children leave with _exit(): they run no destructors, so no store is closed, no
// worker thread joined and no file flushed twice.
class ForkPool {
public:
    explicit ForkPool(int width) : width_(width < 1 ? 1 : width) {}

    std::vector<std::string> run(const std::vector<std::function<std::string()>>& jobs) const;

    // One job in a child, waited for.
    static std::string runOne(const std::function<std::string()>& job);

private:
    int width_;
};

}  // namespace app::solver
