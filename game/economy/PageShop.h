#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "game/characters/Charactor.h"
#include "game/economy/MenuCover.h"
#include "game/ui/DialogConfirmListener.h"

namespace engine {
class UiText;
}

namespace game {

// The character shop: the playable characters one at a time, each standing still as a
// preview figure, bought with money and chosen for play. Owned characters show the choose
// button, the chosen one its mark.
class PageShop : public engine::Component {
public:
    // Completes a purchase the player agreed to; declining changes nothing.
    class ListenerDialogConfirm : public DialogConfirmListener {
    public:
        explicit ListenerDialogConfirm(int listIndex) : listIndex_(listIndex) {}
        void OnNo() override {}
        void onOk() override;

    private:
        int listIndex_;  // the character the question named
    };

    engine::ObjectHandle pos{};  // where the preview figure stands
    engine::Ref<engine::UiText> title;
    engine::Ref<engine::UiText> txtIndex;
    engine::ObjectHandle btnBuy{};
    engine::ObjectHandle btnSelect{};
    engine::ObjectHandle txtSelect{};
    engine::ObjectHandle imgSelect{};
    engine::Ref<engine::UiText> txtPrice;  // the price on the buy button

    static constexpr float kPreviewScale = 2.f;

    static PageShop* instane();

    void Back();
    void Previus();
    void Next();
    void Buy();
    void Select();
    // Shows the character at the current index.
    void Swamp();

    int index() const { return index_; }
    // The entry shown, or null without a character list.
    Charactor::Player* playerCurrent() const;
    engine::GameObject* preview() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<PageShop>& t);

private:
    std::vector<Charactor::Player>* characters() const;
    int count() const;
    void showIndex() const;
    void destroyPreview();
    void standStill(engine::GameObject& figure) const;
    void purchase(int listIndex);
    void setShown(engine::ObjectHandle object, bool shown) const;

    int index_ = 0;
    engine::ObjectHandle g_{};
    MenuCover cover_;
    static engine::Ref<PageShop> instance_;
};

}  // namespace game
