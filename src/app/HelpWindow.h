// The help window: how to play, the keys, the course file format.
#pragma once

#include <QDialog>

class QTextBrowser;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

private:
    QTextBrowser* m_browser = nullptr;
};
