// The one runner of the motion table: every motion key of the key table
// comes here, and so does the character a motion waited for. The row says
// what the step reads and what the move leaves behind (the remembered
// column, the last find); the steps are in MotionTable.cpp.
#include <optional>

#include "regex/Regex.h"
#include "vi/MotionTable.h"
#include "vi/ViEditView.h"

void CViEditView::doMotion(int cnt) {
    const CMotionRow* row = FindMotion(m_vi.m_key);
    if (row == nullptr) return;
    if (row->m_flags & MF_TAKES_CHAR) {
        m_vi.m_flags |= CF_CONTINUE;
        return;
    }
    // / and ? read their pattern on the command line; while `.` replays a
    // change, the last pattern is searched at once.
    if ((row->m_flags & MF_TAKES_PATTERN) && !m_vi.m_replaying) {
        OpenSearchLine(row->m_key);
        return;
    }
    RunMotion(*row, cnt, 0);
}

// 0 is a digit of a count that has begun, and otherwise the motion.
void CViEditView::doCurLineTop(int cnt) {
    const bool counting =
        m_vi.m_operator != 0 ? (m_vi.m_flags & CF_COUNT2) != 0 : (m_vi.m_flags & CF_COUNT1) != 0;
    if (counting) {
        doCount(cnt);
        return;
    }
    RunMotion(*FindMotion('0'), cnt, 0);
}

bool CViEditView::RunMotion(const CMotionRow& row, int cnt, uint8_t ch, CRegex* pattern) {
    m_vi.m_motionKey = row.m_key;
    if ((row.m_flags & MF_TAKES_CHAR) && !AcceptsChar(row, ch)) return false;
    CMotionArgs a{Text()};
    a.m_count = cnt;
    a.m_counted = (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2)) != 0;
    a.m_forOperator = m_vi.m_operator != 0;
    a.m_svColumn = m_svCurColumn;
    a.m_char = ch;
    a.m_findCmd = m_lastFindCmd;
    a.m_findChar = m_lastFindChar;
    a.m_searchForward = m_searchForward;
    // n N, and / ? while `.` replays: the last search's pattern, compiled
    // for this command only (a CRegex is not cheap to make for every key).
    std::optional<CRegex> last;
    if ((row.m_flags & (MF_USES_SEARCH | MF_TAKES_PATTERN)) && pattern == nullptr) {
        if (m_searchPattern.empty() || !last.emplace().Compile(m_searchPattern, false))
            return false;
        pattern = &*last;
    }
    a.m_pattern = pattern;
    const bool moved = row.m_step(a, m_finalPos, CMotionVisit());
    if (moved) m_vi.m_flags |= CF_MOVE | ((row.m_flags & MF_SET_COLUMN) ? CF_SETCOLUMN : 0);
    if (row.m_flags & MF_COLUMN_END) m_svCurColumn = kColumnEnd;
    if (a.m_actsAs != 0) m_vi.m_motionKey = a.m_actsAs;
    if (row.m_flags & MF_SETS_FIND) {
        m_lastFindCmd = row.m_key;
        m_lastFindChar = static_cast<char>(ch);
    }
    return moved;
}
