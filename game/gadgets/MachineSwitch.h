#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "game/weapons/SwitchMachine.h"

namespace engine {
class GameObject;
}

namespace game {

// What the five switch machines share: a one-shot switch on an object tagged "Switch".
// It fires once, by whichever comes first: a bullet or a blast (they call Play), or a
// figure, the terrain or a "Ball" bumping into it. Once used it shows `off` and never
// fires again; a switch placed with isOn false shows `off` from the start.
class MachineSwitch : public engine::Component, public SwitchMachine {
public:
    engine::SpriteRef off;  // the switch's look once used
    bool isOn = true;       // it can still fire

    // Fires the machine once; nothing when it was used already.
    void Play() final;

    void onStart() override;
    void onContactBegin(const engine::Collision& collision) override;

    template <typename T>
    static void describeSwitch(engine::TypeBuilder<T>& t) {
        t.field("off", &MachineSwitch::off).field("isOn", &MachineSwitch::isOn);
        t.op("Play", &MachineSwitch::Play);
    }

protected:
    // What the machine does when its switch fires.
    virtual void fire() = 0;
    void playSound(const char* name) const;
    // Colours black the sprite of every direct child of `holder` named "Light" (the lamps
    // of a machine go out once it has run; a blinking alarm light sees it and stops).
    static void blackOutLights(engine::GameObject* holder);

private:
    void showOff();
};

}  // namespace game
