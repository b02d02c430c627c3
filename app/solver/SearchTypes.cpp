/*
 * Turns the solver's records into JSON and back, and touch steps into script text. A touch step is
 * a bare array whose positions carry the meaning, while outcomes and results are keyed objects
 * that nest those arrays under "touches". Reading is strict for steps but lets an object lack
 * keys.
 */
#include "app/solver/SearchTypes.h"

#include <cstdio>

namespace app::solver {

const char* weaponName(Weapon w) {
    switch (w) {
        case Weapon::Bullet: return "bullet";
        case Weapon::Grenade: return "grenade";
        case Weapon::Rocket: return "rocket";
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // end, which is undefined.
    return "bullet";
}

void to_json(nlohmann::json& j, const TouchStep& s) { j = {s.frame, s.action, s.x, s.y}; }

void from_json(const nlohmann::json& j, TouchStep& s) {
    // at() throws on a short array, so one incomplete step fails the read of the whole list
    // holding it.
    s.frame = j.at(0).get<long long>();
    s.action = j.at(1).get<std::string>();
    s.x = j.at(2).get<float>();
    s.y = j.at(3).get<float>();
}

void to_json(nlohmann::json& j, const TrialOutcome& o) {
    j = {{"fired", o.fired},       {"won", o.won},           {"lost", o.lost},
         {"movesLeft", o.movesLeft}, {"enemiesLeft", o.enemiesLeft}, {"stars", o.stars},
         {"closest", o.closest},   {"endFrame", o.endFrame}, {"touches", o.touches}};
}

void from_json(const nlohmann::json& j, TrialOutcome& o) {
    o.fired = j.value("fired", false);
    o.won = j.value("won", false);
    o.lost = j.value("lost", false);
    o.movesLeft = j.value("movesLeft", 0);
    o.enemiesLeft = j.value("enemiesLeft", 0);
    o.stars = j.value("stars", 0);
    // A missing distance reads as very far, matching the struct's default, where 0 would mean a
    // hit.
    o.closest = j.value("closest", 1e9f);
    o.endFrame = j.value("endFrame", 0LL);
    o.touches = j.value("touches", std::vector<TouchStep>{});
}

void to_json(nlohmann::json& j, const SearchResult& r) {
    j = {{"won", r.won},         {"shots", r.shots},     {"stars", r.stars},
         {"endFrame", r.endFrame}, {"trials", r.trials}, {"touches", r.touches}};
}

void from_json(const nlohmann::json& j, SearchResult& r) {
    r.won = j.value("won", false);
    r.shots = j.value("shots", 0);
    r.stars = j.value("stars", 0);
    r.endFrame = j.value("endFrame", 0LL);
    r.trials = j.value("trials", 0);
    r.touches = j.value("touches", std::vector<TouchStep>{});
}

std::string scriptLines(const std::vector<TouchStep>& steps) {
    std::string out;
    char line[96];
    for (const auto& s : steps) {
        // Frame 12, down at (1.5, -2) gives "12 down 1.5000 -2.0000".
        std::snprintf(line, sizeof line, "%lld %s %.4f %.4f\n", s.frame, s.action.c_str(), s.x, s.y);
        out += line;
    }
    return out;
}

}  // namespace app::solver
