// Building the automaton: positions, epsilon closures, acceptance tables.
//
// Positions are numbered left to right; a state set is one 32-bit word where
// bit 0 is the start and bit k means position k has just been matched. One
// step consumes a character by moving state k - 1 to k where position k
// accepts it, so the epsilon closures carry all the structure.
//
// The closures are computed on an explicit graph of syntactic points (one
// entry and one exit node per construct, an in and an out node per position)
// rather than by adding edges between position states directly. A position
// state stands for several points of the pattern when constructs begin or
// end next to each other ("\(a*|b\)": the start of the group and of the
// star); an edge that leads back into such a state (the repeat of the star)
// must not inherit the edges of the earlier points (the entry of the branch
// "b"), or "ab" would match "\(a*|b\)". The graph keeps those points apart;
// the closure of state k is then the set of states j whose next position
// j + 1 is reachable from the out node of position k (bit n: the end of the
// pattern is reachable).
#include <utility>

#include "regex/RegexProgram.h"
#include "text/Dbcs.h"

namespace {

struct CGraph {
    std::vector<std::vector<int>> m_eps;  // epsilon edges per node
    std::vector<int> m_bit;               // state bit a node stands for, or -1

    int NewNode() {
        m_eps.emplace_back();
        m_bit.push_back(-1);
        return int(m_eps.size()) - 1;
    }
    void Edge(int a, int b) { m_eps[size_t(a)].push_back(b); }
};

}  // namespace

