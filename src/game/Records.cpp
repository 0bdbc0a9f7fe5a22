// The records of the course on screen: bests, the history of the last 20
// games, and the figures derived from them; stored in the host's settings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/NumText.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "vi/Host.h"
#include "vi/Messages.h"

namespace {

bool HasDigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

// A stored time, or def when the value is missing, empty, no number, or out
// of the range a time takes (below 0 or past kEmptyTime): the store may hold
// anything, a hand-edited one too.
double ReadTime(CHost& host, const std::string& section, const std::string& entry, double def,
                bool* present = nullptr) {
    const std::string text = host.GetProfileString(section, entry, "");
    if (present) *present = !text.empty();
    if (!HasDigit(text)) return def;
    bool ok = true;
    const double v = SafeAtof(text, &ok);
    return ok && v >= 0.0 && v <= CQorvexApp::kEmptyTime ? v : def;
}

// A stored count of keystrokes, or def when it is missing, no number, or
// below 0.
int ReadInt(CHost& host, const std::string& section, const std::string& entry, int def) {
    const std::string text = host.GetProfileString(section, entry, "");
    if (!HasDigit(text)) return def;
    const int v = SafeAtoi(text);
    return v >= 0 ? v : def;
}

// The entry of an old section whose records a course file took over.
const char kMovedToEntry[] = "movedTo";

// Numbered("histTime", 3) gives "histTime3".
std::string Numbered(const char* name, int k) {
    return name + std::to_string(k);
}

}  // namespace

std::string CourseRecordTitle(const std::string& fileName, const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    const std::string normal = absolute.lexically_normal().string();
    // FNV-1a, 64 bits: the same path gives the same title in every front end
    // and every run.
    uint64_t h = 14695981039346656037ull;
    for (const char c : normal) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    char digest[24];
    std::snprintf(digest, sizeof digest, " @%016llx", static_cast<unsigned long long>(h));
    return fileName + digest;
}

std::string DrillRecordTitle(const std::string& courseRecordTitle, const std::string& drillTitle) {
    return courseRecordTitle == "curMove" ? drillTitle : courseRecordTitle + " " + drillTitle;
}

// The percent sign is escaped along with the slashes so that different titles keep different
// sections: "a/b" becomes "rec_a%2Fb", while "a%2Fb" becomes "rec_a%252Fb". "curMove" alone maps
// to "record", which has no prefix and so cannot collide with a title's section.
std::string CQorvexApp::RecordSection(const std::string& title) {
    if (title == "curMove") return "record";
    std::string s = "rec_";
    for (char c : title) {
        if (c == '/')
            s += "%2F";
        else if (c == '\\')
            s += "%5C";
        else if (c == '%')
            s += "%25";
        else
            s += c;
    }
    return s;
}

void CQorvexApp::LoadRecord(const std::string& title) {
    const std::string sec = RecordSection(title);
    m_recordsUnsaved = false;
    m_unsavedGames = 0;
    bool present = false;
    m_bestTime = ReadTime(m_host, sec, "timeStr", kEmptyTime, &present);
    if (!present) m_bestTime = static_cast<double>(ReadInt(m_host, sec, "time", kEmptyStroke));
    m_bestStrokeTime = ReadTime(m_host, sec, "bestStrokeTimeStr", 0.0);
    m_bestStroke = ReadInt(m_host, sec, "stroke", kEmptyStroke);
    m_bestTimeStroke = ReadInt(m_host, sec, "bestTimeStroke", 0);
    for (int i = 0; i < kHistory; ++i) {
        m_histTime[i] = ReadTime(m_host, sec, Numbered("histTime", i + 1), kEmptyTime);
        m_histStroke[i] = ReadInt(m_host, sec, Numbered("histStroke", i + 1), kEmptyStroke);
        m_histCmdStat[i].FromText(m_host.GetProfileString(sec, Numbered("histcmdStat", i + 1), ""));
        m_histPlayerUse[i].FromText(
            m_host.GetProfileString(sec, Numbered("histPlayerUse", i + 1), ""));
        m_histRouteUse[i].FromText(
            m_host.GetProfileString(sec, Numbered("histRouteUse", i + 1), ""));
    }
}

std::string CQorvexApp::RecordTitleOnScreen() const {
    return m_pDoc ? m_pDoc->m_recordTitle : std::string("curMove");
}

bool CQorvexApp::HasRecord(const std::string& title) {
    const std::string sec = RecordSection(title);
    for (const char* entry : {"timeStr", "time", "stroke", "histStroke1"})
        if (!m_host.GetProfileString(sec, entry, "").empty()) return true;
    return false;
}

std::string CQorvexApp::RecordTitleToRead(const std::string& recordTitle,
                                          const std::string& legacyTitle) {
    if (recordTitle == legacyTitle || HasRecord(recordTitle) || !HasRecord(legacyTitle) ||
        !m_host.GetProfileString(RecordSection(legacyTitle), kMovedToEntry, "").empty())
        return recordTitle;
    return legacyTitle;
}

