// The route solver against brute force: on random small texts, every key
// string of up to four keys over the solver's keys (the motions, counts,
// the characters of the text after f F t T and in a search's pattern, and
// Enter) is typed through the engine from the start; no position such a
// string reaches may have a proven route longer than that string and its
// ESC.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/RouteSolver.h"
#include "vi/KeyNotation.h"
#include "vi/MotionTable.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kMaxKeys = 4;
const char kTextChars[] = "ab (.";

// What the engine keeps between keys that a motion can read, saved and put
// back so that every key string is typed from its prefix's state.
struct CSnapshot {
    CTextPos m_curPos, m_finalPos;
    int m_curColumn = 0, m_svCurColumn = 0;
    CViState m_vi;
    char m_lastFindCmd = 0, m_lastFindChar = 0;
    std::string m_searchPattern, m_cmdLine, m_cmdShown;
    bool m_searchForward = true;
};

CSnapshot Save(const CViEditView& v) {
    return {v.m_curPos,  v.m_finalPos,    v.m_curColumn,    v.m_svCurColumn,
            v.m_vi,      v.m_lastFindCmd, v.m_lastFindChar, v.m_searchPattern,
            v.m_cmdLine, v.m_cmdShown,    v.m_searchForward};
}

void Restore(CViEditView& v, const CSnapshot& s) {
    v.m_curPos = s.m_curPos;
    v.m_finalPos = s.m_finalPos;
    v.m_curColumn = s.m_curColumn;
    v.m_svCurColumn = s.m_svCurColumn;
    v.m_vi = s.m_vi;
    v.m_lastFindCmd = s.m_lastFindCmd;
    v.m_lastFindChar = s.m_lastFindChar;
    v.m_searchPattern = s.m_searchPattern;
    v.m_cmdLine = s.m_cmdLine;
    v.m_cmdShown = s.m_cmdShown;
    v.m_searchForward = s.m_searchForward;
}

// The keys that may come next: a character of the text after a find key or
// inside a pattern (and Enter there), otherwise a motion or a count digit.
std::string NextKeys(const CViEditView& v) {
    if (v.m_vi.m_mode == kModeCmdLine) return std::string(kTextChars) + "\r";
    const CMotionRow* row = FindMotion(v.m_vi.m_motionKey);
    if (row != nullptr && (row->m_flags & MF_TAKES_CHAR) && (v.m_vi.m_flags & CF_CONTINUE))
        return row->m_flags & MF_DOUBLED ? std::string(1, row->m_key) : kTextChars;
    std::string keys = "23";
    for (const CMotionRow& r : kMotionRows)
        if (r.m_sameAs == 0) keys += r.m_key;
    return keys;
}

struct CBrute {
    CEngine& e;
    std::map<std::pair<int, int>, std::string> shortest;  // position -> its first shortest string

    void Walk(std::string& keys) {
        CViEditView& v = *e.view;
        const CSnapshot here = Save(v);
        for (const char k : NextKeys(v)) {
            Restore(v, here);
            e.host.m_calls.clear();
            e.host.m_statusMessages.clear();
            const int beeps = e.host.m_beeps;
            v.ProcessKey(static_cast<uint8_t>(k), 1);
            if (e.host.m_beeps != beeps) continue;  // a refused key is no route
            keys.push_back(k);
            const bool done = v.m_vi.m_mode == kModeCommand && v.m_vi.m_flags == 0;
            if (done) {
                const auto at = std::make_pair(v.m_curPos.m_line, v.m_curPos.m_column);
                auto it = shortest.find(at);
                if (it == shortest.end() || it->second.size() > keys.size()) shortest[at] = keys;
            }
            if (static_cast<int>(keys.size()) < kMaxKeys) Walk(keys);
            keys.pop_back();
        }
        Restore(v, here);
    }
};

// Random lines of the text's characters; or, every other time, many equal
// lines with one marked, where a search beside the target and one motion
// beat every route without a search.
Lines RandomText(std::mt19937& rng, bool equalLines) {
    Lines text;
    if (equalLines) {
        text.assign(25, "aaaaaaaa");
        text[11][3 + rng() % 3] = 'b';
        return text;
    }
    const int lines = 3 + static_cast<int>(rng() % 4);
    for (int i = 0; i < lines; ++i) {
        std::string line;
        const int len = static_cast<int>(rng() % 12);
        for (int c = 0; c < len; ++c)
            line += kTextChars[rng() % (sizeof kTextChars - 1)];
        text.push_back(line);
    }
    return text;
}

TEST(RouteBruteForce, NothingShorterThanAProvenRoute) {
    std::mt19937 rng(20270103);
    int compared = 0;
    for (int round = 0; round < 12; ++round) {
        const Lines text = RandomText(rng, round % 2 == 0);
        CEngine e;
        e.Load(text, false);
        const CTextBuffer& buf = e.doc.m_text;
        CRouteStart start;
        start.m_pos.m_line = round % 2 == 0 ? 0 : static_cast<int>(rng() % text.size());
        const int len = static_cast<int>(text[start.m_pos.m_line].size());
        start.m_pos.m_column = len > 0 ? static_cast<int>(rng() % len) : 0;
        start.m_svColumn = start.m_pos.m_column;
        if (round % 4 == 1) start.m_lastFindCmd = 'f', start.m_lastFindChar = 'a';
        if (round % 3 == 2) start.m_searchPattern = "b";
        e.SetCursor(start.m_pos.m_line, start.m_pos.m_column);
        e.view->m_svCurColumn = start.m_svColumn;
        e.view->m_lastFindCmd = start.m_lastFindCmd;
        e.view->m_lastFindChar = start.m_lastFindChar;
        e.view->m_searchPattern = start.m_searchPattern;
        CBrute brute{e, {}};
        std::string keys;
        brute.Walk(keys);
        for (const auto& [at, found] : brute.shortest) {
            const CTextPos target(at.first, at.second);
            if (!IsValidTarget(buf, target) || target == start.m_pos) continue;
            const CRoute r = SolveRoute(buf, start, target);
            ASSERT_TRUE(r.m_found);
            if (!r.m_proven) continue;
            EXPECT_LE(r.m_keystrokes, static_cast<int>(found.size()) + 1)
                << "proven " << FormatKeyNotation(r.m_keys) << " but " << FormatKeyNotation(found)
                << " reaches " << at.first << ":" << at.second << " from " << start.m_pos.m_line
                << ":" << start.m_pos.m_column;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}

}  // namespace
