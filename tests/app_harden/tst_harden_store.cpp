// The records store under stress: every save is written through a file that
// replaces the store whole; a store that cannot be written, is damaged, is
// locked by a running instance or was left locked by a crashed one; and
// several instances finishing games at the same moment. No result is lost
// and every failure is told.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "HardenWorld.h"
#include "store/RecordStore.h"
#include "store/UiText.h"

class TestHardenStore : public QObject {
    Q_OBJECT
private slots:
    void aGameIsWrittenThroughAReplacedFile();
    void aStoreThatCannotBeWrittenIsToldAndTheGameKept();
    void aFullDiskLeavesTheStoreWholeAndIsTold();
    void recordsReadWithoutATemporaryFolder();
    void aFailedReadIsNeverWrittenBack();
    void aDamagedStoreStillStartsAndTakesGames();
    void aSecondDamagedStoreKeepsTheFirstCopy();
    void oneDamagedLineSetsOnlyItselfAside();
    void aStoreThatIsNoRegularFileIsRefused();
    void aStoreLinkedToARegularFileIsWrittenThrough();
    void aGameRewritesOnlyItsCourseSection();
    void aSaveKeepsWhatAnotherInstanceWroteMeanwhile();
    void valuesOfEveryShapeReadBackThroughQSettings();
    void aLockLeftByACrashedInstanceIsTakenOver();
    void aLockHeldByARunningInstanceIsWaitedFor();
    void instancesFinishingGamesTogetherLoseNone();
    void anInstanceKilledWhileSavingLeavesAWholeStore();
};

namespace {

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The file type bits of path itself (a link is not followed); 0 when absent.
mode_t OwnType(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, no file of this process grows past limit bytes: a write
// beyond fails (EFBIG) as on a full disk, and the signal that would end the
// process is ignored.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, m_saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~CFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

// A store holding two games of the built-in course, [2, 5], beside other
// courses' records of about otherBytes.
QByteArray TwoGameStore(int otherBytes) {
    QByteArray store = "[record]\nhistStroke1=2\nhistStroke2=5\nstroke=2\n\n";
    for (int course = 0; store.size() < otherBytes; ++course)
        store += "[rec_other" + QByteArray::number(course) +
                 ".qvx]\nhistStroke1=" + QByteArray(200, '7') + "\n\n";
    return store;
}

QString DamagedNotice(const QString& settings, const QString& kept, int recovered) {
    QString text = QStringLiteral(
                       "the settings file '%1' could not be read; it was kept as '%2' "
                       "and a new one begun")
                       .arg(settings, kept);
    if (recovered > 0)
        text += QStringLiteral(" with the %1 values that could be read").arg(recovered);
    return text;
}

}  // namespace

void TestHardenStore::aGameIsWrittenThroughAReplacedFile() {
    CHardenWorld w;
    QVERIFY(w.Start());
    w.FinishGame(41, 12.5);
    QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke1"), QStringLiteral("41"));
    const ino_t first = Inode(w.SettingsFile());
    QVERIFY(first != 0);
    w.FinishGame(40, 11.0);
    // On disk at once, without waiting for the event loop or an exit.
    QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke1"), QStringLiteral("40"));
    QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke2"), QStringLiteral("41"));
    // A new file took the place of the old one: a crash during the write
    // leaves the old store whole.
    QVERIFY(Inode(w.SettingsFile()) != first);
    // Nothing is left behind: no temporary file, no lock.
    const QStringList files = QDir(w.Dir()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files, QStringList{QStringLiteral("qorvex.conf")});
    QCOMPARE(w.m_boxes.size(), 2);  // the two result boxes, nothing else
}

void TestHardenStore::aStoreThatCannotBeWrittenIsToldAndTheGameKept() {
    CHardenWorld w;
    // The store's folder is a plain file: nothing can be written there.
    const QString blocker = w.Write(QStringLiteral("blocked"), "x");
    const QString settings = blocker + QStringLiteral("/qorvex.conf");
    QVERIFY(w.Start({}, settings));
    w.FinishGame(33, 9.0);
    QCOMPARE(w.m_boxes.size(), 2);
    QVERIFY2(w.m_boxes[1].startsWith(QStringLiteral("can't save the records: the settings file '") +
                                     settings + QStringLiteral("' cannot be written")),
             qPrintable(w.m_boxes[1]));
    QCOMPARE(w.Shell().App().m_histStroke[0], 33);  // the dialogs still show it

    // The folder becomes writable: the next game saves both.
    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkpath(blocker));
    w.FinishGame(30, 8.0);
    QVERIFY2(w.m_boxes.size() == 3, qPrintable(w.m_boxes.join(QLatin1Char('|'))));
    QCOMPARE(StoredStrokes(settings, "record").mid(0, 3), (QList<int>{30, 33, 2147483647}));
}

