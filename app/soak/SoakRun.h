#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/soak/BodyHealthScan.h"
#include "app/soak/SoakPlayer.h"

namespace engine {
class InputSystem;
class Runtime;
}  // namespace engine

namespace app {

// Many level plays in one process, headless, on fixed 1/60 s frames, with a random player
// (SoakPlayer) at the controls. Counts plays, watches every body for values that are no
// longer finite, measures resident memory after a warm-up and at the end, and the wall
// time each simulated second costs. A play is one level opened for play (the level
// manager going active), until it is left, lost, won and moved on from, or retried.
class SoakRun {
public:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr int kScanEveryFrames = 3;
    // A player who has not started or finished a play for this long heads back to the menu;
    // past the stall time it counts as stuck (and keeps trying).
    static constexpr float kRecoverAfterSeconds = 60.f;
    static constexpr float kStallSeconds = 240.f;

    SoakRun(engine::Runtime& runtime, engine::InputSystem& input, int plays, uint64_t seed);

    // Plays until the count is reached (or the frame budget is spent) and returns the report.
    nlohmann::ordered_json run();
    // The report in a few lines for a person.
    static std::string summary(const nlohmann::ordered_json& report);
    // No exception escaped a frame, no body broke, nothing stalled, and every play was done.
    bool clean() const;

    // Every level of the levels folder in use, in casual play (the Sky Defend level in its
    // mode), then the first level of each mission map and of the hostage map that has one.
    static std::vector<SoakPlayer::Target> targets();

private:
    void frame();
    void notePlays();
    void clearRecorders();
    void topUpStock();
    std::string place() const;
    // What the screen offers: scene, menu, level, and the buttons a finger could press.
    std::string screen() const;

    engine::Runtime& runtime_;
    engine::InputSystem& input_;
    const int plays_;
    const uint64_t seed_;
    SoakPlayer player_;
    BodyHealthScan bodies_;

    int frames_ = 0;
    int started_ = 0;
    int done_ = 0;
    bool inPlay_ = false;
    std::string level_;
    int framesSinceProgress_ = 0;
    int stalls_ = 0;
    std::vector<std::string> stallExamples_;
    int quitAnswers_ = 0;
    std::vector<std::string> exceptions_;
    int exceptionCount_ = 0;
    std::map<std::string, int> levels_;
    std::map<std::string, int> modes_;
    std::map<std::string, int, std::less<>> events_;  // event-bus triggers by name
    long logLines_ = 0;
    long rssWarm_ = -1;
    std::vector<long> rssSamples_;  // after every warm-up's worth of plays
    int warmPlays_ = 0;
};

}  // namespace app
