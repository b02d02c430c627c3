#pragma once
#include "engine/assets/RecordBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenStepKind.h"

namespace engine {

// One step of a tween animation, as a template file writes it:
//     {"kind": "LocalMoveY", "to": [0, 3, 0], "duration": 0.5, "ease": "OutBack"}
// Fields a kind does not use are ignored.
struct TweenStep {
    TweenStepKind kind = TweenStepKind::LocalMove;
    ObjectHandle target{};  // "@Door/Leaf"; empty: the animation's own object
    Vec3 to{};              // moves, rotations, scales, UI size and position
    engine::Color color = engine::Color::white();
    float alpha = 1.f;
    bool relative = false;  // `to` (or alpha, colour) is added to the value at the start
    float duration = 1.f;   // seconds of one pass
    Ease ease = Ease::Unset;
    float delay = 0.f;      // seconds before the step's first pass, counted in the step
    int loops = 1;          // passes of this step; an endless step plays once
    LoopType loopType = LoopType::Restart;
    bool join = false;      // starts together with the step before instead of after it
    // Shakes.
    Vec3 strength{1.f, 1.f, 1.f};
    float vibrato = 10.f;
    float randomness = 90.f;
    bool fadeOut = true;

    static void describe(RecordBuilder<TweenStep>& r);
};

}  // namespace engine
