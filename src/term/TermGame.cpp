#include "term/TermGame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "game/RecordReport.h"
#include "store/RecordStore.h"
#include "sys/Cp932.h"
#include "text/Dbcs.h"
#include "vi/Messages.h"

namespace {

const char kSettingsSection[] = "Settings";
const char kLineNumberEntry[] = "lineNumber";

const CCellAttr kLabelAttr{ETermColor::Default, ETermColor::Default, true, false, false};
const CCellAttr kStatusAttr{ETermColor::Default, ETermColor::Default, true, false, false};
const CCellAttr kHintAttr{ETermColor::Gray, ETermColor::Default, false, false, true};
const CCellAttr kModeAttr{ETermColor::Default, ETermColor::Default, true, true, false};
// The bell's mark on the edit pane's label, as the window's orange frame;
// bold for terminals without colours.
const CCellAttr kBellAttr{ETermColor::Yellow, ETermColor::Default, true, true, false};
constexpr int kBellMarkMs = 150;
// The longest a burst of keys keeps the frame waiting.
constexpr int kBurstFrameMs = 50;
const CCellAttr kIdleKeyAttr{ETermColor::Default, ETermColor::Default, true, false, true};

// The first of the texts, longest first, that fits in width cells.
const char* FirstThatFits(const std::vector<const char*>& texts, int width) {
    for (const char* t : texts)
        if (Utf8Width(t) <= width) return t;
    return nullptr;
}

// A leading ~ or ~/ of a typed path is the home folder, as in a shell.
std::string ExpandHome(const std::string& path) {
    const char* home = std::getenv("HOME");
    if (!home || !*home || path.empty() || path[0] != '~') return path;
    if (path.size() == 1 || path[1] == '/') return home + path.substr(1);
    return path;
}

std::string Utf8ToSjisOrAsk(std::string_view utf8) {
    std::string sjis;
    if (!Utf8ToCp932(utf8, sjis)) {
        sjis.clear();
        for (const char c : utf8)
            sjis += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
    return sjis;
}

// Columns the Shift-JIS text takes: one a byte.
int SjisWidth(std::string_view sjis) {
    // This holds because a two-byte character fills two columns and a one-byte character fills
    // one.
    return static_cast<int>(sjis.size());
}

// Shift-JIS text broken into pieces of at most width columns, never inside
// a double-byte character.
std::vector<std::string> WrapSjis(const std::string& sjis, int width) {
    std::vector<std::string> out;
    size_t start = 0;
    while (SjisWidth(sjis) - static_cast<int>(start) > width && width > 1) {
        size_t end = start;
        while (end < sjis.size()) {
            const size_t next = end + (IsLeadByte(static_cast<uint8_t>(sjis[end])) ? 2 : 1);
            if (static_cast<int>(next - start) > width) break;
            end = next;
        }
        out.push_back(sjis.substr(start, end - start));
        start = end;
    }
    out.push_back(sjis.substr(start));
    return out;
}

// Whether c is one of the keys of a box's key line ("a 中断  q 終了"): a
// character that begins a word and is followed by a blank.
bool IsChoiceKey(std::string_view choices, char c) {
    for (size_t i = 0; i + 1 < choices.size(); ++i)
        if (choices[i] == c && c != ' ' && choices[i + 1] == ' ' &&
            (i == 0 || choices[i - 1] == ' '))
            return true;
    return false;
}

// An empty variable counts as unset. With no XDG_DATA_HOME and HOME set to /home/u, the result is
// /home/u/.local/share/qorvex/record-report.txt. The folder may not exist yet; CopyText creates
// it.
std::string ReportFilePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = data && *data   ? std::filesystem::path(data)
                                : home && *home ? std::filesystem::path(home) / ".local/share"
                                                : std::filesystem::temp_directory_path();
    return (dir / "qorvex" / "record-report.txt").string();
}

// Completes the last part of a typed path (UTF-8) as far as the names in
// its folder agree, a folder with its '/'; the text as typed when nothing
// matches.
std::string CompletePath(const std::string& typed) {
    const std::string path = ExpandHome(typed);
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = slash == std::string::npos ? path : path.substr(slash + 1);
    std::error_code ec;
    std::string common;
    bool any = false;
    bool folder = false;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name[0] == '.' && (prefix.empty() || prefix[0] != '.')) continue;
        if (!any) {
            common = name;
            folder = it->is_directory(ec);
        } else {
            size_t n = 0;
            while (n < common.size() && n < name.size() && common[n] == name[n])
                ++n;
            common.resize(n);
            folder = false;
        }
        any = true;
    }
    if (!any) return typed;
    return typed + common.substr(prefix.size()) + (folder ? "/" : "");
}

}  // namespace

