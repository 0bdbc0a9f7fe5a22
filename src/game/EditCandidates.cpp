// The pieces of a target an editing solve types, found from the difference
// between the current text and the target.
#include "game/EditCandidates.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr int kMaxGapLines = 64;

// The lines both texts share at their beginning and at their end.
void CommonLines(const CLinesView& a, const CLinesView& b, int& prefix, int& suffix) {
    prefix = 0;
    while (prefix < a.m_count && prefix < b.m_count && a.m_line(prefix) == b.m_line(prefix))
        ++prefix;
    // The suffix may not reach into lines the prefix already took, so the two never overlap. For
    // the lines a, a against the single line a, the prefix is 1 and the suffix 0, which leaves one
    // extra line between them.
    suffix = 0;
    while (suffix < a.m_count - prefix && suffix < b.m_count - prefix &&
           a.m_line(a.m_count - 1 - suffix) == b.m_line(b.m_count - 1 - suffix))
        ++suffix;
}

std::string Join(const CLinesView& v, int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) {
        if (i > from) out.push_back('\n');
        out += v.m_line(i);
    }
    return out;
}

// The position of byte offset off of a text joined from line first on.
CTextPos PosOf(std::string_view joined, int first, size_t off) {
    CTextPos p(first, 0);
    size_t lineStart = 0;
    for (size_t i = 0; i < off; ++i)
        if (joined[i] == '\n') {
            ++p.m_line;
            lineStart = i + 1;
        }
    p.m_column = static_cast<int>(off - lineStart);
    return p;
}

// The limit must not exceed either length, since nothing else stops the index. FindGaps and
// LinePairs pass the shorter length, less what the other end has already matched, so a byte is
// never counted at both ends.
size_t CommonPrefix(std::string_view a, std::string_view b, size_t limit) {
    size_t n = 0;
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

size_t CommonSuffix(std::string_view a, std::string_view b, size_t limit) {
    size_t n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

bool Printable(std::string_view s) {
    for (const char c : s)
        if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) > 0x7E) return false;
    return true;
}

bool IsPatternSpecial(char b) {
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
        case '/':
            return true;
        default:
            return false;
    }
}

void AddPair(std::vector<CSubstPair>& out, std::string_view from, std::string_view to, bool atStart,
             bool atEnd) {
    // An empty pattern has two causes. If from holds a byte that cannot be typed, the pair is
    // dropped here; if from itself is empty, the pair lives on only when an anchor makes the
    // pattern ^ or $.
    std::string p = PatternOf(from);
    if (p.empty() && !from.empty()) return;
    if (!Printable(to)) return;
    if (atStart) p.insert(p.begin(), '^');
    if (atEnd) p.push_back('$');
    if (p.empty()) return;
    const CSubstPair pair{p, ReplacementOf(to)};
    if (std::find(out.begin(), out.end(), pair) == out.end()) out.push_back(pair);
}

// The pairs that turn line a into line b.
void LinePairs(std::string_view a, std::string_view b, std::vector<CSubstPair>& out) {
    // For "foo" to "fxo" one byte is shared at each end, so x is "o" and m is "x". The pairs
    // become o to x, fo to fx and oo to xo. The wider ones help where the bare byte would match
    // too early in the line, and they give a pure insertion something to match.
    const size_t pre = CommonPrefix(a, b, std::min(a.size(), b.size()));
    const size_t suf = CommonSuffix(a, b, std::min(a.size(), b.size()) - pre);
    const std::string_view x = a.substr(pre, a.size() - suf - pre);
    const std::string_view m = b.substr(pre, b.size() - suf - pre);
    if (!x.empty()) AddPair(out, x, m, false, false);
    if (pre > 0)
        AddPair(out, a.substr(pre - 1, x.size() + 1), b.substr(pre - 1, m.size() + 1), false,
                false);
    if (suf > 0)
        AddPair(out, a.substr(pre, x.size() + 1), b.substr(pre, m.size() + 1), false, false);
    if (pre == 0) AddPair(out, x, m, true, false);
    if (suf == 0) AddPair(out, x, m, false, true);
}

}  // namespace

