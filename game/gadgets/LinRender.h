#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

// Draws a rope between its object and the rope's other end: every frame the line runs
// from the object's own local position to the target's world position (drawn behind the
// level, at z -6). Once the target is gone the line is hidden for good; a machine or a
// breaking glass that cuts the rope disables this component, which stops the updates.
class LinRender : public engine::Component {
public:
    static constexpr float kLineDepth = -6.f;

    engine::ObjectHandle target{};
    engine::Ref<engine::LineRenderer> lineRenderer;  // its own line, found at start
    bool deactive = false;

    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<LinRender>& t);
};

}  // namespace game
