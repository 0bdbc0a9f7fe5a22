// Chains of key mappings: each link expanded inside the one before it until
// the stack ran out (60,000 links ended in SIGSEGV), and every :map walked the
// whole table for its ambiguity check.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "SjisText.h"

namespace {

// The left side of link i: four keys that command mode refuses, so that the
// keys before the last of a left side do nothing but beep; no left side is
// the beginning of another.
std::string Link(int i) {
    const std::string keys = "!#&()*=@KQVZ_mqvz\"";
    const int n = static_cast<int>(keys.size());
    std::string s;
    for (int k = 0; k < 4; ++k, i /= n)
        s += keys[i % n];
    return s;
}

// Defines links 0 .. length - 1, each typing the next; the last deletes a
// character. Typed through ExecCommandLine, as :map typed on the command line.
void DefineChain(CEngine& e, int length) {
    for (int i = 0; i < length; ++i)
        e.view->ExecCommandLine("map " + Link(i) + " " + (i + 1 < length ? Link(i + 1) : "x"));
    ASSERT_EQ(e.view->m_keyMap.Size(), static_cast<size_t>(length));
}

TEST(MappingChainRegression, ChainWithinTheDepthBoundRunsToItsEnd) {
    CEngine e;
    e.Load({"abc"});
    DefineChain(e, CViEditView::kMaxMapDepth);
    e.Keys(Link(0));
    EXPECT_EQ(e.Lines(), (std::vector<std::string>{"bc"}));
    EXPECT_TRUE(e.host.m_boxes.empty());
    EXPECT_EQ(e.view->m_mapDepth, 0);
    EXPECT_FALSE(e.view->m_vi.m_inMapping);
}

TEST(MappingChainRegression, LongerChainIsCutOffAsRecursiveInsteadOfOverflowingTheStack) {
    for (const int length : {CViEditView::kMaxMapDepth + 1, 60000}) {
        CEngine e;
        e.Load({"abc"});
        DefineChain(e, length);
        e.Keys(Link(0));
        EXPECT_EQ(e.Lines(), (std::vector<std::string>{"abc"})) << length;
        EXPECT_EQ(e.host.m_boxes, (std::vector<std::string>{"recursive mapping."})) << length;
        EXPECT_EQ(e.view->m_mapDepth, 0) << length;
        // The engine goes on as before: the next key is a command again.
        e.Keys("x");
        EXPECT_EQ(e.Lines(), (std::vector<std::string>{"bc"})) << length;
    }
}

TEST(MappingChainRegression, AmbiguityIsFoundAmongManyLeftSides) {
    // The check looks at the neighbours of the new left side in the order of
    // the table: a prefix just below it, an extension just above it.
    CEngine e;
    e.Load({"abc"});
    DefineChain(e, 3000);
    const std::string ambiguous = Sjis("ambiguous mapping です。");
    struct Case {
        std::string left;
        bool refused;
    };
    const Case cases[] = {
        {Link(1500), false},              // equal: replaces
        {Link(1500) + "a", true},         // begins with a left side
        {Link(1500).substr(0, 3), true},  // a left side begins with it
        {Link(0).substr(0, 1), true},
        {"Y", false},
        {"zzzz", false},  // after every left side, related to none
    };
    for (const Case& c : cases) {
        const size_t boxes = e.host.m_boxes.size();
        e.view->ExecCommandLine("map " + c.left + " x");
        EXPECT_EQ(e.host.m_boxes.size(), boxes + (c.refused ? 1 : 0)) << c.left;
        if (c.refused) {
            EXPECT_EQ(e.host.m_boxes.back(), ambiguous) << c.left;
        }
    }
}

}  // namespace
