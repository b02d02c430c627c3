// Cost of advancing many tweens at once: 2,000 tweens updated per tick, as a busy menu or
// a level full of moving parts would have. The figure to read is per_tween, the time of
// one tween update (seconds, shown with an SI prefix).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr int kTweens = 2000;
constexpr float kFrame = 1.f / 60.f;

void report(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTweens);
    state.counters["per_tween"] =
        benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Endless yoyo moves of 2,000 objects, mixed durations and eases: the common case of a
// tween bound to an object (handle check, getter and setter through the registry).
void BM_ObjectMoves(benchmark::State& state) {
    Runtime runtime;
    TweenManager& tweens = TweenManager::of(runtime);
    Random::seed(1);
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = runtime.createObject("Mover");
        ObjectTweens(tweens, o)
            .localMove({Random::range(-5.f, 5.f), Random::range(-5.f, 5.f), 0.f}, Random::range(0.5f, 2.f))
            .setEase(static_cast<Ease>(i % kEaseCount))
            .setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) tweens.tick(kFrame, kFrame);
    report(state);
}
BENCHMARK(BM_ObjectMoves);

// What the game mixes: single-axis moves, rotations, scales and scale shakes, two tweens
// per object side by side on 1,000 objects.
void BM_MixedObjectTweens(benchmark::State& state) {
    Runtime runtime;
    TweenManager& tweens = TweenManager::of(runtime);
    Random::seed(2);
    for (int i = 0; i < kTweens / 2; ++i) {
        GameObject& o = runtime.createObject("Part");
        ObjectTweens on(tweens, o);
        switch (i % 4) {
            case 0: on.localMoveX(3.f, 1.f).setLoops(-1, LoopType::Yoyo); break;
            case 1: on.rotate({0.f, 0.f, 170.f}, 1.5f).setLoops(-1, LoopType::Incremental); break;
            case 2: on.scale(1.5f, 0.7f).setLoops(-1, LoopType::Yoyo); break;
            case 3: on.shakeScale(1.f).setLoops(-1); break;
        }
        on.localMoveY(2.f, 1.3f).setEase(Ease::OutBounce).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) tweens.tick(kFrame, kFrame);
    report(state);
}
BENCHMARK(BM_MixedObjectTweens);

// The clock and the curve alone: floats behind plain lambdas, no object look-up.
void BM_PlainValues(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.fromTo<float>([v](float x) { *v = x; }, 0.f, 1.f, 1.f + static_cast<float>(i % 7) * 0.1f)
            .setEase(static_cast<Ease>(i % kEaseCount))
            .setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) tweens.tick(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    report(state);
}
BENCHMARK(BM_PlainValues);

// A whole frame of the runtime with 2,000 moving objects: the tween phase plus the
// frame's fixed work around it.
void BM_FrameWithObjectMoves(benchmark::State& state) {
    Log::setEcho(false);
    Runtime runtime;
    TweenManager& tweens = TweenManager::of(runtime);
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = runtime.createObject("Mover");
        ObjectTweens(tweens, o).localMoveX(4.f, 1.f).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) runtime.frame(kFrame);
    report(state);
}
BENCHMARK(BM_FrameWithObjectMoves);

}  // namespace

BENCHMARK_MAIN();
