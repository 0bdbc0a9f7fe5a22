// :global counts as one command for the limit of 16 MiB on the text a
// command adds: what its commands add on every line is summed, and a run
// that would go past the limit beeps, says so and changes nothing. Each
// command inside was checked alone, so `yG:g/^/pu` on N lines added N
// times the whole text (N² lines: 40,000 lines ended in an abort).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SjisText.h"

namespace {

TEST(GlobalGrowth, TheWholeRunCountsAgainstTheLimit) {
    const std::string tooLarge = Sjis("(g|v) コマンドの結果のテキストが大きすぎます。");
    struct Case {
        const char* keys;
        std::vector<std::string> text;
        bool refused;
        int lines;  // line count afterwards, with the final empty line
    };
    const std::vector<std::string> few(3, "x");
    const std::vector<std::string> many(700, "x");  // 700 puts of 700 lines: 28 MB
    const std::vector<std::string> wide(40, std::string(100000, 'a'));  // 4 MB
    const Case cases[] = {
        {"yG:g/^/pu<CR>", few, false, 10},  // 2 lines yanked, put 3 times
        {"yG:g/^/pu<CR>", many, true, 701},
        {"yG:v/y/pu<CR>", many, true, 701},
        // Each line's :s adds 800 KB, under the limit alone; 32 MB in all.
        {":g/a/s//aaaaaaaaa/g<CR>", wide, true, 41},
        {":g/^/s/a/aaaaaaaaa/g<CR>", wide, true, 41},
        {":g/a/s//aaaa/g<CR>", wide, false, 41},  // 12 MB in all
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load(c.text);
        e.SetCursor(1, 0);
        const int records = e.doc.m_undo.GetRecordCount();
        e.Keys(c.keys);
        EXPECT_EQ(e.doc.m_text.GetLineCount(), c.lines) << c.keys;
        EXPECT_EQ(e.Beeps(), c.refused ? 1 : 0) << c.keys;
        if (!c.refused) continue;
        EXPECT_EQ(e.host.m_statusMessage, tooLarge) << c.keys;
        EXPECT_TRUE(e.Lines() == c.text) << c.keys;
        EXPECT_EQ(e.Cursor().m_line, 1) << c.keys;
        EXPECT_EQ(e.doc.m_undo.GetRecordCount(), records) << c.keys;
        // Nothing of the refused run is left to undo or redo.
        e.Keys("u");
        EXPECT_TRUE(e.Lines() == c.text) << c.keys;
    }
}

}  // namespace
