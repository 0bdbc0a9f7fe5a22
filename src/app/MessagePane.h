// The message pane of the status bar: a label that keeps the whole message
// but lays out only what can show of it. The command line is shown again
// after every typed key; laying all of a long line out each time, and
// converting all of it, made typing it cost the square of its length.
#pragma once

#include <QLabel>
#include <QString>
#include <cstddef>
#include <string>

class CMessagePane : public QLabel {
public:
    using QLabel::QLabel;

    void SetMessage(const QString& text);
    // The echo of the command line (Shift-JIS, as CHost::EchoCommandLine
    // gives it): while the pane shows the previous echo only the change is
    // converted and applied.
    void EchoCommandLine(const std::string& line, size_t kept);
    const QString& Message() const { return m_message; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowMessage();

    QString m_message;
    bool m_cut = false;   // the label holds less than the message
    bool m_echo = false;  // the message is the latest echo of a command line
};
