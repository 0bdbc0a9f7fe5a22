// The single document: the course being played, its two texts, the undo
// history of the edit text, the questions and the play order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CourseHeader.h"
#include "game/QuestionList.h"
#include "text/LineList.h"
#include "text/TextBuffer.h"
#include "text/Undo.h"
#include "vi/EditContext.h"

class CQorvexApp;
class CHost;
class CGameController;

class CQorvexDoc {
public:
    // Course files larger than this are refused with a message.
    static constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    CQorvexDoc(CQorvexApp& app, CHost& host);

    // Builds the built-in course "curMove" (src/game/BuiltinCourse.cpp).
    bool OnNewDocument();
    // Reads an exercise file. The whole file is read and checked first; on
    // any failure a message box tells why and the course on screen stays
    // exactly as it was.
    bool OnOpenDocument(const std::string& path);
    // Takes blocks, read from the course file at path with header, as the
    // course: what OnOpenDocument does once the file is read and good.
    void AdoptCourse(CQuestionList blocks, const CCourseHeader& header, const std::string& path);

    void ClearQuestions() { m_questions.clear(); }
    void LoadQuestion(int index);
    void ShuffleOrder();
    void FirstQuestion();
    bool NextQuestion();
    void ChooseTarget();
    bool IsGoalReached() const;
    int GetLineCount() const { return m_text.GetLineCount(); }
    int GetQuestionCount() const { return static_cast<int>(m_questions.size()); }
    // A block with a '<' or '>' line is an editing question; any other block
    // a cursor-movement block, played for m_targets targets.
    bool IsEditBlock(int index) const;
    // The questions of one game: one per editing block and m_targets per
    // cursor-movement block; 10 for the built-in course.
    int GetGameLength() const;
    // Dan/kyu rank of the averages against the par values (src/game/Rank.cpp).
    std::string GetRankName(double avgTime, double avgStroke) const;

    // The change notification: the edit pane places its cursor, the target
    // pane redraws.
    void UpdateAllViews();
    // What the edit view works on: the edit text, its undo history, whether
    // it may change, and the application's editing and display settings.
    CEditContext EditContext();

    // Reads a text file as course files are read: Shift-JIS bytes as they
    // are, or UTF-8 (with or without byte-order mark) converted to
    // Shift-JIS; lines split at LF with a CR before it dropped. False with a
    // Shift-JIS message naming the file (and the line) when the file cannot
    // be read, is too large, or holds a NUL byte, a stray CR, a broken
    // Shift-JIS sequence or a character without a Shift-JIS form.
    bool ReadTextFile(const std::string& path, CLineList& lines, std::string& error) const;
    // True when the bytes are well-formed UTF-8.
    static bool IsUtf8(std::string_view bytes);
    // A path in Shift-JIS for messages (characters without a form become '?').
    std::string PathForMessage(const std::string& path) const;

    bool m_editQuestion = false;
    int m_curQuestion = 0;
    int m_parTime = 30;
    int m_parStroke = 80;
    // Targets of a cursor-movement block in one game: the header key
    // "targets=" (a value above 0), else 10. Every file starts from 10.
    static constexpr int kDefaultTargets = CCourseHeader::kDefaultTargets;
    int m_targets = kDefaultTargets;
    // The command categories the course teaches (bit c for category c), from
    // the header key "motions=" (MotionGroups); 0 when not given.
    uint32_t m_motionGroups = 0;
    std::vector<int> m_order;  // empty when absent
    CTextBuffer m_text;
    CTextBuffer m_target;
    CUndoManager m_undo;
    CTextPos m_targetPos;
    CQuestionList m_questions;
    std::string m_title;
    // The title the course's records are kept under (CourseRecordTitle):
    // "curMove" for the built-in course, the file name and its path's digest
    // for a course file; a drill's own while it runs.
    std::string m_recordTitle = "curMove";
    // The course file's title= (Shift-JIS), the name the window's caption
    // gives it; empty when the file has none and for the built-in course.
    std::string m_headerTitle;
    // The title of the library course after this one (Shift-JIS), named to
    // the player when a game reaches a dan rank; set by the front end when
    // the course comes from the library, empty otherwise.
    std::string m_nextCourseTitle;
    std::string m_pathName;  // path of the opened exercise file; empty for the built-in course
    // A question with no target text: the goal is never reached (free
    // editing in the course checker). Cleared by every course load.
    bool m_noTarget = false;

    CGameController* m_pGame = nullptr;  // the edit pane's game, for change notifications
    Utf8ToSjisFn m_utf8ToSjis;           // unset: UTF-8 files with non-ASCII text are refused

private:
    mutable int m_gameLength = 0;
    mutable size_t m_gameLengthOf = static_cast<size_t>(-1);  // question count it was made for
    CQorvexApp& m_app;
    CHost& m_host;
};
