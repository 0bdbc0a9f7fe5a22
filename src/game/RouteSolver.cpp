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

#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "game/IndexTable.h"
#include "regex/Regex.h"
#include "vi/MotionTable.h"
#include "vi/TextMotions.h"

namespace {

constexpr int kEsc = 27;

struct CState {
    CTextPos m_pos;
    int m_svColumn = 0;
    char m_findCmd = 0;
    char m_findChar = 0;
    int16_t m_search = -1;  // index into the pattern table, -1 none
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
             static_cast<uint32_t>(static_cast<uint16_t>(s.m_search)) << 16);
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

// The cost of a route, compared as a whole: keystrokes, then searches,
// then commands.
using Cost = uint64_t;
Cost MakeCost(uint64_t keys, uint64_t searches, uint64_t commands) {
    return keys << 32 | searches << 16 | commands;
}
int KeysOf(Cost c) {
    return static_cast<int>(c >> 32);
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

bool IsSpecialInPattern(uint8_t b) {
    switch (b) {
        case '.':
        case '[':
        case ']':
        case '*':
        case '+':
        case '?':
        case '|':
        case '^':
        case '$':
        case '\\':
            return true;
        default:
            return false;
    }
}

// A pattern the player can type on the command line: printable ASCII.
struct CPattern {
    std::string m_text;
    std::unique_ptr<CRegex> m_regex;
};

class CSolver {
public:
    CSolver(const CTextBuffer& text, const CRouteStart& start, CTextPos target,
            const CRouteLimits& limits)
        : m_text(text),
          m_boundaries(text),
          m_target(target),
          m_limits(limits),
          m_best(CStateOfNode{&m_nodes}, CStateHash()),
          m_settled(CPlaceOfNode{&m_nodes}, CStateHash()) {
        m_start.m_pos = start.m_pos;
        ClampToText(m_text, m_start.m_pos);
        m_start.m_svColumn = start.m_svColumn;
        m_start.m_findCmd = start.m_lastFindCmd;
        m_start.m_findChar = start.m_lastFindChar;
        m_start.m_searchForward = start.m_searchForward;
        if (!start.m_searchPattern.empty() && AddPattern(start.m_searchPattern))
            m_start.m_search = 0;
        AddTargetPatterns();
    }

    CRoute Solve();
    std::vector<CRouteEdge> Edges(int maxKeys);

private:
    bool AddPattern(const std::string& text);
    void AddTargetPatterns();
    CRoute Fallback();
    void Offer(int node, int tier);
    void OfferTier(int node, int tier);
    void Push(int parent, const CState& s, Cost cost, std::string keys);
    // The state after a motion that moved to p (clamped as the key machine
    // does) and, with setColumn, remembered its display column.
    CState Moved(const CState& from, CTextPos p, bool setColumn) const;
    bool Dominated(const CState& s, int keys);
    int PatternCost(int i) const { return 2 + static_cast<int>(m_patterns[i].m_text.size()); }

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
    std::vector<CPattern> m_patterns;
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
    int m_bound = 0;
    int m_charsLine = -1;
    // Set while Edges lists a state's edges: Push records them here.
    std::vector<CRouteEdge>* m_edges = nullptr;
    std::vector<uint8_t> m_chars;  // no route longer than this is of use
};

bool CSolver::AddPattern(const std::string& text) {
    auto re = std::make_unique<CRegex>();
    if (!re->Compile(text, false)) return false;
    m_patterns.push_back({text, std::move(re)});
    return true;
}

void CSolver::AddTargetPatterns() {
    if (!IsValidTarget(m_text, m_target)) return;
    std::string_view line = m_text.GetLine(m_target.m_line);
    std::string pattern;
    for (size_t i = static_cast<size_t>(m_target.m_column); i < line.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(line[i]);
        if (b < 0x20 || b > 0x7E) break;
        if (IsSpecialInPattern(b)) pattern.push_back('\\');
        pattern.push_back(static_cast<char>(b));
        if (pattern.size() > 8) break;
        AddPattern(pattern);
    }
}

CState CSolver::Moved(const CState& from, CTextPos p, bool setColumn) const {
    CState s = from;
    ClampToLastChar(m_text, p);
    s.m_pos = p;
    if (setColumn) s.m_svColumn = GetDisplayColumn(m_text.GetLine(p.m_line), p.m_column);
    return s;
}

void CSolver::Push(int parent, const CState& s, Cost cost, std::string keys) {
    if (KeysOf(cost) > m_bound) return;
    if (m_edges != nullptr) {
        CRouteStart after{s.m_pos,      s.m_svColumn,  s.m_findCmd,
                          s.m_findChar, std::string(), s.m_searchForward};
        if (s.m_search >= 0) after.m_searchPattern = m_patterns[s.m_search].m_text;
        m_edges->push_back({std::move(keys), std::move(after)});
        return;
    }
    const uint32_t best = m_best.Find(s);
    if (best != m_best.kNone && m_nodes[best].m_cost <= cost) return;
    m_nodes.push_back({s, parent, cost, static_cast<uint32_t>(m_keys.size()),
                       static_cast<uint16_t>(keys.size())});
    m_keys += keys;
    const auto n = static_cast<uint32_t>(m_nodes.size() - 1);
    m_best.Set(n);
    m_queue.push({cost, m_seq++, static_cast<int>(n), 0});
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

CRoute CSolver::Solve() {
    CTextPos onText = m_target;
    ClampToLastChar(m_text, onText);
    if (onText != m_target || GetCharKind(m_text.GetLine(onText.m_line), onText.m_column) == 2)
        return CRoute();
    CRoute fallback = Fallback();
    m_bound = fallback.m_keystrokes - 1;  // the route without its ESC
    m_nodes.reserve(4096);
    Push(-1, m_start, MakeCost(0, 0, 0), std::string());
    int settled = 0;
    while (!m_queue.empty()) {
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
            CRoute r;
            std::vector<int> parts;
            for (int n = e.m_node; n >= 0; n = m_nodes[n].m_parent)
                parts.push_back(n);
            for (auto it = parts.rbegin(); it != parts.rend(); ++it)
                r.m_keys.append(m_keys, m_nodes[*it].m_keysAt, m_nodes[*it].m_keysSize);
            r.m_keys.push_back(static_cast<char>(kEsc));
            r.m_keystrokes = KeysOf(node.m_cost) + 1;
            r.m_proven = true;
            r.m_found = true;
            return r;
        }
        const int keys = KeysOf(node.m_cost);
        if (Dominated(node.m_state, keys)) continue;
        const auto n = static_cast<uint32_t>(e.m_node);
        if (m_settledBefore.size() <= n) m_settledBefore.resize(m_nodes.size(), m_settled.kNone);
        m_settledBefore[n] = m_settled.Find(PlaceOf(node.m_state));
        m_settled.Set(n);
        if (++settled > m_limits.m_maxStates ||
            (m_limits.m_cancel && m_limits.m_cancel->load(std::memory_order_relaxed))) {
            fallback.m_proven = false;
            return fallback;
        }
        if (keys + 1 <= m_bound)
            m_queue.push({node.m_cost + MakeCost(1, 0, 1), m_seq++, e.m_node, 1});
    }
    // Nothing shorter than the fallback route exists over these keys.
    fallback.m_proven = true;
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
        if (row.m_sameAs == 0 && !(row.m_flags & MF_TAKES_PATTERN)) RowEdges(node, row, tier);
    SearchFamilies(node, tier);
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
        a.m_pattern = m_patterns[from.m_search].m_regex.get();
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
        if (!AcceptsChar(row, ch)) continue;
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
        Push(node, s, base, std::move(keys));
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
    for (int i = lo; i <= hi; ++i) {
        a.m_count = i;
        CTextPos p = from.m_pos;
        // $ that stays still still makes the remembered column the line end.
        if (!row.m_step(a, p, CMotionVisit()) && !(row.m_flags & MF_COLUMN_END)) break;
        if (i > lo && p == before) break;
        before = p;
        emit(i, p);
    }
}

// / and ? with a pattern of the table and Enter.
void CSolver::SearchFamilies(int node, int tier) {
    const CState from = m_nodes[node].m_state;
    for (int i = 0; i < static_cast<int>(m_patterns.size()); ++i) {
        if (PatternCost(i) != tier) continue;
        for (const bool forward : {true, false}) {
            CTextPos p = from.m_pos;
            if (!gotoPattern(m_text, p, forward, *m_patterns[i].m_regex)) continue;
            CState s = Moved(from, p, true);
            s.m_search = static_cast<int16_t>(i);
            s.m_searchForward = forward;
            Push(node, s, m_nodes[node].m_cost + MakeCost(tier, 1, 1),
                 (forward ? "/" : "?") + m_patterns[i].m_text + "\r");
        }
    }
}

// A route that always works: the line by number, column 0, then l. Its
// length bounds the search.
CRoute CSolver::Fallback() {
    CRoute r;
    CTextPos p = m_start.m_pos;
    if (p.m_line != m_target.m_line) {
        r.m_keys = std::to_string(m_target.m_line + 1) + 'G';
        gotoLine(m_text, p, m_target.m_line);
        ClampToLastChar(m_text, p);
    }
    if (p.m_column != m_target.m_column) {
        int steps = 0;
        CTextPos q(p.m_line, 0);
        while (q.m_column < m_target.m_column && StepNextChar(m_text, q, false))
            ++steps;
        if (p.m_column != 0) r.m_keys += '0';
        if (steps > 0) r.m_keys += CountText(steps) + 'l';
    }
    r.m_keys.push_back(static_cast<char>(kEsc));
    r.m_keystrokes = static_cast<int>(r.m_keys.size());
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
    return solver.Solve();
}

std::vector<CRouteEdge> RouteEdges(const CTextBuffer& text, const CRouteStart& start,
                                   CTextPos target, int maxKeys) {
    CSolver solver(text, start, target, CRouteLimits());
    return solver.Edges(maxKeys);
}