void TestHardenStore::aFullDiskLeavesTheStoreWholeAndIsTold() {
    // The store is smaller than a write buffer, so that a buffered write
    // would reach the disk only in the commit, whose failure goes unseen.
    const QByteArray stored = TwoGameStore(9000);
    CHardenWorld w;
    const QString settings = w.Write(QStringLiteral("qorvex.conf"), stored);
    QVERIFY(w.Start());
    {
        const CFileSizeLimit full(6000);
        w.FinishGame(3, 9.0);
    }
    QCOMPARE(ReadAll(settings), stored);
    QCOMPARE(w.m_boxes.size(), 2);
    QVERIFY2(w.m_boxes[1].startsWith(QStringLiteral("can't save the records: the settings file '") +
                                     settings + QStringLiteral("' cannot be written (")),
             qPrintable(w.m_boxes[1]));
    QVERIFY2(w.m_boxes[1].endsWith(QStringLiteral("); it was left as it was")),
             qPrintable(w.m_boxes[1]));
    QCOMPARE(w.Shell().App().m_histStroke[0], 3);
    // Nothing of the failed write is left beside the store.
    QCOMPARE(QDir(w.Dir()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("qorvex.conf")});

    // Room again: the next game saves both, after the stored ones.
    w.FinishGame(4, 9.0);
    QCOMPARE(w.m_boxes.size(), 3);
    QCOMPARE(StoredStrokes(settings, "record").mid(0, 5), (QList<int>{4, 3, 2, 5, 2147483647}));

    // Room again only as the program ends: the game is saved then.
    {
        const CFileSizeLimit full(6000);
        w.FinishGame(5, 9.0);
    }
    QCOMPARE(w.m_boxes.size(), 5);  // its result, and that it was not saved
    w.Stop();
    QCOMPARE(StoredStrokes(settings, "record").mid(0, 6), (QList<int>{5, 4, 3, 2, 5, 2147483647}));
}

void TestHardenStore::recordsReadWithoutATemporaryFolder() {
    // A temporary folder that cannot take a file (full; here a plain file)
    // changes nothing: the records read as stored and the games go after them.
    CHardenWorld w;
    const QString settings = w.Write(QStringLiteral("qorvex.conf"), TwoGameStore(0));
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(w.Write(QStringLiteral("not a folder"), "")));
    QVERIFY(w.Start());
    QCOMPARE(w.Shell().App().m_histStroke[0], 2);
    QCOMPARE(w.Shell().App().m_histStroke[1], 5);
    QCOMPARE(w.Shell().App().m_bestStroke, 2);
    w.FinishGame(2, 9.0);
    w.FinishGame(2, 9.0);
    qputenv("TMPDIR", tmpdir);
    QCOMPARE(w.m_boxes.size(), 2);  // the two results, no failure
    QCOMPARE(StoredStrokes(settings, "record").mid(0, 5), (QList<int>{2, 2, 2, 5, 2147483647}));
}

