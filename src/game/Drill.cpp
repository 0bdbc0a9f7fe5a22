// Drill targets and the choice of the drilled category.
#include "game/Drill.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>

#include "text/Dbcs.h"
#include "vi/KeyNotation.h"
#include "vi/Messages.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

namespace {

// The question pane's short form of each drillable category.
const char* const kShortLabels[] = {
    "",    "h j k l", "0 ^ $", "- + Enter", "w/b/e",   "H M L",
    "{ }", "[[ ]]",   "%",     "G",         "/ ? n N", "f/t ; ,",
};
// Labels are looked up directly by category number, so the table needs an entry for each value
// from 0 to kLastDrillCategory. A category added at the end without a label stops the build here
// instead of reading past the array.
static_assert(static_cast<int>(std::size(kShortLabels)) == kLastDrillCategory + 1);

bool ValidCategory(int c) {
    return c >= kFirstDrillCategory && c <= kLastDrillCategory;
}

// Counts decimal digits by repeated division: 9 gives 1, 10 gives 2. Anything below 10, zero
// included, gives 1.
int Digits(int n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Keys of a count and a one-key motion moving n places (0 places: none).
int CountedKeys(int n) {
    // A single step needs no count, so 1 place costs one key, while 12 places cost three: two
    // digits and the motion.
    if (n <= 0) return 0;
    return n == 1 ? 1 : Digits(n) + 1;
}

// The character index of a byte column: characters, not bytes, are what h
// and l step over.
int CharIndex(std::string_view line, int column) {
    int n = 0;
    for (int c = 0; c < column && c < static_cast<int>(line.size());) {
        // Kind 1 marks the first byte of a double-byte character, so the walk jumps over both
        // bytes and counts once. With two double-byte characters ahead of it, column 4 gives index
        // 2.
        c += GetCharKind(line, c) == 1 ? 2 : 1;
        ++n;
    }
    return n;
}

int CharCount(std::string_view line) {
    return CharIndex(line, static_cast<int>(line.size()));
}

// A random valid target other than avoid.
CTextPos DrawPosition(const CTextBuffer& text, CTextPos avoid, const std::function<int()>& rand) {
    const int n = text.GetLineCount();
    for (int tries = 0; tries < 1000; ++tries) {
        // The final line is never drawn unless it is the only one: 5 lines give 0 to 3. rand must
        // not return a negative number, or the line index would be negative too.
        const int line = n - 1 > 1 ? rand() % (n - 1) : 0;
        std::string_view t = text.GetLine(line);
        const int len = static_cast<int>(t.size());
        int col = len > 1 ? rand() % len : 0;
        // Kind 2 is the second byte of a double-byte character; stepping back puts the target on
        // the character's first byte.
        if (GetCharKind(t, col) == 2) --col;
        const CTextPos p(line, col);
        if (p != avoid && IsValidTarget(text, p)) return p;
    }
    // After 1000 failed tries the avoided position itself comes back, which the caller takes as
    // the sign that no other target was found.
    return avoid;
}

}  // namespace

CCmdStat RouteCategoryUse(std::string_view keys) {
    CCmdStat use;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto ch = static_cast<uint8_t>(keys[i]);
        // Bytes from 127 up are skipped before the key table is indexed with them.
        if (ch >= 127) continue;
        const uint32_t cat = CViEditView::s_keyTable[ch].m_flags & KF_CATEGORY;
        if (ValidCategory(static_cast<int>(cat))) ++use.m_count[cat];
        if (ch == 'f' || ch == 'F' || ch == 't' || ch == 'T' || ch == '[' || ch == ']') {
            // Skipping the argument makes "[[" count once and keeps the x of "fx" from counting as
            // a command.
            ++i;  // the argument character
        } else if (ch == '/' || ch == '?') {
            const size_t end = keys.find('\r', i + 1);
            // A pattern without its Enter runs to the end of the keys, so the scan stops there.
            i = end == std::string_view::npos ? keys.size() : end;
        }
    }
    return use;
}

void GameCategoryUse(const std::vector<CReviewRow>& rows, CCmdStat& player, CCmdStat& route) {
    for (const CReviewRow& row : rows) {
        // Both sums must cover the same questions, or their ratio would mean nothing; a row
        // without a known route therefore adds to neither. The sums are added to, not cleared
        // first.
        if (row.m_editing || !row.HasBest()) continue;
        const CCmdStat routeUse = RouteCategoryUse(row.m_bestKeys);
        for (int c = kFirstDrillCategory; c <= kLastDrillCategory; ++c) {
            player.m_count[c] += row.m_playerUse.m_count[c];
            route.m_count[c] += routeUse.m_count[c];
        }
    }
}

std::string DrillRoutesText(const std::vector<CReviewRow>& rows) {
    std::string out;
    for (const CReviewRow& row : rows)
        out += "\n" + std::to_string(row.m_number) + ": " +
               (row.HasBest() ? FormatKeyNotation(row.m_bestKeys) : std::string("-"));
    return out;
}

