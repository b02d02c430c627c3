#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/MyEvent.h"

namespace game {

class BulletPanelNumber;

// The shots left in the level: one icon per shot (the last NumberOfBest of them gold),
// added one every 0.2 s, or a plain number from 20 shots up. Each "Shot" takes the last
// icon away (the gold ones go first), or shows the new count.
class SetupBulletPanel : public engine::Component {
public:
    static constexpr int type_BULLET = 0;  // icons
    static constexpr int type_TEXT = 1;    // the number
    static constexpr int kMostIcons = 19;  // more shots than this show as a number
    static constexpr float kIconInterval = 0.2f;

    engine::ObjectHandle bulletPanel{};  // parent of the icons
    engine::TemplateRef bulletIMGPrelad;
    engine::Ref<BulletPanelNumber> bulletPanelNumber;

    void setupBulletPanel(int NumberOfMoves, int NumberOfBest);
    engine::Routine runSetup(int NumberOfMoves, int NumberOfBest);
    void removeLast(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void HidePanel();
    // Destroys every icon; they leave the panel at once and are gone at the frame's end.
    void Clear();
    void ClearImmediate();

    int mode() const { return type_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<SetupBulletPanel>& t);

private:
    void showPanel(bool shown) const;
    engine::GameObject* lastIcon() const;

    int type_ = type_BULLET;
};

}  // namespace game