bool CRegexProgram::BuildAutomaton() {
    struct CWalker {
        explicit CWalker(CRegexProgram& re) : m_re(re) {}
        CRegexProgram& m_re;
        CGraph m_g;
        std::vector<int> m_out{};  // out node of position k (0: the start)
        int m_count = 0;
        int m_groups = 0;
        bool m_bad = false;

        // Adds position c + 1; returns its (in, out) nodes.
        std::pair<int, int> AddPos(int kind, uint16_t code, const CCharSet* set) {
            ++m_count;
            const int in = m_g.NewNode();
            const int out = m_g.NewNode();
            m_g.m_bit[size_t(in)] = m_count - 1;
            m_out.push_back(out);
            if (m_count <= kMaxPositions) {
                CRegexPos& p = m_re.m_pos[m_count];
                p.m_kind = kind;
                p.m_code = code;
                p.m_set = set;
            }
            return {in, out};
        }

        std::pair<int, int> Walk(const CRegexNode& n) {
            switch (n.m_kind) {
                case RnSequence: {
                    const int entry = m_g.NewNode();
                    int cur = entry;
                    for (const auto& child : n.m_children) {
                        auto [a, b] = Walk(*child);
                        m_g.Edge(cur, a);
                        cur = b;
                    }
                    const int exit = m_g.NewNode();
                    m_g.Edge(cur, exit);
                    return {entry, exit};
                }
                case RnString: {
                    int entry = -1;
                    int prev = -1;
                    for (uint16_t code : n.m_codes) {
                        auto [in, out] = AddPos(CRegexPos::PkChar, code, nullptr);
                        if (prev < 0)
                            entry = in;
                        else
                            m_g.Edge(prev, in);
                        prev = out;
                    }
                    if (prev < 0) {  // never produced by the parser
                        entry = prev = m_g.NewNode();
                    }
                    return {entry, prev};
                }
                case RnAny:
                    return AddPos(CRegexPos::PkAny, 0, nullptr);
                case RnSet:
                case RnNegSet:
                    return AddPos(n.m_kind == RnSet ? CRegexPos::PkSet : CRegexPos::PkNegSet, 0,
                                  n.m_set.get());
                case RnStar:
                case RnPlus:
                case RnQuestion: {
                    if (n.m_children.size() != 1) {
                        m_bad = true;
                        const int x = m_g.NewNode();
                        return {x, x};
                    }
                    auto [ce, cx] = Walk(*n.m_children[0]);
                    const int a = m_g.NewNode();
                    const int b = m_g.NewNode();
                    m_g.Edge(a, ce);
                    m_g.Edge(cx, b);
                    if (n.m_kind != RnQuestion) m_g.Edge(cx, ce);  // repeat
                    if (n.m_kind != RnPlus) m_g.Edge(a, b);        // skip
                    return {a, b};
                }
                case RnGroup: {
                    const int number = m_groups++;
                    const int s = m_count;
                    const int a = m_g.NewNode();
                    const int z = m_g.NewNode();
                    for (size_t i = 0; i < n.m_children.size(); ++i) {
                        auto [be, bx] = Walk(*n.m_children[i]);
                        m_g.Edge(a, be);
                        m_g.Edge(bx, z);
                        // A separator position between branches keeps the end
                        // of one branch from running into the next one.
                        if (i + 1 < n.m_children.size()) AddPos(CRegexPos::PkChar, 0, nullptr);
                    }
                    const int e = m_count;
                    if (number < kMaxSubMatch && e <= kMaxPositions) {
                        const uint64_t upTo = (uint64_t(1) << (e + 1)) - 1;
                        const uint64_t below = (uint64_t(1) << (s + 1)) - 1;
                        m_re.m_groupMask[number] = uint32_t(upTo & ~below);
                    }
                    return {a, z};
                }
                default:
                    m_bad = true;
                    const int x = m_g.NewNode();
                    return {x, x};
            }
        }
    };

    CWalker w(*this);
    const int start = w.m_g.NewNode();
    w.m_out.push_back(start);
    int top = -1;
    int last = -1;
    if (m_tree) {
        auto [te, tx] = w.Walk(*m_tree);
        top = te;
        last = tx;
    }
    if (w.m_bad) {
        m_error = ReErrSyntax;
        return false;
    }
    if (w.m_count > kMaxPositions) {
        m_error = ReErrTooLong;
        return false;
    }
    const int n = w.m_count;
    m_posCount = n;
    m_groupCount = w.m_groups;
    if (n == 0) return true;  // no positions: nothing can be matched or closed

    const int exitNode = w.m_g.NewNode();
    w.m_g.m_bit[size_t(exitNode)] = n;
    w.m_g.Edge(start, top);
    w.m_g.Edge(last, exitNode);

    // Closure of each state: the state bits of every node reachable by
    // epsilon edges from its out node. A state's own bit is left out.
    std::vector<int> seen(w.m_g.m_eps.size(), -1);
    std::vector<int> stack;
    for (int k = 0; k <= n; ++k) {
        uint32_t set = 0;
        stack.assign(1, w.m_out[size_t(k)]);
        seen[size_t(stack[0])] = k;
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            if (w.m_g.m_bit[size_t(v)] >= 0) set |= uint32_t(1) << w.m_g.m_bit[size_t(v)];
            for (int t : w.m_g.m_eps[size_t(v)]) {
                if (seen[size_t(t)] != k) {
                    seen[size_t(t)] = k;
                    stack.push_back(t);
                }
            }
        }
        m_pos[k].m_fwd = set & ~(uint32_t(1) << k);
    }
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= n; ++j)
            if (m_pos[k].m_fwd >> j & 1) m_pos[j].m_bwd |= uint32_t(1) << k;
    return true;
}

namespace {

bool Accepts(const CRegexPos& p, uint16_t x) {
    switch (p.m_kind) {
        case CRegexPos::PkChar:
            return x == p.m_code;
        case CRegexPos::PkAny:
            return RegexAnyAccepts(x);
        case CRegexPos::PkSet:
            return p.m_set->Contains(x);
        default:
            return !p.m_set->Contains(x);
    }
}

bool IsAcc2Row(int key) {
    return (key >= 0x80 && key <= 0x9F) || key >= 0xE0;
}

}  // namespace