CTermGame::CTermGame(CTermIo& io, CRecordStore* store, uint32_t seed, std::string programDir)
    : m_io(io),
      m_store(store),
      m_host(store, seed),
      m_session(m_host, [](std::string_view utf8, std::string& sjis,
                           size_t* bad) { return Utf8ToCp932(utf8, sjis, bad); }),
      m_app(m_session.App()),
      m_doc(m_session.Doc()),
      m_view(m_session.View()),
      m_game(m_session.Game()),
      m_programDir(std::move(programDir)) {
    m_host.m_messageBoxOk = [this](const std::string& text) { RunBox(text, false, nullptr); };
    m_host.m_messageBoxYesNo = [this](const std::string& text) {
        bool yes = false;
        RunBox(text, true, &yes);
        return yes;
    };
    m_host.m_pollInterrupt = [this] { return PollInterrupt(); };
    m_host.m_clipboard = [this](const std::string& sjis) { return CopyText(sjis); };
    m_game.m_routeWait = CGameController::kInteractiveRouteWait;
}

CTermGame::~CTermGame() {
    m_host.StopTimer();
}

bool CTermGame::Start(const std::string& path, std::string& error) {
    m_app.m_lineNumber = m_host.GetProfileInt(kSettingsSection, kLineNumberEntry, 0) != 0;
    // The boxes of the first load come before the screen is up: they are
    // kept and shown once it is.
    std::string boxes;
    auto shown = std::move(m_host.m_messageBoxOk);
    m_host.m_messageBoxOk = [&boxes](const std::string& t) {
        boxes += (boxes.empty() ? "" : "\n") + t;
    };
    bool ok = path.empty() ? m_doc.OnNewDocument() : OpenCourse(path);
    // A course the command line names that cannot be read: the reason is
    // shown and the game goes on with the built-in course.
    if (!ok && !path.empty()) ok = m_doc.OnNewDocument();
    m_host.m_messageBoxOk = std::move(shown);
    if (!ok) {
        error = boxes.empty() ? "the course cannot be opened\n" : Cp932ToUtf8(boxes) + "\n";
        return false;
    }
    m_startNotice = std::move(boxes);
    m_app.LoadRecord(m_doc.m_recordTitle);
    AfterCourseLoaded();
    return true;
}

// A failed load returns before the recent list, the next course's title and the scroll position
// are touched.
bool CTermGame::OpenCourse(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // The absolute form keeps an entry of the recent list valid from another working directory. If
    // it cannot be formed, the path is used as given.
    const std::string file = ec ? path : absolute.string();
    if (!m_doc.OnOpenDocument(file)) return false;
    if (m_store) {
        QStringList recent = m_store->RecentFiles();
        const QString q = QString::fromStdString(file);
        // Removing before adding keeps each file in the list once, newest first: opening B with A,
        // B, C stored gives B, A, C.
        recent.removeAll(q);
        recent.push_front(q);
        m_store->SetRecentFiles(recent);
    }
    NameNextCourse(file);
    m_game.OnInitialUpdate();
    AfterCourseLoaded();
    return true;
}

void CTermGame::NameNextCourse(const std::string& path) {
    std::error_code ec;
    const std::vector<CCourseInfo> courses = FindCourses(m_programDir, m_doc.m_utf8ToSjis);
    for (const CCourseInfo& c : courses) {
        if (!std::filesystem::equivalent(c.m_path, path, ec)) continue;
        if (const CCourseInfo* next = NextCourse(courses, c.m_fileName))
            m_doc.m_nextCourseTitle = next->m_title;
        return;
    }
}

// Pages of the records show them as the store holds them now: another
// running instance may have entered games since they were read.
void CTermGame::OpenPage(ETermPage page) {
    if (page != ETermPage::Help) {
        m_host.RefreshProfile();
        m_app.ReloadRecord();
    }
    m_pageTop = 0;
    if (page == ETermPage::Courses) return ShowCourses();
    m_page = page;
}

void CTermGame::ShowCourses() {
    m_courses = FindCourses(m_programDir, m_doc.m_utf8ToSjis);
    m_courseRanks.assign(m_courses.size(), std::string());
    m_courseFirst = 0;
    m_page = ETermPage::Courses;
}

