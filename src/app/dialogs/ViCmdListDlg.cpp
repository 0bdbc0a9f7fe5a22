/*
 * Builds the reference card and switches it on and off for the main frame. The card is laid out
 * once, from kRows and the two command tables, and is then hidden and shown again rather than
 * rebuilt. It can disappear in two ways: toggle() hides it directly, while its button, Esc or
 * close box go through done(), whose signal reaches ClosedByUser. Both paths end in SetShown,
 * which keeps the flag and the menu's check mark in step with the window.
 */
#include "app/dialogs/ViCmdListDlg.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "app/dialogs/DialogUtil.h"
#include "vi/CmdList.h"

namespace {

// One line of the card: two independent pairs of description and keys, side by side. The texts are
// UTF-8, which AddLabel decodes.
struct CCardRow {
    const char* m_leftDesc;
    const char* m_leftKeys;
    const char* m_rightDesc;
    const char* m_rightKeys;
    bool m_groupEnd;  // a wider gap follows
};

// The motion pairs of the card, in reading order (UTF-8).
const CCardRow kRows[] = {
    {"行頭", "０", "空行へ移動", "｛  ｝", false},
    {"最初の非空白文字", "＾", "関数定義位置", "［［  ］］", false},
    {"行末", "＄", "対応するカッコ", "％", true},
    {"前行", "－", "最終行", "Ｇ", false},
    {"次行", "＋  Enter", "指定行", "行番号 Ｇ", true},
    {"単語移動", "ｗ ｂ ｅ", "検索", "/ ? ｎ Ｎ", false},
    {"空白区切り単語移動", "Ｗ Ｂ Ｅ", "行内検索", "ｆ Ｆ ｔ Ｔ ； ，", true},
    {"画面上・中央・下", "Ｈ Ｍ Ｌ", "指定行", "： 行番号", false},
};

QLabel* AddLabel(QWidget* parent, const char* utf8, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromUtf8(utf8), parent);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// The editing commands and then the ex commands, as their tables describe
// them (keys, then what they do) under headings, in a scrolled box of
// `rows` lines so that the card stays narrow and short enough to lie
// beside the main window.
QScrollArea* CommandTable(QWidget* parent, int unit, int rows) {
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(unit / 3, 0, unit / 3, 0);
    grid->setHorizontalSpacing(unit / 2);
    grid->setVerticalSpacing(0);
    int row = 0;
    // The row counter is captured by reference, so the second list continues below the first:
    // after a heading in row 0 and three commands in rows 1 to 3, the next heading lands in row 4.
    auto add = [&](const char* heading, const std::vector<CCmdListRow>& list) {
        auto* label = new QLabel(QString::fromUtf8(heading), inner);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        grid->addWidget(label, row++, 0, 1, 2);
        for (const CCmdListRow& r : list) {
            auto* keys = new QLabel(QString::fromStdString(r.m_keys), inner);
            keys->setObjectName(QStringLiteral("cmdKeys"));
            grid->addWidget(keys, row, 0);
            auto* what = new QLabel(QString::fromStdString(r.m_what), inner);
            what->setObjectName(QStringLiteral("cmdWhat"));
            // The row advances only here, after both cells of the command are placed.
            grid->addWidget(what, row++, 1);
        }
    };
    add("編集コマンド", EditCmdList());
    add("ex コマンド", ExCmdList());
    grid->setColumnStretch(1, 1);

    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("cmdTable"));
    // The grid is already filled at this point; a layout has to be installed before setWidget for
    // the contents to show.
    area->setWidget(inner);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With the horizontal scroll bar off, text wider than the area could not be reached, so the
    // minimum covers the contents, the vertical bar and both frame edges.
    area->setMinimumWidth(inner->sizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth());
    // Twelve rows at a line spacing of 18 and a frame of 1 give 12 * 18 + 2 = 218 pixels.
    area->setFixedHeight(rows * QFontMetrics(inner->font()).lineSpacing() + 2 * area->frameWidth());
    return area;
}

}  // namespace

