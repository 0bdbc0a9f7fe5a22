/*
 * Turns the review of the last game into display texts and shows them in a window beside the main
 * one. OpenReviewWindow finds or creates that window, has CollectReview do the formatting, and
 * passes the resulting CReviewTable to Fill. The window keeps its own copy of that table, so Copy
 * needs no access to the review itself. New results therefore appear only after another Fill.
 */
#include "app/dialogs/ReviewWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/dialogs/DialogUtil.h"
#include "game/GameReview.h"
#include "vi/KeyNotation.h"

// With a null review only the title is set; rows, totals and copy text stay empty.
CReviewTable CollectReview(CGameReview* review, const std::string& titleSjis) {
    CReviewTable t;
    t.m_title = QStringLiteral("review (%1)").arg(SjisToQString(titleSjis));
    if (review == nullptr) return t;
    const std::vector<CReviewRow>& rows = review->Rows();
    for (const CReviewRow& r : rows) {
        QStringList cells;
        cells << QString::number(r.m_number) << SjisToQString(FormatKeyNotation(r.m_keys))
              << QString::number(r.Strokes());
        if (r.Counted()) {
            cells << SjisToQString(BestRouteText(r)) << QString::number(r.m_bestStrokes)
                  << QString::number(r.Strokes() - r.m_bestStrokes);
        } else {
            // Three dashes keep an uncounted row at six cells, matching the grid's six columns.
            cells << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-");
        }
        t.m_rows.push_back(cells);
    }
    int yours = 0;
    int best = 0;
    ReviewTotals(rows, yours, best);
    // With 40 keystrokes against a best of 30 this shows a difference of 10 and a ratio of 0.75.
    // The cast avoids integer division, which would give 0, and a total of 0 shows a dash instead
    // of dividing by it.
    t.m_totals =
        QStringLiteral("合計: あなた %1 打, 最短 %2 打, 差 %3   最短 / あなた = %4")
            .arg(yours)
            .arg(best)
            .arg(yours - best)
            .arg(yours > 0 ? QString::number(double(best) / yours, 'f', 2) : QStringLiteral("-"));
    t.m_text = SjisToQString(review->ReportText(titleSjis));
    return t;
}

CReviewWnd::CReviewWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
    // OpenReviewWindow searches for this name; if the two differ, each call creates another
    // window.
    setObjectName(QStringLiteral("reviewWindow"));
    setFont(JapaneseUiFont(font()));
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("reviewGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("問"), QStringLiteral("あなたのキー"),
                                       QStringLiteral("打数"), QStringLiteral("最短・模範"),
                                       QStringLiteral("打数"), QStringLiteral("差")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two key columns share the spare width; Fill fits the other four to their contents.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("reviewTotals"));
    // The totals wrap, so that the window narrows to the room beside the
    // main window.
    m_totals->setWordWrap(true);
    auto* copy = new QPushButton(QStringLiteral("コピー(&C)"), this);
    copy->setObjectName(QStringLiteral("reviewCopy"));
    connect(copy, &QPushButton::clicked, this, &CReviewWnd::Copy);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_totals, 1);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

// Replaces the whole content: the row count follows the table, setItem deletes the item it
// replaces, and cells past the sixth are ignored.
void CReviewWnd::Fill(const CReviewTable& table) {
    m_table = table;
    setWindowTitle(table.m_title);
    m_grid->setRowCount(static_cast<int>(table.m_rows.size()));
    for (int r = 0; r < static_cast<int>(table.m_rows.size()); ++r) {
        for (int c = 0; c < table.m_rows[r].size() && c < 6; ++c) {
            auto* item = new QTableWidgetItem(table.m_rows[r][c]);
            if (c != 1 && c != 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    // Measured once the new items are in place, since the widths depend on their texts.
    m_grid->resizeColumnToContents(0);
    m_grid->resizeColumnToContents(2);
    m_grid->resizeColumnToContents(4);
    m_grid->resizeColumnToContents(5);
    m_totals->setText(table.m_totals);
}

void CReviewWnd::Copy() {
    QApplication::clipboard()->setText(m_table.m_text);
}

// close() only hides the window, so the next OpenReviewWindow finds it again and refills it.
void CReviewWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The keys go back to the main window, to the pane they left.
        close();
        if (QWidget* main = parentWidget()) main->activateWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

CReviewWnd* OpenReviewWindow(QWidget* mainWindow, CGameReview* review, const std::string& titleSjis,
                             bool activate) {
    auto* wnd = mainWindow->findChild<CReviewWnd*>(QStringLiteral("reviewWindow"),
                                                   Qt::FindDirectChildrenOnly);
    // Read before show(), which would make it true. A window already on screen stays where the
    // user moved it; a new or hidden one is placed afresh.
    const bool placed = wnd != nullptr && wnd->isVisible();
    if (wnd == nullptr) wnd = new CReviewWnd(mainWindow);
    wnd->Fill(CollectReview(review, titleSjis));
    // Beside the main window, never over its panes where there is room.
    if (!placed) PlaceBeside(wnd, mainWindow);
    wnd->show();
    wnd->raise();
    if (activate) wnd->activateWindow();
    return wnd;
}
