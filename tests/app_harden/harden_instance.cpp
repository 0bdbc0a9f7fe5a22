// A further running instance of the program for the records-store tests,
// without a window: the Qt host on a given settings file.
//   harden_instance SETTINGS games TITLE FIRST COUNT GOFILE
//     loads the records of TITLE, waits until GOFILE exists, then enters
//     COUNT games with the keystrokes FIRST, FIRST+1, ... one after the other
//   harden_instance SETTINGS hold LOCKFILE MS READYFILE
//     holds the lock file for MS milliseconds (READYFILE tells it is held)
// Exit status 0, or 3 when a message box came up (its text on stderr).
#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <cstdio>

#include "app/QtHost.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    const QStringList a = QApplication::arguments();
    if (a.size() < 3) return 2;
    int status = 0;
    if (a[2] == QLatin1String("hold") && a.size() >= 6) {
        QLockFile lock(a[3]);
        if (!lock.lock()) return 4;
        QFile ready(a[5]);
        if (!ready.open(QIODevice::WriteOnly)) return 4;
        ready.close();
        QThread::msleep(a[4].toULong());
        return 0;
    }
    if (a[2] != QLatin1String("games") || a.size() < 7) return 2;
    CQtHost host(a[1]);
    host.Beeper().SetMuted(true);
    host.m_messageBoxOkHook = [&status](const QString& text) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
        status = 3;
    };
    CQorvexApp app(host);
    CQorvexDoc doc(app, host);
    app.m_pDoc = &doc;
    doc.m_title = doc.m_recordTitle = a[3].toStdString();
    app.LoadRecord(doc.m_recordTitle);
    const int first = a[4].toInt();
    const int count = a[5].toInt();
    while (!QFile::exists(a[6]))
        QThread::msleep(1);
    for (int i = 0; i < count; ++i) {
        CCmdStat stat;
        stat.m_count[kCatCharMotion] = first + i;
        app.RecordGame(10.0 + i, first + i, stat);
    }
    return status;
}
