/*
 * Three entry points pass a template name and a position to spawn, which loads the template from
 * the current library and places an instance in the current runtime. Without a library, a runtime
 * or the template, the touch shows nothing.
 */
#include "game/ui/TouchEffects.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"

namespace game {
namespace {
void spawn(const char* name, engine::Vec3 pos) {
    engine::TemplateLibrary* library = engine::TemplateLibrary::current();
    if (!library || !engine::Runtime::hasCurrent()) return;
    auto def = library->load(name);
    if (!def) return;  // a missing effect fails quietly for that touch
    engine::Instantiator::Placement at;
    at.position = pos;
    engine::Instantiator::instantiate(engine::Runtime::current(), *def, nullptr, at);
}
}  // namespace

void TouchEffects::Touch(engine::Vec3 pos) { spawn("Touch1", pos); }
void TouchEffects::Touch2(engine::Vec3 pos) { spawn("Touch2", pos); }
void TouchEffects::TouchMagic(engine::Vec3 pos) { spawn("TouchMagic", pos); }

}  // namespace game