// A letter opens a course of the page shown; Space and > show the next
// page, < the one before.
void CTermGame::CourseKeyPressed(const CTermKey& key) {
    const size_t rows = CoursePageRows(m_frame);
    if (key.Is(' ') || key.Is('>')) {
        if (m_courseFirst + rows < m_courses.size()) m_courseFirst += rows;
        return;
    }
    if (key.Is('<')) {
        m_courseFirst -= std::min(m_courseFirst, rows);
        return;
    }
    for (size_t k = 0; k < rows && m_courseFirst + k < m_courses.size(); ++k) {
        if (!key.Is(CourseKey(k))) continue;
        m_page = ETermPage::None;
        OpenCourse(m_courses[m_courseFirst + k].m_path);
        return;
    }
}

void CTermGame::AfterCourseLoaded() {
    m_scrolls = {};
    m_host.m_dirty = true;
}

void CTermGame::Run(STermSignals* flags) {
    m_signals = flags;
    if (m_store) {
        const std::string notice = m_store->TakeStartupNotice();
        if (!notice.empty()) m_host.MessageBoxOk(notice);
    }
    if (!m_startNotice.empty()) m_host.MessageBoxOk(std::exchange(m_startNotice, std::string()));
    while (!Stopped())
        Step();
}

void CTermGame::Step() {
    TakeSignals();
    // While keys keep coming, the frame waits for them, but never so long
    // that the screen stops following.
    const int64_t now = m_host.ClockMs();
    if (!m_io.KeyWaiting() || now - m_lastPresent >= kBurstFrameMs) {
        m_lastPresent = now;
        Present();
    }
    const CTermKey key = m_io.ReadKey(WaitMs());
    if (key.m_kind != CTermKey::kNone) HandleKey(key);
    TickTimer();
}

// SIGTSTP from outside (kill, a job-control shell) suspends as Ctrl-Z does;
// after SIGCONT the terminal may show anything.
void CTermGame::TakeSignals() {
    if (!m_signals) return;
    if (m_signals->m_suspend) {
        m_signals->m_suspend = 0;
        Suspend();
    }
    if (m_signals->m_continued) {
        m_signals->m_continued = 0;
        m_io.ForgetScreen();
        m_host.m_dirty = true;
    }
}

// Until the next clock tick or the end of the bell's mark; without either,
// until a key comes, looking at the signals' flags now and then.
int CTermGame::WaitMs() {
    constexpr int kIdleWaitMs = 250;
    const int64_t now = m_host.ClockMs();
    int64_t wait = kIdleWaitMs;
    if (m_host.m_timerPeriod > 0) wait = std::min(wait, m_lastTick + m_host.m_timerPeriod - now);
    if (BellMarked()) wait = std::min(wait, m_bellUntil - now);
    return static_cast<int>(std::max<int64_t>(wait, 0));
}

// Fires at most once a call and does not make up for missed ticks. With a period of 1000 and a
// last tick at 5000, a call at 5999 does nothing; one at 7300 ticks once, and the next is due at
// 8300.
void CTermGame::TickTimer() {
    if (m_host.m_timerPeriod <= 0) return;
    const int64_t now = m_host.ClockMs();
    if (now - m_lastTick < m_host.m_timerPeriod) return;
    // Stored before the call, so a TickTimer nested inside GameTimerProc would not find the same
    // tick due again.
    m_lastTick = now;
    m_game.GameTimerProc();
}

void CTermGame::Present() {
    const int64_t now = m_host.ClockMs();
    if (m_host.m_pendingBells > 0) {
        m_host.m_pendingBells = 0;
        m_io.Bell();
        // The visible bell is the edit pane's own mark, as the window's
        // frame: the label row, for a moment.
        m_bellUntil = std::max<int64_t>(now + kBellMarkMs, 1);
        m_host.m_dirty = true;
    } else if (BellMarked() && now >= m_bellUntil) {
        m_bellUntil = 0;
        m_host.m_dirty = true;
    }
    int width = 0;
    int height = 0;
    m_io.Size(width, height);
    const bool resized = width != m_frame.Width() || height != m_frame.Height();
    if (m_host.m_dirty || resized || (m_host.m_statusDirty && !m_box.empty())) {
        m_io.Present(Render(), CursorShape());
    } else if (m_host.m_statusDirty) {
        m_host.m_statusDirty = false;
        // A page shows no status row; a key that changes its message draws
        // the whole page anyway.
        if (m_page != ETermPage::None || ComputeLayout(width, height).m_tooSmall) return;
        RenderStatusRow();
        m_io.Present(m_frame, CursorShape());
    }
}

ECursorShape CTermGame::CursorShape() const {
    switch (m_view.m_vi.m_mode) {
        case kModeInsert:
            return ECursorShape::Bar;
        case kModeReplace:
            return ECursorShape::Underline;
        default:
            return ECursorShape::Block;
    }
}

