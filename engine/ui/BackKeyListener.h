#pragma once
#include <vector>

#include "engine/assets/EventList.h"
#include "engine/core/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Takes the back key (Escape, Android back) for what is on top. Listeners form a stack in
// the order they were enabled: in the UI events phase of a frame in which the back key
// went down, the UiSystem offers the press to the newest live listener first; the first
// one that takes it consumes it (InputSystem::consumeBackKey), so no other listener and
// no component reading InputSystem::backKeyDown() in its update sees it that frame. A
// dialog opened by that press (its own listener enabled during the call) therefore does
// not answer the same press; it gets the next one.
//
// Wire onBack in a file, or derive and override onBackKey (return false to let the
// press go on to the listener below: a menu's back handler while something else decides).
class BackKeyListener : public Component {
public:
    EventList onBack;
    // Listeners of a higher priority hear the key first, whatever their age: a tool that
    // runs the game inside itself (an editor's play-test) keeps the key from the game's.
    int priority = 0;

    // Runs onBack and takes the press.
    virtual bool onBackKey();

    void onEnable() override;
    void onDisable() override;
    ~BackKeyListener() override;

    // Live listeners, oldest first.
    static const std::vector<BackKeyListener*>& live();

    static void describe(TypeBuilder<BackKeyListener>& t);

private:
    void unlist();
    bool listed_ = false;
};

}  // namespace engine
