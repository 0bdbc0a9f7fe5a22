// Settings: arbitrary values in every records value of a course. The
// records are loaded, every figure the dialogs show is computed, a game is
// recorded and saved. Saving what was loaded and loading it again must come
// to a fixed point: the store written the second time equals the first, so
// no load-save round trip loses or changes a result.
//
// Input: lines separated by LF. Line 0 is the course title, line 1 and 2
// the par time and keystrokes, line 3 the recorded game (time, keystrokes,
// then counters, separated by commas), line 4 flags, and the lines after
// them the values of the entries in kEntries order. A value "\x01" leaves
// its entry out of the store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzEngine.h"
#include "game/NumText.h"
#include "game/RecordReport.h"

namespace {

std::vector<std::string> Entries() {
    std::vector<std::string> e = {"timeStr", "time", "bestStrokeTimeStr", "stroke",
                                  "bestTimeStroke"};
    for (int i = 1; i <= CQorvexApp::kHistory; ++i) {
        e.push_back("histTime" + std::to_string(i));
        e.push_back("histStroke" + std::to_string(i));
        e.push_back("histcmdStat" + std::to_string(i));
    }
    return e;
}

std::vector<std::string> SplitLines(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            out.emplace_back();
        else
            out.back().push_back(static_cast<char>(data[i]));
    }
    return out;
}

void ComputeFigures(CFuzzEngine& e) {
    CQorvexApp& app = e.app;
    for (int first = -1; first <= CQorvexApp::kHistory; first += 7)
        for (int last = first; last <= CQorvexApp::kHistory; last += 5) {
            app.AverageTime(first, last);
            app.AverageStroke(first, last);
        }
    std::string text;
    for (int i = -1; i <= CCmdStat::kCount; ++i)
        app.GetCmdPercent(i, text);
    const std::string rank = e.doc.GetRankName(app.AverageTime(0, 9), app.AverageStroke(0, 9));
    FUZZ_CHECK(!rank.empty(), "no rank name");
    const CRecordTexts texts = MakeRecordTexts(app, &e.doc);
    const std::string report = FormatRecordReport(texts);
    FUZZ_CHECK(!report.empty(), "an empty report");
    CopyRecordReport(e.host, texts);
    MakeCmdPercentTexts(app);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    const std::vector<std::string> lines = SplitLines(data, size);
    auto line = [&](size_t i) -> std::string { return i < lines.size() ? lines[i] : ""; };

    CFuzzEngine e;
    e.doc.m_title = e.doc.m_recordTitle = line(0).empty() ? "curMove" : line(0);
    e.doc.m_parTime = SafeAtoi(line(1));
    e.doc.m_parStroke = SafeAtoi(line(2));
    const std::string flags = line(4);
    e.host.m_clipboardResult =
        flags.find('c') != std::string::npos ? EClipboardResult::OpenFailed : EClipboardResult::Ok;

    const std::string section = CQorvexApp::RecordSection(e.doc.m_title);
    const std::vector<std::string> entries = Entries();
    for (size_t k = 0; k < entries.size(); ++k) {
        const size_t i = 5 + k;
        if (i >= lines.size()) break;
        if (lines[i] != "\x01") e.host.m_profile[section][entries[k]] = lines[i];
    }

    e.app.LoadRecord(e.doc.m_title);
    ComputeFigures(e);

    // The game: time and keystrokes as a real game has them (a time of at
    // least 0, keystrokes of at least 1), counters of at least 0.
    const std::string game = line(3);
    bool ok = true;
    double elapsed = SafeAtof(game, &ok);
    if (!ok || elapsed < 0 || elapsed > 1e9) elapsed = 1.5;
    const size_t comma = game.find(',');
    int strokes = comma == std::string::npos ? 10 : SafeAtoi(game.substr(comma + 1));
    if (strokes < 1) strokes = 1;
    CCmdStat stat;
    if (comma != std::string::npos) stat.FromText(game.substr(comma + 1));
    for (int& c : stat.m_count)
        if (c < 0) c = 0;

    e.app.RecordGame(elapsed, strokes, stat);
    FUZZ_CHECK(e.app.m_histTime[0] == elapsed && e.app.m_histStroke[0] == strokes &&
                   e.app.m_histCmdStat[0] == stat,
               "the game is not the newest of the history");
    FUZZ_CHECK(e.app.m_bestTime <= elapsed, "best time %f above the game's %f", e.app.m_bestTime,
               elapsed);
    FUZZ_CHECK(e.app.m_bestStroke <= strokes, "fewest keystrokes %d above the game's %d",
               e.app.m_bestStroke, strokes);
    ComputeFigures(e);

    // The store after the game, read back: the game is there.
    const auto saved = e.host.m_profile;
    e.app.LoadRecord(e.doc.m_title);
    FUZZ_CHECK(e.app.m_histStroke[0] == strokes && e.app.m_histCmdStat[0] == stat,
               "the recorded game did not come back from the store");
    FUZZ_CHECK(FormatFixed(e.app.m_histTime[0]) == FormatFixed(elapsed),
               "the recorded time %f came back as %f", elapsed, e.app.m_histTime[0]);
    e.app.SaveRecord();
    FUZZ_CHECK(e.host.m_profile == saved, "saving what was loaded changed the store");
    ComputeFigures(e);
    return 0;
}