void CTermGame::HandleKey(const CTermKey& key) {
    // A key may change anything on screen: the next frame is drawn whole.
    m_host.m_dirty = true;
    switch (key.m_kind) {
        case CTermKey::kInterrupt:
            return HandleInterrupt();
        case CTermKey::kSuspend:
            return Suspend();
        case CTermKey::kRefused:
            m_host.Beep();
            m_host.SetStatusMessage(Utf8ToSjisOrAsk("Shift-JIS にない文字は使えません: ") +
                                    Utf8ToSjisOrAsk(key.m_utf8));
            return;
        case CTermKey::kFunction:
        case CTermKey::kText:
        case CTermKey::kNavigate:
            break;
        default:
            return;
    }
    if (m_page != ETermPage::None) return HandlePageKey(key);
    if (key.m_kind == CTermKey::kFunction) {
        switch (key.m_function) {
            case 1:
                OpenPage(ETermPage::Help);
                break;
            case 3:
                m_game.OnAgain();
                break;
            case 4:
                AbortGame();
                break;
            case 5:
                StartGame();
                break;
            case 8:
                OpenPage(ETermPage::Records);
                break;
            case 9:
                OpenPage(ETermPage::Chart);
                break;
            default:
                break;
        }
        return;
    }
    if (key.m_kind == CTermKey::kNavigate) return;  // the window types nothing for them
    if (key.Is('\x0c') && (!m_game.InPlay() || m_view.m_vi.m_mode == kModeCommand)) {
        // Ctrl-L, where the engine has no use for it: the whole screen anew.
        m_io.ForgetScreen();
        return;
    }
    if (!m_game.InPlay() && key.m_bytes.size() == 1 && HandleIdleLetter(key.m_bytes[0])) return;
    FeedEngine(key.m_bytes);
}

// Ctrl-C ends the program outside a game, as q does. In a game a vi user
// presses it by habit to leave insert mode: it never ends the game there,
// but offers what the function keys do, for terminals where they do not
// arrive.
void CTermGame::HandleInterrupt() {
    if (!m_game.InPlay()) {
        m_quit = true;
        return;
    }
    const char choice =
        RunChoice(Utf8ToSjisOrAsk("ゲーム中です。\nCtrl-C ではゲームを終えません。"),
                  "a 中断  R もう一度  ? ヘルプ  q 終了  Esc 続ける");
    if (choice == 'a')
        AbortGame();
    else if (choice == 'R')
        m_game.OnAgain();
    else if (choice == '?')
        OpenPage(ETermPage::Help);
    else if (choice == 'q')
        m_quit = true;
}

// Ctrl-Z: the terminal is given back and the process stops as a shell's
// job; the game's clock does not run meanwhile.
void CTermGame::Suspend() {
    m_host.PauseClock();
    m_io.Suspend();
    m_host.ResumeClock();
    m_host.m_dirty = true;
}

// While no game runs the engine takes only `g`; the other keys are the menu
// of the terminal, for terminals whose function keys do not arrive. Letters
// a vi user types by reflex (h, l, n) do nothing here; what changes a
// setting or the course on screen is a key no motion uses, or asks.
bool CTermGame::HandleIdleLetter(char c) {
    switch (c) {
        case 'q':
            m_quit = true;
            return true;
        case 'r':
            OpenPage(ETermPage::Records);
            return true;
        case 'R':
            m_game.OnAgain();
            return true;
        case '!':
            ToggleBestOnlySetting(m_host);
            if (m_store) m_store->Sync();
            return true;
        case 'c':
            OpenPage(ETermPage::Chart);
            return true;
        case 's':
            OpenPage(ETermPage::Stats);
            return true;
        case '?':
            OpenPage(ETermPage::Help);
            return true;
        case '#':
            ToggleLineNumbers();
            return true;
        case 'L':
            OpenPage(ETermPage::Courses);
            return true;
        case 'N':
            if (!m_doc.m_pathName.empty() &&
                !m_host.MessageBoxYesNo(Utf8ToSjisOrAsk("組み込みコースに替えますか?")))
                return true;
            if (m_doc.OnNewDocument()) AfterCourseLoaded();
            return true;
        case 'o': {
            const std::string path = RunPrompt("開く: ");
            if (!path.empty()) OpenCourse(ExpandHome(path));
            return true;
        }
        default:
            return false;
    }
}

