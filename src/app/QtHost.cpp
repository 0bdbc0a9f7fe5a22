/*
 * Carries the core's host calls over to Qt: texts are converted and handed to the main frame or a
 * message box, repaint requests are moved from grid pixels to scrolled widget pixels, and settings
 * calls go straight on to the store. Attach supplies the window pointers after construction and
 * takes them back as nulls before the window is destroyed, so calls may arrive while there is no
 * window. The timer works the other way, from Qt into the game controller. PollInterruptKey runs
 * the event loop from inside an engine call, with user input filtered out.
 */
#include "app/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QKeyEvent>
#include <QMessageBox>

#include "app/MainFrame.h"
#include "app/Panes.h"
#include "game/GameController.h"
#include "store/UiText.h"
#include "sys/Cp932.h"

namespace {

// While the engine polls for an interrupt key, every input event of the
// program is taken here: Escape and Space are reported, any other key press
// is dropped, and no command, click or drop runs.
class CInterruptPoll : public QObject {
public:
    bool m_interrupt = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Escape || key == Qt::Key_Space) m_interrupt = true;
                return true;
            }
            // Accepting the override claims the key, so Qt delivers it as a plain KeyPress, which
            // the case above sees, instead of running a menu shortcut bound to it.
            case QEvent::ShortcutOverride:
                event->accept();
                return true;
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::Close:
            case QEvent::ContextMenu:
                return true;
            // Paints and timers go through: a long command can show its progress, and
            // GameTimerProc may run in the middle of the engine call that polls.
            default:
                return false;
        }
    }
};

}  // namespace

// The random numbers are seeded with the current second, so two starts within one second draw the
// same sequence. The timeout handler reads m_game at each tick, so it does nothing before Attach
// or once null is attached.
CQtHost::CQtHost(const QString& settingsFile)
    : m_store(settingsFile), m_random(static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch())) {
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_game) m_game->GameTimerProc();
    });
}

// Qt keeps override cursors on a stack for the whole application, so those still open here must be
// popped or the wait cursor would outlive the host. Each EndWaitCursor lowers m_waitDepth, which
// ends the loop.
CQtHost::~CQtHost() {
    m_timer.stop();
    while (m_waitDepth > 0)
        EndWaitCursor();
}

// The pointers are borrowed and not deleted here. Whoever destroys the widgets must attach nulls
// first, as a late beep or repaint request would otherwise reach a dead widget.
void CQtHost::Attach(CMainFrame* frame, CEditPane* edit, QWidget* target, CGameController* game) {
    m_frame = frame;
    m_edit = edit;
    m_target = target;
    m_game = game;
}

void CQtHost::Beep() {
    m_beeper.Beep();
    // A machine without sound shows nothing of a tone.
    if (m_visualBell && m_edit) m_edit->Flash();
}

void CQtHost::SetStatusMessage(const std::string& text) {
    if (m_frame) m_frame->SetStatusMessage(SjisToUi(text));
}

void CQtHost::EchoCommandLine(const std::string& line, size_t kept) {
    if (m_frame) m_frame->EchoCommandLine(line, kept);
}

void CQtHost::SetIndicator(EIndicator pane, const std::string& text) {
    if (m_frame) m_frame->SetIndicator(pane, SjisToUi(text));
}

void CQtHost::MessageBoxOk(const std::string& text) {
    const QString t = SjisToUi(text);
    // A hook answers before any widget is made. Without one, exec() runs its own event loop until
    // the box is closed, and the game timer keeps firing meanwhile.
    if (m_messageBoxOkHook) {
        m_messageBoxOkHook(t);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("qorvex"), t, QMessageBox::Ok,
                    m_frame);
    box.exec();
}

bool CQtHost::MessageBoxYesNo(const std::string& text) {
    const QString t = SjisToUi(text);
    if (m_messageBoxYesNoHook) return m_messageBoxYesNoHook(t);
    QMessageBox box(QMessageBox::Question, QStringLiteral("qorvex"), t,
                    QMessageBox::Yes | QMessageBox::No, m_frame);
    // The one question is whether to clear the records: Enter must not wipe
    // them, so No is the default.
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the box counts as No, so true needs an explicit Yes.
    return box.exec() == QMessageBox::Yes;
}

// Null while no window is attached; the callers test for it.
QWidget* CQtHost::PaneWidget(EPane pane) const {
    return pane == EPane::Edit ? static_cast<QWidget*>(m_edit) : m_target;
}

