// What a stored write costs. Every write outside a group is synced to disk before it
// returns, so a single write costs about one fsync; a group of writes costs one fsync in all.
// Reads never sync. Run on the disk the data folder lives on for meaningful numbers.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "engine/store/StoreTransaction.h"

namespace {

// A fresh database in a new folder under the temp directory, removed afterwards.
class BenchStorage {
public:
    BenchStorage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ricochet-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        if (dir_.empty() || !storage.open(dir_ / "temp3.es3")) std::abort();
    }
    ~BenchStorage() {
        storage.close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::Storage storage;

private:
    std::filesystem::path dir_;
};

void singleDurableWrite(benchmark::State& state) {
    BenchStorage bench;
    auto& save = bench.storage.save("temp3.es3");
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(save.setInt("mmm", ++n));
}
BENCHMARK(singleDurableWrite)->Unit(benchmark::kMicrosecond);

// The shape of a win: read-modify-write of five counters, committed together.
void groupOfFiveCounterUpdates(benchmark::State& state) {
    BenchStorage bench;
    auto& save = bench.storage.save("temp3.es3");
    const char* keys[] = {"mmm", "hs", "ttlll", "bomkill", "cruec"};
    for (auto _ : state) {
        engine::StoreTransaction group(bench.storage);
        for (const char* key : keys) save.setInt(key, save.getInt(key, 0) + 1);
        benchmark::DoNotOptimize(group.commit());
    }
}
BENCHMARK(groupOfFiveCounterUpdates)->Unit(benchmark::kMicrosecond);

void readWithDefault(benchmark::State& state) {
    BenchStorage bench;
    auto& save = bench.storage.save("temp3.es3");
    save.setInt("mmm", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.getInt("mmm", 0));
        benchmark::DoNotOptimize(save.getInt("absent", 0));
    }
}
BENCHMARK(readWithDefault);

}  // namespace

BENCHMARK_MAIN();
