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
    // empty. False, with the reason in error (UTF-8), when it cannot be
    // opened.
    bool Start(const std::string& path, std::string& error);
    // The key loop, until the player quits or *stop turns non-zero.
    void Run(const volatile std::sig_atomic_t* stop = nullptr);

    // One key as the loop hands it over, the timer tick, and the frame.
    void HandleKey(const CTermKey& key);
    void TickTimer();
    const CCellScreen& Render();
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
    void AfterCourseLoaded();
    void StartGame();
    void AbortGame();
    void ToggleLineNumbers();
    bool HandleIdleLetter(char c);
    void HandlePageKey(const CTermKey& key);
    void FeedEngine(const std::string& bytes);
    void Present();
    void RunBox(const std::string& sjis, bool yesNo, bool* answer);
    std::string RunPrompt(const char* label);
    EClipboardResult CopyText(const std::string& sjis);
    bool PollInterrupt();
    bool Stopped() const { return m_quit || (m_stop && *m_stop); }

    void DrawPanes(const CTermLayout& layout);
    void DrawLabels(const CTermLayout& layout);
    void DrawStatus(const CTermLayout& layout);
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
    std::string m_box;  // Shift-JIS text of the modal box on screen, if any
    bool m_boxYesNo = false;
    std::string m_prompt;  // UTF-8 label and typed text of the prompt on screen
    bool m_quit = false;
    const volatile std::sig_atomic_t* m_stop = nullptr;
    int64_t m_lastTick = 0;
    std::string m_programDir;
    std::vector<CCourseInfo> m_courses;  // the library as the course page shows it
};