std::vector<CGap> FindGaps(const CLinesView& text, const CLinesView& target) {
    int prefix = 0;
    int suffix = 0;
    CommonLines(text, target, prefix, suffix);
    if (prefix == text.m_count && prefix == target.m_count) return {};
    // A difference over many lines is not typed in.
    if (text.m_count - suffix - prefix > kMaxGapLines ||
        target.m_count - suffix - prefix > kMaxGapLines)
        return {};
    // One shared line on each side joins the comparison, so that a gap can begin or end at a line
    // break next to the changed lines.
    const int lo = std::max(prefix - 1, 0);
    const std::string a = Join(text, lo, std::min(text.m_count, text.m_count - suffix + 1));
    const std::string b = Join(target, lo, std::min(target.m_count, target.m_count - suffix + 1));
    const size_t shorter = std::min(a.size(), b.size());
    std::vector<CGap> gaps;
    for (const bool prefixFirst : {true, false}) {
        size_t pre = 0;
        size_t suf = 0;
        if (prefixFirst) {
            pre = CommonPrefix(a, b, shorter);
            suf = CommonSuffix(a, b, shorter - pre);
        } else {
            suf = CommonSuffix(a, b, shorter);
            pre = CommonPrefix(a, b, shorter - suf);
        }
        CGap g;
        g.m_from = PosOf(a, lo, pre);
        g.m_to = PosOf(a, lo, a.size() - suf);
        g.m_extra = a.substr(pre, a.size() - suf - pre);
        g.m_missing = b.substr(pre, b.size() - suf - pre);
        if (gaps.empty() || gaps[0].m_from != g.m_from || gaps[0].m_to != g.m_to)
            gaps.push_back(std::move(g));
    }
    return gaps;
}

std::vector<std::string> InsertTexts(const std::vector<CGap>& gaps, CTextPos pos) {
    // A set, because the two gaps and the two ends often offer the same text. A missing "ab" gives
    // a and ab at its beginning, b and ab at its end, and a cursor at both gets three texts.
    std::set<std::string> texts;
    for (const CGap& g : gaps) {
        const std::string& m = g.m_missing;
        if (pos == g.m_from)
            for (size_t k = 1; k <= m.size(); ++k)
                texts.insert(m.substr(0, k));
        if (pos == g.m_to)
            for (size_t k = 1; k <= m.size(); ++k)
                texts.insert(m.substr(m.size() - k));
    }
    return std::vector<std::string>(texts.begin(), texts.end());
}

std::vector<CSubstPair> SubstitutePairs(const CLinesView& text, const CLinesView& target) {
    int prefix = 0;
    int suffix = 0;
    CommonLines(text, target, prefix, suffix);
    std::vector<CSubstPair> out;
    const int lines = text.m_count - prefix - suffix;
    // Line i is paired with line i of the target, which makes sense only when the differing runs
    // have the same length. With lines added or removed no pair is offered.
    if (lines != target.m_count - prefix - suffix || lines > 64) return out;
    for (int i = prefix; i < prefix + lines; ++i)
        LinePairs(text.m_line(i), target.m_line(i), out);
    return out;
}

std::vector<std::string> GlobalDeletePatterns(const CLinesView& text, const CLinesView& target) {
    // Counts copies, so a repeated line is gone only as often as the target has fewer of it. With
    // a, a, b against a, b the first a uses up the one kept copy and the second is gone. The order
    // of the lines plays no part.
    std::map<std::string_view, int> kept;
    for (int i = 0; i < target.m_count; ++i)
        ++kept[target.m_line(i)];
    std::vector<std::string_view> gone;
    bool emptyGone = false;
    for (int i = 0; i < text.m_count; ++i) {
        const std::string_view l = text.m_line(i);
        auto it = kept.find(l);
        if (it != kept.end() && it->second > 0) {
            --it->second;
            continue;
        }
        if (l.empty()) emptyGone = true;
        gone.push_back(l);
    }
    std::vector<std::string> out;
    if (emptyGone) out.push_back("^$");
    std::map<std::string, int> hits;
    for (const std::string_view l : gone)
        for (size_t n = 1; n <= 4; ++n)
            for (size_t i = 0; i + n <= l.size(); ++i)
                if (Printable(l.substr(i, n))) hits.emplace(std::string(l.substr(i, n)), 0);
    std::vector<std::pair<int, std::string>> ranked;
    for (auto& [s, count] : hits) {
        bool inTarget = false;
        for (int i = 0; i < target.m_count && !inTarget; ++i)
            inTarget = target.m_line(i).find(s) != std::string_view::npos;
        if (inTarget) continue;
        for (const std::string_view l : gone)
            if (l.find(s) != std::string_view::npos) ++count;
        // One more line matched outweighs any difference in length, as lengths stay at 4 or less.
        // Three lines matched by 2 bytes give -22, two lines by 1 byte give -15, and the lower
        // number sorts first.
        ranked.push_back({-count * 8 + static_cast<int>(s.size()), s});
    }
    std::sort(ranked.begin(), ranked.end());
    for (size_t i = 0; i < ranked.size() && out.size() < 4; ++i) {
        const std::string p = PatternOf(ranked[i].second);
        if (!p.empty()) out.push_back(p);
    }
    return out;
}

std::string PatternOf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b < 0x20 || b > 0x7E) return std::string();
        if (IsPatternSpecial(c)) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string ReplacementOf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // In a replacement & would stand for the matched text and / would end it, so both are
        // escaped, as is the backslash. Unlike PatternOf this lets every byte through; AddPair
        // checks for printable text beforehand.
        if (c == '&' || c == '\\' || c == '/') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}
