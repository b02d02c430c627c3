#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::solver {

enum class Weapon { Bullet, Grenade, Rocket };

const char* weaponName(Weapon w);

// One shot to try: the weapon in hand and the aim, in degrees counter-clockwise from +x,
// taken at the gun.
struct Aim {
    Weapon weapon = Weapon::Bullet;
    float degrees = 0.f;
};

// One line of a touch script ("FRAME down|move|up X Y"), in world units.
struct TouchStep {
    long long frame = 0;
    std::string action;
    float x = 0.f;
    float y = 0.f;
};

// What one shot did, from the moment it was fired until the level was won or lost or the
// scene came to rest again.
struct TrialOutcome {
    bool fired = false;   // the shot left the gun and the level stayed in play
    bool won = false;
    bool lost = false;    // the player or a hostage died, or the retry panel came up
    int movesLeft = 0;
    int enemiesLeft = 0;
    int stars = 0;
    float closest = 1e9f;  // nearest a projectile came to a living enemy's body, world units
    long long endFrame = 0;
    std::vector<TouchStep> touches;
};

// The best a search found for one level.
struct SearchResult {
    bool won = false;
    int shots = 0;
    int stars = 0;
    long long endFrame = 0;
    int trials = 0;
    std::vector<TouchStep> touches;
};

void to_json(nlohmann::json& j, const TouchStep& s);
void from_json(const nlohmann::json& j, TouchStep& s);
void to_json(nlohmann::json& j, const TrialOutcome& o);
void from_json(const nlohmann::json& j, TrialOutcome& o);
void to_json(nlohmann::json& j, const SearchResult& r);
void from_json(const nlohmann::json& j, SearchResult& r);

// The steps as a --script file body, one line each.
std::string scriptLines(const std::vector<TouchStep>& steps);

}  // namespace app::solver
