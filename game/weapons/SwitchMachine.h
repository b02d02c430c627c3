#pragma once
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A machine that a switch sets off (doors, droppers, hiders, bomb machines): a bullet that
// hits a "Switch" and a blast that reaches one call Play() on every machine component the
// switch's object carries.
class SwitchMachine {
public:
    virtual ~SwitchMachine() = default;
    virtual void Play() = 0;

    // Plays each machine on the object, in the order they sit on it. The list is taken
    // first: a machine may add or remove components while it plays.
    static void playAll(engine::GameObject& object);
};

}  // namespace game
