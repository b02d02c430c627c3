#pragma once
#include <memory>
#include <string>

namespace engine {

struct TemplateDef;

// A field that names a template ("template:Bullet"). The definition is loaded when the
// referring file is, so a dangling name is a load error, and kept for the process.
struct TemplateRef {
    std::string name;
    std::shared_ptr<const TemplateDef> def;

    bool valid() const { return def != nullptr; }
    bool operator==(const TemplateRef& o) const { return name == o.name; }
};

}  // namespace engine
