// The checker over a long typed command line: the bytes its report keeps for
// the messages (the "message_bytes" counter) must grow with the line, not
// with its square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "check/CheckVerify.h"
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

// --verify over a course of many editing blocks: each play loads its own
// question, not the whole course again, so the time grows with the number
// of blocks, not with its square (1,000 / 2,000 / 4,000 blocks took 0.08 /
// 0.28 / 0.93 s when every play read the file).
static void BM_VerifyManyBlocks(benchmark::State& state) {
    const std::filesystem::path course =
        std::filesystem::temp_directory_path() / "qorvex_bench_verify.qvx";
    {
        std::ofstream out(course);
        out << "\n";
        for (int i = 0; i < state.range(0); ++i)
            out << "<a" << i << "Z\n>a" << i << "\n=$x\n\n";
    }
    CCheckOptions o;
    o.course = course.string();
    o.verify = true;
    for (auto _ : state) {
        CVerifyReport r;
        std::string err;
        VerifyCourse(o, CCheckConverters{}, r, err);
        benchmark::DoNotOptimize(r.shortest);
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(course);
}
BENCHMARK(BM_VerifyManyBlocks)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
