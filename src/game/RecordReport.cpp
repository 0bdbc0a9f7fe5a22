/*
 * Turns the application's play records into display texts, joins them into a Shift-JIS report for
 * the clipboard, and clears the records once the player agrees. MakeRecordTexts does the number
 * formatting; FormatRecordReport and CopyRecordReport only pass its strings on, so a missing
 * figure must already read as kNoFigure by then. ClearRecordWithQuestion empties the caller's
 * texts as well as the records.
 */
#include "game/RecordReport.h"

#include <string>

#include "game/NumText.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "vi/Host.h"
#include "vi/Messages.h"

namespace {

// Figures are tested with a strict less-than, so a value equal to one of these limits already
// counts as no figure.
constexpr double kEmptyTime = 2147483647.0;
constexpr int kEmptyStroke = 2147483647;

// printf "%<width>d".
std::string PadInt(int value, int width) {
    std::string s = std::to_string(value);
    // The size test also guards the subtraction, which is unsigned and would wrap for a number
    // longer than width. 85 at width 6 gets four spaces; a longer number stays whole.
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

}  // namespace

// The title is not among these strings and keeps its text.
void CRecordTexts::SetFiguresEmpty() {
    for (std::string* s : {&m_strBestTime, &m_strBestStroke, &m_strAvgTime, &m_strAvgStroke,
                           &m_strAvgTimeOld, &m_strAvgStrokeOld, &m_strRank, &m_strStrokePerSec})
        *s = kNoFigure;
}

std::string FormatAverage(double value) {
    // Negated comparison so that a NaN (0 / 0) also reads as no figure.
    if (!(value < kEmptyTime)) return kNoFigure;
    return FormatFixed(value);
}

CRecordTexts MakeRecordTexts(CQorvexApp& app, CQorvexDoc* doc) {
    CRecordTexts t;
    if (!(app.m_bestTime < kEmptyTime)) {
        t.m_strBestTime = kNoFigure;
    } else {
        t.m_strBestTime =
            FormatFixed(app.m_bestTime) + " (" + PadInt(app.m_bestTimeStroke, 6) + ")";
    }
    if (!(app.m_bestStroke < kEmptyStroke)) {
        t.m_strBestStroke = kNoFigure;
    } else {
        t.m_strBestStroke =
            std::to_string(app.m_bestStroke) + " (" + FormatFixed(app.m_bestStrokeTime, 6) + ")";
    }
    const double avgTime = app.AverageTime(0, 9);
    t.m_strAvgTime = FormatAverage(avgTime);
    const double avgStroke = app.AverageStroke(0, 9);
    t.m_strAvgStroke = FormatAverage(avgStroke);
    // A zero average time gives infinity or NaN here, and FormatAverage turns both into kNoFigure.
    t.m_strStrokePerSec =
        !(avgStroke < kEmptyTime) ? kNoFigure : FormatAverage(avgStroke / avgTime);
    // The rank is worked out from the raw averages, not their texts. Without a document, rank and
    // title stay as t was constructed.
    if (doc) {
        t.m_strRank = doc->GetRankName(avgTime, avgStroke);
        t.m_strTitle = doc->m_title;
    }
    t.m_strAvgTimeOld = FormatAverage(app.AverageTime(10, 19));
    t.m_strAvgStrokeOld = FormatAverage(app.AverageStroke(10, 19));
    return t;
}

// Lines end in CR LF. The first two and the last carry only a label, and the averages of records
// 10 to 19 are left out.
std::string FormatRecordReport(const CRecordTexts& t) {
    std::string r;
    r += "\x81y    \x96\xBC  \x91O    \x81z\r\n";  // 【    名  前    】
    r += "\x81y mail or URL  \x81z\r\n";           // 【 mail or URL  】
    r += "\x81y    \x8E\xED  \x95\xCA    \x81z";   // 【    種  別    】
    r += t.m_strTitle + "\r\n";
    r += "\x81y    \x92i\x8B\x89\x88\xCA    \x81z";  // 【    段級位    】
    r += t.m_strRank + "\r\n";
    // The literal is split because a hex escape takes in every hex digit after it: the letter C,
    // second byte of a Shift-JIS character, would otherwise join \x83.
    r += "\x81y  \x95\xBD\x8B\xCF\x83^\x83"  // 【  平均タイム  】
         "C\x83\x80  \x81z";
    r += t.m_strAvgTime + "\r\n";
    r += "\x81y\x95\xBD\x8B\xCF\x83X\x83g\x83\x8D\x81[\x83N\x81z";  // 【平均ストローク】
    r += t.m_strAvgStroke + "\r\n";
    r += "\x81y  Stroke/Sec  \x81z";  // 【  Stroke/Sec  】
    r += t.m_strStrokePerSec + "\r\n";
    r += "\x81y \x83x\x83X\x83g\x83^\x83"  // 【 ベストタイム 】
         "C\x83\x80 \x81z";
    r += t.m_strBestTime + "\r\n";
    r += "\x81y\x8D\xC5\x8F\xAC\x83X\x83g\x83\x8D\x81[\x83N\x81z";  // 【最小ストローク】
    r += t.m_strBestStroke + "\r\n";
    r += "\x81y   \x83R\x83\x81\x83\x93\x83g   \x81z\r\n";  // 【   コメント   】
    return r;
}

bool CopyRecordReport(CHost& host, const CRecordTexts& texts) {
    switch (host.SetClipboardText(FormatRecordReport(texts))) {
        case EClipboardResult::Ok:
            return true;
        case EClipboardResult::OpenFailed:
            host.MessageBoxOk(kOpenClipboardFailed);
            return false;
        case EClipboardResult::SetFailed:
            host.MessageBoxOk(kSetClipboardFailed);
            return false;
    }
    // Reached only by a value outside the three cases, which counts as a failure without a
    // message.
    return false;
}

// Returns false only when the player declines, with nothing changed. A failed save shows a message
// but still returns true, as the texts and records have been cleared by then.
bool ClearRecordWithQuestion(CHost& host, CQorvexApp& app, CRecordTexts& texts) {
    if (!host.MessageBoxYesNo(kClearRecordQuestion)) return false;
    texts.SetFiguresEmpty();
    // Opened before the records are cleared and saved, so that the writes fall inside one update
    // whose result EndProfileUpdate reports.
    host.BeginProfileUpdate();
    app.ClearRecord();
    app.SaveRecord();
    std::string error;
    if (!host.EndProfileUpdate(error)) host.MessageBoxOk(RecordsNotSavedMessage(error));
    return true;
}

std::array<std::string, CCmdStat::kCount> MakeCmdPercentTexts(CQorvexApp& app) {
    std::array<std::string, CCmdStat::kCount> texts;
    for (int i = 0; i < CCmdStat::kCount; ++i)
        app.GetCmdPercent(i, texts[i]);
    return texts;
}