CViCmdListDlg::CViCmdListDlg() : QDialog(nullptr) {
    setFont(JapaneseUiFont(font()));
    setWindowTitle(QStringLiteral("vi command list"));
    setObjectName(QStringLiteral("viCmdList"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);

    // Margins and gaps derive from the font height, so the font is set first. A height of 18 gives
    // side margins of 18, top and bottom margins of 12 and section gaps of 27.
    const int unit = QFontMetrics(font()).height();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(unit, unit * 2 / 3, unit, unit * 2 / 3);
    layout->setSpacing(2);

    const char* cross[] = {"ｋ", "↑", "Backspace  h  ←  ・  →  l  Space", "↓", "ｊ"};
    for (const char* text : cross)
        layout->addWidget(AddLabel(this, text, Qt::AlignHCenter));
    layout->addSpacing(unit * 3 / 2);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(unit / 2);
    grid->setVerticalSpacing(2);
    // Column 2 separates the two halves of the card.
    grid->setColumnMinimumWidth(2, unit * 2);
    int row = 0;
    for (const CCardRow& r : kRows) {
        grid->addWidget(AddLabel(this, r.m_leftDesc, Qt::AlignRight), row, 0);
        grid->addWidget(AddLabel(this, r.m_leftKeys, Qt::AlignLeft), row, 1);
        grid->addWidget(AddLabel(this, r.m_rightDesc, Qt::AlignRight), row, 3);
        grid->addWidget(AddLabel(this, r.m_rightKeys, Qt::AlignLeft), row, 4);
        ++row;
        // A group end uses up an extra, empty grid row as the gap. The first group fills rows 0 to
        // 2, row 3 is the gap and the next group starts in row 4.
        if (r.m_groupEnd) {
            grid->setRowMinimumHeight(row, unit / 2);
            ++row;
        }
    }
    layout->addLayout(grid);
    layout->addSpacing(unit * 3 / 2);
    layout->addWidget(CommandTable(this, unit, 12));
    layout->addSpacing(unit * 3 / 2);

    auto* close = new QPushButton(QString::fromUtf8("閉じる"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reached through accept() and reject(), but not through a plain hide(), so toggle() does not
// trigger closedByUser. The signal comes after the card is hidden, when the main window can take
// the keyboard back.
void CViCmdListDlg::done(int result) {
    // QDialog::done hides the window; the card itself lives on for reuse.
    QDialog::done(result);
    emit closedByUser();
}

CViCmdListToggle::CViCmdListToggle(QObject* parent) : QObject(parent) {}

// The card has no parent to delete it, so its owner does.
CViCmdListToggle::~CViCmdListToggle() {
    delete m_pViCmdListDlg;
}

void CViCmdListToggle::toggle() {
    // The flag becomes true only after the card has been created, so no null check is needed here.
    if (m_viCmdListShown) {
        m_pViCmdListDlg->hide();
        SetShown(false);
        return;
    }
    if (!m_pViCmdListDlg) {
        m_pViCmdListDlg = new CViCmdListDlg;
        m_pViCmdListDlg->setAttribute(Qt::WA_ShowWithoutActivating);
        connect(m_pViCmdListDlg, &CViCmdListDlg::closedByUser, this,
                &CViCmdListToggle::ClosedByUser);
    }
    // The size is settled first, because the placement depends on whether the card fits beside the
    // window. Without an anchor the position is left to the platform.
    if (m_anchor) {
        m_pViCmdListDlg->adjustSize();
        PlaceBeside(m_pViCmdListDlg, m_anchor);
    }
    m_pViCmdListDlg->show();
    m_pViCmdListDlg->raise();
    SetShown(true);
}

void CViCmdListToggle::ClosedByUser() {
    SetShown(false);
    // Closed from the keyboard (Esc) the card had it: the main window takes
    // it back, and with it the edit pane that had the focus there.
    if (m_anchor && m_anchor->isVisible()) m_anchor->window()->activateWindow();
}

// Repeated calls with the same state emit nothing. The flag is stored before the signal, so a slot
// that asks isShown() gets the new state.
void CViCmdListToggle::SetShown(bool shown) {
    if (m_viCmdListShown == shown) return;
    m_viCmdListShown = shown;
    emit shownChanged(shown);
}
