#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The conveyor under a factory machine: while the machine produces, a box rides off to the
// left every two seconds of scene time and removes itself at the end of its ride.
class BoxMachine : public engine::Component {
public:
    engine::TemplateRef prelab;  // the box
    bool play = false;

    static constexpr int kSpawnEverySeconds = 2;
    static constexpr float kRideSeconds = 5.f;
    static constexpr float kRideEndX = -1200.f;  // local x, canvas units

    // The end of a box's ride: it goes, unless something took it already.
    void moveComplete(engine::GameObject* go);

    void update() override;

    static void describe(engine::TypeBuilder<BoxMachine>& t);

private:
    int time_ = 0;  // the next scene second at which a box may start
};

}  // namespace game
