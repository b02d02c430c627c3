#pragma once
#include <string>
#include <vector>

#include "engine/assets/RecordBuilder.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EnumState.h"

namespace game {

// The character list (one in the main scene): the figures the player can play, which the
// shop shows and sells, and the swap of the level's player figure for the chosen one.
class Charactor : public engine::Component {
public:
    // One playable character. Ids equal list positions: the stored choice is read as both.
    struct Player {
        int id = 0;
        EnumState::EnemyType type = EnumState::EnemyType::NORMAL;
        std::string name;
        engine::TemplateRef prelad;  // the figure
        engine::TemplateRef icon;
        int money = 0;               // price; 0 means owned

        static void describe(engine::RecordBuilder<Player>& r);
    };

    std::vector<Player> list;
    engine::ObjectHandle Objects{};  // where level objects live; the new figure goes there

    // Puts the chosen character (stored "Player" index) in place of the scene object named
    // "Player". Index 0, an index outside the list or a missing figure keeps the scene's.
    void SpawmPlayer();

    static void describe(engine::TypeBuilder<Charactor>& t);
};

}  // namespace game