void TestHardenStore::aFailedReadIsNeverWrittenBack() {
    // Reads that fail (here: no file of the process may grow past a few
    // bytes) leave the game without the stored history; the save then
    // refuses to write that empty history over it.
    const QByteArray stored = TwoGameStore(0);
    CHardenWorld w;
    const QString settings = w.Write(QStringLiteral("qorvex.conf"), stored);
    {
        const CFileSizeLimit full(16);
        QVERIFY(w.Start());
        w.FinishGame(3, 9.0);
    }
    QCOMPARE(ReadAll(settings), stored);
    QCOMPARE(w.m_boxes.size(), 2);
    QCOMPARE(w.m_boxes[1], QStringLiteral("can't save the records: the settings file '") +
                               settings +
                               QStringLiteral("' could not be read; it was left as it is"));
    // Read again with room: the game kept from the failed save and the new
    // one go after the stored history.
    w.FinishGame(4, 9.0);
    QCOMPARE(w.m_boxes.size(), 3);
    QCOMPARE(StoredStrokes(settings, "record").mid(0, 5), (QList<int>{4, 3, 2, 5, 2147483647}));
}

void TestHardenStore::aDamagedStoreStillStartsAndTakesGames() {
    struct Case {
        QByteArray bytes;
        bool unreadable;  // QSettings refuses the file as a whole
    };
    static const char kElf[] =
        "\x7F"
        "ELF\x02\x01\x01\0\0\0\xFF\xFE garbage";
    const Case cases[] = {
        {QByteArray(kElf, sizeof kElf - 1), true},
        {"[record\nhistStroke1=abc\nstroke=\xFF\xFE\ntimeStr=nan\n[rec_x\n=\n==\n", true},
        {QByteArray(4096, '\0'), true},
        {"[record]\nhistStroke1=12\nhistTime1=\"unterminated\nhistcmdStat1=@Variant(\\0\\x7f)\n"
         "stroke=\xC3\n",
         false},
    };
    for (const Case& c : cases) {
        CHardenWorld w;
        const QString settings = w.Write(QStringLiteral("qorvex.conf"), c.bytes);
        QVERIFY(w.Start({}, settings));
        if (c.unreadable) {
            // Told once at start; the damaged file is kept as it was.
            QCOMPARE(w.m_boxes.size(), 1);
            QCOMPARE(w.m_boxes[0],
                     DamagedNotice(settings, settings + QStringLiteral(".damaged"), 0));
            QFile kept(settings + QStringLiteral(".damaged"));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), c.bytes);
            w.m_boxes.clear();
        } else {
            QVERIFY(w.m_boxes.isEmpty());
        }
        // Whatever was read, the figures are numbers or "-----".
        CQorvexApp& app = w.Shell().App();
        std::string text;
        app.GetCmdPercent(kCatCharMotion, text);
        QVERIFY(!text.empty());
        w.FinishGame(25, 7.0);
        QVERIFY2(w.m_boxes.size() == 1,
                 qPrintable(w.m_boxes.join(QLatin1Char('|'))));  // the result: the save worked
        QCOMPARE(StoredValue(settings, "record", "histStroke1"), QStringLiteral("25"));
        QCOMPARE(StoredValue(settings, "record", "stroke"), QStringLiteral("25"));
    }
}

void TestHardenStore::aSecondDamagedStoreKeepsTheFirstCopy() {
    // Each time the store is found damaged its copy gets a name of its own:
    // the history in an earlier copy is never replaced.
    CHardenWorld w;
    const QString settings = w.Dir() + QStringLiteral("/qorvex.conf");
    const QString kept[] = {settings + QStringLiteral(".damaged"),
                            settings + QStringLiteral(".damaged.2"),
                            settings + QStringLiteral(".damaged.3")};
    for (int round = 0; round < 3; ++round) {
        const QByteArray bytes = "damaged store " + QByteArray::number(round) + "\n";
        w.Stop();
        w.Write(QStringLiteral("qorvex.conf"), bytes);
        w.m_boxes.clear();
        QVERIFY(w.Start());
        QCOMPARE(w.m_boxes, QStringList{DamagedNotice(settings, kept[round], 0)});
        for (int earlier = 0; earlier <= round; ++earlier)
            QCOMPARE(ReadAll(kept[earlier]), "damaged store " + QByteArray::number(earlier) + "\n");
    }
}

