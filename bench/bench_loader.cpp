// Instantiating a 50-object template (the size of a rag doll with its weapon and effects)
// from its loaded definition, and loading that definition from its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// A component with a number, an object reference and a vector, so a template has three kinds of
// field to describe. The names given in describe are the keys used in the JSON below; no node
// there sets offset, so it keeps its default.
struct Part : engine::Component {
    float weight = 1.f;
    engine::ObjectHandle linked{};
    engine::Vec2 offset{};
    static void describe(engine::TypeBuilder<Part>& t) {
        t.field("weight", &Part::weight).field("linked", &Part::linked).field("offset", &Part::offset);
    }
};

// Ten limbs of four nested parts each, plus their holders: 50 objects in all.
nlohmann::json fiftyObjectTemplate() {
    nlohmann::json root = {{"name", "Doll"}, {"components", {{{"type", "Part"}}}}};
    auto& limbs = root["children"] = nlohmann::json::array();
    for (int limb = 0; limb < 10; ++limb) {
        nlohmann::json node = {{"name", "Limb" + std::to_string(limb)}};
        nlohmann::json* at = &node;
        for (int depth = 0; depth < 3; ++depth) {
            nlohmann::json child = {{"name", "Seg" + std::to_string(depth)},
                                    {"position", {0.1 * depth, 0.2}},
                                    {"components", {{{"type", "Part"}, {"weight", 0.5}, {"linked", "@Limb0"}}}}};
            (*at)["children"] = nlohmann::json::array({child});
            // Steps into the copy stored in the array, not the local child, which dies at the end
            // of this pass. Each pass therefore nests one level deeper: Limb0, Seg0, Seg1, Seg2.
            at = &(*at)["children"][0];
        }
        // push_back copies the node, so the whole chain has to be in place first.
        limbs.push_back(node);
    }
    limbs.push_back({{"name", "Tail"}, {"components", {{{"type", "Part"}}}}});
    limbs.push_back({{"name", "Hat"}});
    limbs.push_back({{"name", "Shadow"}});
    limbs.push_back({{"name", "Label"}});
    limbs.push_back({{"name", "Spark"}});
    limbs.push_back({{"name", "Blood"}});
    limbs.push_back({{"name", "Voice"}});
    limbs.push_back({{"name", "Eyes"}});
    limbs.push_back({{"name", "Mouth"}});
    return root;  // 1 + 10 * 4 + 9 = 50
}

struct Fixture {
    Fixture() {
        engine::Log::setEcho(false);
        dir = std::filesystem::temp_directory_path() / "ricochet-bench-loader";
        std::filesystem::create_directories(dir / "templates");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark loads it.
        std::ofstream(dir / "templates" / "Doll.json") << fiftyObjectTemplate().dump();
        engine::Resources::setContentRoot(dir.string());
        registry.add<Part>("Part");
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    engine::ComponentRegistry registry;
};

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    Fixture fx;
    engine::TemplateLibrary library(fx.registry);
    auto def = library.load("Doll");
    // A null definition or another node count would time something other than the 50 objects that
    // the item count below assumes.
    if (!def || def->nodes.size() != 50) {
        state.SkipWithError("template did not load as 50 objects");
        return;
    }
    engine::Runtime runtime;
    // Creation, destruction and the emptying frame are all timed; loading the definition and
    // constructing the runtime stay outside the loop.
    for (auto _ : state) {
        engine::GameObject* doll = engine::Instantiator::instantiate(runtime, *def);
        benchmark::DoNotOptimize(doll);
        runtime.destroyNow(*doll);
        runtime.frame(0.f);  // lets the graveyard empty, as a real frame does
    }
    // Reports objects per second: 1,000 iterations count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

// The timed part covers constructing the library, loading the definition and destroying both;
// writing the file belongs to the fixture and is not timed.
void BM_LoadFiftyObjectTemplateFile(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        engine::TemplateLibrary library(fx.registry);  // a fresh cache each time
        benchmark::DoNotOptimize(library.load("Doll"));
    }
}
BENCHMARK(BM_LoadFiftyObjectTemplateFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