void CQtHost::InvalidateRect(EPane pane, const CPixelRect& r) {
    QWidget* w = PaneWidget(pane);
    // right and bottom are exclusive: left 10 and right 18 mark 8 pixels, while left 10 and right
    // 10 mark none and are dropped here.
    if (!w || r.right <= r.left || r.bottom <= r.top) return;
    // The engine names grid pixels, each pane shows them through its scroll.
    const CPaneScrolls scrolls = m_edit ? m_edit->Scrolls() : CPaneScrolls{};
    const bool edit = pane == EPane::Edit;
    const CScrollPos scroll = edit ? scrolls.m_edit : scrolls.m_target;
    const bool ln = m_edit && m_edit->LineNumbers();
    // Whether line numbers are shown changes the horizontal position, and the target pane may
    // differ from the edit pane in this, so it is asked separately. A wrong answer would repaint
    // the wrong columns.
    const bool lineNumbers = edit ? ln : TargetPaneLineNumbers(scrolls, ln);
    const QRect rect(ScrolledX(scroll, r.left, lineNumbers), ScrolledY(scroll, r.top),
                     r.right - r.left, r.bottom - r.top);
    w->update(rect);
}

void CQtHost::InvalidateBand(EPane pane, int top, int bottom) {
    QWidget* w = PaneWidget(pane);
    if (!w || bottom <= top) return;
    const CPaneScrolls scrolls = m_edit ? m_edit->Scrolls() : CPaneScrolls{};
    const CScrollPos scroll = pane == EPane::Edit ? scrolls.m_edit : scrolls.m_target;
    // The band spans the widget's whole width, so only the vertical scroll matters and line
    // numbers need no check.
    w->update(QRect(0, ScrolledY(scroll, top), w->width(), bottom - top));
}

void CQtHost::InvalidateAll(EPane pane) {
    QWidget* w = PaneWidget(pane);
    if (w) w->update();
}

// The invalidated parts are painted together when the event loop next runs
// (and at the interrupt polls of a long command): the changes of one key, or
// of a burst of keys, cost one paint instead of one each.
void CQtHost::UpdateNow(EPane) {}

void CQtHost::StartTimer(int periodMs) {
    // Starting a timer that already runs restarts it with the new period.
    m_timer.start(periodMs);
}

void CQtHost::StopTimer() {
    m_timer.stop();
}

int64_t CQtHost::ClockMs() {
    // Milliseconds since the host was built, not the time of day: only differences between two
    // readings mean anything.
    return m_clock.elapsed();
}

bool CQtHost::PollInterruptKey() {
    CInterruptPoll poll;
    // Installed on the application, the filter sees events before their receivers do. It lives on
    // the stack, so it is removed before the return. Input it takes is lost, not delivered later.
    qApp->installEventFilter(&poll);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&poll);
    return poll.m_interrupt;
}

void CQtHost::BeginWaitCursor() {
    ++m_waitDepth;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtHost::EndWaitCursor() {
    // An end without a begin is ignored, so an override cursor set elsewhere is not popped by
    // mistake. Begins nest: after two of them the wait cursor stays until the second end.
    if (m_waitDepth <= 0) return;
    --m_waitDepth;
    QGuiApplication::restoreOverrideCursor();
}

void CQtHost::InputMethodOff() {
    if (m_edit) m_edit->InputMethodOff();
}

int CQtHost::GetProfileInt(const std::string& section, const std::string& entry, int def) {
    return m_store.GetInt(section, entry, def);
}

std::string CQtHost::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& def) {
    return m_store.GetString(section, entry, def);
}

bool CQtHost::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    return m_store.WriteInt(section, entry, value);
}

bool CQtHost::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) {
    return m_store.WriteString(section, entry, value);
}

void CQtHost::RefreshProfile() {
    m_store.Reload();
}

void CQtHost::BeginProfileUpdate() {
    m_store.BeginUpdate();
}

bool CQtHost::EndProfileUpdate(std::string& error) {
    return m_store.EndUpdate(error);
}

EClipboardResult CQtHost::SetClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return EClipboardResult::OpenFailed;
    // setText reports no failure, so Ok means only that a clipboard was there and was given the
    // text.
    clipboard->setText(QString::fromStdString(Cp932ToUtf8(text)));
    return EClipboardResult::Ok;
}
