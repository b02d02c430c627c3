#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class PhysicsSystem;
}

namespace app {

// Looks for bodies whose position, angle, velocity or spin is no longer a finite number.
// Each body is counted once, however many scans see it broken.
class BodyHealthScan {
public:
    static constexpr size_t kMaxExamples = 10;

    // Scans every live body of the world; context says where the run was (level, play).
    void scan(engine::PhysicsSystem& physics, const std::string& context);

    int brokenBodies() const { return static_cast<int>(seen_.size()); }
    uint64_t bodiesChecked() const { return checked_; }
    // The first few broken bodies: object path, what was not finite, and the context.
    const std::vector<std::string>& examples() const { return examples_; }

private:
    std::set<uint64_t> seen_;  // body ids (index and generation) already counted
    std::vector<std::string> examples_;
    uint64_t checked_ = 0;
};

}  // namespace app
