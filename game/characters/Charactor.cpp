#include "game/characters/Charactor.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/StoredKeys.h"

namespace game {

void Charactor::Player::describe(engine::RecordBuilder<Player>& r) {
    r.field("id", &Player::id)
        .field("type", &Player::type)
        .field("name", &Player::name)
        .field("prelad", &Player::prelad)
        .field("icon", &Player::icon)
        .field("money", &Player::money);
}

void Charactor::SpawmPlayer() {
    int index = StoredKeys::player().get();
    if (index == 0) return;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const Player& chosen = list[static_cast<size_t>(index)];
    engine::GameObject* standIn = runtime().find("Player");
    if (!standIn) return;
    if (!chosen.prelad.valid()) {
        engine::Log::line("Charactor: character " + std::to_string(index) + " has no figure");
        return;
    }
    engine::GameObject* parent = runtime().get(Objects);
    if (!parent) parent = standIn->parent();
    engine::Instantiator::Placement at;
    at.position = standIn->transform().position();
    at.rotationZ = 0.f;
    engine::Instantiator::instantiate(runtime(), *chosen.prelad.def, parent, at);
    // Last, because the placement and the fallback parent are read from it.
    runtime().destroy(*standIn);
}

void Charactor::describe(engine::TypeBuilder<Charactor>& t) {
    t.field("list", &Charactor::list).field("Objects", &Charactor::Objects);
    t.op("SpawmPlayer", &Charactor::SpawmPlayer);
}

}  // namespace game
