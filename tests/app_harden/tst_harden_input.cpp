// Bad input through every door of the desktop program: course files opened
// from the Open command, the recent files, a drop or the command line while
// a game runs, and a program started without a display or without fonts.
// Each time the player is told in words, and the course on screen, the game
// and the records are as they were.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>

#include "HardenWorld.h"
#include "app/Beeper.h"
#include "app/Panes.h"
#include "store/UiText.h"

class TestHardenInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void badCoursesLeaveTheGameTheCourseAndTheRecords();
    void aRecentFileThatVanishedIsToldAndDropped();
    void commandLineArguments();
    void withoutADisplayTheProgramSaysSoAndEnds();
    void withoutFontsTheProgramStartsAndPaints();
    void withoutAnAudioDeviceTheGameStillBeeps();
    void aMissingToneModuleLeavesTheBell();

private:
    bool m_audioAtStart = true;
};

namespace {

const QByteArray kCourse = "time=20\nstroke=40\n\n<alpha beta\n>alpha\n\n<one\n<two\n>one\n";

// What a failed open must leave as it was.
struct CSnapshot {
    std::string title;
    std::vector<std::string> text;
    bool playing;
    int strokes;
    int undoDone;
    QStringList recent;
    QByteArray store;
    // Compares member by member, so a field added to the struct joins the check by itself.
    bool operator==(const CSnapshot&) const = default;
};

// Copies the lines and the file's bytes instead of keeping references, so a later change in the
// shell cannot alter a snapshot already taken. A store that cannot be opened counts as empty.
CSnapshot Snap(CHardenWorld& w) {
    CQorvexShell& s = w.Shell();
    std::vector<std::string> text;
    for (int i = 0; i < s.Doc().m_text.GetLineCount(); ++i)
        text.emplace_back(s.Doc().m_text.GetLine(i));
    QFile f(w.SettingsFile());
    QByteArray store;
    if (f.open(QIODevice::ReadOnly)) store = f.readAll();
    return {s.Doc().m_title,
            text,
            s.Game().m_playing,
            s.Game().m_strokes,
            s.Doc().m_undo.GetDoneCount(),
            s.RecentFiles(),
            store};
}

// Runs events that an action left queued, so that a late change to the state shows up in the
// checks that follow.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// sendEvent delivers at once, so both handlers have returned before mime goes out of scope. The
// drop is sent whether or not the frame accepted the enter event.
void Drop(CMainFrame& frame, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = frame.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &drop);
}

// A program run of the desktop program with its own settings and env.
struct CRun {
    // The defaults describe a run that did not end by itself, so a check for NormalExit fails on
    // them.
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out, err;
};

// Allows 10 s for the start and 30 s for the end. A program that overruns is killed and the
// default CRun returned, without its output.
CRun RunProgram(const QProcessEnvironment& env, const QStringList& args = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QORVEX_PROGRAM), args);
    CRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

void TestHardenInput::badCoursesLeaveTheGameTheCourseAndTheRecords() {
    CHardenWorld w;
    QVERIFY(w.Start());
    w.FinishGame(44, 20.0);  // a record on file
    QVERIFY(w.Shell().OpenDocumentFile(w.Write(QStringLiteral("course.qvx"), kCourse)));
    Settle();
    CViEditView& view = w.Shell().View();
    view.ProcessKey('g', 1);
    QVERIFY(w.Shell().Game().m_playing);
    view.m_curPos = CTextPos(0, 0);
    view.ProcessKey('x', 1);
    QCOMPARE(w.Shell().Doc().m_undo.GetDoneCount(), 1);

    const QString dir = w.Dir() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(dir + QStringLiteral("folder.qvx")));
    QVERIFY(::mkfifo(QFile::encodeName(dir + QStringLiteral("pipe.qvx")).constData(), 0600) == 0);
    {
        QFile huge(dir + QStringLiteral("huge.qvx"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64{3} << 30));  // sparse
    }
    struct Case {
        QString path;
        QString message;  // the start of the message
    };
    const Case cases[] = {
        {dir + QStringLiteral("missing.qvx"), QStringLiteral("can't open '%1missing.qvx'")},
        {dir + QStringLiteral("folder.qvx"), QStringLiteral("can't open '%1folder.qvx'")},
        {dir + QStringLiteral("pipe.qvx"),
         QStringLiteral("can't open '%1pipe.qvx': it is not a regular file")},
        {dir + QStringLiteral("huge.qvx"),
         QStringLiteral("can't open '%1huge.qvx': the file is larger than 64 MB")},
        {w.Write(QStringLiteral("binary.qvx"), QByteArray("\x7F"
                                                          "ELF\0\0\x01\x02",
                                                          8)),
         QStringLiteral("can't read '%1binary.qvx': line 1 holds a NUL byte")},
        {w.Write(QStringLiteral("sjis.qvx"), "\n<ab\x82\n"),
         QStringLiteral("can't read '%1sjis.qvx': line 2 holds a byte sequence that is neither "
                        "Shift-JIS nor UTF-8")},
        {w.Write(QStringLiteral("utf8.qvx"), "\xEF\xBB\xBF\n<\xE3\x81\n"),
         QStringLiteral("can't read '%1utf8.qvx': line 2 holds a byte sequence that is not UTF-8")},
        {w.Write(QStringLiteral("emoji.qvx"), "\n<a\n>\xF0\x9F\x98\x80\n"),
         QStringLiteral("can't read '%1emoji.qvx': line 3 holds a character that has no "
                        "Shift-JIS form")},
        {w.Write(QStringLiteral("日本語.qvx"), "\n<a\rb\n"),
         QStringLiteral("can't read '%1日本語.qvx': line 2 holds a carriage return")},
    };
    for (const Case& c : cases) {
        const QString want = c.message.arg(dir);
        for (int way = 0; way < 2; ++way) {  // the Open command, a drop
            const CSnapshot before = Snap(w);
            w.m_boxes.clear();
            if (way == 0)
                QVERIFY(!w.Shell().OpenDocumentFile(c.path));
            else
                Drop(*w.Shell().Frame(), c.path);
            Settle();
            QVERIFY2(Snap(w) == before, qPrintable(c.path));
            if (way == 1 && QFileInfo(c.path).isDir()) {
                QVERIFY(w.m_boxes.isEmpty());  // a folder is not taken as a drop at all
                continue;
            }
            // A game runs: the question to leave it (answered yes), then why
            // the course does not open.
            QVERIFY2(w.m_boxes.size() == 2,
                     qPrintable(c.path + (way ? " dropped: " : " opened: ") + w.m_boxes.join("|")));
            QVERIFY2(w.m_boxes[1].startsWith(want), qPrintable(w.m_boxes[1] + " / " + want));
        }
    }
    // The game goes on from where it was.
    view.ProcessKey('u', 1);
    QCOMPARE(w.Shell().Doc().m_undo.GetDoneCount(), 0);
    QVERIFY(w.Shell().Game().m_playing);
    QCOMPARE(StoredValue(w.SettingsFile(), "record", "histStroke1"), QStringLiteral("44"));
}

