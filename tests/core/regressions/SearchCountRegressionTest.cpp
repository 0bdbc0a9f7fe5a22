// Counts on n and N: the walk was cut short only when it came back to its
// first match, so a walk that fell into a cycle without it ran the whole
// count (projected hours for 2147483647n), compiling the pattern at each step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "vi/TextMotions.h"

namespace {

struct SCountCase {
    std::vector<std::string> text;
    CTextPos cursor;
    const char* search;  // the search typed first
    const char* key;     // n or N, after the count
    int count;
};

// The case's text and cursor after its search and then keys.
std::unique_ptr<CEngine> PlayCase(const SCountCase& c, const std::string& keys) {
    auto e = std::make_unique<CEngine>();
    e->Load(c.text);
    e->SetCursor(c.cursor.m_line, c.cursor.m_column);
    e->Keys(c.search);
    e->Keys(keys);
    return e;
}

// The smallest count that ends where count steps end, found by stepping the
// search one match at a time and remembering each place (small texts only).
int SmallCount(const SCountCase& c) {
    const auto e = PlayCase(c, "");
    const bool forward = e->view->m_searchForward == (std::string(c.key) == "n");
    CTextPos p = e->Cursor();
    std::map<std::pair<int, int>, int> seen = {{{p.m_line, p.m_column}, 0}};
    std::string message;
    for (int k = 1; k <= c.count; ++k) {
        if (!gotoPattern(e->doc.m_text, p, forward, e->view->m_searchPattern, message)) return k;
        const auto [it, fresh] = seen.emplace(std::make_pair(p.m_line, p.m_column), k);
        if (!fresh) {
            const int first = it->second;
            return first + (c.count - first) % (k - first);
        }
    }
    return c.count;
}

// The count keys of n: a count of 0 is no key (and no step) at all.
std::string Counted(int count, const char* key) {
    return count == 0 ? std::string() : std::to_string(count) + key;
}

TEST(SearchCountRegression, HugeCountsEndWhereTheirRemainderOfTheCycleEnds) {
    const SCountCase cases[] = {
        // ?$ from the last line: the empty lines form a cycle, the x line
        // is never reached again.
        {{"x", "", ""}, {3, 0}, "?$<CR>", "n", 2147483647},
        {{"x", "", ""}, {3, 0}, "?$<CR>", "N", 2147483647},
        {{"x", "", ""}, {3, 0}, "?$<CR>", "N", 2147483646},
        {{"b xab"}, {0, 2}, "/\\<a*b<CR>", "n", 2147483647},
        {{"b xab"}, {0, 2}, "/\\<a*b<CR>", "N", 2147483647},
        {{"a b a", "b", "a"}, {0, 0}, "/a<CR>", "n", 2147483647},
        {{"a b a", "b", "a"}, {1, 0}, "?b<CR>", "n", 1000000007},
    };
    for (const SCountCase& c : cases) {
        const int small = SmallCount(c);
        const std::string what = std::string(c.search) + std::to_string(c.count) + c.key;
        EXPECT_EQ(PlayCase(c, std::to_string(c.count) + c.key)->Cursor(),
                  PlayCase(c, Counted(small, c.key))->Cursor())
            << what << " against " << small;
    }
}

TEST(SearchCountRegression, OperatorCountTimesMotionCountEndsAtOnce) {
    // 2147483647y6n: the product is cut to the largest int, then walked as
    // any count is.
    struct SOpCase {
        SCountCase c;
        char op;
    };
    const SOpCase cases[] = {
        {{{"b xab", "ab"}, {0, 2}, "/\\<a*b<CR>", "n", 2147483647}, 'y'},
        {{{"x", "", "ay"}, {3, 0}, "?$<CR>", "N", 2147483647}, 'y'},
        {{{"a b a", "b", "a"}, {0, 2}, "/a<CR>", "n", 2147483647}, 'd'},
    };
    for (const SOpCase& o : cases) {
        const std::string small = std::string(1, o.op) + Counted(SmallCount(o.c), o.c.key);
        const std::string huge = std::string("2147483647") + o.op + "6" + o.c.key;
        const auto h = PlayCase(o.c, huge);
        const auto s = PlayCase(o.c, small);
        EXPECT_EQ(h->Lines(), s->Lines()) << huge << " against " << small;
        EXPECT_EQ(h->Cursor(), s->Cursor()) << huge << " against " << small;
        EXPECT_EQ(h->view->m_register, s->view->m_register) << huge << " against " << small;
    }
}

}  // namespace
