#pragma once
#include <functional>

#include "engine/assets/EventList.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerListener.h"

namespace engine {

template <typename T>
class TypeBuilder;
class UiGraphic;
class UiRect;

// A pressable UI element. A press that goes down and comes up over it clicks it: onClick
// runs its calls wired in the template file ("onClick": ["@/UICanvas/Menu:MainMenu.Play"])
// and then the listeners added in code, in the UI events phase, before any component
// update of that frame. Not interactable (itself, or through a canvas group above it) it
// still takes the press, so nothing underneath gets it, but does not click.
//
// With colorTint the target graphic (or the first graphic on the object) is tinted
// pressedColor while held and disabledColor while not interactable.
class UiButton : public Component, public UiPointerListener {
public:
    bool interactable = true;
    EventList onClick;
    Ref<UiGraphic> targetGraphic;
    bool colorTint = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // A code listener, run after the wired calls.
    void addClickListener(std::function<void()> listener) { onClick.addListener(std::move(listener)); }
    void setInteractable(bool on) { interactable = on; }
    // Interactable itself and through every canvas group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    // Clicks it from code (a wired "Click" call): same checks as a real press.
    void click();

    void onPointerDown(const UiPointerEvent& e) override;
    void onPointerUp(const UiPointerEvent& e) override;
    void onPointerClick(const UiPointerEvent& e) override;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void update() override;

    static void describe(TypeBuilder<UiButton>& t);

private:
    void applyTint();
    UiRect* ownRect() const;
    mutable Ref<UiRect> rect_;
    bool pressed_ = false;
};

}  // namespace engine