std::vector<int> RankDrillCategories(const CCmdStat& player, const CCmdStat& route) {
    std::vector<int> cats;
    for (int c = kFirstDrillCategory; c <= kLastDrillCategory; ++c)
        if (route.m_count[c] > 0) cats.push_back(c);
    auto score = [&](int c) {
        // Adding one to both sides avoids a division by zero and damps small counts: route 5 and
        // player 1 score 6/2 = 3, the same as route 2 and player 0 with 3/1.
        return (static_cast<double>(route.m_count[c]) + 1.0) /
               (static_cast<double>(player.m_count[c]) + 1.0);
    };
    // The categories were collected in ascending order, so the stable sort leaves equal scores
    // with the lower number first.
    std::stable_sort(cats.begin(), cats.end(), [&](int a, int b) { return score(a) > score(b); });
    return cats;
}

int HabitKeystrokes(const CTextBuffer& text, CTextPos start, CTextPos target) {
    const int dl = std::abs(target.m_line - start.m_line);
    // Takes the cheaper of a counted j or k and a line number with G. From line index 200 to 4 the
    // count costs 4 keys ("196k") but "5G" only 2. On the same line both are 0.
    const int vertical = std::min(CountedKeys(dl), dl == 0 ? 0 : Digits(target.m_line + 1) + 1);
    // After j or k the cursor keeps its display column, clamped to the line.
    std::string_view line = text.GetLine(target.m_line);
    int from = CharIndex(line, start.m_column);
    if (dl != 0) {
        const int col =
            GetColumnAtDisplay(line, static_cast<int>(line.size()),
                               GetDisplayColumn(text.GetLine(start.m_line), start.m_column));
        from = CharIndex(line, col);
    }
    const int to = CharIndex(line, target.m_column);
    const int last = std::max(0, CharCount(line) - 1);
    // The start index can lie beyond the last character, so it is clamped; on an empty line last
    // is 0 as well.
    from = std::min(from, last);
    int horizontal = CountedKeys(std::abs(to - from));
    horizontal = std::min(horizontal, 1 + CountedKeys(to));         // 0 then l
    // With 40 characters, from 5 and to 38, the direct way costs 3 keys ("33l"), going by 0 costs
    // 4, and "$h" wins with 2.
    horizontal = std::min(horizontal, 1 + CountedKeys(last - to));  // $ then h
    return vertical + horizontal + 1;
}

std::vector<CDrillTarget> DrawDrillTargets(const CTextBuffer& text, CRouteStart start, int category,
                                           int count, const std::function<int()>& rand) {
    std::vector<CDrillTarget> out;
    if (!ValidCategory(category)) return out;
    // Bounded in states, not in time, so that a seed draws the same targets
    // on any machine.
    CRouteLimits limits;
    limits.m_maxStates = 3000;
    limits.m_time = std::chrono::milliseconds(0);
    limits.m_groups = 1u << category;  // among equal routes, those of the drilled keys
    CRouteLimits withoutLimits = limits;
    withoutLimits.m_groups = 0;
    withoutLimits.m_excluded = 1u << category;
    constexpr int kDraws = 60;  // draws per target before a weaker target is taken
    while (static_cast<int>(out.size()) < count) {
        CDrillTarget fallback, weak;
        bool haveFallback = false, haveWeak = false, found = false;
        for (int d = 0; d < kDraws && !found; ++d) {
            CDrillTarget t;
            t.m_pos = DrawPosition(text, start.m_pos, rand);
            if (t.m_pos == start.m_pos) break;  // the text has one place only
            t.m_route = SolveRoute(text, start, t.m_pos, limits);
            if (!t.m_route.m_found) continue;
            if (RouteCategoryUse(t.m_route.m_keys).m_count[category] == 0) {
                if (!haveFallback) fallback = t, haveFallback = true;
                continue;
            }
            // The drilled keys must be needed: every route without them is
            // longer (proven so).
            const CRoute without = SolveRoute(text, start, t.m_pos, withoutLimits);
            if (without.m_found && without.m_proven &&
                without.m_keystrokes > t.m_route.m_keystrokes) {
                out.push_back(t);
                found = true;
            } else if (!haveWeak) {
                weak = t, haveWeak = true;
            }
        }
        if (!found) {
            if (haveWeak)
                out.push_back(weak);
            else if (haveFallback)
                out.push_back(fallback);
            else
                break;
        }
        // The next target is drawn from the state the player is really in:
        // the route's cursor, remembered column, last find and last search.
        start = out.back().m_route.m_after;
    }
    return out;
}

std::string DrillCategoryLabel(int category) {
    return ValidCategory(category) ? kShortLabels[category] : "";
}

std::string DrillStartMessage(int category) {
    if (!ValidCategory(category)) return {};
    return std::string(kMsgDrillStart) + CmdCategoryLabel(category) + kMsgDrillWith +
           std::to_string(kDrillTargets) + kMsgDrillQuestions;
}

std::string DrillCourseTitle(int category) {
    // The statistics label: ASCII for every drillable category.
    return ValidCategory(category) ? std::string("drill: ") + CmdCategoryLabel(category) : "";
}
