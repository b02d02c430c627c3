/*
 * Builds a list of identifiers with their templates and searches it in order. rebuild() has to run
 * before find() can match anything, and it empties the list first, so pointers that find()
 * returned earlier must not be used after it.
 */
#include "game/level/TemplateCatalog.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/Log.h"
#include "game/level/ReflectObjectController.h"

namespace game {

void TemplateCatalog::rebuild(engine::Runtime& runtime, const std::vector<engine::TemplateRef>& templates) {
    entries_.clear();
    for (const engine::TemplateRef& t : templates) {
        if (!t.valid()) continue;
        auto controller = engine::Instantiator::readRootComponent<ReflectObjectController>(runtime, *t.def);
        if (!controller) {
            engine::Log::line("template " + t.name + " has no ReflectObjectController: levels cannot place it");
            continue;
        }
        // Duplicate identifiers are stored too; the order of templates decides which one find()
        // reaches.
        entries_.push_back({controller->reflectObjectID, t});
    }
}

const engine::TemplateRef* TemplateCatalog::find(std::string_view id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e.templ;
    return nullptr;
}

}  // namespace game
