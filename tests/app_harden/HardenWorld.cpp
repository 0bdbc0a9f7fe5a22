/*
 * Runs a desktop shell inside the test process, with its beeper muted and its message boxes caught
 * in m_boxes, and reads the settings file back as plain text. Start builds the shell, FinishGame
 * needs it running, and Stop destroys it. StoredValue and StoredStrokes need just the file's path,
 * so they also work after Stop.
 */
#include "HardenWorld.h"

#include <QCoreApplication>
#include <QFile>

CHardenWorld::CHardenWorld() = default;

CHardenWorld::~CHardenWorld() {
    Stop();
}

bool CHardenWorld::Start(const QStringList& args, const QString& settingsFile) {
    Stop();
    m_settingsFile =
        settingsFile.isEmpty() ? m_dir.filePath(QStringLiteral("qorvex.conf")) : settingsFile;
    m_shell = std::make_unique<CQorvexShell>(m_settingsFile);
    // The hooks are in place before InitInstance, so boxes raised during start-up are recorded
    // too. They capture this, so the shell must not outlive the world.
    m_shell->Host().Beeper().SetMuted(true);
    m_shell->Host().m_messageBoxOkHook = [this](const QString& t) { m_boxes.push_back(t); };
    m_shell->Host().m_messageBoxYesNoHook = [this](const QString& t) {
        m_boxes.push_back(t);
        return true;
    };
    return m_shell->InitInstance(args, true);
}

void CHardenWorld::Stop() {
    m_shell.reset();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString CHardenWorld::Write(const QString& name, const QByteArray& content) const {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return path;
}

void CHardenWorld::FinishGame(int strokes, double seconds) {
    CGameController& game = m_shell->Game();
    game.m_playing = true;
    game.m_strokes = strokes;
    // The start is moved back instead of waiting: 12.5 seconds puts it 12500 ms before now.
    game.m_startClock = m_shell->Host().ClockMs() - static_cast<int64_t>(seconds * 1000.0);
    game.EndGame();
}

// Read from the bytes on disk, not through QSettings: a QSettings of this
// process would share the shell's cache and see what it holds in memory.
QString StoredValue(const QString& settingsFile, const QString& section, const QString& entry) {
    QFile f(settingsFile);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString current;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
        } else if (current == section) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The first match wins, and the value is raw text: quotes and escapes stay in it.
            if (eq > 0 && line.left(eq).trimmed() == entry) return line.mid(eq + 1).trimmed();
        }
    }
    return {};
}

QList<int> StoredStrokes(const QString& settingsFile, const QString& section) {
    QList<int> out;
    for (int i = 1; i <= 20; ++i) {
        bool ok = false;
        const int v =
            StoredValue(settingsFile, section, QStringLiteral("histStroke%1").arg(i)).toInt(&ok);
        // -1 marks a slot that is absent or not a number.
        out.push_back(ok ? v : -1);
    }
    return out;
}
