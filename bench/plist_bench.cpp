// Reading property lists: a dictionary of n keys should cost in proportion to n (each key once
// found its place by scanning all before it, and 200,000 keys froze the title for half a minute).

#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/io/plist.h"

namespace {

std::string dictionaryOf(int64_t keys) {
    std::string xml = "<plist><dict>";
    for (int64_t i = 0; i < keys; ++i)
        xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    return xml + "</dict></plist>";
}

void BM_DictionaryOfNKeys(benchmark::State& state) {
    tb::setLogQuiet(true);
    const std::string xml = dictionaryOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tb::parsePlist(xml, "bench.plist"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DictionaryOfNKeys)->RangeMultiplier(10)->Range(100, 99999)->Complexity();

} // namespace

BENCHMARK_MAIN();
