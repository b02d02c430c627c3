/*
 * Maps the members of TweenStep to the keys that a step's record uses in a template file.
 */
#include "engine/tween/TweenStep.h"

#include "engine/assets/FieldCodec.h"

namespace engine {

void TweenStep::describe(RecordBuilder<TweenStep>& r) {
    // A member added to the struct needs its own entry here before a template can set it, and
    // changing a key breaks templates that use the old one.
    r.field("kind", &TweenStep::kind)
        .field("target", &TweenStep::target)
        .field("to", &TweenStep::to)
        .field("color", &TweenStep::color)
        .field("alpha", &TweenStep::alpha)
        .field("relative", &TweenStep::relative)
        .field("duration", &TweenStep::duration)
        .field("ease", &TweenStep::ease)
        .field("delay", &TweenStep::delay)
        .field("loops", &TweenStep::loops)
        .field("loopType", &TweenStep::loopType)
        .field("join", &TweenStep::join)
        .field("strength", &TweenStep::strength)
        .field("vibrato", &TweenStep::vibrato)
        .field("randomness", &TweenStep::randomness)
        .field("fadeOut", &TweenStep::fadeOut);
}

}  // namespace engine
