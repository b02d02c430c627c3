#pragma once
#include <string>

#include "engine/render/AnimationClip.h"

namespace engine {

// Clips the dialogs and strips use, built in code (a template may write its own instead).
class AnimationClips {
public:
    // Grows from nothing to full size with a small overshoot, fading in.
    static AnimationClip zoomIn(std::string name = "ShowPopup_Zoom", float seconds = 0.3f);
    // Fades out to nothing.
    static AnimationClip fadeOut(std::string name = "HidePopup_AlphaHide", float seconds = 0.25f);
    // A slot that pops: squashes down, springs past full size, settles.
    static AnimationClip pop(std::string name = "Pop", float seconds = 0.35f);
};

}  // namespace engine
