#pragma once
#include <cstddef>
#include <cstdint>

// Every fuzz target defines this entry point. Built with clang and -fsanitize=fuzzer it is
// driven by libFuzzer; otherwise FuzzReplayDriver.cpp feeds it a corpus and seeded mutations
// of it, so the ordinary build runs a short smoke of each target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
