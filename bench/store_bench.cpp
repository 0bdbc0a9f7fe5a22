// The cost of the records store against its size: opening it and reading
// one course's records, and entering one finished game (the re-read, the
// course's 65 values, the write-through), on valid stores of 1, 10 and
// 100 MB made of many courses' sections. The cost of a game must not grow
// with the parsing of the other courses: the 100 MB figure is printed with
// its ratio to the 1 MB one after the runs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "store/RecordStore.h"

namespace {

// One course's section as the program writes it (about 1.7 KB).
QByteArray CourseSection(int course) {
    QByteArray s = "[rec_course" + QByteArray::number(course) + ".qvx]\n";
    s += "bestStrokeTimeStr=\" 31.25\"\nbestTimeStroke=120\nstroke=98\ntimeStr=\" 28.50\"\n";
    for (int i = 1; i <= 20; ++i) {
        const QByteArray n = QByteArray::number(i);
        s += "histTime" + n + "=\" 30." + n + "\"\n";
        s += "histStroke" + n + "=" + QByteArray::number(100 + i) + "\n";
        s += "histcmdStat" + n + "=\"0,12,3,0,5,0,0,0,0,1,0,2," + n + "\"\n";
    }
    return s + "\n";
}

// A store of about megabytes MB; built once per size and kept for the run.
const QString& StoreOf(int megabytes) {
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    auto it = made.find(megabytes);
    if (it != made.end()) return it->second;
    const QString path = dir.filePath(QStringLiteral("store%1.conf").arg(megabytes));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("[Settings]\nlineNumber=1\n\n");
        for (int course = 0; f.size() < qint64(megabytes) * 1024 * 1024; ++course)
            f.write(CourseSection(course));
    }
    return made.emplace(megabytes, path).first->second;
}

std::map<std::string, double> g_ms;  // figure name -> ms per iteration

void Report(benchmark::State& state, const std::string& name, double seconds) {
    g_ms[name + "/" + std::to_string(state.range(0))] =
        seconds * 1000.0 / static_cast<double>(state.iterations());
}

// Opens the store and reads the records of one course.
void BM_StoreOpen(benchmark::State& state) {
    const QString& path = StoreOf(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CRecordStore store(path);
        int sum = 0;
        for (int i = 1; i <= 20; ++i)
            sum += store.GetInt("rec_course5.qvx", "histStroke" + std::to_string(i), 0);
        if (sum != 2210) state.SkipWithError("the course's records did not read back");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, "open", total);
}

// Enters one game of one course: the re-read, the course's values, the
// write-through, as the records do after every game.
void BM_StoreGame(benchmark::State& state) {
    const QString& path = StoreOf(static_cast<int>(state.range(0)));
    CRecordStore store(path);
    double total = 0;
    int game = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.BeginUpdate();
        store.GetInt("rec_course7.qvx", "stroke", 0);
        store.WriteString("rec_course7.qvx", "timeStr", " 28.50");
        store.WriteString("rec_course7.qvx", "bestStrokeTimeStr", " 31.25");
        store.WriteInt("rec_course7.qvx", "stroke", 98);
        store.WriteInt("rec_course7.qvx", "bestTimeStroke", 120);
        for (int i = 1; i <= 20; ++i) {
            const std::string n = std::to_string(i);
            store.WriteString("rec_course7.qvx", "histTime" + n, " 30.00");
            store.WriteInt("rec_course7.qvx", "histStroke" + n, game + i);
            store.WriteString("rec_course7.qvx", "histcmdStat" + n, "0,12,3,0,5,0,0,0,0,1,0,2,0");
        }
        std::string error;
        if (!store.EndUpdate(error)) state.SkipWithError(error.c_str());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++game;
    }
    if (CRecordStore(path).GetInt("rec_course7.qvx", "histStroke1", 0) != game)
        state.SkipWithError("the last game did not reach the file");
    Report(state, "game", total);
}

BENCHMARK(BM_StoreOpen)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StoreGame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : {"open", "game"}) {
        const std::string key = name;
        if (!g_ms.count(key + "/1") || !g_ms.count(key + "/100")) continue;
        std::printf("%s: %.1f ms at 1 MB, %.1f ms at 100 MB (x%.1f for 100 times the size)\n", name,
                    g_ms[key + "/1"], g_ms[key + "/100"], g_ms[key + "/100"] / g_ms[key + "/1"]);
    }
    return 0;
}
