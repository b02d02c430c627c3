#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/MyEvent.h"

namespace engine {
class UiText;
}

namespace game {

// The money display: the stored money, in full below 10000 and shortened from there, which
// counts to the new total whenever "UpdateMoneyUI" says the money changed.
class MoneyZone : public engine::Component {
public:
    engine::Ref<engine::UiText> txtMoney;

    static constexpr float kCountSeconds = 0.6f;

    void UpdateMoneyUI(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    static std::string moneyText();

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    static void describe(engine::TypeBuilder<MoneyZone>& t);
};

}  // namespace game
