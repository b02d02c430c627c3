#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateRef.h"

namespace engine {
class Runtime;
}

namespace game {

// The templates a level file may name, by the identifier of their ReflectObjectController,
// read once from each template's definition; the first template with an identifier wins.
class TemplateCatalog {
public:
    struct Entry {
        std::string id;
        engine::TemplateRef templ;
    };

    void rebuild(engine::Runtime& runtime, const std::vector<engine::TemplateRef>& templates);
    const engine::TemplateRef* find(std::string_view id) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
