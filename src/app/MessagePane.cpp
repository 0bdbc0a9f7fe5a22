#include "app/MessagePane.h"

#include <algorithm>

#include "store/UiText.h"

namespace {

// How many characters of a message are laid out: every character is at
// least a pixel wide, so this many reach past the right edge of a pane of
// the given width, and what lies beyond them never shows.
qsizetype ShownLength(int width) {
    return std::max(width, 0) + 16;
}

}  // namespace

void CMessagePane::SetMessage(const QString& text) {
    m_echo = false;
    m_message = text;
    ShowMessage();
    repaint();
}

void CMessagePane::EchoCommandLine(const std::string& line, size_t kept) {
    // The echo is printable ASCII (control bytes in the caret form), one
    // character a byte, so the kept bytes are as many characters.
    const QString tail = SjisToUi(line.substr(std::min(kept, line.size())));
    if (m_echo && kept <= static_cast<size_t>(m_message.size()) && kept <= line.size() &&
        static_cast<size_t>(tail.size()) == line.size() - kept) {
        m_message.truncate(static_cast<qsizetype>(kept));
        m_message.append(tail);
    } else {
        m_message = SjisToUi(line);
    }
    m_echo = true;
    ShowMessage();
    repaint();
}

void CMessagePane::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (m_cut) ShowMessage();
}

void CMessagePane::ShowMessage() {
    const qsizetype n = std::min(m_message.size(), ShownLength(width()));
    m_cut = n < m_message.size();
    // A copy of the part: the label sharing the message would make the next
    // edit of the message copy all of it.
    setText(QString(m_message.constData(), n));
}
