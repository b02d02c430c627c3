/*
 * Searches for a winning series of shots by trying aims in forked copies of the game. solve()
 * waits for the level to take shots, then searchFrom() sweeps aims with tryAll(), which runs
 * play() in one child per aim and gets each outcome back as JSON. If no trial wins, it forks a
 * child for each of the best shots, plays the shot there and calls itself again. Touches are
 * logged with absolute frame numbers, so a prefix and the steps after it join into one script.
 */
#include "app/solver/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/GameSession.h"
#include "app/solver/ForkPool.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManager.h"
#include "game/weapons/Weapon1.h"

namespace app::solver {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kQuietFrames = 20;       // at rest this long before the next shot
constexpr int kMinShotFrames = 30;     // the gun turns and the shot leaves first
constexpr float kNearestTouch = 0.8f;  // world units from the gun

// Script files carry four decimals: the trial uses exactly the value a replay reads back.
float asWritten(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return std::strtof(text, nullptr);
}

// Better progress first: fewer enemies left, then a nearer miss.
bool morePromising(const TrialOutcome& a, const TrialOutcome& b) {
    if (a.enemiesLeft != b.enemiesLeft) return a.enemiesLeft < b.enemiesLeft;
    return a.closest < b.closest;
}

// The shorter way round between two angles: 350 and 10 differ by 340, which gives 20 here. The
// fmod also copes with refined angles below 0 or above 360, so -1 and 359 give 0.
float angularGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180.f ? 360.f - d : d;
}

struct Scored {
    Aim aim;
    TrialOutcome outcome;
};

// The best few distinct shots: no two of the same weapon closer than `gap` degrees.
std::vector<Scored> bestDistinct(std::vector<Scored> all, size_t count, float gap,
                                 const std::function<bool(const TrialOutcome&)>& usable) {
    // The sort is stable, so equal outcomes keep the order they were tried in.
    std::stable_sort(all.begin(), all.end(),
                     [](const Scored& a, const Scored& b) { return morePromising(a.outcome, b.outcome); });
    std::vector<Scored> picked;
    for (const auto& s : all) {
        if (picked.size() >= count) break;
        if (!usable(s.outcome)) continue;
        bool near = std::any_of(picked.begin(), picked.end(), [&](const Scored& p) {
            return p.aim.weapon == s.aim.weapon && angularGap(p.aim.degrees, s.aim.degrees) < gap;
        });
        if (!near) picked.push_back(s);
    }
    return picked;
}

// The winning trial with the most stars, then the earliest.
const Scored* bestWin(const std::vector<Scored>& all) {
    // The result points into the given list, so it is valid only until that list changes; null
    // means no trial won.
    const Scored* best = nullptr;
    for (const auto& s : all) {
        if (!s.outcome.won) continue;
        if (!best || s.outcome.stars > best->outcome.stars ||
            (s.outcome.stars == best->outcome.stars && s.outcome.endFrame < best->outcome.endFrame))
            best = &s;
    }
    return best;
}

}  // namespace

LevelSearch::LevelSearch(GameSession& session, Settings settings)
    : session_(session), probe_(session.runtime()), settings_(settings) {}

long long LevelSearch::frame() const { return session_.runtime().time().frameCount; }

void LevelSearch::step() { session_.stepHeadlessFrame(); }

// Tests done() before each frame and once more after the last, so a condition met by the last
// frame still counts. The number of calls matters to callers whose done() keeps a counter.
bool LevelSearch::runUntil(int maxFrames, const std::function<bool()>& done) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

bool LevelSearch::waitUntilPlayable(int maxFrames) {
    // A few frames more once it takes shots: the figures have dropped onto their feet.
    int ready = 0;
    // The && stops the count while the level isn't playable, so the eleventh playable check ends
    // the wait.
    return runUntil(maxFrames, [&] { return probe_.playable() && ++ready > 10; });
}

void LevelSearch::schedule(const std::vector<TouchStep>& steps) {
    session_.input().setScript(engine::ScriptedInput::parse(scriptLines(steps), "solver"), [](engine::Vec2 world) {
        engine::Camera* camera = engine::Camera::main();
        return camera ? camera->worldToScreen(world) : world;
    });
}

void LevelSearch::tap(engine::Vec2 at, std::vector<TouchStep>& log) {
    at = {asWritten(at.x), asWritten(at.y)};
    long long f = frame();
    // With frame() at 100 the finger goes down on 101 and lifts on 103, and the three steps below
    // cover that span.
    std::vector<TouchStep> steps{{f + 1, "down", at.x, at.y}, {f + 3, "up", at.x, at.y}};
    schedule(steps);
    log.insert(log.end(), steps.begin(), steps.end());
    for (int i = 0; i < 3; ++i) step();
}

