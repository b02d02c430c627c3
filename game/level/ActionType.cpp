/*
 * Finds a movement name in a small table by exact, case-sensitive comparison; an unknown name
 * returns false and leaves `out` as it was.
 */
#include "game/level/ActionType.h"

#include <utility>

namespace game {

bool enumFromName(std::string_view name, ActionType& out) {
    static constexpr std::pair<std::string_view, ActionType> kNames[] = {
        {"NONE", ActionType::NONE}, {"MOVE", ActionType::MOVE}, {"ROTATE", ActionType::ROTATE},
        {"SCALE", ActionType::SCALE}};
    for (const auto& [n, v] : kNames)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace game