void CTermGame::HandlePageKey(const CTermKey& key) {
    if (key.m_kind == CTermKey::kFunction) {
        if (key.m_function == 8)
            OpenPage(ETermPage::Records);
        else if (key.m_function == 9)
            OpenPage(ETermPage::Chart);
        else if (key.m_function == 1)
            OpenPage(ETermPage::Help);
        return;
    }
    if (key.Is('q') || key.Is('\x1b') || key.Is('\r')) {
        m_page = ETermPage::None;
        return;
    }
    if ((m_page == ETermPage::Help || m_page == ETermPage::Stats) && ScrollPage(key)) return;
    if (m_page == ETermPage::Courses) {
        CourseKeyPressed(key);
        return;
    }
    if (m_page != ETermPage::Records) return;
    CRecordTexts texts = MakeRecordTexts(m_app, &m_doc);
    if (key.Is('c'))
        CopyRecordReport(m_host, texts);
    else if (key.Is('x'))
        ClearRecordWithQuestion(m_host, m_app, texts);
    else if (key.Is('d'))
        OpenPage(ETermPage::Stats);
}

// The keys that scroll the help and the statistics when they are longer
// than the screen: the cursor and paging keys, and Space, '-', Ctrl-F,
// Ctrl-B, Ctrl-E, Ctrl-Y. The page's drawing keeps the first row in range.
bool CTermGame::ScrollPage(const CTermKey& key) {
    const int page = std::max(1, m_frame.Height() - 5);
    int step = 0;
    if (key.m_kind == CTermKey::kNavigate) {
        switch (key.m_function) {
            case kNavUp:
                step = -1;
                break;
            case kNavDown:
                step = 1;
                break;
            case kNavPageUp:
                step = -page;
                break;
            case kNavPageDown:
                step = page;
                break;
            case kNavHome:
                step = -m_pageTop;
                break;
            case kNavEnd:
                step = 1 << 20;
                break;
            default:
                break;
        }
    } else if (key.Is(' ') || key.Is('\x06')) {
        step = page;
    } else if (key.Is('-') || key.Is('\x02')) {
        step = -page;
    } else if (key.Is('\x05')) {
        step = 1;
    } else if (key.Is('\x19')) {
        step = -1;
    }
    if (step == 0) return false;
    m_pageTop = std::max(0, m_pageTop + step);
    return true;
}

// The engine takes one byte at a time, so a two-byte character such as 0x82 0xA0 makes two calls.
// The cast keeps 0x82 as 130, where a signed char would give a negative number.
void CTermGame::FeedEngine(const std::string& bytes) {
    for (const char c : bytes)
        m_view.ProcessKey(static_cast<uint8_t>(c), 1);
}

void CTermGame::StartGame() {
    if (m_game.m_playing) return;
    m_game.OnGameStart();
    // Comes after the start, so an earlier message, such as the abort notice, does not stay up
    // during the game.
    m_host.SetStatusMessage("");
}

void CTermGame::AbortGame() {
    if (m_game.Practising()) return m_game.OnGameAbort();
    if (!m_game.m_playing) return;
    m_game.OnGameAbort();
    m_host.SetStatusMessage(Utf8ToSjisOrAsk("ゲームを中断しました。"));
}

// Saved at the moment of the change, not on exit. No redraw is asked for, since Run draws on each
// round.
void CTermGame::ToggleLineNumbers() {
    m_app.m_lineNumber = !m_app.m_lineNumber;
    m_host.WriteProfileInt(kSettingsSection, kLineNumberEntry, m_app.m_lineNumber ? 1 : 0);
    if (m_store) m_store->Sync();
}

bool CTermGame::PollInterrupt() {
    const CTermKey key = m_io.ReadKey(0);
    return key.Is('\x1b') || key.Is(' ') || key.m_kind == CTermKey::kInterrupt;
}

// OSC 52 reaches the clipboard only where the terminal takes it, and the
// terminal does not say whether it did: the report also goes to a file, and
// the message says where it went.
EClipboardResult CTermGame::CopyText(const std::string& sjis) {
    const std::string utf8 = Cp932ToUtf8(sjis);
    const bool sent = m_io.CopyToClipboard(utf8);
    const std::string path = ReportFilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << utf8;
    out.close();
    const bool saved = static_cast<bool>(out);
    if (!saved && !sent) {
        m_host.SetStatusMessage(
            Utf8ToSjisOrAsk("コピーできませんでした (" + path + " に書けません)"));
        return EClipboardResult::SetFailed;
    }
    m_host.SetStatusMessage(Utf8ToSjisOrAsk(
        saved && sent ? "端末のクリップボードへ送り (OSC 52)、ファイルにも保存しました: " + path
        : saved ? "ファイルに保存しました: " + path
                : "端末のクリップボードへ送りました (OSC 52); ファイルには書けません: " + path));
    return EClipboardResult::Ok;
}

