#include "app/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include "app/CourseMenu.h"
#include "app/MainFrame.h"
#include "app/Panes.h"
#include "app/UiSetup.h"
#include "store/UiText.h"
#include "sys/Cp932.h"
#include "vi/Messages.h"

namespace {

const char kSettingsSection[] = "Settings";
const char kLineNumberEntry[] = "lineNumber";
const char kVisualBellEntry[] = "visualBell";
// The course file on screen when the program ended; empty for the built-in
// course.
const char kLastCourseEntry[] = "lastCourse";

}  // namespace

CQorvexShell::CQorvexShell(const QString& settingsFile)
    : m_host(std::make_unique<CQtHost>(settingsFile)),
      m_session(std::make_unique<CQorvexSession>(
          *m_host, [](std::string_view utf8, std::string& sjis, size_t* bad) {
              return Utf8ToCp932(utf8, sjis, bad);
          })) {
    Game().m_routeWait = CGameController::kInteractiveRouteWait;
}

CQorvexShell::~CQorvexShell() {
    if (m_frame) {
        m_frame->SaveLayout(*m_host);
        // Base64: a file name's bytes are no Shift-JIS text.
        m_host->WriteProfileString(
            kSettingsSection, kLastCourseEntry,
            QByteArray::fromStdString(m_lastCourse).toBase64().toStdString());
        m_host->Store().Sync();
    }
    m_host->StopTimer();
    m_host->Attach(nullptr, nullptr, nullptr, nullptr);
    m_frame.reset();
}

bool CQorvexShell::InitInstance(const QStringList& args, bool show) {
    InstallQtJapanese();
    ApplyUiFont();
    App().m_lineNumber = m_host->GetProfileInt(kSettingsSection, kLineNumberEntry, 0) != 0;
    m_host->m_visualBell = m_host->GetProfileInt(kSettingsSection, kVisualBellEntry, 1) != 0;
    LoadRecentFiles();

    m_frame = std::make_unique<CMainFrame>(*this);
    m_host->Attach(m_frame.get(), m_frame->EditPane(), m_frame->TargetPane(), &Game());
    const std::string notice = m_host->Store().TakeStartupNotice();
    if (!notice.empty()) m_host->MessageBoxOk(notice);

    QString path;
    for (const QString& a : args) {
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            path = a;
            break;
        }
    }
    // Without a course named, the one of the last run comes back, the
    // built-in one when that file is gone.
    if (path.isEmpty()) {
        const QString last = QFile::decodeName(QByteArray::fromBase64(QByteArray::fromStdString(
            m_host->GetProfileString(kSettingsSection, kLastCourseEntry, ""))));
        if (!last.isEmpty() && QFileInfo(last).isFile()) path = last;
    }
    // A course the command line names that cannot be read has said why in
    // a box; the program goes on with the built-in course.
    if (path.isEmpty() || !LoadCourseFile(path)) {
        if (!Doc().OnNewDocument()) return false;
        AfterCourseLoaded();
    }

    m_frame->RestoreLayout(*m_host);
    if (show) {
        m_frame->show();
        m_frame->EditPane()->setFocus(Qt::OtherFocusReason);
    }
    App().LoadRecord(Doc().m_recordTitle);
    m_frame->UpdateCommandUI();
    return true;
}

QString CQorvexShell::Caption() const {
    // A course's own title= names it, with its file; a drill's title while
    // it runs.
    const CQorvexDoc& doc = m_session->Doc();
    QString name = SjisToUi(doc.m_title);
    if (!doc.m_headerTitle.empty() && !m_session->Game().Drilling())
        name = SjisToUi(doc.m_headerTitle) + QStringLiteral(" (") + name + QLatin1Char(')');
    return name + QStringLiteral(" - qorvex");
}

void CQorvexShell::AfterCourseLoaded() {
    m_lastCourse = Doc().m_pathName.empty() ? std::string() : m_loadedPath;
    Game().ShowIdlePanes();
    if (m_frame) {
        m_frame->setWindowTitle(Caption());
        m_frame->EditPane()->update();
        m_frame->TargetPane()->update();
        m_frame->UpdateCommandUI();
    }
    emit documentChanged();
}

void CQorvexShell::PostAbort() {
    // Runs once the event loop gets control again, after the present caller has returned. With the
    // shell as context, the call is dropped if the shell is destroyed first.
    QTimer::singleShot(0, this, [this] {
        Game().OnGameAbort();
        if (m_frame) m_frame->UpdateCommandUI();
    });
}

