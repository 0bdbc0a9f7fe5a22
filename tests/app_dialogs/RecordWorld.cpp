#include "RecordWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

CRecordWorld::CRecordWorld() {
    Init();
}

CRecordWorld::CRecordWorld(const CRecordingHost& earlier) {
    host.m_profile = earlier.m_profile;
    Init();
}

void CRecordWorld::Init() {
    doc.OnNewDocument();
    app.LoadRecord(doc.m_recordTitle);
}

void CRecordWorld::Play(double seconds, int strokes, const CCmdStat& stat) {
    app.RecordGame(seconds, strokes, stat);
}

bool CRecordWorld::PlayKeys(const std::string& keys, double seconds) {
    // A course of one editing question: twenty equal lines, one of which is
    // to be deleted, so that the closing dd solves it on any line.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("drill.qvx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("time=30\nstroke=80\n\n");
    for (int i = 0; i < 19; ++i)
        file.write(" same\n");
    file.write("<same\n");
    file.close();
    if (doc.m_title != "drill.qvx" && !doc.OnOpenDocument(path.toStdString())) return false;

    view->ProcessKey('g', 1);  // starts the game; not a keystroke of it
    if (!game->m_playing) return false;
    session.SetCursor(CTextPos(0, 0));
    host.m_clock += static_cast<int64_t>(seconds * 1000.0 + 0.5);
    session.Type(keys + "dd");
    return !game->m_playing;
}
