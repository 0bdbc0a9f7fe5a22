// The texts of the record dialog and the command statistics dialog, computed
// from the records of the course on screen, and the clipboard report built
// from them. All texts are Shift-JIS bytes.
#pragma once

#include <array>
#include <string>

#include "game/CmdStat.h"

class CHost;
class CQorvexApp;
class CQorvexDoc;

// The text of a figure that has no value.
inline constexpr const char* kNoFigure = "-----";

// The nine texts the record dialog shows.
struct CRecordTexts {
    std::string m_strTitle;         // caption: the course title
    std::string m_strBestTime;      // best time and the keystrokes of that game
    std::string m_strBestStroke;    // fewest keystrokes and the time of that game
    std::string m_strAvgTime;       // average time of the last 10 games
    std::string m_strAvgStroke;     // average keystrokes of the last 10 games
    std::string m_strAvgTimeOld;    // average time of the games 11 to 20 back
    std::string m_strAvgStrokeOld;  // average keystrokes of the games 11 to 20 back
    std::string m_strRank;          // the rank name
    std::string m_strStrokePerSec;  // keystrokes per second over the last 10 games

    // The eight figure texts (all but the title) := "-----".
    void SetFiguresEmpty();
};

// "-----" for an empty average (2147483647.0 or above), else "%5.2f".
std::string FormatAverage(double value);

// Fills the texts from the application's records; the rank and the title
// come from the document on screen and stay empty without one.
CRecordTexts MakeRecordTexts(CQorvexApp& app, CQorvexDoc* doc);

// The ten-line report, each line ending in CR LF, with the name, mail and
// comment lines left for the player to fill in.
std::string FormatRecordReport(const CRecordTexts& texts);

// Places the report on the clipboard through the host; a failure is shown in
// a message box. True when the clipboard took the report.
bool CopyRecordReport(CHost& host, const CRecordTexts& texts);

// Asks whether the records may be cleared; on Yes clears and saves them and
// empties the figure texts. True when cleared.
bool ClearRecordWithQuestion(CHost& host, CQorvexApp& app, CRecordTexts& texts);

// The 13 percentages of the command statistics dialog by counter index.
std::array<std::string, CCmdStat::kCount> MakeCmdPercentTexts(CQorvexApp& app);
