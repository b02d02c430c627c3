#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// On a figure's parent object: turns the rag doll loose. Body parts keep the body type the
// template gives them (kinematic, so the figure stands) until a hit makes them dynamic.
class BodyControler : public engine::Component {
public:
    // Every direct child with a 2D rigid body that is not dynamic becomes dynamic.
    void setBodyToDynamic();

    static void describe(engine::TypeBuilder<BodyControler>& t);
};

}  // namespace game
