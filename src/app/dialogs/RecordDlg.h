// The record dialog: best time, fewest keystrokes, the averages of the last
// ten games and of the ten before them, keystrokes per second and the rank,
// with buttons to clear the records, open the command statistics and copy a
// report to the clipboard.
#pragma once

#include <QDialog>

#include "game/RecordReport.h"

class CHost;
class CQorvexApp;
class CQorvexDoc;
class QLineEdit;
class QPushButton;

class CRecordDlg : public QDialog {
    Q_OBJECT
public:
    // The control ids of the figure fields.
    enum EField {
        kBestTime = 1000,
        kBestStroke = 1001,
        kAvgTime = 1003,
        kAvgStroke = 1004,
        kAvgTimeOld = 1005,
        kAvgStrokeOld = 1006,
        kRank = 1007,
        kStrokePerSec = 1010,
    };

    CRecordDlg(CQorvexApp& app, CHost& host, QWidget* parent = nullptr);

    // Computes the texts from the records and the document on screen (the
    // rank and the caption need one) and shows them.
    void Fill(CQorvexDoc* doc);
    // Copies the texts into the fields and the caption.
    void UpdateControls();

    QLineEdit* Field(EField id) const;
    QPushButton* copyButton() const { return m_copyButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QPushButton* detailsButton() const { return m_detailsButton; }

    CRecordTexts m_texts;

signals:
    // The records were cleared (and saved); views of them should re-read.
    void recordsCleared();

public slots:
    void OnClearRecord();
    void OnDetails();
    void OnCopy();

private:
    CQorvexApp& m_app;
    CHost& m_host;
    QLineEdit* m_fields[8] = {};
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
