/*
 * Runs a real shell on a settings file in the world's own temporary directory, so a Stop followed
 * by a Start meets the settings the earlier shell left.
 */
#include "ShellTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include "store/UiText.h"

CShellWorld::CShellWorld() = default;

CShellWorld::~CShellWorld() {
    Stop();
}

bool CShellWorld::Start(const QStringList& args) {
    Stop();
    m_shell = std::make_unique<CQorvexShell>(SettingsFile());
    m_shell->Host().Beeper().SetMuted(true);
    // Set before InitInstance, so a box raised during start-up is recorded too.
    m_shell->Host().m_messageBoxOkHook = [this](const QString& t) { m_boxes.push_back(t); };
    m_shell->Host().m_messageBoxYesNoHook = [this](const QString& t) {
        m_boxes.push_back(t);
        return m_yesNoAnswer;
    };
    return m_shell->InitInstance(args, true);
}

void CShellWorld::Stop() {
    // The accessors dereference m_shell, so they are invalid from here until the next Start.
    m_shell.reset();
    Settle();
}

QString CShellWorld::WriteCourse(const QString& name, const QByteArray& content) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return path;
}

bool CShellWorld::WaitActive() {
    Frame().activateWindow();
    return QTest::qWaitForWindowExposed(&Frame()) && QTest::qWaitForWindowActive(&Frame());
}

void CShellWorld::Settle() {
    // Later passes pick up work that earlier events posted; timers not yet due are not awaited.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString FromSjis(const char* sjis) {
    return SjisToUi(sjis);
}