// Opens the weapon dialog, presses the row and waits until the level takes shots again, all by
// logged taps so that a replay makes the same choice. False means a wait ran out, the button was
// absent or the gun didn't end up with the wanted type.
bool LevelSearch::chooseWeapon(Weapon weapon, std::vector<TouchStep>& log) {
    engine::Vec2 button;
    if (!probe_.weaponButton(button)) return false;
    tap(button, log);
    const char* row = weapon == Weapon::Grenade ? "RowGrenade" : "RowRocket";
    engine::Vec2 choice;
    int shown = 0;
    // Let the dialog finish coming in before its row is pressed.
    if (!runUntil(180, [&] { return probe_.dialogChoice(row, choice) && ++shown > 40; })) return false;
    probe_.dialogChoice(row, choice);
    tap(choice, log);
    if (!runUntil(240, [&] { return probe_.playable(); })) return false;
    auto* gun = session_.runtime().findObjectOfType<game::Weapon1>();
    auto wanted = weapon == Weapon::Grenade ? game::EnumState::WeaponType::GRENADE : game::EnumState::WeaponType::ROCKET;
    return gun && gun->type == wanted;
}

bool LevelSearch::touchPointFor(float degrees, engine::Vec2& out) const {
    engine::Vec2 gun, lo, hi;
    if (!probe_.gunPosition(gun) || !probe_.touchArea(lo, hi)) return false;
    engine::Vec2 d{std::cos(degrees * kPi / 180.f), std::sin(degrees * kPi / 180.f)};
    // As far out along the aim as the touch area allows: a far touch gives the full speed.
    float reach = 12.f;
    // Each side the aim heads for caps the reach: with the right edge 5 units away, an aim at 60
    // degrees has d.x 0.5 and may reach 10. The 1e-4 limits avoid dividing by nearly zero.
    if (d.x > 1e-4f) reach = std::min(reach, (hi.x - gun.x) / d.x);
    if (d.x < -1e-4f) reach = std::min(reach, (lo.x - gun.x) / d.x);
    if (d.y > 1e-4f) reach = std::min(reach, (hi.y - gun.y) / d.y);
    if (d.y < -1e-4f) reach = std::min(reach, (lo.y - gun.y) / d.y);
    // A gun close to an edge, or beyond it, leaves too short or even a negative reach on that
    // side, and the aim is given up.
    if (reach < kNearestTouch) return false;
    out = {asWritten(gun.x + d.x * reach), asWritten(gun.y + d.y * reach)};
    return true;
}

TrialOutcome LevelSearch::play(const Aim& aim) {
    TrialOutcome o;
    game::LevelManager* level = probe_.level();
    if (!level) return o;
    const int movesBefore = level->NumberOfMoves;
    // Copied, because the level may be replaced while the shot runs; a different name then voids
    // the trial.
    const std::string name = level->levelname;
    if (aim.weapon != Weapon::Bullet && !chooseWeapon(aim.weapon, o.touches)) return o;
    engine::Vec2 p;
    if (!touchPointFor(aim.degrees, p)) return o;
    long long f = frame();
    std::vector<TouchStep> steps{{f + 1, "down", p.x, p.y}, {f + 2, "move", p.x, p.y}, {f + 4, "up", p.x, p.y}};
    schedule(steps);
    o.touches.insert(o.touches.end(), steps.begin(), steps.end());
    const long long fired = f + 4;
    // With f at 100 the finger lifts on 104, rest is first judged on 134, and 20 quiet frames in a
    // row can end the shot on 153 at the earliest.
    int quiet = 0;
    for (int i = 0; i < settings_.shotFrames; ++i) {
        step();
        level = probe_.level();
        if (!level || level->levelname != name) return TrialOutcome{};  // a button took the touch
        o.closest = std::min(o.closest, probe_.nearestProjectileToEnemy());
        if (level->isWin) {
            o.won = true;
            o.stars = level->lastStars();
            break;
        }
        // The retry panel comes up as soon as the last shot is fired, and only slides in 3 s
        // later: a grenade or rocket still on its way can win the level in that time.
        const bool outOfPlay = probe_.retryShowing() && level->totalEnemy > 0 && !probe_.projectileInFlight() &&
                               !probe_.anythingMoving();
        if (level->playerDie || outOfPlay) {
            o.lost = true;
            break;
        }
        if (frame() < fired + kMinShotFrames || level->totalEnemy == 0) continue;  // a win is settling
        bool still = !probe_.projectileInFlight() && !probe_.anythingMoving();
        quiet = still ? quiet + 1 : 0;
        // Rest counts only when the next shot could be taken at once, since a deeper search goes
        // on from this scene.
        if (quiet >= kQuietFrames && probe_.playable()) break;
    }
    o.fired = level->NumberOfMoves < movesBefore;
    o.movesLeft = level->NumberOfMoves;
    o.enemiesLeft = level->totalEnemy;
    if (!o.won && o.movesLeft == 0) o.lost = true;  // out of shots with enemies left
    o.endFrame = frame();
    return o;
}

