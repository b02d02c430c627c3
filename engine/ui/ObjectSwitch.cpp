/*
 * Turns the object's own active flag on or off, and exposes the three actions as operations that
 * template files can call.
 */
#include "engine/ui/ObjectSwitch.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"

namespace engine {

void ObjectSwitch::Show() { gameObject().setActive(true); }
void ObjectSwitch::Hide() { gameObject().setActive(false); }
void ObjectSwitch::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

void ObjectSwitch::describe(TypeBuilder<ObjectSwitch>& t) {
    // Wired calls find these by the quoted names, so renaming one breaks the files that use it.
    t.op("Show", &ObjectSwitch::Show).op("Hide", &ObjectSwitch::Hide).op("Toggle", &ObjectSwitch::Toggle);
}

}  // namespace engine
