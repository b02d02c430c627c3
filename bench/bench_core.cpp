// The cost of one frame's component updates through the runtime, beside the same virtual
// call made on as many heap objects in a bare loop. Goal: the runtime's frame costs at most
// three times the bare loop, with its start list, destroyed-object checks, routine pass and
// flush included. The ratio is printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kObjects = 10000;
constexpr float kFrame = 1.f / 60.f;

// The trivial component: one counter bumped per update.
class Ticker : public engine::Component {
public:
    void update() override { ++ticks; }
    long long ticks = 0;
};

void BM_RuntimeFrame(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < kObjects; ++i) rt.createObject("Object").addComponent<Ticker>();
    rt.frame(kFrame);  // starts them all; later frames only update
    for (auto _ : state) rt.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<Ticker>());
    for (auto _ : state) {
        for (auto& o : objects) o->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's CPU time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands; a single run stands for itself.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && !medianSeen.count(r.run_name.function_name)))
                cpuTime[r.run_name.function_name] = r.GetAdjustedCPUTime();
            if (median) medianSeen.insert(r.run_name.function_name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpuTime;
    std::set<std::string> medianSeen;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto frame = reporter.cpuTime.find("BM_RuntimeFrame");
    auto bare = reporter.cpuTime.find("BM_BareVirtualLoop");
    if (frame != reporter.cpuTime.end() && bare != reporter.cpuTime.end() && bare->second > 0.0)
        std::printf("runtime frame / bare loop: %.2f (goal: at most 3)\n", frame->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
