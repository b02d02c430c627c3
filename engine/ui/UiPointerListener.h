#pragma once
#include "engine/ui/UiPointerEvent.h"

namespace engine {

// Pointer notices of the UI, for components on UI objects (a button, a press effect). A
// component that derives from this (besides Component) receives them while it is active
// and enabled:
//   onPointerDown   the press began over this object or one of its descendants, and no
//                   nearer ancestor of the hit element listens;
//   onPointerUp     the press that went down here ended, wherever the pointer is now;
//   onPointerClick  after onPointerUp, when the press also ended over this object.
// All three run in FramePhase::UiEvents, before any component update of the frame.
class UiPointerListener {
public:
    virtual ~UiPointerListener() = default;
    virtual void onPointerDown(const UiPointerEvent&) {}
    virtual void onPointerUp(const UiPointerEvent&) {}
    virtual void onPointerClick(const UiPointerEvent&) {}
};

}  // namespace engine
