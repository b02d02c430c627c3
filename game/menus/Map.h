#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/RecordBuilder.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Color.h"
#include "game/core/EnumState.h"
#include "game/localization/LanguageIdNames.h"
#include "game/localization/LanguageManager.h"

namespace game {

// One map of the catalogue: a run of levels of one mode, with its title and looks.
struct Map {
    EnumState::MapType type = EnumState::MapType::CALSUAL;
    int id = 0;
    LanguageManager::LanguageID name = LanguageManager::LanguageID::CALSUAL;
    engine::TemplateRef page;
    engine::TemplateRef icon;
    engine::SpriteRef BG_Level;
    engine::Color BG_Item{1, 1, 1, 1};
    std::string LevelGroupName;
    int LevelNumber = 0;  // 0: levels announced, not there yet
    std::vector<std::string> levels;  // built by the catalogue at creation

    const std::vector<std::string>& Levels() const { return levels; }

    static void describe(engine::RecordBuilder<Map>& r) {
        r.field("type", &Map::type)
            .field("id", &Map::id)
            .field("name", &Map::name)
            .field("page", &Map::page)
            .field("icon", &Map::icon)
            .field("BG_Level", &Map::BG_Level)
            .field("BG_Item", &Map::BG_Item)
            .field("LevelGroupName", &Map::LevelGroupName)
            .field("LevelNumber", &Map::LevelNumber);
    }
};

}  // namespace game
