/*
 * Plays the host without a window: what the engine reports goes into one ordered log and into
 * fields for each kind of call, and what it asks is answered from fields set beforehand. Record
 * adds the entries to m_calls. SetIndicator and EchoCommandLine may rewrite an earlier entry
 * instead, so the log can be shorter than the list of calls. SetStatusMessage closes an open echo,
 * after which the next EchoCommandLine starts a new message and a new entry. Profile calls,
 * interrupt polls and the wait cursor change only their fields and leave no entry.
 */
#include "vi/RecordingHost.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kIndicatorCall[] = "SetIndicator";

// Whether call is the entry of a SetIndicator of the pane with this digit;
// compared with lengths known here, since it runs on every key of a game.
bool IsIndicatorCall(const CRecordingHost::CCall& call, char paneDigit) {
    // sizeof counts the closing NUL, so 13 - 1 leaves the 12 characters of the name.
    constexpr size_t n = sizeof kIndicatorCall - 1;
    // The size tests come before the indexing and the memcmp, so neither reads past a shorter
    // string such as the empty text of a Beep.
    return call.m_text.size() >= 2 && call.m_text[0] == paneDigit && call.m_text[1] == ':' &&
           call.m_name.size() == n && std::memcmp(call.m_name.data(), kIndicatorCall, n) == 0;
}

}  // namespace

void CRecordingHost::Record(const char* name, std::string text) {
    m_calls.push_back({name, std::move(text)});
}

void CRecordingHost::Beep() {
    ++m_beeps;
    Record("Beep", "");
}

void CRecordingHost::SetStatusMessage(const std::string& text) {
    // Without this the next echo would overwrite the message shown here.
    m_echoOpen = false;
    m_statusMessage = text;
    m_statusMessages.push_back(text);
    Record("SetStatusMessage", text);
}

void CRecordingHost::SetIndicator(EIndicator pane, const std::string& text) {
    // The pane's value is the index into three strings and also the single digit of the log
    // prefix, so it must lie in 0 to 2.
    std::string& shown = m_indicators[static_cast<int>(pane)];
    if (shown == text) return;
    shown = text;
    // A pane that changes again with no other call in between keeps one
    // entry with its latest text: the game sets the keystroke pane on every
    // key, and a call a key made the log, not the engine, the cost of a
    // long run of keys.
    const char prefix[] = {static_cast<char>('0' + static_cast<int>(pane)), ':'};
    if (!m_calls.empty() && IsIndicatorCall(m_calls.back(), prefix[0])) {
        // Replacing from index 2 keeps the pane prefix: "1:5" with the new text "6" becomes "1:6".
        m_calls.back().m_text.replace(2, std::string::npos, text);
        return;
    }
    // prefix has no closing NUL, so its length is given.
    Record(kIndicatorCall, std::string(prefix, 2) + text);
}

void CRecordingHost::EchoCommandLine(const std::string& line, size_t kept) {
    constexpr char kEchoCall[] = "EchoCommandLine";
    // The list is public and may have been emptied while an echo was open; back() below needs an
    // entry.
    if (!m_echoOpen || m_statusMessages.empty()) {
        m_statusMessage = line;
        m_statusMessages.push_back(line);
    } else {
        ApplyCommandLineEcho(m_statusMessage, line, kept);
        ApplyCommandLineEcho(m_statusMessages.back(), line, kept);
    }
    // The echo's entry need not be the last one, since a Beep may have followed it. The bound and
    // the name are checked because m_calls may have been cleared since the index was taken.
    if (m_echoOpen && m_echoCall < m_calls.size() && m_calls[m_echoCall].m_name == kEchoCall) {
        ApplyCommandLineEcho(m_calls[m_echoCall].m_text, line, kept);
    } else {
        // Taken before Record, whose push_back puts the new entry at this index.
        m_echoCall = m_calls.size();
        Record(kEchoCall, line);
    }
    m_echoOpen = true;
}

void CRecordingHost::MessageBoxOk(const std::string& text) {
    m_boxes.push_back(text);
    Record("MessageBoxOk", text);
}

