// The application object of the core: settings flags and the records of the
// course on screen. The Qt shell owns one.
#pragma once

#include <string>

#include "game/CmdStat.h"

class CHost;
class CQorvexDoc;

// The title the records of a course file are kept under: its file name as
// shown (Shift-JIS) and a digest of its absolute path, so that two files of
// one name keep their records apart ("lesson.qvx @0123456789abcdef").
std::string CourseRecordTitle(const std::string& fileName, const std::string& path);
// The title a drill's records are kept under, per course: the drill's own
// title for the built-in course (as ever), after the course's record title
// for a course file.
std::string DrillRecordTitle(const std::string& courseRecordTitle, const std::string& drillTitle);

class CQorvexApp {
public:
    static constexpr int kHistory = 20;
    static constexpr double kEmptyTime = 2147483647.0;
    static constexpr int kEmptyStroke = 2147483647;

    explicit CQorvexApp(CHost& host);

    CHost& Host() { return m_host; }

    bool m_lineNumber = false;  // line numbers shown in both panes
    bool m_undoMerge = true;    // consecutive insertions merge into one undo record

    CQorvexDoc* m_pDoc = nullptr;  // the document on screen

    // ---- Records of the course on screen (src/game/Records.cpp) ----
    // The settings section of a course title: "record" for the built-in
    // course, "rec_" + the title otherwise. '/', '\' and '%' of the title are
    // written as %2F, %5C and %25, so that no title reaches into another
    // section or group of the store.
    static std::string RecordSection(const std::string& title);

    void LoadRecord(const std::string& title);
    // Records were once kept under the file name alone (legacyTitle): the
    // first course of that name loaded takes them over into the section of
    // recordTitle, and the old section is marked as moved ("movedTo"), so
    // that no other file of the name takes them as well. Nothing happens
    // when recordTitle holds records already.
    void TakeOverLegacyRecord(const std::string& recordTitle, const std::string& legacyTitle);
    // The title whose section holds the course's records: legacyTitle while
    // its records wait to be taken over, recordTitle otherwise.
    std::string RecordTitleToRead(const std::string& recordTitle, const std::string& legacyTitle);
    // Whether the section of title holds any record.
    bool HasRecord(const std::string& title);
    // Reads the records of the course on screen again, from the store as the
    // host last read it (CHost::RefreshProfile); games a failed save left
    // only in memory are entered again after it. Bests the store still
    // holds keep the times as played here (the store keeps two decimals).
    void ReloadRecord();
    // Saves into the section of the record title of the document on screen.
    void SaveRecord();
    void ClearRecord();
    // Enters a finished game into the records and saves them. The records
    // are read again from the store first, so that games another running
    // instance entered meanwhile are kept; a failed save is reported in a
    // message box and the game stays in memory, to be saved with the next.
    // playerUse and routeUse: the categories the player's keys and the
    // shortest routes used on the game's solved cursor questions.
    void RecordGame(double elapsed, int strokes, const CCmdStat& stat,
                    const CCmdStat& playerUse = {}, const CCmdStat& routeUse = {});
    void AddHistory(int strokes, double seconds, const CCmdStat& stat,
                    const CCmdStat& playerUse = {}, const CCmdStat& routeUse = {});
    // The category use of the player and of the shortest routes, summed
    // over the history's games.
    void SumCategoryUse(CCmdStat& player, CCmdStat& route) const;
    // Mean over the non-empty slots first..last; kEmptyTime when none.
    double AverageTime(int first, int last) const;
    double AverageStroke(int first, int last) const;
    // Share of counter index in the last ten games, "%5.2f" percent, or
    // "-----" when those games counted no category key.
    void GetCmdPercent(int index, std::string& text) const;

    bool HasBestTime() const { return m_bestTime != kEmptyTime; }
    bool HasBestStroke() const { return m_bestStroke != kEmptyStroke; }

    double m_bestTime = kEmptyTime;
    int m_bestTimeStroke = 0;
    int m_bestStroke = kEmptyStroke;
    double m_bestStrokeTime = 0.0;
    double m_histTime[kHistory];
    int m_histStroke[kHistory];
    CCmdStat m_histCmdStat[kHistory];
    // Per game of the history: the category use of the player's keys and of
    // the shortest routes on its solved cursor questions ("histPlayerUse%d",
    // "histRouteUse%d" of the course's section).
    CCmdStat m_histPlayerUse[kHistory];
    CCmdStat m_histRouteUse[kHistory];
    // The last save failed: memory holds games the store lacks, the newest
    // m_unsavedGames of the history.
    bool m_recordsUnsaved = false;
    int m_unsavedGames = 0;

private:
    // Enters one game into the bests and the history.
    void TakeGame(double elapsed, int strokes, const CCmdStat& stat, const CCmdStat& playerUse,
                  const CCmdStat& routeUse);
    // The record title of the document on screen.
    std::string RecordTitleOnScreen() const;
    void SaveRecordAs(const std::string& title);

    CHost& m_host;
};
