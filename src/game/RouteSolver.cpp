// Uniform-cost search over engine states. A state is what the next motion
// can depend on: the cursor, the remembered display column, the last find
// and the last search. The edges of a state are generated lazily by cost:
// a state first offers its one-key motions, and only when the queue reaches
// its cost plus two the two-key ones (counts 2 to 9, f with a character,
// [[), and so on; so the long edges of states that cannot lead to a shorter
// route are never computed. The motion edges are those of the rows of the
// motion table (vi/MotionTable.h), run through the rows' own steps; the
// searches keep their own edges, with the patterns the solver chooses.
#include "game/RouteSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "game/IndexTable.h"
#include "game/RoutePatterns.h"
#include "regex/Regex.h"
#include "vi/MotionTable.h"
#include "vi/TextMotions.h"

namespace {

constexpr int kEsc = 27;
// How much longer than the fallback a route without hard counts may be.
constexpr int kCountFreeSlack = 4;

struct CState {
    CTextPos m_pos;
    int m_svColumn = 0;
    char m_findCmd = 0;
    char m_findChar = 0;
    int32_t m_search = -1;  // index into the pattern table, -1 none
    bool m_searchForward = true;
    friend bool operator==(const CState&, const CState&) = default;
};

struct CStateHash {
    size_t operator()(const CState& s) const {
        uint64_t h = static_cast<uint32_t>(s.m_pos.m_line);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(s.m_pos.m_column);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(s.m_svColumn);
        h = h * 0x9E3779B97F4A7C15ull ^
            (static_cast<uint8_t>(s.m_findCmd) | static_cast<uint8_t>(s.m_findChar) << 8 |
             static_cast<uint64_t>(static_cast<uint32_t>(s.m_search)) << 16);
        h = h * 0x9E3779B97F4A7C15ull ^ (s.m_searchForward ? 1u : 0u);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// The state's cursor and remembered column alone: the key of the settled
// states a state is compared with for dominance.
CState PlaceOf(const CState& s) {
    CState place;
    place.m_pos = s.m_pos;
    place.m_svColumn = s.m_svColumn;
    return place;
}

// The cost of a route, compared as a whole: keystrokes first; among routes
// of as many keystrokes the one a person types: fewer counts that must be
// counted off the screen (above 9, except a line number for G), then fewer
// motions outside the preferred groups, then fewer searches, then fewer
// commands.
using Cost = uint64_t;
constexpr int kKeysShift = 40;
constexpr Cost kHardCount = Cost{1} << 32;
constexpr Cost kOffGroup = Cost{1} << 24;
Cost MakeCost(uint64_t keys, uint64_t searches, uint64_t commands) {
    return keys << kKeysShift | searches << 16 | commands;
}
int KeysOf(Cost c) {
    return static_cast<int>(c >> kKeysShift);
}
int HardCountsOf(Cost c) {
    return static_cast<int>((c >> 32) & 0xFF);
}

// A count a player cannot read off the screen: above 9 on any motion but
// G, whose line number the gutter shows.
bool IsHardCount(const CMotionRow& row, int count) {
    return count > 9 && row.m_category != kCatGotoLine;
}

// The hard counts of a route's keys (counts, motions and their characters).
int HardCountsIn(std::string_view keys) {
    int hard = 0;
    for (size_t i = 0; i < keys.size();) {
        int64_t count = 0;
        while (i < keys.size() && keys[i] >= '0' && keys[i] <= '9' && (count > 0 || keys[i] != '0'))
            count = std::min<int64_t>(count * 10 + (keys[i++] - '0'), 1 << 30);
        const CMotionRow* row = i < keys.size() ? FindMotion(keys[i]) : nullptr;
        ++i;
        if (row == nullptr) continue;
        if (IsHardCount(*row, static_cast<int>(count))) ++hard;
        if (row->m_flags & MF_TAKES_CHAR) ++i;
    }
    return hard;
}

// One edge: what was typed (the keys in bytes, kept in the solver's one
// string of all edges' keys).
struct CNode {
    CState m_state;
    int m_parent = -1;
    Cost m_cost = 0;
    uint32_t m_keysAt = 0;
    uint16_t m_keysSize = 0;
};

// A queue entry: a state arriving (tier 0) or a state offering its edges
// of `tier` keystrokes.
struct CEntry {
    Cost m_cost;
    uint32_t m_seq;
    int m_node;
    int m_tier;
    bool operator>(const CEntry& o) const {
        return m_cost != o.m_cost ? m_cost > o.m_cost : m_seq > o.m_seq;
    }
};

// The counts whose digits take `digits` keystrokes; `digits` 0 is no count.
void CountRange(int digits, int& lo, int& hi) {
    if (digits <= 0) {
        lo = hi = 1;
        return;
    }
    lo = 1;
    for (int i = 1; i < digits; ++i)
        lo *= 10;
    hi = lo * 10 - 1;
    if (lo == 1) lo = 2;  // a count of 1 does what no count does, one key more
    if (hi > 99999) hi = 99999;
}

std::string CountText(int n) {
    return n <= 1 ? std::string() : std::to_string(n);
}

class CSolver {
public:
    CSolver(const CTextBuffer& text, const CRouteStart& start, CTextPos target,
            const CRouteLimits& limits)
        : m_text(text),
          m_boundaries(text),
          m_target(target),
          m_limits(limits),
          m_patterns(text),
          m_best(CStateOfNode{&m_nodes}, CStateHash()),
          m_settled(CPlaceOfNode{&m_nodes}, CStateHash()) {
        m_start.m_pos = start.m_pos;
        ClampToText(m_text, m_start.m_pos);
        m_start.m_svColumn = start.m_svColumn;
        m_start.m_findCmd = start.m_lastFindCmd;
        m_start.m_findChar = start.m_lastFindChar;
        m_start.m_searchForward = start.m_searchForward;
        if (!start.m_searchPattern.empty())
            m_start.m_search = m_patterns.AddRegex(start.m_searchPattern);
    }

    CRoute Solve();
    std::vector<CRouteEdge> Edges(int maxKeys);

private:
    CRoute Fallback();
    bool Type(CState& s, std::string_view keys);
    CRoute RouteOf(int node) const;
    // The engine state of a solver state, for the caller.
    CRouteStart StartOf(const CState& s) const {
        CRouteStart after{s.m_pos,      s.m_svColumn,  s.m_findCmd,
                          s.m_findChar, std::string(), s.m_searchForward};
        if (s.m_search >= 0) after.m_searchPattern = m_patterns[s.m_search].m_text;
        return after;
    }
    // True once the time limit has passed or the caller cancelled the
    // search (and from then on).
    bool TimeUp() {
        if (!m_timeUp &&
            ((m_deadline != Clock::time_point() && Clock::now() > m_deadline) ||
             (m_limits.m_cancel && m_limits.m_cancel->load(std::memory_order_relaxed))))
            m_timeUp = true;
        return m_timeUp;
    }
    void Offer(int node, int tier);
    void OfferTier(int node, int tier);
    void Push(int parent, const CState& s, Cost cost, std::string keys);
    // The state after a motion that moved to p (clamped as the key machine
    // does) and, with setColumn, remembered its display column.
    CState Moved(const CState& from, CTextPos p, bool setColumn) const;
    bool Dominated(const CState& s, int keys);
    int DisplayColumn(CTextPos p) const;
    bool Excluded(int category) const { return (m_limits.m_excluded & (1u << category)) != 0; }
    // A motion of a category outside the groups the caller prefers.
    bool OffGroup(int category) const {
        return m_limits.m_groups != 0 && !(m_limits.m_groups & (1u << category));
    }
    int PatternCost(int i) const { return m_patterns[i].m_cost; }

    void RowEdges(int node, const CMotionRow& row, int tier);
    void CountEdges(int node, const CState& from, const CMotionRow& row, int digits,
                    CMotionArgs& a);
    void SearchFamilies(int node, int tier);
    // The ASCII characters of a line, each once, in order (kept for the
    // last line asked).
    const std::vector<uint8_t>& LineChars(int line);

    const CTextBuffer& m_text;
    // { } [[ ]] from every state without a walk across the text each.
    CBoundaryTable m_boundaries;
    CTextPos m_target;
    CRouteLimits m_limits;
    CState m_start;
    CRoutePatterns m_patterns;
    std::vector<CNode> m_nodes;
    std::priority_queue<CEntry, std::vector<CEntry>, std::greater<CEntry>> m_queue;
    std::string m_keys;  // the keys of every node's edge, one after another
    // The cheapest node of each state reached so far.
    struct CStateOfNode {
        const std::vector<CNode>* m_nodes;
        const CState& operator()(uint32_t n) const { return (*m_nodes)[n].m_state; }
    };
    TIndexTable<CStateOfNode, CStateHash> m_best;
    // Settled states by cursor and remembered column, for the dominance test.
    // The last settled node of each cursor and column (m_settled) and, per
    // node, the one settled before it at the same cursor and column.
    struct CPlaceOfNode {
        const std::vector<CNode>* m_nodes;
        CState operator()(uint32_t n) const { return PlaceOf((*m_nodes)[n].m_state); }
    };
    TIndexTable<CPlaceOfNode, CStateHash> m_settled;
    std::vector<uint32_t> m_settledBefore;
    uint32_t m_seq = 0;
    int m_bound = 0;        // no route longer than this is of use
    int m_targetNode = -1;  // the cheapest node on the target pushed so far
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_deadline;  // none: the epoch
    bool m_timeUp = false;
    // False once an edge family could not be offered whole (the text too
    // large to index its search patterns): no route is then proven.
    bool m_complete = true;
    int m_charsLine = -1;
    std::vector<uint8_t> m_chars;
    // The display column of every byte of the last long line asked.
    mutable int m_columnsLine = -1;
    mutable std::vector<int> m_columns;
    // Set while Edges lists a state's edges: Push records them here.
    std::vector<CRouteEdge>* m_edges = nullptr;
};

// On a long line the display columns of all its bytes are counted once,
// not once for every state on it.
int CSolver::DisplayColumn(CTextPos p) const {
    std::string_view t = m_text.GetLine(p.m_line);
    if (t.size() < 256) return GetDisplayColumn(t, p.m_column);
    if (p.m_line != m_columnsLine) {
        m_columnsLine = p.m_line;
        m_columns.assign(t.size() + 1, 0);
        for (size_t i = 0; i < t.size();) {
            const int w = GetCharBytes(static_cast<uint8_t>(t[i]));
            const int d = m_columns[i];
            const int next = t[i] == '\t' ? (d & ~3) + 4 : d + w;
            for (int k = 1; k <= w && i + k <= t.size(); ++k)
                m_columns[i + k] = next;
            i += static_cast<size_t>(w);
        }
    }
    return m_columns[std::min<size_t>(static_cast<size_t>(std::max(p.m_column, 0)), t.size())];
}

CState CSolver::Moved(const CState& from, CTextPos p, bool setColumn) const {
    CState s = from;
    ClampToLastChar(m_text, p);
    s.m_pos = p;
    if (setColumn) s.m_svColumn = DisplayColumn(p);
    return s;
}

void CSolver::Push(int parent, const CState& s, Cost cost, std::string keys) {
    if (KeysOf(cost) > m_bound) return;
    if (m_edges != nullptr) {
        m_edges->push_back({std::move(keys), StartOf(s)});
        return;
    }
    // A route of the bound's length must end here: a state that is not the
    // target and has no key left leads nowhere.
    const bool onTarget = s.m_pos == m_target;
    if (KeysOf(cost) == m_bound && !onTarget) return;
    const uint32_t best = m_best.Find(s);
    if (best != m_best.kNone && m_nodes[best].m_cost <= cost) return;
    m_nodes.push_back({s, parent, cost, static_cast<uint32_t>(m_keys.size()),
                       static_cast<uint16_t>(keys.size())});
    m_keys += keys;
    const auto n = static_cast<uint32_t>(m_nodes.size() - 1);
    m_best.Set(n);
    m_queue.push({cost, m_seq++, static_cast<int>(n), 0});
    // No longer route is of use once the target is reached.
    if (onTarget && (m_targetNode < 0 || cost < m_nodes[m_targetNode].m_cost)) {
        m_targetNode = static_cast<int>(n);
        m_bound = KeysOf(cost);
    }
}

// A settled state at the same cursor and column with a different last find
// reaches everything this one does with at most one key more (its first ;
// or , typed as the find itself), and with a different last search with at
// most the pattern, Enter and one key more; a state that cannot gain that
// much over a settled one is not expanded.
bool CSolver::Dominated(const CState& s, int keys) {
    for (uint32_t n = m_settled.Find(PlaceOf(s)); n != m_settled.kNone; n = m_settledBefore[n]) {
        const CState& o = m_nodes[n].m_state;
        int extra = 0;
        const bool sameFind =
            o.m_findChar == s.m_findChar &&
            (o.m_findCmd == s.m_findCmd || o.m_findCmd == ReverseFindCmd(s.m_findCmd));
        if (s.m_findCmd != 0 && !sameFind) extra += 1;
        if (s.m_search >= 0 && o.m_search != s.m_search) extra += PatternCost(s.m_search) + 1;
        if (KeysOf(m_nodes[n].m_cost) + extra <= keys) return true;
    }
    return false;
}

CRoute CSolver::RouteOf(int node) const {
    CRoute r;
    std::vector<int> parts;
    for (int n = node; n >= 0; n = m_nodes[n].m_parent)
        parts.push_back(n);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        r.m_keys.append(m_keys, m_nodes[*it].m_keysAt, m_nodes[*it].m_keysSize);
    r.m_keys.push_back(static_cast<char>(kEsc));
    r.m_keystrokes = KeysOf(m_nodes[node].m_cost) + 1;
    r.m_hardCounts = HardCountsOf(m_nodes[node].m_cost);
    r.m_after = StartOf(m_nodes[node].m_state);
    r.m_found = true;
    return r;
}

CRoute CSolver::Solve() {
    CTextPos onText = m_target;
    ClampToLastChar(m_text, onText);
    if (onText != m_target || GetCharKind(m_text.GetLine(onText.m_line), onText.m_column) == 2)
        return CRoute();
    if (m_limits.m_time.count() > 0) m_deadline = Clock::now() + m_limits.m_time;
    CRoute fallback = Fallback();
    m_bound = fallback.m_keystrokes - 1;  // the route without its ESC
    // Without the counts of the fallback a route may be longer than it.
    if (m_limits.m_countFree && fallback.m_hardCounts > 0) m_bound += kCountFreeSlack;
    m_nodes.reserve(4096);
    Push(-1, m_start, MakeCost(0, 0, 0), std::string());
    // The best route known when the search must stop before it is done.
    auto bestFound = [&] {
        CRoute r = m_targetNode >= 0 ? RouteOf(m_targetNode) : fallback;
        r.m_proven = false;
        return r;
    };
    int settled = 0;
    for (uint32_t pops = 0; !m_queue.empty(); ++pops) {
        if (TimeUp()) return bestFound();
        const CEntry e = m_queue.top();
        m_queue.pop();
        if (e.m_tier > 0) {
            Offer(e.m_node, e.m_tier);
            continue;
        }
        const CNode& node = m_nodes[e.m_node];
        if (m_best.Find(node.m_state) != static_cast<uint32_t>(e.m_node))
            continue;  // a cheaper copy came first
        if (node.m_state.m_pos == m_target) {
            CRoute r = RouteOf(e.m_node);
            r.m_proven = m_complete;
            return r;
        }
        const int keys = KeysOf(node.m_cost);
        if (Dominated(node.m_state, keys)) continue;
        const auto n = static_cast<uint32_t>(e.m_node);
        if (m_settledBefore.size() <= n) m_settledBefore.resize(m_nodes.size(), m_settled.kNone);
        m_settledBefore[n] = m_settled.Find(PlaceOf(node.m_state));
        m_settled.Set(n);
        if (++settled > m_limits.m_maxStates ||
            (m_limits.m_cancel && m_limits.m_cancel->load(std::memory_order_relaxed)))
            return bestFound();
        if (keys + 1 <= m_bound)
            m_queue.push({node.m_cost + MakeCost(1, 0, 1), m_seq++, e.m_node, 1});
    }
    // Nothing shorter than the fallback route exists over these keys.
    fallback.m_proven = m_complete;
    return fallback;
}

// Offers the edges of `tier` keystrokes of a settled state, then queues its
// next tier.
void CSolver::Offer(int node, int tier) {
    OfferTier(node, tier);
    const int keys = KeysOf(m_nodes[node].m_cost);
    if (keys + tier + 1 <= m_bound)
        m_queue.push({m_nodes[node].m_cost + MakeCost(tier + 1, 0, 1), m_seq++, node, tier + 1});
}

// Every row of the motion table but those a plainer key does the same as,
// and the searches with the patterns of the table.
void CSolver::OfferTier(int node, int tier) {
    for (const CMotionRow& row : kMotionRows)
        if (row.m_sameAs == 0 && !(row.m_flags & MF_TAKES_PATTERN) && !Excluded(row.m_category))
            RowEdges(node, row, tier);
    if (!Excluded(kCatSearch)) SearchFamilies(node, tier);
}

std::vector<CRouteEdge> CSolver::Edges(int maxKeys) {
    std::vector<CRouteEdge> out;
    m_bound = maxKeys;
    Push(-1, m_start, MakeCost(0, 0, 0), std::string());
    m_edges = &out;
    for (int tier = 1; tier <= maxKeys; ++tier)
        OfferTier(0, tier);
    m_edges = nullptr;
    return out;
}

// The edges of one row of the motion table that take `tier` keystrokes: a
// count of what the row's own keys leave, the key, and for a row that waits
// for a character each character it can take here (those of the cursor's
// line, or the key again for [[ ]]).
void CSolver::RowEdges(int node, const CMotionRow& row, int tier) {
    const bool takesChar = (row.m_flags & MF_TAKES_CHAR) != 0;
    const int digits = tier - (takesChar ? 2 : 1);
    if (digits < 0 || (digits > 0 && row.m_count == kCountIgnored)) return;
    const CState from = m_nodes[node].m_state;
    CMotionArgs a{m_text};
    a.m_svColumn = from.m_svColumn;
    a.m_findCmd = from.m_findCmd;
    a.m_findChar = from.m_findChar;
    a.m_boundaries = &m_boundaries;
    if (row.m_flags & MF_USES_SEARCH) {
        if (from.m_search < 0) return;
        a.m_pattern = &m_patterns.Regex(from.m_search);
        a.m_searchForward = from.m_searchForward;
    }
    if (!takesChar) {
        CountEdges(node, from, row, digits, a);
        return;
    }
    if (row.m_flags & MF_DOUBLED) {
        a.m_char = static_cast<uint8_t>(row.m_key);
        CountEdges(node, from, row, digits, a);
        return;
    }
    for (const uint8_t ch : LineChars(from.m_pos.m_line)) {
        if (!AcceptsChar(row, ch) || TimeUp()) continue;
        a.m_char = ch;
        CountEdges(node, from, row, digits, a);
    }
}

const std::vector<uint8_t>& CSolver::LineChars(int line) {
    if (line == m_charsLine) return m_chars;
    m_charsLine = line;
    m_chars.clear();
    bool seen[128] = {};
    for (const char c : m_text.GetLine(line)) {
        const auto ch = static_cast<uint8_t>(c);
        if (ch >= 128 || seen[ch]) continue;
        seen[ch] = true;
        m_chars.push_back(ch);
    }
    return m_chars;
}

// The row's edges with the counts whose digits take `digits` keystrokes: a
// repeated step walks once and shows every count; a count that is the
// step's argument is tried one by one until the motion fails or gives what
// the count before gave (a count past the end of the text or the line).
void CSolver::CountEdges(int node, const CState& from, const CMotionRow& row, int digits,
                         CMotionArgs& a) {
    int lo = 0;
    int hi = 0;
    CountRange(digits, lo, hi);
    const bool namesLine = (row.m_flags & MF_COUNT_NAMES_LINE) != 0;
    if (namesLine && digits == 1) lo = 1;  // 1G is not G
    const Cost base =
        m_nodes[node].m_cost +
        MakeCost(static_cast<uint64_t>(digits) + ((row.m_flags & MF_TAKES_CHAR) ? 2 : 1), 0, 1);
    auto emit = [&](int i, const CTextPos& p) {
        CState s = Moved(from, p, (row.m_flags & MF_SET_COLUMN) != 0);
        if (row.m_flags & MF_COLUMN_END) s.m_svColumn = kColumnEnd;
        if (row.m_flags & MF_SETS_FIND) {
            s.m_findCmd = row.m_key;
            s.m_findChar = static_cast<char>(a.m_char);
        }
        std::string keys = digits == 0 ? std::string()
                           : namesLine ? std::to_string(i)
                                       : CountText(i);
        keys += row.m_key;
        if (row.m_flags & MF_TAKES_CHAR) keys += static_cast<char>(a.m_char);
        Cost cost = base + (OffGroup(row.m_category) ? kOffGroup : 0);
        if (IsHardCount(row, i)) {
            if (m_limits.m_countFree) return;
            cost += kHardCount;
        }
        Push(node, s, cost, std::move(keys));
    };
    a.m_counted = digits > 0;
    if (row.m_count == kCountRepeats) {
        a.m_count = hi;
        CTextPos p = from.m_pos;
        auto visit = [&](int i, const CTextPos& q, bool moved) {
            if (moved && i >= lo) emit(i, q);
        };
        row.m_step(a, p, CMotionVisit(visit));
        return;
    }
    CTextPos before;
    for (int i = lo; i <= hi && ((i & 63) != 0 || !TimeUp()); ++i) {
        a.m_count = i;
        CTextPos p = from.m_pos;
        // $ that stays still still makes the remembered column the line end.
        if (!row.m_step(a, p, CMotionVisit()) && !(row.m_flags & MF_COLUMN_END)) break;
        if (i > lo && p == before) break;
        before = p;
        emit(i, p);
    }
}

// / and ? with every pattern of `tier` keystrokes and Enter.
void CSolver::SearchFamilies(int node, int tier) {
    if (!m_patterns.IndexUpTo(tier, m_target)) m_complete = false;
    const CState from = m_nodes[node].m_state;
    for (const int i : m_patterns.OfCost(tier)) {
        for (const bool forward : {true, false}) {
            CTextPos p = from.m_pos;
            if (!m_patterns.Land(i, p, forward)) continue;
            CState s = Moved(from, p, true);
            s.m_search = i;
            s.m_searchForward = forward;
            Push(node, s,
                 m_nodes[node].m_cost + MakeCost(static_cast<uint64_t>(tier), 1, 1) +
                     (OffGroup(kCatSearch) ? kOffGroup : 0),
                 (forward ? "/" : "?") + m_patterns[i].m_text + "\r");
        }
    }
}

// The state after typing keys (counts and motion keys with their
// characters, no search) from s, by the rows' own steps; false when one of
// the motions does not move.
bool CSolver::Type(CState& s, std::string_view keys) {
    for (size_t i = 0; i < keys.size();) {
        int count = 0;
        while (i < keys.size() && keys[i] >= '0' && keys[i] <= '9' && (count > 0 || keys[i] != '0'))
            count = count * 10 + (keys[i++] - '0');
        const CMotionRow* row = i < keys.size() ? FindMotion(keys[i++]) : nullptr;
        if (row == nullptr || (row->m_flags & MF_TAKES_PATTERN) || Excluded(row->m_category))
            return false;
        CMotionArgs a{m_text};
        a.m_count = count > 0 ? count : 1;
        a.m_counted = count > 0;
        a.m_svColumn = s.m_svColumn;
        a.m_findCmd = s.m_findCmd;
        a.m_findChar = s.m_findChar;
        a.m_boundaries = &m_boundaries;
        if (row->m_flags & MF_TAKES_CHAR) {
            if (i >= keys.size()) return false;
            a.m_char = static_cast<uint8_t>(keys[i++]);
        }
        CTextPos p = s.m_pos;
        if (!row->m_step(a, p, CMotionVisit()) && !(row->m_flags & MF_COLUMN_END)) return false;
        s = Moved(s, p, (row->m_flags & MF_SET_COLUMN) != 0);
        if (row->m_flags & MF_COLUMN_END) s.m_svColumn = kColumnEnd;
        if (row->m_flags & MF_SETS_FIND) {
            s.m_findCmd = row->m_key;
            s.m_findChar = static_cast<char>(a.m_char);
        }
    }
    return true;
}

namespace {

// The characters from column a to column b of a line (b >= a).
int CharSteps(const CTextBuffer& text, int line, int a, int b) {
    int steps = 0;
    CTextPos q(line, a);
    while (q.m_column < b && StepNextChar(text, q, true))
        ++steps;
    return steps;
}

}  // namespace

// The plain routes a player finds without thinking long: the line by G or
// a counted j or k, then in the line a counted h or l from where that left
// the cursor, or from 0, ^ or $, or a counted f or F of the target's
// character. The shortest of them is the fallback, whose length bounds the
// search; one always exists (the line by number, 0, then l).
CRoute CSolver::Fallback() {
    const CTextPos t = m_target;
    const int from = m_start.m_pos.m_line;
    std::vector<std::string> verticals = {""};
    if (t.m_line != from) {
        const int d = t.m_line > from ? t.m_line - from : from - t.m_line;
        verticals = {std::to_string(t.m_line + 1) + 'G',
                     CountText(d) + (t.m_line > from ? 'j' : 'k')};
    }
    std::string_view line = m_text.GetLine(t.m_line);
    const auto ch =
        static_cast<uint8_t>(t.m_column < static_cast<int>(line.size()) ? line[t.m_column] : 0);
    const bool findable = GetCharBytes(ch) == 1 && ch >= 0x20 && ch <= 0x7E;
    std::string best;
    bool found = false;
    auto consider = [&](const std::string& keys) {
        if (found && keys.size() >= best.size()) return;
        CState s = m_start;
        if (Type(s, keys) && s.m_pos == t) best = keys, found = true;
    };
    for (const std::string& v : verticals) {
        CState s = m_start;
        if (!v.empty() && !Type(s, v)) continue;
        const int c = s.m_pos.m_column;
        consider(v);
        if (c < t.m_column)
            consider(v + CountText(CharSteps(m_text, t.m_line, c, t.m_column)) + 'l');
        if (c > t.m_column)
            consider(v + CountText(CharSteps(m_text, t.m_line, t.m_column, c)) + 'h');
        const int zero = CharSteps(m_text, t.m_line, 0, t.m_column);
        consider(v + '0' + (zero > 0 ? CountText(zero) + 'l' : std::string()));
        CState e = s;
        if (Type(e, "$") && e.m_pos.m_column > t.m_column)
            consider(v + '$' +
                     CountText(CharSteps(m_text, t.m_line, t.m_column, e.m_pos.m_column)) + 'h');
        if (!findable) continue;
        int k = 0;
        for (int i = c + 1; i <= t.m_column && i < static_cast<int>(line.size()); ++i)
            k += static_cast<uint8_t>(line[i]) == ch && GetCharKind(line, i) != 2 ? 1 : 0;
        if (k > 0) consider(v + CountText(k) + 'f' + static_cast<char>(ch));
        k = 0;
        for (int i = t.m_column; i < c; ++i)
            k += static_cast<uint8_t>(line[i]) == ch && GetCharKind(line, i) != 2 ? 1 : 0;
        if (k > 0) consider(v + CountText(k) + 'F' + static_cast<char>(ch));
    }
    if (!found) {
        // The line by number, column 0, then l: where nothing above lands.
        best = std::to_string(t.m_line + 1) + "G0";
        const int zero = CharSteps(m_text, t.m_line, 0, t.m_column);
        if (zero > 0) best += CountText(zero) + 'l';
    }
    CRoute r;
    r.m_keys = best + static_cast<char>(kEsc);
    r.m_keystrokes = static_cast<int>(r.m_keys.size());
    r.m_hardCounts = HardCountsIn(best);
    CState after = m_start;
    const uint32_t excluded = m_limits.m_excluded;
    m_limits.m_excluded = 0;  // the last resort may use them
    Type(after, best);
    m_limits.m_excluded = excluded;
    r.m_after = StartOf(after);
    r.m_found = true;
    return r;
}

}  // namespace

bool IsValidTarget(const CTextBuffer& text, CTextPos p) {
    const int lines = text.GetLineCount();
    const int lastLine = lines - 1 > 1 ? lines - 2 : 0;
    if (p.m_line < 0 || p.m_line > lastLine) return false;
    std::string_view t = text.GetLine(p.m_line);
    const int len = static_cast<int>(t.size());
    if (p.m_column < 0 || p.m_column > (len > 0 ? len - 1 : 0)) return false;
    return GetCharKind(t, p.m_column) != 2;
}

CRoute SolveRoute(const CTextBuffer& text, const CRouteStart& start, CTextPos target,
                  const CRouteLimits& limits) {
    CSolver solver(text, start, target, limits);
    CRoute r = solver.Solve();
    // A route that needs a count nobody reads off the screen comes with the
    // shortest one that does not.
    if (r.m_found && r.m_hardCounts > 0 && !limits.m_countFree) {
        // A smaller share of the bounds: it is the side note, not the route.
        CRouteLimits plain = limits;
        plain.m_countFree = true;
        plain.m_maxStates = limits.m_maxStates / 20;
        if (limits.m_time.count() > 0)
            plain.m_time = std::max(limits.m_time / 4, std::chrono::milliseconds(1));
        CSolver again(text, start, target, plain);
        const CRoute without = again.Solve();
        if (without.m_found && without.m_hardCounts == 0) {
            r.m_countFreeKeys = without.m_keys;
            r.m_countFreeKeystrokes = without.m_keystrokes;
        }
    }
    return r;
}

std::vector<CRouteEdge> RouteEdges(const CTextBuffer& text, const CRouteStart& start,
                                   CTextPos target, int maxKeys) {
    CSolver solver(text, start, target, CRouteLimits());
    return solver.Edges(maxKeys);
}