void CRegexProgram::BuildTables() {
    const int n = m_posCount;
    m_final = n >= 1 ? uint32_t(1) << n : 0;

    if (!m_acc2) m_acc2 = std::make_unique<uint32_t[]>(64 * kRegexAcc2Cols);
    uint32_t* acc2 = m_acc2.get();
    for (int i = 0; i < 64 * kRegexAcc2Cols; ++i)
        acc2[i] = 0;
    for (uint32_t& a : m_acc1)
        a = 0;

    for (int k = 1; k <= n; ++k) {
        const CRegexPos& p = m_pos[k];
        const uint32_t bit = uint32_t(1) << k;
        // NUL never occurs inside a line; keeping it out of every entry also
        // keeps the separators (code 0) from ever consuming a character.
        for (int b = 1; b < 256; ++b)
            if (Accepts(p, uint16_t(b))) m_acc1[b] |= bit;

        auto cell = [&](int row, int col) -> uint32_t& {
            return acc2[RegexAcc2Row(uint8_t(row)) * kRegexAcc2Cols + (col - 0x40)];
        };
        switch (p.m_kind) {
            case CRegexPos::PkChar: {
                const int hi = p.m_code >> 8;
                const int lo = p.m_code & 0xFF;
                if (IsAcc2Row(hi) && lo >= 0x40) cell(hi, lo) |= bit;
                break;
            }
            case CRegexPos::PkAny:
            case CRegexPos::PkNegSet:
                for (int i = 0; i < 64 * kRegexAcc2Cols; ++i)
                    acc2[i] |= bit;
                if (p.m_kind == CRegexPos::PkAny) break;
                [[fallthrough]];
            case CRegexPos::PkSet:
                for (const CCharSet::CRow& row : p.m_set->GetRows()) {
                    if (!IsAcc2Row(row.m_key)) continue;
                    for (int i = 0; i < 8 * int(row.m_bits.size()); ++i) {
                        const int lo = row.m_lo + i;
                        if (lo < 0x40 || !(row.m_bits[size_t(i >> 3)] >> (i & 7) & 1)) continue;
                        if (p.m_kind == CRegexPos::PkSet)
                            cell(row.m_key, lo) |= bit;
                        else
                            cell(row.m_key, lo) &= ~bit;
                    }
                }
                break;
        }
    }

    for (int t = 0; t < 4; ++t) {
        m_fwdClose[t][0] = m_bwdClose[t][0] = 0;
        for (int v = 1; v < 256; ++v) {
            int low = 0;
            while (!(v >> low & 1))
                ++low;
            const int state = 8 * t + low;
            const uint32_t f = state <= n ? m_pos[state].m_fwd : 0;
            const uint32_t b = state <= n ? m_pos[state].m_bwd : 0;
            m_fwdClose[t][v] = m_fwdClose[t][v & (v - 1)] | f;
            m_bwdClose[t][v] = m_bwdClose[t][v & (v - 1)] | b;
        }
    }
    m_closeBytes = n / 8 + 1;
    m_start = Fwd(1) | 1;
    for (int t = 0; t < 4; ++t)
        for (int v = 0; v < 256; ++v)
            m_stepClose[t][v] = m_fwdClose[t][v] | uint32_t(v) << (8 * t) | (t == 0 ? m_start : 0);
    m_bwdFinal = m_final ? (Bwd(m_final) | m_final) : 0;

    const uint32_t first = m_start << 1;
    for (int b = 0; b < 256; ++b) {
        bool skip = (m_acc1[b] & first) == 0;
        if (skip && IsAcc2Row(b)) {
            const uint32_t* row = acc2 + RegexAcc2Row(uint8_t(b)) * kRegexAcc2Cols;
            for (int t = 0; t < kRegexAcc2Cols && skip; ++t)
                skip = (row[t] & first) == 0;
        }
        m_skip[b] = skip;
    }
}
