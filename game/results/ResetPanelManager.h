#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// The retry panel that slides into view when a level is lost; its skip button shows only
// in casual levels, never in Sky Defend. The panel is showing exactly while its object is
// active.
class ResetPanelManager : public engine::Component {
public:
    engine::ObjectHandle dialogReset{};
    engine::TweenHandle DialogResetTween{};
    engine::ObjectHandle btnSkip{};
    engine::ObjectHandle target{};  // its world height is where the panel shows
    float Y = 0.f;                  // the hidden world height, taken when first active

    void Show(float delaySeconds);
    void Hide();
    bool isShowing() const;

    void onCreate() override;

    static constexpr float kSlideSeconds = 1.f;
    static void describe(engine::TypeBuilder<ResetPanelManager>& t);

private:
    void completeRunningSlide();
};

}  // namespace game