// The recent files run newest first: after gone.qvx and then kept.qvx, index 1 is the vanished
// one. Choosing it must name the file, take it off the list and leave kept.qvx on screen.
void TestHardenInput::aRecentFileThatVanishedIsToldAndDropped() {
    CHardenWorld w;
    QVERIFY(w.Start());
    const QString gone = w.Write(QStringLiteral("gone.qvx"), kCourse);
    QVERIFY(w.Shell().OpenDocumentFile(gone));
    QVERIFY(w.Shell().OpenDocumentFile(w.Write(QStringLiteral("kept.qvx"), kCourse)));
    Settle();
    QCOMPARE(w.Shell().RecentFiles().size(), 2);
    QVERIFY(QFile::remove(gone));
    w.m_boxes.clear();
    w.Shell().OpenRecentFile(1);
    QCOMPARE(w.m_boxes.size(), 1);
    QVERIFY(w.m_boxes[0].startsWith(QStringLiteral("can't open '") + gone));
    QCOMPARE(w.Shell().RecentFiles(), QStringList{w.Dir() + QStringLiteral("/kept.qvx")});
    QCOMPARE(w.Shell().Doc().m_title, std::string("kept.qvx"));
}

void TestHardenInput::commandLineArguments() {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.qvx"));
    {
        QFile f(good);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kCourse);
    }
    const QString binary = dir.filePath(QStringLiteral("binary.qvx"));
    {
        QFile f(binary);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16, '\0'));
    }
    // A course that cannot be read says why in one message, and the program
    // starts with the built-in course.
    struct Case {
        QStringList args;
        bool opens;
        std::string title;  // the course on screen after the start
        QString message;    // the start of the one message, when the course does not open
    };
    const Case cases[] = {
        {{}, true, "curMove", {}},
        {{QStringLiteral("--style=fusion"), good}, true, "good.qvx", {}},
        {{good, binary}, true, "good.qvx", {}},
        {{dir.filePath(QStringLiteral("missing.qvx"))},
         false,
         "curMove",
         QStringLiteral("can't open '") + dir.filePath(QStringLiteral("missing.qvx")) + "'"},
        {{dir.path()}, false, "curMove", QStringLiteral("can't open '") + dir.path() + "'"},
        {{binary},
         false,
         "curMove",
         QStringLiteral("can't read '") + binary + "': line 1 holds a NUL"},
        {{QStringLiteral("-")},
         false,
         "curMove",
         QStringLiteral("can't open '") + QDir::current().filePath(QStringLiteral("-")) + "'"},
    };
    for (const Case& c : cases) {
        CHardenWorld w;
        // A store with a record in it, which no start may change.
        QVERIFY(w.Start());
        w.FinishGame(44, 20.0);
        w.Stop();
        QFile store(w.SettingsFile());
        QVERIFY(store.open(QIODevice::ReadOnly));
        const QByteArray before = store.readAll();
        store.close();
        w.m_boxes.clear();
        QVERIFY(w.Start(c.args, w.SettingsFile()));
        QCOMPARE(w.Shell().Doc().m_title, c.title);
        if (c.opens) {
            QVERIFY(w.m_boxes.isEmpty());
        } else {
            QCOMPARE(w.m_boxes.size(), 1);
            QVERIFY2(w.m_boxes[0].startsWith(c.message), qPrintable(w.m_boxes[0]));
        }
        w.Stop();
        QVERIFY(store.open(QIODevice::ReadOnly));
        // The records stay byte for byte; the settings keep the window's
        // place and the course on screen for the next start.
        const auto records = [](const QByteArray& text) {
            const int settings = text.indexOf("[Settings]");
            if (settings < 0) return text;
            const int next = text.indexOf("\n[", settings + 1);
            return text.left(settings) + (next < 0 ? QByteArray() : text.mid(next + 1));
        };
        if (!c.opens) QCOMPARE(records(store.readAll()), records(before));
    }
}

