#pragma once

#include <string>

#include "game/menus/Map.h"

namespace testsupport {

// A catalogue entry with only what the level and menu code reads from it.
inline game::Map makeMap(game::EnumState::MapType type, int id, std::string group, int count) {
    game::Map m;
    m.type = type;
    m.id = id;
    m.LevelGroupName = std::move(group);
    m.LevelNumber = count;
    return m;
}

}  // namespace testsupport