void CTermGame::RunBox(const std::string& sjis, bool yesNo, bool* answer) {
    const char choice = RunChoice(sjis, yesNo ? "y はい   n いいえ" : "Enter OK");
    if (answer) *answer = choice == 'y';
}

char CTermGame::RunChoice(const std::string& sjis, const std::string& choices) {
    m_box = sjis;
    m_boxKeys = choices;
    char chosen = 0;
    while (!Stopped()) {
        TakeSignals();
        Present();
        const CTermKey key = m_io.ReadKey(WaitMs());
        TickTimer();
        if (key.m_kind == CTermKey::kNone) continue;
        m_host.m_dirty = true;
        if (key.m_kind == CTermKey::kSuspend) Suspend();
        // No is the answer of Enter, Escape and Ctrl-C: nothing is lost by
        // a slip.
        if (key.m_kind == CTermKey::kInterrupt || key.Is('\r') || key.Is('\x1b')) break;
        if (key.m_kind != CTermKey::kText || key.m_bytes.size() != 1) continue;
        const char c = key.m_bytes[0];
        if (c == 'n' || c == 'N' || (choices == "Enter OK" && (c == ' ' || c == 'q'))) break;
        const char lower = c == 'Y' ? 'y' : c;
        if (IsChoiceKey(choices, lower)) {
            chosen = lower;
            break;
        }
    }
    m_box.clear();
    m_boxKeys.clear();
    m_host.m_dirty = true;
    return chosen;
}

std::string CTermGame::RunPrompt(const char* label) {
    std::string typed;
    while (!Stopped()) {
        m_prompt = std::string(label) + typed;
        Present();
        const CTermKey key = m_io.ReadKey(-1);
        if (key.m_kind == CTermKey::kInterrupt) {
            typed.clear();
            break;
        }
        if (key.m_kind != CTermKey::kText) continue;
        if (key.Is('\x1b')) {
            typed.clear();
            break;
        }
        if (key.Is('\r')) break;
        if (key.Is('\t')) {
            const std::string completed = CompletePath(typed);
            if (completed == typed) m_host.Beep();
            typed = completed;
            continue;
        }
        if (key.Is('\b')) {
            while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80)
                typed.pop_back();
            if (!typed.empty()) typed.pop_back();
            continue;
        }
        for (const char c : key.m_utf8)
            if (static_cast<unsigned char>(c) >= 0x20) typed += c;
    }
    m_prompt.clear();
    return typed;
}

const CCellScreen& CTermGame::Render() {
    int width = 0;
    int height = 0;
    m_io.Size(width, height);
    if (width != m_frame.Width() || height != m_frame.Height()) m_frame.Resize(width, height);
    m_frame.Clear();
    const CTermLayout layout = ComputeLayout(width, height);
    if (layout.m_tooSmall) {
        DrawTooSmall();
    } else if (m_page != ETermPage::None) {
        DrawPage();
    } else {
        UpdateScroll(layout);
        DrawLabels(layout);
        DrawPanes(layout);
        DrawStatus(layout);
    }
    if (!m_box.empty() && !layout.m_tooSmall) DrawBox();
    m_host.m_dirty = false;
    m_host.m_statusDirty = false;
    return m_frame;
}

void CTermGame::RenderStatusRow() {
    const CTermLayout layout = ComputeLayout(m_frame.Width(), m_frame.Height());
    const bool cursor = m_frame.m_cursorVisible;
    const int col = m_frame.m_cursorCol;
    const int row = m_frame.m_cursorRow;
    DrawStatus(layout);
    // The cursor stays where the panes put it, unless the status row takes it.
    if (!m_prompt.empty() || m_view.m_vi.m_mode == kModeCmdLine) return;
    m_frame.m_cursorVisible = cursor;
    m_frame.m_cursorCol = col;
    m_frame.m_cursorRow = row;
}

