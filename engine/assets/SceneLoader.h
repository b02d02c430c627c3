#pragma once
#include "engine/core/SceneProvider.h"

namespace engine {

class TemplateLibrary;

// Scenes from "scenes/<name>.json" through the template library: reading and validating
// is the prepare step, building the objects happens at the switch.
class SceneLoader : public SceneProvider {
public:
    explicit SceneLoader(TemplateLibrary& library) : library_(library) {}
    std::shared_ptr<PreparedScene> prepare(const std::string& name, std::string& error) override;
    void build(Runtime& runtime, const PreparedScene& scene) override;

private:
    TemplateLibrary& library_;
};

}  // namespace engine
