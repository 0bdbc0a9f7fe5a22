/*
 * Turns the engine's calls into state that is picked up later: text and dirty flags for the status
 * row, a timer period, a clock reading. Boxes and the clipboard go through callbacks, with a fixed
 * answer when none is set. Profile reads and writes go to the record store if there is one, else
 * to a nested map that lasts as long as the host. Clock readings leave out the spans between
 * PauseClock and ResumeClock.
 */
#include "term/TermHost.h"

#include <cstdlib>

#include "store/RecordStore.h"

CTermHost::CTermHost(CRecordStore* store, uint32_t seed)
    : m_store(store), m_random(seed), m_start(std::chrono::steady_clock::now()) {}

void CTermHost::SetStatusMessage(const std::string& text) {
    m_status = text;
    // A message is no base for a partial echo, so the next EchoCommandLine must copy its whole
    // line.
    m_echoOpen = false;
    m_statusDirty = true;
}

// While the status line still shows the previous echo, only the key's
// change is copied: a long command line costs its length to type.
void CTermHost::EchoCommandLine(const std::string& line, size_t kept) {
    if (m_echoOpen)
        ApplyCommandLineEcho(m_status, line, kept);
    else
        m_status = line;
    m_echoOpen = true;
    m_statusDirty = true;
}

void CTermHost::SetIndicator(EIndicator pane, const std::string& text) {
    std::string& shown = m_indicators[static_cast<int>(pane)];
    // Setting the same text again does not mark the status row for drawing.
    if (shown == text) return;
    shown = text;
    m_statusDirty = true;
}

void CTermHost::MessageBoxOk(const std::string& text) {
    if (m_messageBoxOk) m_messageBoxOk(text);
}

bool CTermHost::MessageBoxYesNo(const std::string& text) {
    return m_messageBoxYesNo ? m_messageBoxYesNo(text) : false;
}

void CTermHost::StartTimer(int periodMs) {
    m_timerPeriod = periodMs > kClockPeriodMs ? periodMs : kClockPeriodMs;
}

int64_t CTermHost::RunningClockMs() {
    if (m_manualClock) return *m_manualClock;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_start)
        .count();
}

int64_t CTermHost::ClockMs() {
    // While paused the reading stays frozen. Paused at 5000 and resumed at 8000, m_pausedFor
    // becomes 3000, so a running clock of 9000 reads as 6000.
    return (m_pausedAt >= 0 ? m_pausedAt : RunningClockMs()) - m_pausedFor;
}

void CTermHost::PauseClock() {
    // A second pause before the resume keeps the first start, so the whole span is left out.
    if (m_pausedAt < 0) m_pausedAt = RunningClockMs();
}

void CTermHost::ResumeClock() {
    if (m_pausedAt < 0) return;
    m_pausedFor += RunningClockMs() - m_pausedAt;
    m_pausedAt = -1;
}

int CTermHost::GetProfileInt(const std::string& section, const std::string& entry, int def) {
    if (m_store) return m_store->GetInt(section, entry, def);
    const auto s = m_memory.find(section);
    if (s == m_memory.end()) return def;
    const auto e = s->second.find(entry);
    return e == s->second.end() ? def : std::atoi(e->second.c_str());
}

std::string CTermHost::GetProfileString(const std::string& section, const std::string& entry,
                                        const std::string& def) {
    if (m_store) return m_store->GetString(section, entry, def);
    const auto s = m_memory.find(section);
    if (s == m_memory.end()) return def;
    const auto e = s->second.find(entry);
    return e == s->second.end() ? def : e->second;
}

bool CTermHost::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    if (m_store) return m_store->WriteInt(section, entry, value);
    // Kept as text so that GetProfileString can read it too; GetProfileInt converts it back with
    // atoi, which gives 0 for text that is no number.
    m_memory[section][entry] = std::to_string(value);
    return true;
}

bool CTermHost::WriteProfileString(const std::string& section, const std::string& entry,
                                   const std::string& value) {
    if (m_store) return m_store->WriteString(section, entry, value);
    m_memory[section][entry] = value;
    return true;
}

void CTermHost::RefreshProfile() {
    if (m_store) m_store->Reload();
}

void CTermHost::BeginProfileUpdate() {
    if (m_store) m_store->BeginUpdate();
}

bool CTermHost::EndProfileUpdate(std::string& error) {
    error.clear();
    return m_store ? m_store->EndUpdate(error) : true;
}

EClipboardResult CTermHost::SetClipboardText(const std::string& text) {
    return m_clipboard ? m_clipboard(text) : EClipboardResult::OpenFailed;
}