void TestHardenStore::oneDamagedLineSetsOnlyItselfAside() {
    // A store as the program writes it, with a second course.
    const QByteArray head =
        "[Recent%20File%20List]\nFile1=/tmp/lesson.qvx\n\n[Settings]\nlineNumber=1\n\n"
        "[rec_b.qvx]\nhistStroke1=7\n\n[record]\nhistStroke1=41\n";
    const QByteArray tail = "stroke=41\ntimeStr=\" 12.50\"\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        int recovered;
        int courseB;  // histStroke1 of rec_b.qvx read back, -1: gone
    };
    const Case cases[] = {
        {"cut short after a value's name", head + tail + "histStr", 6, 7},
        {"a stray line inside a section", head + "stray words\n" + tail, 6, 7},
        {"a line of NUL bytes", head + QByteArray(64, '\0') + "\n" + tail, 6, 7},
        {"a section name without its bracket",
         "[rec_b.qvx\nhistStroke1=7\n\n[Settings]\nlineNumber=1\n"
         "[Recent%20File%20List]\nFile1=/tmp/lesson.qvx\n[record]\nhistStroke1=41\n" +
             tail,
         5, -1},
    };
    for (const Case& c : cases) {
        CHardenWorld w;
        const QString settings = w.Write(QStringLiteral("qorvex.conf"), c.bytes);
        QVERIFY(w.Start());
        const QString kept = settings + QStringLiteral(".damaged");
        QCOMPARE(w.m_boxes, QStringList{DamagedNotice(settings, kept, c.recovered)});
        QCOMPARE(ReadAll(kept), c.bytes);
        // Settings, recent files and records read as if nothing had happened.
        CQorvexShell& shell = w.Shell();
        QVERIFY2(shell.App().m_lineNumber, c.what);
        QCOMPARE(shell.RecentFiles(), QStringList{QStringLiteral("/tmp/lesson.qvx")});
        QCOMPARE(shell.App().m_histStroke[0], 41);
        QCOMPARE(shell.App().m_bestStroke, 41);
        QCOMPARE(shell.App().m_bestTime, 12.5);
        QCOMPARE(StoredValue(settings, QStringLiteral("rec_b.qvx"), QStringLiteral("histStroke1")),
                 c.courseB < 0 ? QString() : QString::number(c.courseB));
        // The history goes on from the recovered games.
        w.m_boxes.clear();
        w.FinishGame(25, 7.0);
        QCOMPARE(w.m_boxes.size(), 1);
        QCOMPARE(StoredStrokes(settings, QStringLiteral("record")).mid(0, 3),
                 (QList<int>{25, 41, 2147483647}));
    }
}

void TestHardenStore::aStoreThatIsNoRegularFileIsRefused() {
    // Each is left as it is: nothing reads from it (a named pipe would block
    // the start for good) and nothing is written through it.
    struct Case {
        const char* make;  // what the store path is made as
        QString reason;
    };
    const Case cases[] = {
        {"fifo", QStringLiteral("it is a named pipe, not a regular file")},
        {"folder", QStringLiteral("it is a folder, not a regular file")},
        {"link to fifo",
         QStringLiteral("it is a symbolic link to a named pipe, not to a regular file")},
        {"link to device",
         QStringLiteral("it is a symbolic link to a device, not to a regular file")},
        {"link to nothing", QStringLiteral("it is a symbolic link to nothing that can be read")},
    };
    for (const Case& c : cases) {
        CHardenWorld w;
        const QString settings = w.Dir() + QStringLiteral("/qorvex.conf");
        const QString target = w.Dir() + QStringLiteral("/target");
        const QByteArray s = QFile::encodeName(settings), t = QFile::encodeName(target);
        const QByteArray make(c.make);
        if (make == "fifo") QCOMPARE(::mkfifo(s.constData(), 0600), 0);
        if (make == "folder") QVERIFY(QDir().mkdir(settings));
        if (make == "link to fifo") QCOMPARE(::mkfifo(t.constData(), 0600), 0);
        if (make.startsWith("link")) {
            const char* to = make == "link to device" ? "/dev/null" : t.constData();
            QCOMPARE(::symlink(to, s.constData()), 0);
        }
        const mode_t before = OwnType(settings), targetBefore = OwnType(target);

        QVERIFY2(w.Start(), c.make);
        const QString notUsed =
            QStringLiteral("the settings file '%1' is not used: %2").arg(settings, c.reason);
        QCOMPARE(w.m_boxes,
                 QStringList{notUsed + QStringLiteral("; the settings and records are not saved")});
        w.FinishGame(25, 7.0);
        QCOMPARE(w.m_boxes.size(), 3);
        QCOMPARE(w.m_boxes[2], QStringLiteral("can't save the records: ") + notUsed);
        QCOMPARE(w.Shell().App().m_histStroke[0], 25);  // the game is kept for the dialogs
        w.Stop();
        QCOMPARE(OwnType(settings), before);
        QCOMPARE(OwnType(target), targetBefore);
        QVERIFY(!QFile::exists(settings + QStringLiteral(".damaged")));
    }
}

