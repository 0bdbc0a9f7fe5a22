/*
 * Builds the main window around the shell's game: two panes in a splitter, menus, tool bar, status
 * bar and window-wide shortcuts. Commands are actions owned by the frame and looked up by object
 * name, so menus, tool bar and state updates share the same objects. A command goes to the shell
 * or its game controller, and UpdateCommandUI then reads the state back into check marks, mode
 * text, caption, record chart and review. Keys and focus changes end in that same function.
 * m_activePane remembers which pane commands apply to, even while a menu or dialog has the focus.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "app/CourseMenu.h"
#include "app/HelpWindow.h"
#include "app/Panes.h"
#include "app/Shell.h"
#include "app/dialogs/DialogUtil.h"
#include "app/dialogs/Dialogs.h"
#include "app/dialogs/ReviewWnd.h"
#include "game/DrillGame.h"
#include "game/GameReview.h"

namespace {

// Where the window's size and place and the panes' shares are kept.
const char kSettings[] = "Settings";
const char kGeometryEntry[] = "windowGeometry";
const char kShareEntry[] = "editPaneShare";

// The idle prompt of the message pane.
const QString kIdlePrompt = QStringLiteral("ﾍﾙﾌﾟを表示するには [F1] を押してください。");

// The local files of a drag. Any file is taken, whatever its name, as the
// Open dialog takes it; reading it decides whether it is a course.
QStringList CourseFiles(const QMimeData* mime) {
    QStringList out;
    if (!mime || !mime->hasUrls()) return out;
    for (const QUrl& url : mime->urls()) {
        // Links to remote places and folders are skipped, so a drag that holds nothing else yields
        // an empty list and is refused by the drag handlers below.
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) out.push_back(path);
    }
    return out;
}

// A recent-file entry as the menu shows it: the home directory as ~.
QString RecentLabel(int index, const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    const QString home = QDir::homePath();
    // The slash is part of the test so that only paths inside the home directory match: with home
    // /home/a, the path /home/ab/x.txt must stay as it is.
    if (shown.startsWith(home + QLatin1Char('/')))
        shown = QStringLiteral("~") + shown.mid(home.size());
    // 12 characters of the start, three dots and 45 of the end make exactly 60, so the file name
    // at the end normally stays readable.
    if (shown.size() > 60) shown = shown.left(12) + QStringLiteral("...") + shown.right(45);
    // Doubled only after the cut, since a cut between the two characters would leave a lone & that
    // Qt reads as a mnemonic.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The path goes in last: a %1 or %2 that is part of a file name is then never taken for a
    // place to fill. Index 0 gives "&1", so the digit 1 picks the first entry.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

// The splitter of the two panes: the edit pane starts at 400 pixels, and
// from then on a resize of the window keeps both panes' shares (a pane
// never shrinks to a sliver while the other keeps its width).
class CPaneSplitter : public QSplitter {
public:
    explicit CPaneSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
        // Dragging the handle sets a new share. Without this the next resize of the window would
        // put the handle back where the old share had it.
        connect(this, &QSplitter::splitterMoved, this, [this] { KeepShare(); });
    }
    // The edit pane's share of the width; < 0 before the first layout.
    double Share() const { return m_share; }
    // Shares of 0 or less and of 1 or more are ignored, as they would leave one pane without
    // width. A share given before the splitter has any width is still remembered, and the first
    // resize then uses it in place of the 400 pixels. With 800 pixels of room a share of 0.25
    // gives 200 and 600.
    void SetShare(double share) {
        if (share <= 0 || share >= 1) return;
        m_share = share;
        const int room = Room();
        if (count() == 2 && room > 0) {
            const int first = static_cast<int>(std::lround(room * m_share));
            setSizes({first, room - first});
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QSplitter::resizeEvent(event);
        const int room = Room();
        if (count() != 2 || room <= 0) return;
        // No share yet, so this is the first real layout. A room below 400 pixels is offered to
        // the edit pane whole. The share is then read back from sizes(), because the panes'
        // minimum widths may have changed what was asked for.
        if (m_share < 0) {
            setSizes({std::min(400, room), std::max(0, room - 400)});
            KeepShare();
            return;
        }
        // The share itself is not recomputed here. Taking it from the rounded widths at each
        // resize would let the rounding errors add up and the handle drift.
        const int first = static_cast<int>(std::lround(room * m_share));
        setSizes({first, room - first});
    }

private:
    int Room() const { return width() - handleWidth(); }
    // The total is 0 while the panes have no width; the old share is kept then, which also avoids
    // a division by zero. Sizes of 300 and 500 give 0.375.
    void KeepShare() {
        const QList<int> s = sizes();
        const int total = s.value(0) + s.value(1);
        if (total > 0) m_share = static_cast<double>(s.value(0)) / total;
    }
    double m_share = -1;  // the edit pane's share; < 0 until first laid out
};

// A pane under its title (編集 over the edit pane, 目標 over the target pane).
QWidget* Titled(const QString& title, const QString& name, QWidget* pane, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name + QStringLiteral("Box"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(title, box);
    label->setObjectName(name + QStringLiteral("Title"));
    label->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(label);
    // The box takes over ownership of the pane, which CreateClient makes without a parent. The
    // stretch of 1 below gives the pane all the height that the title leaves.
    pane->setParent(box);
    layout->addWidget(pane, 1);
    return box;
}

}  // namespace

// The order of the Create calls matters: the tool bar picks up actions that CreateMenus made, and
// UpdateCommandUI touches the panes' state, the actions, the mode label and the command list, so
// it must not run before all of them exist.
CMainFrame::CMainFrame(CQorvexShell& shell) : m_shell(shell) {
    // Registers the compiled-in resources before the first ":/icons" path is used; a resource file
    // linked in from a static library is not registered by itself.
    Q_INIT_RESOURCE(qorvex);
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("qorvex"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/qorvex.svg")));
    setAcceptDrops(true);
    m_viCmdList = new CViCmdListToggle(this);
    m_viCmdList->setAnchor(this);

    CreateClient();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateHiddenCommands();

    // The signal reports focus changes of the whole application. Only the two panes change
    // m_activePane; focus moving to a menu, a dialog or nowhere leaves it alone, so a command
    // chosen from a menu still knows its pane. The connection is kept because the destructor has
    // to cut it early.
    m_focusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now == m_edit)
                m_activePane = EPane::Edit;
            else if (now == m_target)
                m_activePane = EPane::Target;
            else
                return;
            UpdateCommandUI();
        });
    m_edit->m_afterKeys = [this] { UpdateCommandUI(); };
    // A menu closed with Esc leaves the menu bar in keyboard mode, showing
    // nothing, and taking every key. The keys go back to the active pane
    // once no menu is open any more.
    for (QAction* top : menuBar()->actions()) {
        if (!top->menu()) continue;
        connect(top->menu(), &QMenu::aboutToHide, this, [this] {
            // aboutToHide comes before the menu is gone, so the check waits for the next turn of
            // the event loop. When the user moves on to a neighbouring menu, that one is the
            // active popup by then and the focus is left alone.
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget() && menuBar()->hasFocus())
                    ActivatePane(m_activePane);
            });
        });
    }
    connect(&m_shell, &CQorvexShell::documentChanged, this, [this] { UpdateCommandUI(); });
    // Installed on the application, not on the frame, because key events go to the focused child
    // widget and the frame would not see them first.
    qApp->installEventFilter(this);

    resize(860, 520);
    UpdateRecentMenu();
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // The panes lose the focus while the window is taken apart; that must
    // not reach this half-destroyed frame.
    disconnect(m_focusConnection);
    qApp->removeEventFilter(this);
    m_edit->m_afterKeys = nullptr;
    m_edit->m_scrollChanged = nullptr;
    // OnHelp makes this window without a parent, so the deletion of the frame's children does not
    // cover it.
    if (m_help) delete m_help.data();
}

// commandString holds two texts parted by a line feed: the status bar tip before it and the tool
// tip after it. "中断\n中断 F4" gives the tip "中断" and the tool tip "中断 F4". Without a line feed the
// whole string is the status tip and Qt's default tool tip stays. A tab in text only sets the key
// hint shown in the menu; the key that works is shortcut.
QAction* CMainFrame::MakeAction(const QString& name, const QString& text,
                                const QString& commandString, const QKeySequence& shortcut) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    const int lf = commandString.indexOf(QLatin1Char('\n'));
    a->setStatusTip(lf < 0 ? commandString : commandString.left(lf));
    if (lf >= 0) a->setToolTip(commandString.mid(lf + 1));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

// Searches direct children only, so actions inside the submenus are not found by accident. The
// result is null for an unknown name, and the callers use it without a test: a name passed here
// must match one given to MakeAction.
QAction* CMainFrame::Action(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void CMainFrame::CreateClient() {
    m_wndSplitter = new CPaneSplitter(this);
    m_wndSplitter->setObjectName(QStringLiteral("splitter"));
    m_wndSplitter->setChildrenCollapsible(false);
    // Both panes start without a parent; Titled puts each into its box, and from there the
    // splitter owns them. They refer to each other, so both must exist before they are linked.
    m_edit = new CEditPane(m_shell.View(), m_shell.Game());
    m_target = new CTargetPane(m_shell.TargetView());
    m_edit->SetTargetPane(m_target);
    m_target->m_lead = m_edit;
    m_wndSplitter->addWidget(
        Titled(QStringLiteral("編集"), QStringLiteral("edit"), m_edit, m_wndSplitter));
    m_wndSplitter->addWidget(
        Titled(QStringLiteral("目標"), QStringLiteral("target"), m_target, m_wndSplitter));
    // Only a starting value: the first resizeEvent of the splitter sets the widths again from the
    // room there really is, or from a restored share.
    m_wndSplitter->setSizes({400, 460});
    setCentralWidget(m_wndSplitter);
    // The target pane's title says which line it shows while it shows a
    // cursor question's target apart from the edit pane.
    auto* targetTitle = m_wndSplitter->findChild<QLabel*>(QStringLiteral("targetTitle"));
    // The label is changed only when the title differs, since scrolling can call this often. The
    // destructor clears this callback, because it reaches into the frame and the label.
    m_edit->m_scrollChanged = [this, targetTitle] {
        const QString title = SjisToQString(TargetPaneTitle(m_edit->Scrolls(), m_shell.Game()));
        if (targetTitle->text() != title) targetTitle->setText(title);
    };
    // Keys typed in the target pane are meant for the game. The edit pane gets the focus first and
    // then the bytes, so the keys that follow go there directly.
    m_target->m_passKeys = [this](const std::string& bytes) {
        ActivatePane(EPane::Edit);
        m_edit->FeedKeys(bytes);
    };
}

void CMainFrame::CreateMenus() {
    QAction* open =
        MakeAction(QStringLiteral("fileOpen"), QStringLiteral("開く(&O)...\tCtrl+O"),
                   QStringLiteral("既存のﾌｧｲﾙを開く\n開く"), QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setIcon(QIcon(QStringLiteral(":/icons/open.svg")));
    connect(open, &QAction::triggered, this, [this] { m_shell.OnFileOpen(); });

    QAction* start = MakeAction(QStringLiteral("gameStart"), QStringLiteral("スタート(&G)\tg, F5"),
                                QStringLiteral("スタート\nｽﾀｰﾄ g"), QKeySequence(Qt::Key_F5));
    start->setIcon(QIcon(QStringLiteral(":/icons/start.svg")));
    connect(start, &QAction::triggered, this, &CMainFrame::OnGameStart);

    QAction* abort = MakeAction(QStringLiteral("gameAbort"), QStringLiteral("中断(&A)\tF4"),
                                QStringLiteral("中断\n中断 F4"), QKeySequence(Qt::Key_F4));
    abort->setIcon(QIcon(QStringLiteral(":/icons/abort.svg")));
    connect(abort, &QAction::triggered, this, &CMainFrame::OnGameAbort);

    QAction* again =
        MakeAction(QStringLiteral("gameAgain"), QStringLiteral("もう一度(&R)\tF3"),
                   QStringLiteral("解いた問題を同じ始まりからもう一度 (記録なし)\nもう一度 F3"),
                   QKeySequence(Qt::Key_F3));
    connect(again, &QAction::triggered, this, &CMainFrame::OnGameAgain);

    QAction* record = MakeAction(QStringLiteral("record"), QStringLiteral("統計(&S)\tF8"),
                                 QStringLiteral("ハイスコア\nﾊｲｽｺｱ"), QKeySequence(Qt::Key_F8));
    connect(record, &QAction::triggered, this, &CMainFrame::OnRecord);

    m_recentPlaceholder = MakeAction(QStringLiteral("recentFiles"), QStringLiteral("最新のﾌｧｲﾙ"),
                                     QStringLiteral("このﾌｧｲﾙを開く"));
    // A fixed set of empty entries is made once, and UpdateRecentMenu only changes their texts and
    // visibility. Each action keeps its index rather than a path, so it opens whatever file stands
    // at that place when it is chosen.
    for (int i = 0; i < CQorvexShell::kRecentFiles; ++i) {
        QAction* r = MakeAction(QStringLiteral("recentFile%1").arg(i + 1), QString(),
                                QStringLiteral("このﾌｧｲﾙを開く"));
        connect(r, &QAction::triggered, this, [this, i] { m_shell.OpenRecentFile(i); });
        m_recentActions.push_back(r);
    }

    QAction* exit = MakeAction(QStringLiteral("appExit"), QStringLiteral("Qorvex の終了(&X)"),
                               QStringLiteral("Qorvex を終了\n終了"));
    exit->setMenuRole(QAction::QuitRole);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_fileMenu = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_fileMenu->addAction(open);
    m_fileMenu->addMenu(new CCourseMenu(m_shell, m_fileMenu));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(start);
    m_fileMenu->addAction(abort);
    m_fileMenu->addAction(again);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(record);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_recentPlaceholder);
    for (QAction* r : m_recentActions)
        m_fileMenu->addAction(r);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(exit);
    // Refreshed on opening too, because the state may have changed since the last key or command
    // that led to UpdateCommandUI.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    // The tool bar's own toggle is made once the tool bar exists; the menu
    // entry is this action.
    QAction* toolBar = MakeAction(QStringLiteral("viewToolBar"), QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"),
                                  QStringLiteral("ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"));
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
    QAction* statusBarAct =
        MakeAction(QStringLiteral("viewStatusBar"), QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
                   QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"));
    statusBarAct->setCheckable(true);
    statusBarAct->setChecked(true);
    // Connected to toggled, so that a change of the check mark made by code shows or hides the bar
    // just as a click does.
    connect(statusBarAct, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    QAction* lineNumber = MakeAction(QStringLiteral("lineNumber"), QStringLiteral("行番号(&N)"),
                                     QStringLiteral("行番号表示・非表示\n行番号"));
    lineNumber->setCheckable(true);
    // triggered, unlike toggled, is not sent by setChecked. UpdateCommandUI sets this mark from
    // the stored setting, and with toggled that would switch the setting again. The visual bell
    // and the 最短モード entry follow the same rule.
    connect(lineNumber, &QAction::triggered, this, [this] { m_shell.OnLineNumber(); });
    QAction* visualBell =
        MakeAction(QStringLiteral("visualBell"), QStringLiteral("ビジュアルベル(&B)"),
                   QStringLiteral("ビープのたびに編集ペインの枠を点滅させる\nビジュアルベル"));
    visualBell->setCheckable(true);
    connect(visualBell, &QAction::triggered, this, [this] { m_shell.OnVisualBell(); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addAction(toolBar);
    view->addAction(statusBarAct);
    view->addAction(lineNumber);
    view->addAction(visualBell);
    QAction* bestOnly =
        MakeAction(QStringLiteral("bestOnly"), QStringLiteral("最短モード(&M)"),
                   QStringLiteral("最短の打鍵で解いたときだけ次の問題へ (記録は別)\n最短モード"));
    bestOnly->setCheckable(true);
    connect(bestOnly, &QAction::triggered, this, [this] {
        // The setting in the store is what counts, not the action's own mark: it is switched and
        // synced there, and UpdateCommandUI reads the mark back from it.
        ToggleBestOnlySetting(m_shell.Host());
        m_shell.Host().Store().Sync();
        UpdateCommandUI();
    });
    view->addAction(bestOnly);
    QAction* recordChart = MakeAction(
        QStringLiteral("recordChart"), QStringLiteral("成績グラフ(&R)...\tF9"),
        QStringLiteral("最近の成績をグラフで表示\n成績グラフ"), QKeySequence(Qt::Key_F9));
    connect(recordChart, &QAction::triggered, this, &CMainFrame::OnRecordChart);
    view->addAction(recordChart);
    QAction* drill =
        MakeAction(QStringLiteral("drill"), QStringLiteral("ドリル(&D)...\tF2"),
                   QStringLiteral("あまり使わないコマンドを練習するゲームを始める\nドリル"),
                   QKeySequence(Qt::Key_F2));
    connect(drill, &QAction::triggered, this, &CMainFrame::OnDrill);
    view->addAction(drill);
    QAction* review = MakeAction(QStringLiteral("review"), QStringLiteral("振り返り(&W)...\tF7"),
                                 QStringLiteral("最後のゲームの振り返りを表示\n振り返り"),
                                 QKeySequence(Qt::Key_F7));
    connect(review, &QAction::triggered, this, &CMainFrame::OnReview);
    view->addAction(review);
    connect(view, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    QAction* cmdList = MakeAction(QStringLiteral("viCmdList"), QStringLiteral("vi ｺﾏﾝﾄﾞ一覧(&V)"),
                                  QStringLiteral("vi ｺﾏﾝﾄﾞ一覧\nvi ｺﾏﾝﾄﾞ"));
    cmdList->setCheckable(true);
    connect(cmdList, &QAction::triggered, this, [this, cmdList] {
        // The card opens beside the window and leaves the keyboard to the
        // game: the clock may be running.
        m_viCmdList->toggle();
        // The click has already flipped the mark by itself; it is set again from what is really
        // shown, so the two cannot disagree.
        cmdList->setChecked(m_viCmdList->isShown());
        if (m_viCmdList->isShown()) {
            activateWindow();
            ActivatePane(m_activePane);
        }
    });
    connect(m_viCmdList, &CViCmdListToggle::shownChanged, cmdList, &QAction::setChecked);
    QAction* helpTopics =
        MakeAction(QStringLiteral("helpFinder"), QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"),
                   QStringLiteral("ﾍﾙﾌﾟ ﾄﾋﾟｯｸの一覧を表示\nﾍﾙﾌﾟ ﾄﾋﾟｯｸ"));
    connect(helpTopics, &QAction::triggered, this, &CMainFrame::OnHelp);
    QAction* about =
        MakeAction(QStringLiteral("appAbout"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(qorvex) (&A)..."),
                   QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"));
    about->setIcon(QIcon(QStringLiteral(":/icons/about.svg")));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &CMainFrame::OnAppAbout);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(cmdList);
    help->addAction(helpTopics);
    help->addSeparator();
    help->addAction(about);
}

void CMainFrame::CreateToolBar() {
    m_wndToolBar = new QToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"), this);
    m_wndToolBar->setObjectName(QStringLiteral("toolBar"));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_wndToolBar->setIconSize(QSize(16, 15));
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_wndToolBar->addAction(Action(QStringLiteral("fileOpen")));
    m_wndToolBar->addSeparator();
    m_wndToolBar->addAction(Action(QStringLiteral("gameStart")));
    m_wndToolBar->addAction(Action(QStringLiteral("gameAbort")));
    m_wndToolBar->addSeparator();
    m_wndToolBar->addAction(Action(QStringLiteral("appAbout")));
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    QAction* toggle = Action(QStringLiteral("viewToolBar"));
    connect(toggle, &QAction::toggled, m_wndToolBar, &QWidget::setVisible);
    // The second half of a two-way link with the toggle above. Hiding the whole window also
    // reports the tool bar as invisible, hence the test of the frame. isHidden() of the bar is
    // true only when the bar itself was hidden, not when a parent was.
    connect(m_wndToolBar, &QToolBar::visibilityChanged, toggle, [this, toggle](bool) {
        // Closing a floating tool bar hides it: the check mark follows.
        if (!isHidden()) toggle->setChecked(!m_wndToolBar->isHidden());
    });
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    m_message = new CMessagePane(bar);
    m_message->SetMessage(kIdlePrompt);
    m_message->setObjectName(QStringLiteral("messagePane"));
    m_message->setAccessibleName(QStringLiteral("メッセージ"));
    // An explicit minimum overrides the pane's own size hint, so a long message cannot force the
    // window to be wider.
    m_message->setMinimumWidth(1);
    bar->addWidget(m_message, 1);
    // The mode of the engine while it takes text: shown only then.
    m_mode = new QLabel(bar);
    m_mode->setObjectName(QStringLiteral("modePane"));
    m_mode->setAlignment(Qt::AlignCenter);
    m_mode->setVisible(false);
    bar->addPermanentWidget(m_mode);
    // Each indicator is as wide as its initial text.
    const QString initial[3] = {QStringLiteral("   1"), QStringLiteral("00.00"),
                                QStringLiteral("#0/10")};
    const char* names[3] = {"strokesPane", "timePane", "questionPane"};
    // What each counter is, for the pointer and for screen readers.
    const QString accessible[3] = {QStringLiteral("打鍵数"), QStringLiteral("経過時間"),
                                   QStringLiteral("問題")};
    const QString tips[3] = {QStringLiteral("打鍵数: このゲームで押したキーの数"),
                             QStringLiteral("経過時間: ゲームの開始からの秒数"),
                             QStringLiteral("問題: 解いた問題の数 / ゲームの問題の数")};
    // The position in these arrays is the index that SetIndicator gets from EIndicator, so their
    // order has to follow that enumeration.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(initial[i], bar);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setAccessibleName(accessible[i]);
        label->setToolTip(tips[i]);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // The 8 extra pixels are room beside the text inside the frame. This is a minimum only: a
        // longer text, such as "#10/10" in place of "#0/10", can still widen its label.
        const int width =
            label->fontMetrics().horizontalAdvance(initial[i]) + 2 * label->frameWidth() + 8;
        label->setMinimumWidth(width);
        bar->addPermanentWidget(label);
        m_indicators[i] = label;
    }
}

void CMainFrame::CreateHiddenCommands() {
    // Commands of the accelerator table that have no menu entry.
    QAction* fileNew = MakeAction(QStringLiteral("fileNew"), QStringLiteral("新規作成"),
                                  QStringLiteral("組み込みのｺｰｽ curMove を始める\n新規"),
                                  QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(fileNew, &QAction::triggered, this, [this] { m_shell.OnFileNew(); });
    QAction* help = MakeAction(QStringLiteral("help"), QStringLiteral("ﾍﾙﾌﾟ"), QString(),
                               QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, &CMainFrame::OnHelp);
    QAction* contextHelp = MakeAction(QStringLiteral("contextHelp"), QStringLiteral("ﾍﾙﾌﾟ"),
                                      QString(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    connect(contextHelp, &QAction::triggered, this, &CMainFrame::OnHelp);
    QAction* defaultHelp =
        MakeAction(QStringLiteral("defaultHelp"), QStringLiteral("ﾍﾙﾌﾟ"), QString());
    connect(defaultHelp, &QAction::triggered, this, &CMainFrame::OnHelp);
    QAction* nextPane = MakeAction(QStringLiteral("nextPane"), QStringLiteral("次のｳｨﾝﾄﾞｳ"),
                                   QString(), QKeySequence(Qt::Key_F6));
    // With two panes, next and previous are the same switch, so F6 and Shift+F6 share this code.
    connect(nextPane, &QAction::triggered, this,
            [this] { ActivatePane(m_activePane == EPane::Edit ? EPane::Target : EPane::Edit); });
    QAction* prevPane = MakeAction(QStringLiteral("prevPane"), QStringLiteral("前のｳｨﾝﾄﾞｳ"),
                                   QString(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(prevPane, &QAction::triggered, this,
            [this] { ActivatePane(m_activePane == EPane::Edit ? EPane::Target : EPane::Edit); });
    // A shortcut works only once its action belongs to a widget. These are in no menu, so they are
    // added to the frame itself.
    for (QAction* a : {fileNew, help, contextHelp, defaultHelp, nextPane, prevPane})
        addAction(a);

    // Keys the window takes for commands it does not serve (copy, cut,
    // paste, undo, save): they do nothing and never reach the engine.
    const QKeySequence swallowed[] = {
        QKeySequence(Qt::CTRL | Qt::Key_C),        QKeySequence(Qt::CTRL | Qt::Key_Insert),
        QKeySequence(Qt::CTRL | Qt::Key_X),        QKeySequence(Qt::SHIFT | Qt::Key_Delete),
        QKeySequence(Qt::SHIFT | Qt::Key_Insert),  QKeySequence(Qt::CTRL | Qt::Key_Z),
        QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_S),
    };
    // The actions are enabled but connected to nothing: Qt matches the shortcut and uses up the
    // key press before a pane gets it. A disabled action would let the key through. They share one
    // object name, so Action() cannot tell them apart.
    for (const QKeySequence& k : swallowed) {
        QAction* a = MakeAction(QStringLiteral("swallowed"), QString(), QString(), k);
        addAction(a);
        m_swallowed.push_back(a);
    }
}

void CMainFrame::SetStatusMessage(const QString& text) {
    m_message->SetMessage(text);
}

void CMainFrame::EchoCommandLine(const std::string& line, size_t kept) {
    m_message->EchoCommandLine(line, kept);
}

void CMainFrame::SetIndicator(EIndicator pane, const QString& text) {
    m_indicators[static_cast<int>(pane)]->setText(text);
}

// Copies the present state into the window and can be called at any time after construction. It
// runs after keys, commands, pane changes and document changes and when a menu opens, so it also
// serves as the place where the end of a game is noticed.
void CMainFrame::UpdateCommandUI() {
    CGameController& game = m_shell.Game();
    const bool editActive = m_activePane == EPane::Edit;
    // Start and abort need the edit pane as well as the game's consent. A disabled action ignores
    // its shortcut too, so F5 and F4 do nothing while the target pane is active.
    Action(QStringLiteral("gameStart"))->setEnabled(editActive && game.OnUpdateGameStart());
    Action(QStringLiteral("gameAbort"))->setEnabled(editActive && game.OnUpdateGameAbort());
    Action(QStringLiteral("lineNumber"))->setChecked(m_shell.App().m_lineNumber);
    Action(QStringLiteral("visualBell"))->setChecked(m_shell.Host().m_visualBell);
    Action(QStringLiteral("bestOnly"))->setChecked(BestOnlySetting(m_shell.Host()));
    // Outside play the mode counts as command mode, so a game that ended in the middle of an
    // insert does not leave "-- INSERT --" standing.
    const int mode = game.InPlay() ? m_shell.View().m_vi.m_mode : kModeCommand;
    const QString modeText = mode == kModeInsert    ? QStringLiteral("-- INSERT --")
                             : mode == kModeReplace ? QStringLiteral("-- REPLACE --")
                                                    : QString();
    m_mode->setText(modeText);
    m_mode->setVisible(!modeText.isEmpty());
    // isHidden() rather than isVisible(): before the window is first shown, the bar is not visible
    // though nobody hid it. Unchecking the action then would send toggled and really hide the bar.
    Action(QStringLiteral("viewStatusBar"))->setChecked(!statusBar()->isHidden());
    Action(QStringLiteral("viCmdList"))->setChecked(m_viCmdList->isShown());
    // The caption names the course on screen, a drill's own title while it
    // runs: a drill starts and ends on a key or a command, and both come here.
    const QString caption = m_shell.Caption();
    if (windowTitle() != caption) setWindowTitle(caption);
    // The record chart follows the records: this runs after every key (a game
    // may have ended) and after every course load.
    RefreshRecordChart(this, &m_shell.Doc());
    // The review opens by itself once a game has ended, unless the setting
    // reviewAfterGame is 0.
    if (m_wasPlaying && !game.m_playing &&
        m_shell.Host().GetProfileInt("Settings", "reviewAfterGame", 1) != 0)
        OpenReviewWindow(this, game.m_review.get(), ReviewTitle(), false);
    // Set after the test above, so that the review opens on the step from playing to not playing;
    // later calls find both values false and leave it closed.
    m_wasPlaying = game.m_playing;
}

void CMainFrame::SaveLayout(CHost& host) {
    // The geometry is binary data, and Base64 turns it into plain text that a string entry of the
    // profile can hold.
    host.WriteProfileString(kSettings, kGeometryEntry, saveGeometry().toBase64().toStdString());
    const double share = static_cast<CPaneSplitter*>(m_wndSplitter)->Share();
    // The share is negative until the first layout. Skipping it then keeps the value stored by an
    // earlier run.
    if (share > 0) host.WriteProfileString(kSettings, kShareEntry, std::to_string(share));
}

void CMainFrame::RestoreLayout(CHost& host) {
    const std::string geometry = host.GetProfileString(kSettings, kGeometryEntry, "");
    if (!geometry.empty())
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
    // A missing or unreadable share leaves ok false, and the splitter keeps its start of 400
    // pixels. A number outside the open range 0 to 1 is dropped by SetShare.
    bool ok = false;
    const double share =
        QString::fromStdString(host.GetProfileString(kSettings, kShareEntry, "")).toDouble(&ok);
    if (ok) static_cast<CPaneSplitter*>(m_wndSplitter)->SetShare(share);
}

void CMainFrame::UpdateRecentMenu() {
    const QStringList& files = m_shell.RecentFiles();
    // The placeholder stands in for the list while it is empty, and it can never be chosen.
    // Entries past the end of the list are hidden below, and files beyond the number of entries
    // are not shown.
    m_recentPlaceholder->setVisible(files.isEmpty());
    m_recentPlaceholder->setEnabled(false);
    for (int i = 0; i < static_cast<int>(m_recentActions.size()); ++i) {
        QAction* a = m_recentActions[i];
        if (i < files.size()) {
            a->setText(RecentLabel(i, files[i]));
            a->setStatusTip(QStringLiteral("このﾌｧｲﾙを開く: ") +
                            QDir::toNativeSeparators(files[i]));
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

void CMainFrame::ActivatePane(EPane pane) {
    // The cast gives both branches one type, as the two pane classes do not convert to each other.
    QWidget* w = pane == EPane::Edit ? static_cast<QWidget*>(m_edit) : m_target;
    // Set here and not left to focusChanged: that signal does not come when the pane already has
    // the focus or the window is inactive. For the same reason the update below is called
    // directly.
    m_activePane = pane;
    w->setFocus(Qt::OtherFocusReason);
    UpdateCommandUI();
}

void CMainFrame::OnGameStart() {
    if (m_activePane != EPane::Edit) return;
    m_shell.Game().OnGameStart();
    UpdateCommandUI();
}

void CMainFrame::OnDrill() {
    // Unlike start and abort, which return when the target pane is active, a drill and a repeated
    // game move to the edit pane first, so they can be begun from either pane.
    ActivatePane(EPane::Edit);
    StartDrillGame(m_shell.Game());
    UpdateCommandUI();
}

void CMainFrame::OnGameAgain() {
    ActivatePane(EPane::Edit);
    m_shell.Game().OnAgain();
    UpdateCommandUI();
}

void CMainFrame::OnGameAbort() {
    if (m_activePane != EPane::Edit) return;
    m_shell.Game().OnGameAbort();
    UpdateCommandUI();
}

void CMainFrame::OnRecord() {
    // Read again first, so that the dialog shows the records as they are in the store now and not
    // as they were at the last load.
    RefreshRecords();
    ShowRecordDialog(this, m_shell.App(), &m_shell.Doc(), m_shell.Host());
}

void CMainFrame::OnAppAbout() {
    ShowAboutDialog(this);
}

// The records as the store holds them now: another running instance may
// have entered games since they were read.
void CMainFrame::RefreshRecords() {
    m_shell.Host().RefreshProfile();
    m_shell.App().ReloadRecord();
}

void CMainFrame::OnRecordChart() {
    RefreshRecords();
    OpenRecordChart(this, m_shell.App(), &m_shell.Doc());
}

std::string CMainFrame::ReviewTitle() {
    // The course of the last game (a drill keeps its own title there, though
    // the course's title is back on screen), or the course on screen before
    // any game.
    const CGameController& game = m_shell.Game();
    return game.m_review ? game.m_review->Title() : m_shell.Doc().m_title;
}

void CMainFrame::OnReview() {
    // Opened on request, whatever reviewAfterGame says; the last argument is true here and false
    // for the automatic opening. The review pointer may be null, and ReviewTitle then falls back
    // to the document's title.
    OpenReviewWindow(this, m_shell.Game().m_review.get(), ReviewTitle(), true);
}

void CMainFrame::OnHelp() {
    // Made on first use and shown again after that. Without a parent it is a window of its own
    // that does not have to stay above the game, so it is raised and activated each time.
    if (!m_help) m_help = new CHelpWindow(nullptr);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // While a game runs, Alt alone is swallowed in this window; otherwise pressing and releasing
    // it would move the focus to the menu bar and the next keys would miss the game. Alt with a
    // letter arrives as that letter's key and passes. Dialogs and the help window have another
    // window() and keep their Alt.
    if ((key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr) && m_shell.Game().m_playing &&
        widget && widget->window() == this)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!CourseFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    // The same test as on entering, so that a drag stays refused over the window when it holds no
    // usable file.
    if (!CourseFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = CourseFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    // The program the file was dragged from usually still has the keyboard; this brings it here.
    activateWindow();
    // Only the first file of the drop is opened; the others are ignored, as the window shows one
    // course at a time.
    m_shell.OpenDocumentFile(files.front());
}