bool CRecordingHost::MessageBoxYesNo(const std::string& text) {
    m_boxes.push_back(text);
    Record("MessageBoxYesNo", text);
    return m_yesNoAnswer;
}

void CRecordingHost::InvalidateRect(EPane pane, const CPixelRect& r) {
    ++m_repaints;
    // The counter above runs even when the log leaves repaints out.
    if (m_recordRepaints)
        Record("InvalidateRect", std::string(pane == EPane::Edit ? "edit " : "target ") +
                                     std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                     std::to_string(r.right) + "," + std::to_string(r.bottom));
}

void CRecordingHost::InvalidateBand(EPane pane, int top, int bottom) {
    ++m_repaints;
    if (m_recordRepaints)
        Record("InvalidateBand", std::string(pane == EPane::Edit ? "edit " : "target ") +
                                     std::to_string(top) + "," + std::to_string(bottom));
}

void CRecordingHost::InvalidateAll(EPane pane) {
    ++m_repaints;
    if (m_recordRepaints) Record("InvalidateAll", pane == EPane::Edit ? "edit" : "target");
}

void CRecordingHost::UpdateNow(EPane pane) {
    if (m_recordRepaints) Record("UpdateNow", pane == EPane::Edit ? "edit" : "target");
}

void CRecordingHost::StartTimer(int periodMs) {
    m_timerRunning = true;
    m_timerPeriod = periodMs;
    Record("StartTimer", std::to_string(periodMs));
}

void CRecordingHost::StopTimer() {
    m_timerRunning = false;
    Record("StopTimer", "");
}

bool CRecordingHost::PollInterruptKey() {
    ++m_polls;
    if (m_pollAnswers.empty()) return false;
    // front() of a vector<bool> is a proxy for a stored bit, so the answer is copied to a bool
    // before erase shifts the bits. Answers false, false, true interrupt at the third poll.
    const bool answer = m_pollAnswers.front();
    m_pollAnswers.erase(m_pollAnswers.begin());
    return answer;
}

void CRecordingHost::BeginWaitCursor() {
    ++m_waitCursorDepth;
}
void CRecordingHost::EndWaitCursor() {
    --m_waitCursorDepth;
}

void CRecordingHost::InputMethodOff() {
    ++m_inputMethodOffs;
    Record("InputMethodOff", "");
}

int CRecordingHost::GetProfileInt(const std::string& section, const std::string& entry, int def) {
    auto s = m_profile.find(section);
    if (s == m_profile.end()) return def;
    auto e = s->second.find(entry);
    if (e == s->second.end()) return def;
    // An entry that is present but not a number gives 0, not def.
    return std::atoi(e->second.c_str());
}

std::string CRecordingHost::GetProfileString(const std::string& section, const std::string& entry,
                                             const std::string& def) {
    auto s = m_profile.find(section);
    if (s == m_profile.end()) return def;
    auto e = s->second.find(entry);
    if (e == s->second.end()) return def;
    return e->second;
}

bool CRecordingHost::WriteProfileInt(const std::string& section, const std::string& entry,
                                     int value) {
    if (!m_profileWritable) return false;
    m_profile[section][entry] = std::to_string(value);
    return true;
}

bool CRecordingHost::WriteProfileString(const std::string& section, const std::string& entry,
                                        const std::string& value) {
    if (!m_profileWritable) return false;
    m_profile[section][entry] = value;
    return true;
}

void CRecordingHost::BeginProfileUpdate() {
    m_profileUpdateOpen = true;
}

bool CRecordingHost::EndProfileUpdate(std::string& error) {
    m_profileUpdateOpen = false;
    // Counts a refused update too.
    ++m_profileUpdates;
    error = m_profileWritable ? "" : "the settings store is read-only";
    return m_profileWritable;
}

EClipboardResult CRecordingHost::SetClipboardText(const std::string& text) {
    Record("SetClipboardText", text);
    // A failed attempt is logged, but m_clipboard keeps its former text.
    if (m_clipboardResult == EClipboardResult::Ok) m_clipboard = text;
    return m_clipboardResult;
}