void TestHardenStore::aStoreLinkedToARegularFileIsWrittenThrough() {
    // A store kept elsewhere and linked into place: the games go into the
    // file the link names, and the link stays.
    CHardenWorld w;
    const QString target = w.Write(QStringLiteral("kept.conf"), "[Settings]\nlineNumber=1\n");
    const QString settings = w.Dir() + QStringLiteral("/qorvex.conf");
    QVERIFY(QFile::link(target, settings));
    QVERIFY(w.Start());
    QVERIFY(w.m_boxes.isEmpty());
    QVERIFY(w.Shell().App().m_lineNumber);
    w.FinishGame(25, 7.0);
    QCOMPARE(OwnType(settings), mode_t(S_IFLNK));
    QCOMPARE(StoredValue(target, QStringLiteral("record"), QStringLiteral("histStroke1")),
             QStringLiteral("25"));
}

void TestHardenStore::aGameRewritesOnlyItsCourseSection() {
    // A hand-edited store: a comment, odd spacing, a value of a later
    // version, and the course's section in two pieces.
    const QByteArray before =
        "; kept as written\n[rec_other.qvx]\nstroke = 5\nfuture=@Variant(\\0\\0)\n\n";
    const QByteArray between = "[Settings]\nlineNumber=1\n\n";
    const QByteArray after = "[rec_last.qvx]\nhistStroke1=3\n";
    const QByteArray stored = before + "[record]\nhistStroke1=41\nstroke=41\n\n" + between +
                              "[record]\ntime=30\n\n" + after;
    CHardenWorld w;
    const QString settings = w.Write(QStringLiteral("qorvex.conf"), stored);
    QVERIFY(w.Start());
    QVERIFY(w.m_boxes.isEmpty());
    w.FinishGame(25, 7.0);
    const QByteArray now = ReadAll(settings);
    // Every other byte is where it was; the course's section is one piece at
    // the place of its first, with both pieces' values and the game.
    QVERIFY2(now.startsWith(before + "[record]\n"), now.constData());
    QVERIFY2(now.endsWith("\n" + between + after), now.constData());
    QCOMPARE(now.count("[record]"), 1);
    QCOMPARE(StoredStrokes(settings, QStringLiteral("record")).mid(0, 3),
             (QList<int>{25, 41, 2147483647}));
    QCOMPARE(StoredValue(settings, QStringLiteral("record"), QStringLiteral("time")),
             QStringLiteral("30"));
}

void TestHardenStore::aSaveKeepsWhatAnotherInstanceWroteMeanwhile() {
    // The store keeps the file's text between saves; a write by another
    // instance in between (another course's game, the same course's game,
    // the settings) must be read before the next save, not written over.
    CHardenWorld w;
    QVERIFY(w.Start());
    w.FinishGame(41, 12.5);
    {
        CRecordStore other(w.SettingsFile());
        other.BeginUpdate();
        QVERIFY(other.WriteInt("rec_other.qvx", "histStroke1", 7));
        QVERIFY(other.WriteInt("record", "histStroke2", 41));
        QVERIFY(other.WriteInt("record", "histStroke1", 30));
        QVERIFY(other.WriteInt("Settings", "lineNumber", 1));
        std::string error;
        QVERIFY2(other.EndUpdate(error), error.c_str());
    }
    w.FinishGame(25, 7.0);
    const QString file = w.SettingsFile();
    QCOMPARE(StoredValue(file, QStringLiteral("rec_other.qvx"), QStringLiteral("histStroke1")),
             QStringLiteral("7"));
    QCOMPARE(StoredStrokes(file, QStringLiteral("record")).mid(0, 4),
             (QList<int>{25, 30, 41, 2147483647}));
    QCOMPARE(StoredValue(file, QStringLiteral("Settings"), QStringLiteral("lineNumber")),
             QStringLiteral("1"));
}