void CQorvexApp::TakeOverLegacyRecord(const std::string& recordTitle,
                                      const std::string& legacyTitle) {
    if (RecordTitleToRead(recordTitle, legacyTitle) == recordTitle) return;
    const std::string old = RecordSection(legacyTitle);
    m_host.BeginProfileUpdate();
    LoadRecord(legacyTitle);
    SaveRecordAs(recordTitle);
    m_host.WriteProfileString(old, kMovedToEntry, recordTitle);
    std::string error;
    // A store that takes nothing keeps the old section as it was: the next
    // load tries again.
    if (!m_host.EndProfileUpdate(error)) m_host.MessageBoxOk(RecordsNotSavedMessage(error));
}

void CQorvexApp::SaveRecord() {
    SaveRecordAs(RecordTitleOnScreen());
}

void CQorvexApp::SaveRecordAs(const std::string& title) {
    const std::string sec = RecordSection(title);
    m_host.WriteProfileString(sec, "timeStr", FormatFixed(m_bestTime));
    m_host.WriteProfileString(sec, "bestStrokeTimeStr", FormatFixed(m_bestStrokeTime));
    m_host.WriteProfileInt(sec, "stroke", m_bestStroke);
    m_host.WriteProfileInt(sec, "bestTimeStroke", m_bestTimeStroke);
    for (int i = 0; i < kHistory; ++i) {
        m_host.WriteProfileString(sec, Numbered("histTime", i + 1), FormatFixed(m_histTime[i]));
        m_host.WriteProfileInt(sec, Numbered("histStroke", i + 1), m_histStroke[i]);
        m_host.WriteProfileString(sec, Numbered("histcmdStat", i + 1), m_histCmdStat[i].ToText());
    }
    // The category use comes after every older value, so that a store read
    // by an older version keeps its layout.
    for (int i = 0; i < kHistory; ++i) {
        m_host.WriteProfileString(sec, Numbered("histPlayerUse", i + 1),
                                  m_histPlayerUse[i].ToText());
        m_host.WriteProfileString(sec, Numbered("histRouteUse", i + 1), m_histRouteUse[i].ToText());
    }
}

void CQorvexApp::ClearRecord() {
    m_unsavedGames = 0;
    m_bestTime = kEmptyTime;
    m_bestStroke = kEmptyStroke;
    for (int i = 0; i < kHistory; ++i) {
        m_histTime[i] = kEmptyTime;
        m_histStroke[i] = kEmptyStroke;
        m_histCmdStat[i].Clear();
        m_histPlayerUse[i].Clear();
        m_histRouteUse[i].Clear();
    }
}

void CQorvexApp::ReloadRecord() {
    struct SGame {
        double time;
        int stroke;
        CCmdStat stat, playerUse, routeUse;
    };
    const bool unsavedBefore = m_recordsUnsaved;
    const int unsavedGamesBefore = m_unsavedGames;
    const int unsaved = m_recordsUnsaved ? std::min(m_unsavedGames, kHistory - 1) : 0;
    std::vector<SGame> again;
    for (int i = unsaved - 1; i >= 0; --i)
        again.push_back({m_histTime[i], m_histStroke[i], m_histCmdStat[i], m_histPlayerUse[i],
                         m_histRouteUse[i]});
    const double bestTime = m_bestTime;
    const int bestTimeStroke = m_bestTimeStroke;
    const int bestStroke = m_bestStroke;
    const double bestStrokeTime = m_bestStrokeTime;
    LoadRecord(RecordTitleOnScreen());
    // The store keeps two decimals. While it still holds the bests known
    // here, compare with their times as played: a game a few milliseconds
    // slower than the best is no new best.
    if (m_bestTimeStroke == bestTimeStroke && FormatFixed(m_bestTime) == FormatFixed(bestTime))
        m_bestTime = bestTime;
    if (m_bestStroke == bestStroke && FormatFixed(m_bestStrokeTime) == FormatFixed(bestStrokeTime))
        m_bestStrokeTime = bestStrokeTime;
    for (const SGame& g : again)
        TakeGame(g.time, g.stroke, g.stat, g.playerUse, g.routeUse);
    m_recordsUnsaved = unsavedBefore;
    m_unsavedGames = unsavedGamesBefore;
}

// The store is read again first, so that what other instances wrote is
// kept; games a failed save left only in memory go in again after it, so
// that they are neither lost nor written over the stored ones.
void CQorvexApp::RecordGame(double elapsed, int strokes, const CCmdStat& stat,
                            const CCmdStat& playerUse, const CCmdStat& routeUse) {
    m_host.BeginProfileUpdate();
    const int unsaved = m_recordsUnsaved ? std::min(m_unsavedGames, kHistory - 1) : 0;
    ReloadRecord();
    TakeGame(elapsed, strokes, stat, playerUse, routeUse);
    SaveRecord();
    std::string error;
    m_recordsUnsaved = !m_host.EndProfileUpdate(error);
    m_unsavedGames = m_recordsUnsaved ? unsaved + 1 : 0;
    if (m_recordsUnsaved) m_host.MessageBoxOk(RecordsNotSavedMessage(error));
}

