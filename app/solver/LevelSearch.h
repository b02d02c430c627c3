#pragma once
#include <functional>
#include <vector>

#include "app/solver/GameProbe.h"
#include "app/solver/SearchTypes.h"

namespace app {
class GameSession;
}

namespace app::solver {

// Plays one level headless and searches for a win with the fewest shots. From the level at
// rest it tries shots all round the gun (a coarse sweep for each weapon), then refines
// around the shots that came nearest to an enemy or killed most, since a narrow ricochet
// is often the only way in. Each trial runs in a forked copy of the game, so every trial
// starts from the very same moment. When no single shot wins and shots remain, the most
// promising shots are played for real (in a fork each) and the search goes on from the
// scene they leave.
//
// Everything a trial touches is recorded as script steps with the frames they happened on;
// a win's steps, played by --script in a fresh headless run with the same seed, win again.
class LevelSearch {
public:
    struct Settings {
        int jobs = 4;              // trials at once
        float coarseDegrees = 2.f;  // bullet sweep step; explosives use three times this
        int refineCandidates = 6;
        int refineSteps = 8;       // each side of a candidate, at coarse / refineSteps
        int beam = 3;              // shots played on when none wins
        bool explosives = true;    // also try grenades and rockets
        int shotFrames = 1500;     // longest a shot may take to win, lose or settle
    };

    LevelSearch(GameSession& session, Settings settings);

    // Runs frames until the level takes shots; false when it never does.
    bool waitUntilPlayable(int maxFrames = 600);
    SearchResult solve();

private:
    SearchResult searchFrom(int shotsUsed, const std::vector<TouchStep>& prefix);
    std::vector<TrialOutcome> tryAll(const std::vector<Aim>& aims);
    // Fires one shot here and plays until the level is won, lost or at rest.
    TrialOutcome play(const Aim& aim);
    bool chooseWeapon(Weapon weapon, std::vector<TouchStep>& log);
    void tap(engine::Vec2 at, std::vector<TouchStep>& log);
    void schedule(const std::vector<TouchStep>& steps);
    bool runUntil(int maxFrames, const std::function<bool()>& done);
    bool touchPointFor(float degrees, engine::Vec2& out) const;
    long long frame() const;
    void step();

    GameSession& session_;
    GameProbe probe_;
    Settings settings_;
    int trials_ = 0;
};

}  // namespace app::solver
