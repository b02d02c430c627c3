// Replays corpus files (and seeded mutations of them) through a fuzz target, for builds
// without libFuzzer. Usage: <target> [--mutations N] [--seed S] FILE_OR_DIR...
// A missing folder is reported and skipped, so optional corpora need no special casing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void collect(const std::filesystem::path& path, std::vector<std::string>& inputs) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());  // same order, same mutations, on every machine
        for (const auto& f : files) inputs.push_back(readFile(f));
    } else if (std::filesystem::is_regular_file(path, ec)) {
        inputs.push_back(readFile(path));
    } else {
        std::fprintf(stderr, "fuzz replay: no corpus at %s, skipped\n", path.string().c_str());
    }
}

// The byte-level moves a fuzzer starts with: flip, overwrite with a boundary byte, insert,
// erase, duplicate a span, splice in part of another input.
std::string mutate(const std::string& base, const std::vector<std::string>& all, std::mt19937_64& rng) {
    std::string s = base;
    const int moves = 1 + static_cast<int>(rng() % 4);
    static const char kBoundary[] = {'\0', '"', '\\', '{', '}', '[', ']', ',', ':', '-', '9', 'e', '\xff'};
    for (int m = 0; m < moves; ++m) {
        const size_t at = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 6) {
        case 0:
            if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1u << (rng() % 8)));
            break;
        case 1:
            if (!s.empty()) s[at] = kBoundary[rng() % sizeof(kBoundary)];
            break;
        case 2:
            s.insert(s.begin() + static_cast<long>(at), kBoundary[rng() % sizeof(kBoundary)]);
            break;
        case 3:
            if (!s.empty()) s.erase(at, 1 + rng() % std::min<size_t>(16, s.size() - at));
            break;
        case 4:
            if (!s.empty()) s.insert(at, s.substr(at, 1 + rng() % 32));
            break;
        default: {
            const std::string& other = all[rng() % all.size()];
            if (!other.empty()) {
                size_t from = rng() % other.size();
                s.insert(at, other.substr(from, 1 + rng() % 64));
            }
        }
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    long mutations = 0;
    uint64_t seed = 1;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            collect(arg, inputs);
        }
    }
    if (inputs.empty()) inputs.emplace_back();
    for (const std::string& in : inputs)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    std::mt19937_64 rng(seed);
    for (long i = 0; i < mutations; ++i) {
        std::string in = mutate(inputs[rng() % inputs.size()], inputs, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    }
    std::printf("fuzz replay: %zu corpus inputs and %ld mutations ran\n", inputs.size(), mutations);
    return 0;
}
