// The record chart: the times and keystrokes of the last 20 games against
// the course's par values, and the command shares of the last ten games as
// bars. The figures are collected from the records, laid out by a function
// of its own (so that the geometry can be checked without a screen) and
// painted with QPainter.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "game/CmdStat.h"

class CQorvexApp;
class CQorvexDoc;
class QFontMetricsF;

// One finished game of the history.
struct CChartGame {
    int m_slot = 0;     // history slot, 0 the newest
    double m_time = 0;  // seconds
    int m_stroke = 0;   // keystrokes
    QString m_rank;     // rank of (time, keystrokes) against par
};

// The figures the chart shows, taken from the records of the course on
// screen.
struct CRecordChartData {
    QString m_title;
    std::vector<CChartGame> m_games;  // oldest first; empty slots left out
    double m_parTime = 0;
    double m_parStroke = 0;
    double m_avgTime = 0;  // of the last ten games; not below 2147483647 when none
    double m_avgStroke = 0;
    // The texts of the command statistics dialog by counter index.
    std::array<QString, CCmdStat::kCount> m_percentText;

    bool HasGames() const { return !m_games.empty(); }
    bool HasShares() const;
};

CRecordChartData CollectRecordChartData(CQorvexApp& app, CQorvexDoc* doc);

// One line chart (times or keystrokes).
struct CLineChartGeometry {
    QRectF m_frame;                 // the chart's whole area, labels included
    QRectF m_plot;                  // the plotting area inside the axes
    double m_max = 1;               // value at the top of the plot; the bottom is 0
    std::vector<double> m_ticks;    // values of the labelled grid lines
    std::vector<QPointF> m_points;  // one per game, in the order of m_games
    double m_parY = 0;
    bool m_hasAverage = false;
    double m_avgY = 0;

    double YOf(double value) const;
};

// One bar of the command shares.
struct CShareBar {
    int m_index = 0;  // counter index
    QRectF m_label;   // where the category label goes
    QRectF m_track;   // the full 100 % extent
    QRectF m_bar;     // the filled part
    QRectF m_value;   // where the percentage goes
};

struct CRecordChartGeometry {
    CLineChartGeometry m_time;
    CLineChartGeometry m_stroke;
    QRectF m_shareFrame;
    QRectF m_shareTitle;
    std::vector<CShareBar> m_bars;  // indexes 1 to 12, then 0
    double m_prefixRuleY = 0;       // the rule above the count-prefix bar
};

// The x of a history slot: twenty columns, slot 19 at the left, slot 0 at
// the right.
double SlotX(const QRectF& plot, int slot);

CRecordChartGeometry LayoutRecordChart(const CRecordChartData& data, const QSizeF& size,
                                       const QFontMetricsF& fm);

// The category labels of the bars by counter index (as in the statistics
// dialog).
QString ShareLabel(int index);

// The text shown where a chart has nothing to show.
QString NoRecordText();

// The chart window. Top-level, one per main window; Refresh() re-reads the
// records (after a game and after another course was loaded).
class CRecordChartWnd : public QWidget {
    Q_OBJECT
public:
    CRecordChartWnd(CQorvexApp& app, CQorvexDoc* doc, QWidget* parent = nullptr);

    const CRecordChartData& data() const { return m_data; }
    void SetDocument(CQorvexDoc* doc);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Re-reads the records; repaints when a figure changed.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape closes the window, as it closes the record and statistics dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CQorvexApp& m_app;
    CQorvexDoc* m_doc;
    CRecordChartData m_data;
    bool m_filled = false;
};

// Paints the chart into a painter's device area of the given size.
void PaintRecordChart(class QPainter& p, const CRecordChartData& data, const QSizeF& size,
                      const QFont& font);

// Opens (creating on first use) the chart window of a main window and
// brings it to the front; refreshed from the records.
CRecordChartWnd* OpenRecordChart(QWidget* mainWindow, CQorvexApp& app, CQorvexDoc* doc);

// Refreshes the chart window of a main window when one is open; for the
// shell after a game has ended and after another course was loaded.
void RefreshRecordChart(QWidget* mainWindow, CQorvexDoc* doc);
