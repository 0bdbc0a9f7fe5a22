// The game in a terminal: the core's application, document and both views on
// a terminal host, the key loop, the frame drawn from them, the modal boxes
// and prompts, and the full-screen pages. Everything runs on one thread; the
// terminal itself is reached only through CTermIo.
#pragma once

#include <csignal>
#include <memory>
#include <string>

#include "game/QorvexSession.h"
#include "term/CellScreen.h"
#include "term/TermHost.h"
#include "term/TermIo.h"
#include "term/TermLayout.h"
#include "term/TermPages.h"

class CRecordStore;

// What the signal handlers of the program tell the key loop.
struct STermSignals {
    volatile std::sig_atomic_t m_stop = 0;       // the signal that asks the program to end
    volatile std::sig_atomic_t m_suspend = 0;    // SIGTSTP: stop as a shell's job
    volatile std::sig_atomic_t m_continued = 0;  // SIGCONT: the screen may hold anything
};

class CTermGame {
public:
    // store null: settings and records in memory only (tests).
    // programDir: the folder of the program, where the course library is
    // looked for (see CourseFolders).
    CTermGame(CTermIo& io, CRecordStore* store, uint32_t seed, std::string programDir = {});
    ~CTermGame();
    CTermGame(const CTermGame&) = delete;
    CTermGame& operator=(const CTermGame&) = delete;

    // Loads the course file at path, or the built-in course when path is
    // empty or the file cannot be read (Run then shows why first). False,
    // with the reason in error (UTF-8), only when no course can be loaded.
    bool Start(const std::string& path, std::string& error);
    // The key loop, until the player quits or a signal asks it to end.
    void Run(STermSignals* flags = nullptr);
    // One pass of the loop: the frame if anything on it changed, a key or
    // the time-out, the clock.
    void Step();

    // One key as the loop hands it over, the timer tick, and the frame.
    void HandleKey(const CTermKey& key);
    void TickTimer();
    // The whole frame, drawn anew.
    const CCellScreen& Render();
    // The terminal gets a frame only when something on it changed; when
    // only the status row did (the clock), only that row is drawn again.
    void Present();
    ECursorShape CursorShape() const;
    bool Quitting() const { return m_quit; }

    CTermHost& Host() { return m_host; }
    CQorvexApp& App() { return m_session.App(); }
    CQorvexDoc& Doc() { return m_session.Doc(); }
    CViEditView& View() { return m_session.View(); }
    CGameController& Game() { return m_session.Game(); }
    ETermPage Page() const { return m_page; }

private:
    bool OpenCourse(const std::string& path);
    void NameNextCourse(const std::string& path);
    void ShowCourses();
    void CourseKeyPressed(const CTermKey& key);
    void OpenPage(ETermPage page);
    bool ScrollPage(const CTermKey& key);
    void AfterCourseLoaded();
    void StartGame();
    void AbortGame();
    void ToggleLineNumbers();
    bool HandleIdleLetter(char c);
    void HandlePageKey(const CTermKey& key);
    void FeedEngine(const std::string& bytes);
    void HandleInterrupt();
    void Suspend();
    void TakeSignals();
    int WaitMs();
    void RenderStatusRow();
    bool BellMarked() const { return m_bellUntil > 0; }
    void RunBox(const std::string& sjis, bool yesNo, bool* answer);
    // A box whose answer is one of the keys in choices; 0 for Enter, Esc
    // and Ctrl-C.
    char RunChoice(const std::string& sjis, const std::string& choices);
    std::string RunPrompt(const char* label);
    EClipboardResult CopyText(const std::string& sjis);
    bool PollInterrupt();
    bool Stopped() const { return m_quit || (m_signals && m_signals->m_stop); }

    void DrawPanes(const CTermLayout& layout);
    void DrawLabels(const CTermLayout& layout);
    void DrawStatus(const CTermLayout& layout);
    void DrawIdleKeys(int row, int col, int end);
    void DrawBox();
    void DrawPage();
    void DrawTooSmall();
    void UpdateScroll(const CTermLayout& layout);

    CTermIo& m_io;
    CRecordStore* m_store;
    CTermHost m_host;
    CQorvexSession m_session;
    // The session's parts, by their usual names.
    CQorvexApp& m_app;
    CQorvexDoc& m_doc;
    CViEditView& m_view;
    CGameController& m_game;

    CCellScreen m_frame;
    CPaneScrolls m_scrolls;
    ETermPage m_page = ETermPage::None;
    int m_pageTop = 0;      // the first row of a page longer than the screen
    std::string m_box;      // Shift-JIS text of the modal box on screen, if any
    std::string m_boxKeys;  // UTF-8 line of the box's keys
    std::string m_prompt;   // UTF-8 label and typed text of the prompt on screen
    bool m_quit = false;
    STermSignals* m_signals = nullptr;
    int64_t m_lastTick = 0;
    int64_t m_bellUntil = 0;    // the clock time the bell's mark ends, 0 when none shows
    int64_t m_lastPresent = 0;  // the clock time of the last frame the loop asked for
    std::string m_programDir;
    std::string m_startNotice;  // what the first load said (Shift-JIS), shown once Run begins
    std::vector<CCourseInfo> m_courses;      // the library as the course page shows it
    std::vector<std::string> m_courseRanks;  // per course, read when first shown; empty: not yet
    size_t m_courseFirst = 0;                // the first course of the page shown
};
