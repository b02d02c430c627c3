#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateDef.h"

namespace engine {

class ComponentRegistry;
class LoadContext;

// Reads template and scene files once, validates them completely (every component type,
// field, value type, reference and wired operation), and keeps the definitions for the
// process. A file with any error yields no definition at all: one log line per error,
// naming the file and the JSON path, and nothing half-built.
//
// A template name without '/' lives under "templates/" ("Bullet"); one with a '/' is a
// path under the content folder ("Ovenbird/DialogConfirm"). Scenes live under "scenes/".
class TemplateLibrary {
public:
    explicit TemplateLibrary(ComponentRegistry& registry);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The library game code loads templates by path from ("Ovenbird/Toast"); the app
    // sets it. A library being destroyed clears itself from here.
    static void setCurrent(TemplateLibrary* library);
    static TemplateLibrary* current();
    static TemplateLibrary& global();

    std::shared_ptr<const TemplateDef> load(const std::string& name, std::string* error = nullptr);
    std::shared_ptr<const TemplateDef> loadScene(const std::string& name, std::string* error = nullptr);
    // Parses text as a template (tests, tools). Not cached.
    std::shared_ptr<const TemplateDef> parse(const std::string& name, const std::string& file,
                                             const std::string& text, std::vector<std::string>& errors,
                                             bool isScene = false);

    // Every template file under templates/ (names without extension), sorted.
    std::vector<std::string> listTemplates() const;
    void clear();
    ComponentRegistry& registry() const { return registry_; }

private:
    struct PendingComponent {
        int node;
        size_t index;
        const nlohmann::json* json;
        bool isOverride = false;
        std::vector<std::string> jsonPath;
    };
    bool parseNode(const nlohmann::json& j, TemplateDef& def, int parent, LoadContext& ctx,
                   std::vector<PendingComponent>& pending);
    bool spliceTemplate(const nlohmann::json& j, TemplateDef& def, int parent, LoadContext& ctx,
                        std::vector<PendingComponent>& pending);
    bool compileComponent(const nlohmann::json& j, ComponentDef& comp, LoadContext& ctx, bool isOverride);

    ComponentRegistry& registry_;
    std::map<std::string, std::shared_ptr<TemplateDef>> cache_;
    std::set<std::string> failed_;
    std::set<std::string> loading_;
};

}  // namespace engine
