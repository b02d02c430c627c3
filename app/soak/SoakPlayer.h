#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/soak/ScreenButtons.h"
#include "app/soak/TouchPlayer.h"

namespace engine {
class InputSystem;
class Runtime;
}  // namespace engine

namespace app {

// A random player for the soak: before each frame it decides what its finger does, from
// what the screen offers. In a level it mostly shoots at random aim points and now and
// then changes weapon through the weapon button and its dialog; on the main menu it taps
// the menu's buttons, starts a level of its own rotation (every shipped level and mode in
// turn) or opens the factory, the shop, the settings or the statistics; over a dialog or
// panel it taps one of its buttons. Asked to recover, it heads back to the menu.
class SoakPlayer {
public:
    // One level to start from the menu, in the launcher's terms.
    struct Target {
        std::string level;
        std::string mode;  // casual | mission | hostage | sky
    };

    explicit SoakPlayer(uint64_t seed);

    void beforeFrame(engine::Runtime& runtime, engine::InputSystem& input);
    // The levels it starts from the menu, in turn; without any it only taps the menu.
    void setTargets(std::vector<Target> targets) { targets_ = std::move(targets); }
    bool hasTargets() const { return !targets_.empty(); }
    // While set it closes dialogs and leaves levels rather than playing.
    void setRecovering(bool on) { recovering_ = on; }

    // What it did, by kind (taps, shots, weapon button, back key, levels it started, pages).
    nlohmann::ordered_json tallies() const;
    // Its last few actions, oldest first (what led to a stuck screen).
    std::string recentActions() const;

private:
    void decide(engine::Runtime& runtime, engine::InputSystem& input);
    void inLevel(engine::Runtime& runtime, engine::InputSystem& input, const std::vector<ScreenButtons::Button>& hud);
    void onMenu(engine::InputSystem& input, const std::vector<ScreenButtons::Button>& buttons);
    void onDialog(const std::vector<ScreenButtons::Button>& buttons);
    void recover(engine::InputSystem& input, const std::vector<ScreenButtons::Button>& buttons, bool dialog,
                 bool level, bool menu);
    void tap(const ScreenButtons::Button& button);
    void shoot();
    void startTarget();
    void openPage();
    void pressBack(engine::InputSystem& input);
    void note(std::string action);
    float chance() { return std::uniform_real_distribution<float>(0.f, 1.f)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    std::mt19937_64 random_;
    std::vector<Target> targets_;
    size_t nextTarget_ = 0;
    TouchPlayer finger_;
    int waitFrames_ = 30;
    bool recovering_ = false;
    bool pagesFilled_ = false;
    std::deque<std::string> recent_;

    int taps_ = 0;
    int shots_ = 0;
    int weaponButton_ = 0;
    int backKeys_ = 0;
    int targetsStarted_ = 0;
    int factory_ = 0, shop_ = 0, settings_ = 0, statistics_ = 0;
};

}  // namespace app
