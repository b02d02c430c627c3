#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Runtime.h"
#include "engine/store/Storage.h"

namespace fuzzing {

// What every fuzz target runs its input in: the shipped content, every component type, a
// save store in a throw-away folder (a fuzzed component may write one) and a runtime.
// Built once per process; inputs must leave it as they found it.
class FuzzWorld {
public:
    static FuzzWorld& get();

    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Storage storage;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::vector<engine::TemplateRef> shippedTemplates;

    // Runs a few fixed frames, then removes every object the input made.
    void settleAndClear(int frames);

private:
    FuzzWorld();
    std::filesystem::path folder_;
};

}  // namespace fuzzing
