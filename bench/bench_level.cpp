// Reading, validating, placing and building the physics of the largest shipped level,
// beside parsing its JSON alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EngineComponentTypes.h"
#include "game/core/GameComponentTypes.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelPlacer.h"
#include "game/level/MatarialControl.h"
#include "game/level/TemplateCatalog.h"

namespace {

constexpr float kPhysicsStep = 0.02f;

// The shipped level file with the most placed objects.
std::string largestLevel() {
    std::string best;
    size_t most = 0;
    for (const auto& e : std::filesystem::directory_iterator(engine::Resources::contentRoot() + "/Levels")) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = nlohmann::json::parse(ss.str(), nullptr, false);
        size_t n = j.is_object() ? j.value("ListObjectData", nlohmann::json::array()).size() : 0;
        if (n >= most) {
            most = n;
            best = ss.str();
        }
    }
    return best;
}

struct Shipped {
    Shipped() {
        engine::Log::setEcho(false);
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        for (const auto& name : library.listTemplates()) templates.push_back({name, library.load(name)});
        text = largestLevel();
    }
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    std::vector<engine::TemplateRef> templates;
    std::string text;
};

void BM_ParseLevelJsonOnly(benchmark::State& state) {
    Shipped shipped;
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(shipped.text));
}
BENCHMARK(BM_ParseLevelJsonOnly)->Unit(benchmark::kMicrosecond);

// The share of reading and validating the records alone.
void BM_ReadLevelRecords(benchmark::State& state) {
    Shipped shipped;
    for (auto _ : state) benchmark::DoNotOptimize(game::LevelDataJson::read(shipped.text, "bench"));
}
BENCHMARK(BM_ReadLevelRecords)->Unit(benchmark::kMicrosecond);

// Placing records already read, without building the bodies.
void BM_PlaceRecordsOnly(benchmark::State& state) {
    Shipped shipped;
    engine::Runtime runtime;
    game::TemplateCatalog catalog;
    catalog.rebuild(runtime, shipped.templates);
    game::MatarialControl materials;
    materials.Materials = {"grass", "rock", "sand", "snow"};
    engine::GameObject& group = runtime.createObject("Objects");
    auto level = game::LevelDataJson::read(shipped.text, "bench");
    for (auto _ : state) {
        game::LevelPlacer(runtime, catalog, &materials).placeObjects(level->ListObjectData, group);
        state.PauseTiming();
        runtime.frame(0.f);
        while (group.childCount() > 0) runtime.destroyNow(*group.child(0));
        runtime.frame(kPhysicsStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceRecordsOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadAndPlaceLevel(benchmark::State& state) {
    Shipped shipped;
    engine::Runtime runtime;
    game::TemplateCatalog catalog;
    catalog.rebuild(runtime, shipped.templates);  // once per scene, as the level manager does
    game::MatarialControl materials;
    materials.Materials = {"grass", "rock", "sand", "snow"};
    engine::GameObject& group = runtime.createObject("Objects");
    for (auto _ : state) {
        auto level = game::LevelDataJson::read(shipped.text, "bench");
        game::LevelPlacer(runtime, catalog, &materials).placeObjects(level->ListObjectData, group);
        runtime.frame(0.f);  // builds the bodies in the physics step
        state.PauseTiming();
        while (group.childCount() > 0) runtime.destroyNow(*group.child(0));
        // One physics step, as the running game takes every frame: Box2D clears the
        // broad phase's list of moved proxies only in a step, and destroying a proxy scans
        // that list, so without steps every round would be slower than the one before.
        runtime.frame(kPhysicsStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAndPlaceLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