void CTermGame::DrawPage() {
    if (m_page == ETermPage::Records) {
        DrawRecordPage(m_frame, MakeRecordTexts(m_app, &m_doc));
    } else if (m_page == ETermPage::Stats) {
        DrawStatsPage(m_frame, m_app, m_pageTop);
    } else if (m_page == ETermPage::Chart) {
        DrawChartPage(m_frame, m_app, &m_doc);
    } else if (m_page == ETermPage::Courses) {
        DrawCoursePage(m_frame, m_courses, m_courseFirst, [this](size_t i) {
            // Each course's rank is read once, when it is first shown.
            std::string& rank = m_courseRanks[i];
            const CCourseInfo& c = m_courses[i];
            if (rank.empty())
                rank = CourseRank(m_host, c.m_fileNameSjis, c.m_path, c.m_parTime, c.m_parStroke);
            return rank;
        });
    } else {
        DrawHelpPage(m_frame, m_pageTop);
    }
    // What a page's command said (a copy, a clear) shows above its keys.
    m_frame.PutSjis(1, m_frame.Height() - 2, m_host.m_status, kStatusAttr);
}

void CTermGame::DrawTooSmall() {
    m_frame.PutUtf8(0, 0, "端末が小さすぎます", kLabelAttr);
    char size[64];
    std::snprintf(size, sizeof size, "(%dx%d 以上にしてください)", kMinTermWidth, kMinTermHeight);
    m_frame.PutUtf8(0, 1, size, CCellAttr{});
}

namespace {

CPaneCells CellsOf(const CPaneRect& pane) {
    return {std::max(1, pane.m_height), std::max(1, pane.m_width)};
}

// The target pane has the room to show a cursor question's target apart.
bool RoomForTarget(const CTermLayout& layout) {
    return layout.m_target.m_height >= kTargetApartMinLines;
}

}  // namespace

void CTermGame::UpdateScroll(const CTermLayout& layout) {
    FollowGame(m_scrolls, m_game, CellsOf(layout.m_edit), CellsOf(layout.m_target));
}

void CTermGame::DrawLabels(const CTermLayout& layout) {
    const CCellAttr& editAttr = BellMarked() ? kBellAttr : kLabelAttr;
    m_frame.Fill(layout.m_edit.m_col, layout.m_editLabelRow, layout.m_edit.m_width, 1, editAttr);
    int col = m_frame.PutUtf8(1, layout.m_editLabelRow, "編集  ", editAttr);
    m_frame.PutSjis(col, layout.m_editLabelRow, m_doc.m_title, editAttr, 0, layout.m_edit.m_width);
    m_frame.Fill(layout.m_target.m_col, layout.m_targetLabelRow, layout.m_target.m_width, 1,
                 kLabelAttr);
    // The title names the target's line while the pane shows it apart; a
    // pane without the room for it says where it lies instead.
    const std::string title = RoomForTarget(layout)
                                  ? TargetPaneTitle(m_scrolls, m_game)
                                  : TargetIndicator(m_scrolls, m_game, CellsOf(layout.m_edit));
    const int right = layout.m_target.m_col + layout.m_target.m_width;
    const int titleEnd =
        m_frame.PutSjis(layout.m_targetLabelCol + 1, layout.m_targetLabelRow,
                        title.empty() ? std::string(kTargetTitle) : title, kLabelAttr, 0, right);
    static const std::vector<const char*> kPlayingKeys = {"F4 中断  F1 ヘルプ  Ctrl-C 選ぶ",
                                                          "F4 中断  F1 ヘルプ", "Ctrl-C 中断"};
    static const std::vector<const char*> kIdleKeys = {"g スタート  ? ヘルプ  q 終了", "? ヘルプ"};
    const std::vector<const char*>& hints = m_game.InPlay() ? kPlayingKeys : kIdleKeys;
    if (const char* hint = FirstThatFits(hints, right - 1 - (titleEnd + 2)))
        m_frame.PutUtf8(right - 1 - Utf8Width(hint), layout.m_targetLabelRow, hint, kLabelAttr);
}

void CTermGame::DrawPanes(const CTermLayout& layout) {
    const bool lineNumbers = m_app.m_lineNumber;
    const CScrollPos& e = m_scrolls.m_edit;
    CTermSurface edit(m_frame, layout.m_edit, lineNumbers, e.m_line, e.m_column);
    m_game.OnDraw(edit);
    const bool apart = m_scrolls.m_targetApart && RoomForTarget(layout);
    const CScrollPos& t = apart ? m_scrolls.m_target : e;
    CTermSurface target(m_frame, layout.m_target, apart || lineNumbers, t.m_line, t.m_column);
    m_session.TargetView().OnDraw(target, apart);
    if (layout.m_sideBySide)
        for (int r = layout.m_edit.m_row; r < layout.m_edit.m_row + layout.m_edit.m_height; ++r)
            m_frame.PutUtf8(layout.m_edit.m_width, r, "\xE2\x94\x82", kHintAttr);  // │
    if (!m_doc.m_editQuestion && !apart) {
        static const std::vector<const char*> kPlaying = {
            "赤い枠までカーソルを動かし ESC か g で確定", "赤い枠へ動かし ESC で確定",
            "ESC で確定"};
        static const std::vector<const char*> kIdle = {"カーソル移動の問題: g でスタート",
                                                       "g でスタート"};
        const std::vector<const char*>& hints = m_game.InPlay() ? kPlaying : kIdle;
        if (const char* hint = FirstThatFits(hints, layout.m_target.m_width - 1))
            m_frame.PutUtf8(layout.m_target.m_col + 1, layout.m_target.m_row, hint, kHintAttr);
    }
    m_frame.m_cursorVisible = edit.m_cursorDrawn && m_view.m_vi.m_mode != kModeCmdLine;
    m_frame.m_cursorCol = edit.m_cursorCol;
    m_frame.m_cursorRow = edit.m_cursorRow;
}

