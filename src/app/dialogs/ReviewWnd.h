// The review window: one row per question of the last game (the player's
// keys, their count, the shortest route or the reference solution and its
// count, the difference), the totals and the ratio shortest / yours, and a
// button that copies it all to the clipboard as text.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

class CGameReview;
class QLabel;
class QTableWidget;

// What the window shows, as texts.
struct CReviewTable {
    QString m_title;                  // the window title
    std::vector<QStringList> m_rows;  // six cells a row
    QString m_totals;                 // the totals line
    QString m_text;                   // the copyable text of the whole review
};

// review may be null (no game played yet): an empty table.
CReviewTable CollectReview(CGameReview* review, const std::string& titleSjis);

class CReviewWnd : public QWidget {
    Q_OBJECT
public:
    explicit CReviewWnd(QWidget* parent = nullptr);
    void Fill(const CReviewTable& table);
    const CReviewTable& table() const { return m_table; }
    QTableWidget* Grid() const { return m_grid; }

public slots:
    // Copies the review to the clipboard as text.
    void Copy();

protected:
    // Escape closes the window, as it closes the dialogs.
    void keyPressEvent(class QKeyEvent* event) override;

private:
    CReviewTable m_table;
    QTableWidget* m_grid;
    QLabel* m_totals;
};

// Opens (creating on first use) the review window of a main window, filled
// from the review of the last game, and brings it to the front; activate
// gives it the keyboard too (not when it opens by itself after a game, so
// that the next g still starts a game).
CReviewWnd* OpenReviewWindow(QWidget* mainWindow, CGameReview* review, const std::string& titleSjis,
                             bool activate);
