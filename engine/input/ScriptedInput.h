#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Scripted touches for headless runs and tests, one per line:
//
//   FRAME down|move|up X Y     the finger at world point (X, Y) on frame FRAME
//   FRAME back                 the back key on frame FRAME
//
// Frames count from 1 (the runtime's frame count); blank lines and lines starting with '#'
// are skipped. A line that cannot be read gives a log line naming it and is skipped; the
// rest of the script still plays. Steps play in frame order, lines of one frame in file
// order.
class ScriptedInput {
public:
    static constexpr size_t kMaxBytes = 4u << 20;

    enum class Action { Down, Move, Up, Back };
    struct Step {
        long long frame = 1;
        Action action = Action::Move;
        Vec2 world{};
        int line = 0;
    };

    ScriptedInput() = default;
    static ScriptedInput parse(std::string_view text, std::string_view source = "script");
    // Null (one log line) when the file is missing, unreadable or too large.
    static std::optional<ScriptedInput> load(const std::string& path);

    const std::vector<Step>& steps() const { return steps_; }
    // Appends the steps due by `frame` that were not taken yet.
    void take(long long frame, std::vector<Step>& out);
    bool finished() const { return next_ >= steps_.size(); }
    long long lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace engine
