// The motion table held to both of its readers: from every position of
// varied texts, in varied engine states, every edge the route solver offers
// is typed into the engine, which must land where the solver says with the
// same remembered column, last find and last search; and every row of the
// table is offered as an edge somewhere (a row the solver leaves out, or a
// row that does something else than the solver thinks, fails here).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/RouteSolver.h"
#include "vi/KeyNotation.h"
#include "vi/MotionTable.h"

namespace {

using Lines = std::vector<std::string>;

const std::vector<Lines>& Texts() {
    static const std::vector<Lines> texts = {
        {"int main()", "{", "    if (a[i] == b) { x = (y + 2); }", "", "\tfoo(bar, baz);", "}", "",
         "{", "last line here"},
        {"alpha, beta;gamma  delta", "  x\x88\x9F y z\x82\xA0w", "", "", "end. of-text ok"},
        {"a-b-c-d-e-f-g-h-i-j-k-l-m"},
        {"   ", "", "a", "  b  c", "\t\tx"},
        // A long line (the solver counts its display columns once) with
        // tabs and double-byte characters, one of them with an ASCII
        // second byte.
        {"a\tb " + std::string(120, 'x') + " \x83\x41 A\tq" + std::string(150, 'y') + "\t.z", "ab"},
    };
    return texts;
}

std::string Pos(const CTextPos& p) {
    return std::to_string(p.m_line) + ":" + std::to_string(p.m_column);
}

// The state the engine is put in before the keys of an edge.
void PutState(CEngine& e, const CRouteStart& s) {
    e.view->ResetCmdState();
    e.SetCursor(s.m_pos.m_line, s.m_pos.m_column);
    e.view->m_svCurColumn = s.m_svColumn;
    e.view->m_lastFindCmd = s.m_lastFindCmd;
    e.view->m_lastFindChar = s.m_lastFindChar;
    e.view->m_searchPattern = s.m_searchPattern;
    e.view->m_searchForward = s.m_searchForward;
}

void TypeRaw(CEngine& e, const std::string& keys) {
    for (const char c : keys)
        e.view->ProcessKey(static_cast<uint8_t>(c), 1);
}

// The motion key of an edge's keys: the first key after the count.
char MotionKeyOf(const std::string& keys) {
    size_t i = 0;
    if (i < keys.size() && keys[i] >= '1' && keys[i] <= '9')
        while (i < keys.size() && keys[i] >= '0' && keys[i] <= '9')
            ++i;
    return i < keys.size() ? keys[i] : 0;
}

// The starts tried on a text: every position, in one of several states
// (remembered column its own, the line end or 0; a last find; a last search).
std::vector<CRouteStart> Starts(const CTextBuffer& buf) {
    std::vector<CRouteStart> out;
    int k = 0;
    for (int line = 0; line + 1 < buf.GetLineCount() || line == 0; ++line) {
        std::string_view t = buf.GetLine(line);
        for (int col = 0; col < static_cast<int>(t.size()) || col == 0; ++col) {
            if (!IsValidTarget(buf, CTextPos(line, col))) continue;
            CRouteStart s;
            s.m_pos = CTextPos(line, col);
            s.m_svColumn = k % 5 == 1 ? kColumnEnd : k % 5 == 3 ? 0 : GetDisplayColumn(t, col);
            if (k % 3 == 1) s.m_lastFindCmd = 't', s.m_lastFindChar = 'a';
            if (k % 3 == 2) s.m_lastFindCmd = 'F', s.m_lastFindChar = ' ';
            if (k % 4 == 2) s.m_searchPattern = "a", s.m_searchForward = k % 8 == 2;
            out.push_back(s);
            ++k;
        }
    }
    return out;
}

TEST(MotionRows, EveryEdgeOfTheSolverIsWhatTheEngineDoes) {
    for (const CMotionRow& row : kMotionRows)
        ASSERT_NE(row.m_step, nullptr)
            << "the row of " << FormatKeyNotation(std::string(1, row.m_key)) << " has no step";
    std::set<char> offered;
    int edges = 0;
    for (const Lines& text : Texts()) {
        CEngine e;
        e.Load(text, false);
        const CTextBuffer& buf = e.doc.m_text;
        const std::vector<CRouteStart> starts = Starts(buf);
        for (size_t i = 0; i < starts.size(); ++i) {
            const CRouteStart& s = starts[i];
            const CTextPos target = starts[(i * 7 + 3) % starts.size()].m_pos;
            for (const CRouteEdge& edge : RouteEdges(buf, s, target, 3)) {
                PutState(e, s);
                TypeRaw(e, edge.m_keys);
                const CViEditView& v = *e.view;
                const std::string where = FormatKeyNotation(edge.m_keys) + " from " + Pos(s.m_pos);
                ASSERT_EQ(Pos(v.m_curPos), Pos(edge.m_after.m_pos)) << where;
                ASSERT_EQ(v.m_svCurColumn, edge.m_after.m_svColumn) << where;
                ASSERT_EQ(v.m_lastFindCmd, edge.m_after.m_lastFindCmd) << where;
                ASSERT_EQ(v.m_lastFindChar, edge.m_after.m_lastFindChar) << where;
                ASSERT_EQ(v.m_searchPattern, edge.m_after.m_searchPattern) << where;
                ASSERT_EQ(v.m_searchForward, edge.m_after.m_searchForward) << where;
                ASSERT_EQ(v.m_vi.m_mode, kModeCommand) << where;
                offered.insert(MotionKeyOf(edge.m_keys));
                ++edges;
            }
        }
    }
    EXPECT_GT(edges, 0);

    for (const CMotionRow& row : kMotionRows) {
        const char key = row.m_sameAs != 0 ? row.m_sameAs : row.m_key;
        EXPECT_TRUE(offered.count(key))
            << "no solver edge for the row of " << FormatKeyNotation(std::string(1, row.m_key));
    }
}

// A row that does what a plainer key does is left to that key by the
// solver: it must do exactly that in the engine, from every position.
TEST(MotionRows, KeysThatDoTheSameAsAPlainerKey) {
    for (const Lines& text : Texts()) {
        CEngine a;
        CEngine b;
        a.Load(text, false);
        b.Load(text, false);
        for (const CRouteStart& s : Starts(a.doc.m_text)) {
            for (const CMotionRow& row : kMotionRows) {
                if (row.m_sameAs == 0) continue;
                for (const std::string count : {"", "3"}) {
                    PutState(a, s);
                    PutState(b, s);
                    TypeRaw(a, count + row.m_key);
                    TypeRaw(b, count + row.m_sameAs);
                    EXPECT_EQ(Pos(a.view->m_curPos), Pos(b.view->m_curPos))
                        << FormatKeyNotation(count + row.m_key);
                    EXPECT_EQ(a.view->m_svCurColumn, b.view->m_svCurColumn);
                }
            }
        }
    }
}

}  // namespace
