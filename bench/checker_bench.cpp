// The checker over a long typed command line: the bytes its report keeps for
// the messages (the "message_bytes" counter) must grow with the line, not
// with its square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "check/CourseCheck.h"

static void BM_CheckLongCommandLine(benchmark::State& state) {
    const std::filesystem::path text =
        std::filesystem::temp_directory_path() / "qorvex_bench_cmdline.txt";
    std::ofstream(text) << "abc\n";
    CCheckOptions o;
    o.textFile = text.string();
    o.hasKeys = true;
    const std::string keys =
        ":s/a/" + std::string(static_cast<size_t>(state.range(0)), 'b') + "/\r";
    size_t bytes = 0;
    for (auto _ : state) {
        CCheckReport r;
        std::string err;
        PlayCheck(o, CCheckConverters{}, keys, r, err);
        bytes = 0;
        for (const std::string& m : r.messages)
            bytes += m.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["message_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove(text);
}
BENCHMARK(BM_CheckLongCommandLine)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