void CTermGame::DrawStatus(const CTermLayout& layout) {
    const int row = layout.m_statusRow;
    const int width = m_frame.Width();
    m_frame.Fill(0, row, width, 1, kStatusAttr);
    std::string right;
    for (int i = 0; i < 3; ++i)
        right += " " +
                 (m_host.m_indicators[i].empty() ? std::string("-") : m_host.m_indicators[i]) +
                 (i < 2 ? " |" : " ");
    const int rightCol = std::max(0, width - SjisWidth(right));
    m_frame.PutSjis(rightCol, row, right, kStatusAttr);
    const char* mode = m_view.m_vi.m_mode == kModeInsert    ? "-- INSERT --"
                       : m_view.m_vi.m_mode == kModeReplace ? "-- REPLACE --"
                                                            : nullptr;
    int messageEnd = rightCol;
    if (mode) {
        messageEnd = std::max(0, rightCol - 14);
        m_frame.PutUtf8(messageEnd, row, mode, kModeAttr);
    }
    const std::string prompt = m_prompt.empty() ? std::string() : Utf8ToSjisOrAsk(m_prompt);
    const std::string& message = m_prompt.empty() ? m_host.m_status : prompt;
    const int end = m_frame.PutSjis(0, row, message, kStatusAttr, 0, std::max(0, messageEnd - 1));
    if (!m_game.InPlay() && m_prompt.empty() && m_view.m_vi.m_mode == kModeCommand)
        DrawIdleKeys(row, end + 2, messageEnd - 1);
    if (!m_prompt.empty() || m_view.m_vi.m_mode == kModeCmdLine) {
        m_frame.m_cursorVisible = true;
        m_frame.m_cursorCol = std::min(end, width - 1);
        m_frame.m_cursorRow = row;
    }
}

// The keys of the idle screen, after the message, as many as fit.
void CTermGame::DrawIdleKeys(int row, int col, int end) {
    static const char* const kKeys[] = {"L コース集", "o 開く",     "N 組み込み",
                                        "# 行番号",   "r 記録",     "c グラフ",
                                        "s 統計",     "R もう一度", "! 最短モード"};
    for (const char* k : kKeys) {
        const int width = Utf8Width(k);
        if (col + width > end) return;
        m_frame.PutUtf8(col, row, k, kIdleKeyAttr);
        col += width + 2;
    }
}

void CTermGame::DrawBox() {
    std::vector<std::string> lines;
    size_t start = 0;
    // A line wider than the screen goes on in the next, not cut.
    const int room = m_frame.Width() - 4;
    while (start <= m_box.size()) {
        const size_t nl = m_box.find('\n', start);
        for (std::string& piece :
             WrapSjis(m_box.substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                      room))
            lines.push_back(std::move(piece));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    lines.push_back(std::string());
    lines.push_back(Utf8ToSjisOrAsk(m_boxKeys));
    int inner = 0;
    for (const std::string& l : lines)
        inner = std::max(inner, SjisWidth(l));
    inner = std::min(inner, m_frame.Width() - 4);
    const int boxWidth = inner + 4;
    const int boxHeight = static_cast<int>(lines.size()) + 2;
    const int left = (m_frame.Width() - boxWidth) / 2;
    const int top = std::max(0, (m_frame.Height() - boxHeight) / 2);
    const CCellAttr attr{ETermColor::Default, ETermColor::Default, true, false, false};
    m_frame.Fill(left, top, boxWidth, boxHeight, attr);
    for (size_t i = 0; i < lines.size(); ++i)
        m_frame.PutSjis(left + 2, top + 1 + static_cast<int>(i), lines[i], attr, left + 2,
                        left + 2 + inner);
    m_frame.m_cursorVisible = false;
}