void TestHardenStore::valuesOfEveryShapeReadBackThroughQSettings() {
    // Names and values that QSettings writes escaped or quoted, written
    // through the store (course by course, as games are) and read back by a
    // QSettings of their own.
    struct Case {
        QString section;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("rec_lesson 1.qvx"), QStringLiteral(" 12.50")},
        {QStringLiteral("rec_a/b\\c;d=e.qvx"), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12")},
        {QStringLiteral("rec_[x]%41.qvx"), QStringLiteral("@at the start")},
        {QStringLiteral("rec_日本語の課題.qvx"),
         QStringLiteral("quote \" backslash \\ tab \t end ")},
        {QStringLiteral("record"), QStringLiteral("ｶﾅ and 漢字; a=b")},
        {QStringLiteral("General"), QStringLiteral("the group QSettings keeps apart")},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qorvex.conf"));
    for (const Case& c : cases) {
        CRecordStore store(file);
        store.BeginUpdate();
        QVERIFY(store.WriteString(UiToSjis(c.section), "histcmdStat1", UiToSjis(c.value)));
        QVERIFY(store.WriteInt(UiToSjis(c.section), "stroke", 7));
        std::string error;
        QVERIFY2(store.EndUpdate(error), error.c_str());
    }
    CRecordStore again(file);
    QVERIFY(again.TakeStartupNotice().empty());
    const QSettings read(file, QSettings::IniFormat);
    QCOMPARE(read.status(), QSettings::NoError);
    for (const Case& c : cases) {
        const QString group = SettingsGroupName(UiToSjis(c.section));
        QCOMPARE(read.value(group + QStringLiteral("/histcmdStat1")).toString(), c.value);
        QCOMPARE(read.value(group + QStringLiteral("/stroke")).toInt(), 7);
        QCOMPARE(again.GetString(UiToSjis(c.section), "histcmdStat1", ""), UiToSjis(c.value));
    }
}

void TestHardenStore::aLockLeftByACrashedInstanceIsTakenOver() {
    CHardenWorld w;
    QVERIFY(w.Start());
    // Lock files of a process that no longer exists, as a crash leaves them.
    const QByteArray dead = "999999999\nqorvex\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    w.Write(QStringLiteral("qorvex.conf.lock"), dead);
    w.Write(QStringLiteral("qorvex.conf.records-lock"), dead);
    QElapsedTimer t;
    t.start();
    w.FinishGame(20, 5.0);
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(w.m_boxes.size(), 1);
    QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke1"), QStringLiteral("20"));

    // Empty lock files: the crash came between creating a lock and writing
    // the process id into it. QLockFile alone would wait 30 s on them.
    w.Write(QStringLiteral("qorvex.conf.lock"), "");
    w.Write(QStringLiteral("qorvex.conf.records-lock"), "");
    t.restart();
    w.FinishGame(19, 5.0);
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(w.m_boxes.size(), 2);
    QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke1"), QStringLiteral("19"));
}

void TestHardenStore::aLockHeldByARunningInstanceIsWaitedFor() {
    CHardenWorld w;
    QVERIFY(w.Start());
    w.FinishGame(50, 5.0);
    for (const char* lock : {"qorvex.conf.lock", "qorvex.conf.records-lock"}) {
        const QString ready = w.Dir() + QStringLiteral("/held");
        QFile::remove(ready);
        QProcess other;
        other.start(QStringLiteral(QORVEX_HARDEN_INSTANCE),
                    {w.SettingsFile(), QStringLiteral("hold"), w.Dir() + QLatin1Char('/') + lock,
                     QStringLiteral("1500"), ready});
        QVERIFY(other.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(ready) && t.elapsed() < 10000)
            QThread::msleep(5);
        QVERIFY(QFile::exists(ready));
        t.restart();
        const qsizetype boxes = w.m_boxes.size();
        w.FinishGame(49, 5.0);
        const qint64 waited = t.elapsed();
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
        QVERIFY2(waited >= 1000, qPrintable(QString::number(waited)));  // it waited for the lock
        QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke1"), QStringLiteral("49"));
        QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke2"), QStringLiteral("50"));
        QCOMPARE(w.m_boxes.size(), boxes + 1);  // the result, and no failure
        w.FinishGame(50, 5.0);                  // the same history again for the next lock
    }
}

void TestHardenStore::instancesFinishingGamesTogetherLoseNone() {
    // Four programs, each started before the others' games, each entering
    // five games at the same moment as the others.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("qorvex.conf"));
    const QString go = dir.filePath(QStringLiteral("go"));
    constexpr int kInstances = 4;
    constexpr int kGames = 5;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int k = 0; k < kInstances; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(QORVEX_HARDEN_INSTANCE),
                 {settings, QStringLiteral("games"), QStringLiteral("lesson.qvx"),
                  QString::number(100 * (k + 1)), QString::number(kGames), go});
        QVERIFY(p->waitForStarted());
        procs.push_back(std::move(p));
    }
    QThread::msleep(300);  // all have loaded the (empty) records
    QFile g(go);
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.close();
    for (auto& p : procs) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    QList<int> stored = StoredStrokes(settings, "rec_lesson.qvx");
    QList<int> want;
    for (int k = 0; k < kInstances; ++k)
        for (int i = 0; i < kGames; ++i)
            want.push_back(100 * (k + 1) + i);
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, want);
    // The best of all of them is the best on record.
    QCOMPARE(StoredValue(settings, "rec_lesson.qvx", "stroke"), QStringLiteral("100"));
}

