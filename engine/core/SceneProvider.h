#pragma once
#include <memory>
#include <string>

namespace engine {

class Runtime;

// A scene read and validated, ready to be built; what it holds is the provider's affair.
struct PreparedScene {
    virtual ~PreparedScene() = default;
};

// Where scenes come from (the asset layer provides one). Preparing may take a frame or
// more; building happens at the flush, after the old scene's objects are gone.
class SceneProvider {
public:
    virtual ~SceneProvider() = default;
    // Reads the scene; returns null and fills error when it cannot be used.
    virtual std::shared_ptr<PreparedScene> prepare(const std::string& name, std::string& error) = 0;
    virtual void build(Runtime& runtime, const PreparedScene& scene) = 0;
};

// The progress of an asynchronous scene load, as the loading screen shows it.
struct SceneLoad {
    std::string name;
    float progress = 0.f;  // 0 requested, 0.9 read and waiting for the switch, 1 done
    bool done = false;
    bool failed = false;
    std::string error;
};

}  // namespace engine