void TestHardenInput::withoutADisplayTheProgramSaysSoAndEnds() {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test itself may run with a platform set, such as offscreen. The child would inherit it
    // and start without a display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    // Keeps the child away from the user's own settings and gives the last check a folder to
    // inspect.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    CRun none = RunProgram(env);
    QCOMPARE(none.status, QProcess::NormalExit);
    QCOMPARE(none.exitCode, 2);
    QVERIFY2(none.err.contains(QStringLiteral("no display found")), qPrintable(none.err));

    // A display that is set but cannot be reached.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":93"));
    CRun dead = RunProgram(env);
    QCOMPARE(dead.status, QProcess::NormalExit);  // no abort, no core dump
    QCOMPARE(dead.exitCode, 2);
    QVERIFY2(dead.err.contains(QStringLiteral("the display cannot be reached (DISPLAY=:93")),
             qPrintable(dead.err));
    // Neither run left anything in the settings folder, so the program gave up before creating a
    // store.
    QVERIFY(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestHardenInput::withoutFontsTheProgramStartsAndPaints() {
    QTemporaryDir home;
    const QString conf = home.filePath(QStringLiteral("fonts.conf"));
    {
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The one font folder listed does not exist, so fontconfig finds no fonts. The cache goes
        // into the temporary folder as well, away from the user's.
        f.write(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            "<fontconfig><dir>" +
            home.filePath(QStringLiteral("none")).toUtf8() + "</dir><cachedir>" +
            home.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir></fontconfig>\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    // The child has to end by itself, or RunProgram kills it after 30 s and the status check
    // fails.
    env.insert(QStringLiteral("QORVEX_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    // The built-in course has Japanese text on its first screen.
    CRun r = RunProgram(env);
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QStringLiteral("first frame after")), qPrintable(r.out + r.err));
}

namespace {

// Whether a shared library whose file name holds name is mapped into this
// process.
bool Mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

}  // namespace

void TestHardenInput::initTestCase() {
    // The shell links no audio stack: it is loaded on the first beep.
    m_audioAtStart = Mapped("libQt6Multimedia");
}

void TestHardenInput::withoutAnAudioDeviceTheGameStillBeeps() {
    // No sound server here: the beep falls back to the desktop's bell, and
    // a refused key is refused all the same.
    QVERIFY(!m_audioAtStart);
    CHardenWorld w;
    QVERIFY(w.Start());
    CBeeper& beeper = w.Shell().Host().Beeper();
    beeper.SetMuted(false);
    QCOMPARE(beeper.Tone(), CBeeper::ETone::NotLoaded);
    const int before = beeper.Count();
    w.Shell().View().ProcessKey('x', 1);  // no game: "g to start" and a beep
    // The first beep loaded the tone module and, through it, the audio
    // stack; with a sound server the tone plays, without one the bell rings.
    QVERIFY(beeper.Tone() == CBeeper::ETone::NoDevice || beeper.Tone() == CBeeper::ETone::Ready);
    QVERIFY(Mapped("libqorvex-tone.so"));
    QVERIFY(Mapped("libQt6Multimedia"));
    beeper.Beep();
    QCOMPARE(beeper.Count(), before + 2);
    QVERIFY(w.m_boxes.isEmpty());
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
}

void TestHardenInput::aMissingToneModuleLeavesTheBell() {
    CHardenWorld w;
    QVERIFY(w.Start());
    CBeeper beeper;
    beeper.SetModuleFile(QDir::temp().filePath(QStringLiteral("no-such-dir/libqorvex-tone.so")));
    beeper.Beep();
    beeper.Beep();
    QCOMPARE(beeper.Tone(), CBeeper::ETone::NoModule);
    QCOMPARE(beeper.Count(), 2);
    QVERIFY(w.m_boxes.isEmpty());
    // A file that is no module either.
    QTemporaryFile junk;
    QVERIFY(junk.open());
    junk.write("not a shared library");
    junk.close();
    CBeeper other;
    other.SetModuleFile(junk.fileName());
    other.Beep();
    QCOMPARE(other.Tone(), CBeeper::ETone::NoModule);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestHardenInput)
#include "tst_harden_input.moc"