void CQorvexApp::TakeGame(double elapsed, int strokes, const CCmdStat& stat,
                          const CCmdStat& playerUse, const CCmdStat& routeUse) {
    if (elapsed < m_bestTime) {
        m_bestTime = elapsed;
        m_bestTimeStroke = strokes;
    } else if (elapsed == m_bestTime && strokes < m_bestTimeStroke) {
        m_bestTimeStroke = strokes;
    }
    if (strokes < m_bestStroke) {
        m_bestStroke = strokes;
        m_bestStrokeTime = elapsed;
    } else if (strokes == m_bestStroke && elapsed < m_bestStrokeTime) {
        m_bestStrokeTime = elapsed;
    }
    AddHistory(strokes, elapsed, stat, playerUse, routeUse);
}

void CQorvexApp::AddHistory(int strokes, double seconds, const CCmdStat& stat,
                            const CCmdStat& playerUse, const CCmdStat& routeUse) {
    // Runs from the oldest entry down so that each one is copied before it is overwritten; running
    // upwards would spread entry 0 over the whole history. The game at kHistory - 1 drops out.
    for (int i = kHistory - 1; i > 0; --i) {
        m_histTime[i] = m_histTime[i - 1];
        m_histStroke[i] = m_histStroke[i - 1];
        m_histCmdStat[i] = m_histCmdStat[i - 1];
        m_histPlayerUse[i] = m_histPlayerUse[i - 1];
        m_histRouteUse[i] = m_histRouteUse[i - 1];
    }
    m_histTime[0] = seconds;
    m_histStroke[0] = strokes;
    m_histCmdStat[0] = stat;
    m_histPlayerUse[0] = playerUse;
    m_histRouteUse[0] = routeUse;
}

// Both results are cleared first, so earlier contents of the arguments don't count. The sums cover
// the whole history, unlike GetCmdPercent, which takes the ten newest games.
void CQorvexApp::SumCategoryUse(CCmdStat& player, CCmdStat& route) const {
    player.Clear();
    route.Clear();
    for (int i = 0; i < kHistory; ++i)
        for (int c = 0; c < CCmdStat::kCount; ++c) {
            player.m_count[c] += m_histPlayerUse[i].m_count[c];
            route.m_count[c] += m_histRouteUse[i].m_count[c];
        }
}

// Both bounds are inclusive and count back from the newest game, so 0 to 9 is the last ten. Empty
// slots count neither in the sum nor in the divisor: 10.0 and 20.0 among eight empty ones average
// 15.0.
double CQorvexApp::AverageTime(int first, int last) const {
    if (first < 0) first = 0;
    if (last > kHistory - 1) last = kHistory - 1;
    if (first > last) return kEmptyTime;
    double sum = 0.0;
    int count = 0;
    for (int i = first; i <= last; ++i) {
        // An exact comparison, so the empty mark has to come back unchanged from the text
        // SaveRecord writes.
        if (m_histTime[i] == kEmptyTime) continue;
        sum += m_histTime[i];
        ++count;
    }
    return count ? sum / count : kEmptyTime;
}

// Having no games is reported as kEmptyTime here too, not as kEmptyStroke, so callers test both
// averages against the same mark.
double CQorvexApp::AverageStroke(int first, int last) const {
    if (first < 0) first = 0;
    if (last > kHistory - 1) last = kHistory - 1;
    if (first > last) return kEmptyTime;
    long long sum = 0;  // 64 bits: ten near-maximal counts do not overflow
    int count = 0;
    for (int i = first; i <= last; ++i) {
        if (m_histStroke[i] == kEmptyStroke) continue;
        sum += m_histStroke[i];
        ++count;
    }
    return count ? static_cast<double>(sum) / count : kEmptyTime;
}

// Counts are pooled over the ten newest games before dividing, so longer games weigh more: 3 of 10
// commands and 1 of 30 give 4 of 40, 10 percent, not the mean of the two shares. The dashes remain
// for an index out of range or when no commands were counted.
void CQorvexApp::GetCmdPercent(int index, std::string& text) const {
    text = "-----";
    if (index < 0 || index >= CCmdStat::kCount) return;
    long long a = 0;
    long long total = 0;
    for (int i = 0; i < 10; ++i) {
        a += m_histCmdStat[i].m_count[index];
        total += m_histCmdStat[i].GetTotal();
    }
    if (total != 0) text = FormatFixed(static_cast<double>(a) * 100.0 / static_cast<double>(total));
}
