#include "vi/RecordingHost.h"

#include <cstdlib>

void CRecordingHost::Record(const char* name, std::string text) {
    m_calls.push_back({name, std::move(text)});
}

void CRecordingHost::Beep() {
    ++m_beeps;
    Record("Beep", "");
}

void CRecordingHost::SetStatusMessage(const std::string& text) {
    m_statusMessage = text;
    m_statusMessages.push_back(text);
    Record("SetStatusMessage", text);
}

void CRecordingHost::SetIndicator(EIndicator pane, const std::string& text) {
    m_indicators[static_cast<int>(pane)] = text;
    Record("SetIndicator", std::to_string(static_cast<int>(pane)) + ":" + text);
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
    ++m_profileUpdates;
    error = m_profileWritable ? "" : "the settings store is read-only";
    return m_profileWritable;
}

EClipboardResult CRecordingHost::SetClipboardText(const std::string& text) {
    Record("SetClipboardText", text);
    if (m_clipboardResult == EClipboardResult::Ok) m_clipboard = text;
    return m_clipboardResult;
}