bool CQorvexShell::MayLeaveGame() {
    // Enter answers No: a slip never costs the game.
    return !Game().m_playing || m_host->MessageBoxYesNo(kLeaveGameQuestion);
}

bool CQorvexShell::OpenDocumentFile(const QString& path) {
    return MayLeaveGame() && LoadCourseFile(path);
}

bool CQorvexShell::LoadCourseFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_host->BeginWaitCursor();
    const bool ok = Doc().OnOpenDocument(QFile::encodeName(absolute).toStdString());
    m_host->EndWaitCursor();
    if (!ok) return false;
    m_loadedPath = QFile::encodeName(absolute).toStdString();
    AddRecentFile(absolute);
    NameNextCourse(absolute);
    // Every course shown gets the views' initial update: the cursor goes back
    // to the start (or a random place of an editing question) even when the
    // file brought no question that would have notified the views.
    Game().OnInitialUpdate();
    AfterCourseLoaded();
    PostAbort();
    return true;
}

void CQorvexShell::OnFileNew() {
    if (!MayLeaveGame() || !Doc().OnNewDocument()) return;
    AfterCourseLoaded();
    // Loading another course ends the game that runs, as an open does.
    PostAbort();
}

void CQorvexShell::OnFileOpen() {
    QString path;
    if (m_openDialogHook) {
        path = m_openDialogHook();
    } else {
        QString dir;
        if (!m_recent.isEmpty()) dir = QFileInfo(m_recent.front()).absolutePath();
        std::unique_ptr<QFileDialog> dlg(MakeOpenDialog(m_frame.get(), dir));
        if (dlg->exec() == QDialog::Accepted && !dlg->selectedFiles().isEmpty())
            path = dlg->selectedFiles().front();
    }
    if (!path.isEmpty()) OpenDocumentFile(path);
}

void CQorvexShell::OpenRecentFile(int index) {
    if (index < 0 || index >= m_recent.size()) return;
    const QString path = m_recent[index];
    if (!MayLeaveGame()) return;
    if (!LoadCourseFile(path)) {
        // A file that no longer opens leaves the list.
        m_recent.removeAll(path);
        SaveRecentFiles();
        if (m_frame) m_frame->UpdateRecentMenu();
    }
}

void CQorvexShell::OnLineNumber() {
    App().m_lineNumber = !App().m_lineNumber;
    m_host->WriteProfileInt(kSettingsSection, kLineNumberEntry, App().m_lineNumber ? 1 : 0);
    m_host->Store().Sync();
    if (m_frame) {
        // The host applies the line-number shift to both panes' columns, so both are redrawn
        // whole.
        m_frame->EditPane()->repaint();
        m_frame->TargetPane()->repaint();
        m_frame->UpdateCommandUI();
    }
}

void CQorvexShell::OnVisualBell() {
    m_host->m_visualBell = !m_host->m_visualBell;
    m_host->WriteProfileInt(kSettingsSection, kVisualBellEntry, m_host->m_visualBell ? 1 : 0);
    m_host->Store().Sync();
    if (m_frame) m_frame->UpdateCommandUI();
}

void CQorvexShell::LoadRecentFiles() {
    m_recent = m_host->Store().RecentFiles();
}

void CQorvexShell::SaveRecentFiles() {
    m_host->Store().SetRecentFiles(m_recent);
}

void CQorvexShell::AddRecentFile(const QString& path) {
    // Removing first keeps each path once: opening C with A, B, C in the list gives C, A, B. Paths
    // are compared as plain text.
    m_recent.removeAll(path);
    m_recent.push_front(path);
    while (m_recent.size() > kRecentFiles)
        m_recent.pop_back();
    SaveRecentFiles();
    if (m_frame) m_frame->UpdateRecentMenu();
}

void CQorvexShell::NameNextCourse(const QString& path) {
    const std::vector<CCourseInfo> courses = InstalledCourses();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const CCourseInfo& c : courses) {
        if (QFileInfo(QFile::decodeName(QByteArray::fromStdString(c.m_path))).canonicalFilePath() !=
            canonical)
            continue;
        if (const CCourseInfo* next = NextCourse(courses, c.m_fileName))
            Doc().m_nextCourseTitle = next->m_title;
        return;
    }
}