// Outcomes keep the order of aims, so sweep() can pair them by index. A child that crashed sends
// no text, which parses to a discarded value and becomes a default outcome. trials_ is raised here
// because what a child adds to its own copy is lost.
std::vector<TrialOutcome> LevelSearch::tryAll(const std::vector<Aim>& aims) {
    std::vector<std::function<std::string()>> jobs;
    for (const Aim& aim : aims)
        jobs.push_back([this, aim] { return nlohmann::json(play(aim)).dump(); });
    std::vector<TrialOutcome> outcomes;
    for (const auto& text : ForkPool(settings_.jobs).run(jobs)) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        outcomes.push_back(j.is_object() ? j.get<TrialOutcome>() : TrialOutcome{});
    }
    trials_ += static_cast<int>(aims.size());
    return outcomes;
}

SearchResult LevelSearch::searchFrom(int shotsUsed, const std::vector<TouchStep>& prefix) {
    SearchResult result;
    game::LevelManager* level = probe_.level();
    if (!level || level->NumberOfMoves <= 0) return result;
    const int movesLeft = level->NumberOfMoves;

    std::vector<Scored> tried;
    // tried keeps growing over all weapons for the pick at the end; the pointer returned holds
    // only until the next sweep.
    auto sweep = [&](const std::vector<Aim>& aims) {
        auto outs = tryAll(aims);
        for (size_t i = 0; i < aims.size(); ++i) tried.push_back({aims[i], outs[i]});
        return bestWin(tried);
    };
    auto won = [&](const Scored& s) {
        result.won = true;
        result.shots = shotsUsed + 1;
        result.stars = s.outcome.stars;
        result.endFrame = s.outcome.endFrame;
        result.touches = prefix;
        result.touches.insert(result.touches.end(), s.outcome.touches.begin(), s.outcome.touches.end());
        result.trials = trials_;
        return result;
    };
    auto usable = [](const TrialOutcome& o) { return o.fired && !o.lost; };

    std::vector<Weapon> weapons{Weapon::Bullet};
    if (settings_.explosives) weapons.insert(weapons.end(), {Weapon::Grenade, Weapon::Rocket});
    for (Weapon weapon : weapons) {
        // Explosives reach wide: a coarser sweep will do for them.
        float coarse = settings_.coarseDegrees * (weapon == Weapon::Bullet ? 1.f : 3.f);
        std::vector<Aim> aims;
        // At 2 degrees this gives 180 aims for bullets, and 60 for explosives at 6. The margin of
        // 1e-3 keeps rounding from adding 360, which is 0 again.
        for (float a = 0.f; a < 360.f - 1e-3f; a += coarse) aims.push_back({weapon, a});
        if (const Scored* w = sweep(aims)) return won(*w);

        std::vector<Scored> ofWeapon;
        for (const auto& s : tried)
            if (s.aim.weapon == weapon) ofWeapon.push_back(s);
        std::vector<Aim> fine;
        float stepDeg = coarse / static_cast<float>(settings_.refineSteps);
        // Lost shots are refined too, since a slightly different angle may win. The gap of two
        // coarse steps keeps the ranges around two candidates from overlapping.
        for (const auto& c : bestDistinct(ofWeapon, static_cast<size_t>(settings_.refineCandidates), 2.f * coarse,
                                          [](const TrialOutcome& o) { return o.fired; })) {
            // With a coarse step of 2 and 8 refine steps, k runs from -7 to 7 at 0.25 degrees
            // each: 14 new aims, up to 1.75 either side. The candidate itself and its coarse
            // neighbours were tried already.
            for (int k = -settings_.refineSteps + 1; k < settings_.refineSteps; ++k)
                if (k != 0) fine.push_back({weapon, c.aim.degrees + static_cast<float>(k) * stepDeg});
        }
        if (const Scored* w = sweep(fine)) return won(*w);
    }
    result.trials = trials_;
    // That was the last shot, so there is no scene to go on from.
    if (movesLeft <= 1) return result;

    // No single shot wins from here: play the most promising on and search again.
    for (const auto& c : bestDistinct(tried, static_cast<size_t>(settings_.beam), 3.f * settings_.coarseDegrees,
                                      usable)) {
        std::string text = ForkPool::runOne([this, c, shotsUsed, &prefix] {
            TrialOutcome o = play(c.aim);
            if (!o.fired || o.lost || o.won) return std::string();
            std::vector<TouchStep> next = prefix;
            next.insert(next.end(), o.touches.begin(), o.touches.end());
            return nlohmann::json(searchFrom(shotsUsed + 1, next)).dump();
        });
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) continue;
        SearchResult deeper = j.get<SearchResult>();
        // The child started from a copy of trials_, so its figure is a running total: from 500, a
        // child that tried 200 reports 700. Adding the two would count the first 500 twice.
        trials_ = std::max(trials_, deeper.trials);
        if (deeper.won) return deeper;
    }
    result.trials = trials_;
    return result;
}

SearchResult LevelSearch::solve() {
    if (!waitUntilPlayable()) return {};
    return searchFrom(0, {});
}

}  // namespace app::solver
