#include "app/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QSettings>
#include <QThread>

#include "app/MainFrame.h"
#include "app/Panes.h"
#include "app/UiText.h"
#include "sys/Cp932.h"
#include "vi/ViEditView.h"

QString SettingsGroupName(const std::string& section) {
    QString name = SjisToUi(section);
    name.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    name.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return name;
}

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
            default:
                return false;
        }
    }
};

}  // namespace

CQtHost::CQtHost(const QString& settingsFile)
    : m_settingsFile(settingsFile),
      m_random(static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch())) {
    OpenSettings();
    m_settings->childGroups();  // the file is read on the first access
    if (m_settings->status() == QSettings::FormatError) {
        // QSettings never writes over a file it cannot read, so the records
        // of every later game would be lost. Keep the damaged file for the
        // player and begin a new store.
        const QString file = m_settings->fileName();
        const QString kept = file + QStringLiteral(".damaged");
        m_settings.reset();
        QFile::remove(kept);
        const bool moved = QFile::rename(file, kept);
        OpenSettings();
        m_startupNotice = "the settings file '" + UiToSjis(file) + "' could not be read; " +
                          (moved ? "it was kept as '" + UiToSjis(kept) + "' and a new one begun"
                                 : std::string("the records cannot be saved"));
    }
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_view) m_view->GameTimerProc();
    });
}

void CQtHost::OpenSettings() {
    if (m_settingsFile.isEmpty())
        m_settings =
            std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("Ostrevik"), QStringLiteral("qorvex"));
    else
        m_settings = std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
}

CQtHost::~CQtHost() {
    m_timer.stop();
    while (m_waitDepth > 0)
        EndWaitCursor();
}

void CQtHost::Attach(CMainFrame* frame, CEditPane* edit, QWidget* target, CViEditView* view) {
    m_frame = frame;
    m_edit = edit;
    m_target = target;
    m_view = view;
}

void CQtHost::Beep() {
    m_beeper.Beep();
}

void CQtHost::SetStatusMessage(const std::string& text) {
    if (m_frame) m_frame->SetStatusMessage(SjisToUi(text));
}

void CQtHost::SetIndicator(EIndicator pane, const std::string& text) {
    if (m_frame) m_frame->SetIndicator(pane, SjisToUi(text));
}

void CQtHost::MessageBoxOk(const std::string& text) {
    const QString t = SjisToUi(text);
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
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QWidget* CQtHost::PaneWidget(EPane pane) const {
    return pane == EPane::Edit ? static_cast<QWidget*>(m_edit) : m_target;
}

void CQtHost::InvalidateRect(EPane pane, const CPixelRect& r) {
    QWidget* w = PaneWidget(pane);
    if (!w || r.right <= r.left || r.bottom <= r.top) return;
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    m_pending[static_cast<int>(pane)] += rect;
    w->update(rect);
}

void CQtHost::InvalidateBand(EPane pane, int top, int bottom) {
    QWidget* w = PaneWidget(pane);
    if (!w || bottom <= top) return;
    const QRect rect(0, top, w->width(), bottom - top);
    m_pending[static_cast<int>(pane)] += rect;
    w->update(rect);
}

void CQtHost::InvalidateAll(EPane pane) {
    QWidget* w = PaneWidget(pane);
    if (!w) return;
    m_pending[static_cast<int>(pane)] += w->rect();
    w->update();
}

void CQtHost::UpdateNow(EPane pane) {
    QWidget* w = PaneWidget(pane);
    QRegion& pending = m_pending[static_cast<int>(pane)];
    if (w && !pending.isEmpty() && w->isVisible()) w->repaint(pending);
    pending = QRegion();
}

void CQtHost::StartTimer(int periodMs) {
    m_timer.start(periodMs);
}

void CQtHost::StopTimer() {
    m_timer.stop();
}

int64_t CQtHost::ClockMs() {
    return m_clock.elapsed();
}

bool CQtHost::PollInterruptKey() {
    CInterruptPoll poll;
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
    if (m_waitDepth <= 0) return;
    --m_waitDepth;
    QGuiApplication::restoreOverrideCursor();
}

void CQtHost::InputMethodOff() {
    if (m_edit) m_edit->InputMethodOff();
}

QString CQtHost::Key(const std::string& section, const std::string& entry) const {
    return SettingsGroupName(section) + QLatin1Char('/') + SettingsGroupName(entry);
}

int CQtHost::GetProfileInt(const std::string& section, const std::string& entry, int def) {
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid()) return def;
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? value : def;
}

std::string CQtHost::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& def) {
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid()) return def;
    return UiToSjis(v.toString());
}

bool CQtHost::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    m_settings->setValue(Key(section, entry), value);
    return m_settings->status() == QSettings::NoError;
}

bool CQtHost::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) {
    m_settings->setValue(Key(section, entry), SjisToUi(value));
    return m_settings->status() == QSettings::NoError;
}

namespace {

// A lock file is created empty and its owner's process id written into it
// at once; a process killed in between leaves an empty one, which QLockFile
// takes for a live lock until it is 30 s old, so that every save would
// hang that long. An empty lock older than a second is such a leftover.
void RemoveEmptyStaleLock(const QString& path) {
    for (int waited = 0; waited < 1500; waited += 50) {
        const QFileInfo info(path);
        if (!info.exists() || info.size() > 0) return;
        if (info.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000) {
            QFile::remove(path);
            return;
        }
        QThread::msleep(50);  // a live owner fills it in a moment
    }
}

}  // namespace

void CQtHost::BeginProfileUpdate() {
    RemoveEmptyStaleLock(m_settings->fileName() + QStringLiteral(".records-lock"));
    RemoveEmptyStaleLock(m_settings->fileName() + QStringLiteral(".lock"));
    // Another instance holds the lock only while it enters a game; a lock
    // left by a crashed one is stale and taken over. When the lock cannot
    // be had in time the update goes ahead without it rather than lose the
    // game.
    m_updateLock =
        std::make_unique<QLockFile>(m_settings->fileName() + QStringLiteral(".records-lock"));
    m_updateLock->setStaleLockTime(10000);
    if (!m_updateLock->tryLock(5000)) m_updateLock.reset();
    // A QSettings keeps the first error it met for good: a store that failed
    // once is opened afresh, so that a later good write is seen as one (the
    // changes not yet written stay with the file, not with the object).
    if (m_settings->status() != QSettings::NoError) OpenSettings();
    m_settings->sync();  // takes in what the others wrote
}

bool CQtHost::EndProfileUpdate(std::string& error) {
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    m_updateLock.reset();
    error.clear();
    if (status == QSettings::NoError) return true;
    const std::string file = UiToSjis(m_settings->fileName());
    if (status == QSettings::FormatError)
        error = "the settings file '" + file + "' is damaged; it was left as it is";
    else
        error = "the settings file '" + file + "' cannot be written";
    return false;
}

EClipboardResult CQtHost::SetClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return EClipboardResult::OpenFailed;
    clipboard->setText(QString::fromStdString(Cp932ToUtf8(text)));
    return EClipboardResult::Ok;
}