void TestHardenStore::anInstanceKilledWhileSavingLeavesAWholeStore() {
    // An instance entering game after game is killed at a random moment,
    // again and again: the store on disk is always a whole one, whose
    // history runs back without a gap from the newest game it holds.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("qorvex.conf"));
    const QString go = dir.filePath(QStringLiteral("go"));
    QFile g(go);
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.close();
    int first = 1000;
    for (int round = 0; round < 8; ++round) {
        QProcess p;
        p.start(QStringLiteral(QORVEX_HARDEN_INSTANCE),
                {settings, QStringLiteral("games"), QStringLiteral("curMove"),
                 QString::number(first), QStringLiteral("100000"), go});
        QVERIFY(p.waitForStarted());
        // Once its first game is on disk, kill it a little later, in the
        // middle of some later save.
        QElapsedTimer t;
        t.start();
        while (StoredStrokes(settings, QStringLiteral("record"))[0] < first && t.elapsed() < 20000)
            QThread::msleep(2);
        QThread::msleep(3 + 7 * round);
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        const QList<int> h = StoredStrokes(settings, QStringLiteral("record"));
        QVERIFY2(h[0] >= first, qPrintable(QString::number(h[0])));  // some games went in
        for (int i = 1; i < 20 && h[i] != -1 && h[i] != 2147483647; ++i) {
            // Newest first; one run counts up by one, the run before ended lower.
            QVERIFY2(h[i] < h[i - 1], qPrintable(QStringLiteral("slot %1").arg(i)));
            if (h[i - 1] > first) QCOMPARE(h[i], h[i - 1] - 1);
        }
        first = h[0] + 1000;
        const QStringList left = QDir(dir.path()).entryList(QDir::Files);
        for (const QString& f : left)  // a temporary file of the killed write may stay
            QVERIFY2(f == QStringLiteral("go") || f.startsWith(QStringLiteral("qorvex.conf")),
                     qPrintable(f));
    }
}

QTEST_MAIN(TestHardenStore)
#include "tst_harden_store.moc"
