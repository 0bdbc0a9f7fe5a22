// The ex command line: typing, showing, addresses and ranges, line jumps, the
// abbreviation rule and the line commands :delete, :yank and :put.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SearchMessages.h"

namespace {

using Lines = std::vector<std::string>;

// "[ に対応する ] がありません"
const std::string kNoCloseBracket =
    "[ \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 ] \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// Twelve lines "  l1" .. "  l12" (two leading blanks), so that a line jump's
// first non-blank is column 2.
Lines Numbered(int n) {
    Lines out;
    for (int i = 1; i <= n; ++i)
        out.push_back("  l" + std::to_string(i));
    return out;
}

struct JumpCase {
    const char* keys;
    int startLine;
    int line;    // expected cursor line
    int column;  // expected cursor column
};

class LineJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(LineJump, MovesToFirstNonBlankAndCountsOneJump) {
    const JumpCase& c = GetParam();
    CEngine e;
    Lines text = Numbered(12);
    text[4] = "foo here";
    text[8] = "\tbar";
    text[7] = "  ";
    e.Load(text);
    e.SetCursor(c.startLine, 1);
    e.Keys(c.keys);
    EXPECT_EQ(e.Cursor(), CTextPos(c.line, c.column)) << c.keys;
    EXPECT_EQ(e.game->m_cmdStat.m_count[12], 1) << c.keys;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    EXPECT_EQ(e.Lines(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LineJump,
    ::testing::Values(JumpCase{":12<CR>", 0, 11, 2}, JumpCase{":999<CR>", 0, 12, 0},
                      JumpCase{":0<CR>", 6, 0, 2}, JumpCase{":<CR>", 6, 6, 2},
                      JumpCase{":$<CR>", 0, 11, 2}, JumpCase{":.<CR>", 3, 3, 2},
                      JumpCase{":.+2<CR>", 1, 3, 2}, JumpCase{":+<CR>", 1, 2, 2},
                      JumpCase{":-<CR>", 3, 2, 2}, JumpCase{":$-1<CR>", 0, 10, 2},
                      JumpCase{":3+2-1<CR>", 0, 3, 2}, JumpCase{":/bar/<CR>", 0, 8, 1},
                      JumpCase{":?foo?<CR>", 10, 4, 0}, JumpCase{":/foo/<CR>", 6, 4, 0},
                      JumpCase{":2,7<CR>", 0, 6, 2}, JumpCase{":2;+3<CR>", 9, 4, 0},
                      // A line of blanks: the cursor stays on its last blank.
                      JumpCase{":8<CR>", 0, 7, 1}));

struct RangeCase {
    const char* keys;
    int startLine;
    Lines expected;
};

class DeleteRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DeleteRange, DeletesTheLinesOfTheRange) {
    const RangeCase& c = GetParam();
    CEngine e;
    e.Load({"a", "b", "c", "d", "e", "f", "g"});
    e.SetCursor(c.startLine, 0);
    e.Keys(c.keys);
    EXPECT_EQ(e.Lines(), c.expected) << c.keys;
    EXPECT_TRUE(e.host.m_boxes.empty()) << c.keys;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DeleteRange,
    ::testing::Values(RangeCase{":d<CR>", 1, {"a", "c", "d", "e", "f", "g"}},
                      RangeCase{":3,5d<CR>", 0, {"a", "b", "f", "g"}},
                      RangeCase{":5,3d<CR>", 0, {"a", "b", "f", "g"}},
                      RangeCase{":%d<CR>", 3, {""}},
                      RangeCase{":.,$d<CR>", 4, {"a", "b", "c", "d"}},
                      RangeCase{":2,+1d<CR>", 2, {"a", "e", "f", "g"}},
                      RangeCase{":3;+1d<CR>", 0, {"a", "b", "e", "f", "g"}},
                      RangeCase{":,3d<CR>", 0, {"d", "e", "f", "g"}},
                      RangeCase{":2,d<CR>", 3, {"a", "e", "f", "g"}},
                      RangeCase{":1,2,4d<CR>", 0, {"a", "e", "f", "g"}},
                      RangeCase{":/d/,/f/d<CR>", 0, {"a", "b", "c", "g"}},
                      // After `;` a line beyond the text: the pattern is
                      // looked for from the nearest end.
                      RangeCase{":99;/b/d<CR>", 3, {"a"}},
                      RangeCase{":99;?f?d<CR>", 0, {"a", "b", "c", "d", "e"}},
                      RangeCase{":de<CR>", 0, {"b", "c", "d", "e", "f", "g"}},
                      RangeCase{":delete<CR>", 0, {"b", "c", "d", "e", "f", "g"}},
                      RangeCase{":2d 9<CR>", 0, {"a", "c", "d", "e", "f", "g"}},
                      // A name no entry begins with does nothing.
                      RangeCase{":deletex<CR>", 0, {"a", "b", "c", "d", "e", "f", "g"}},
                      RangeCase{":x<CR>", 0, {"a", "b", "c", "d", "e", "f", "g"}},
                      RangeCase{":<<CR>", 0, {"a", "b", "c", "d", "e", "f", "g"}}));

TEST(ExLine, AnEmptyTextHasNoNumberedLines) {
    // The final empty line of a text is not a line of its own: in a text
    // without lines `%` and `$` name nothing to change.
    CEngine e;
    e.Load({});
    e.Keys(":%s/^/x/<CR>:g/^/s//x/<CR>:%d<CR>");
    EXPECT_EQ(e.Lines(), (Lines{""}));
    EXPECT_TRUE(e.host.m_boxes.empty());
    EXPECT_EQ(e.Beeps(), 0);
    e.Keys(":$d<CR>");
    EXPECT_EQ(e.host.m_boxes, std::vector<std::string>{"Invalid range"});
    EXPECT_EQ(e.doc.m_undo.GetRecordCount(), 0);
}

TEST(ExLine, DeleteOutsideTheTextShowsInvalidRange) {
    CEngine e;
    e.Load({"a", "b"});
    e.Keys(":0d<CR>");
    EXPECT_EQ(e.host.m_boxes, std::vector<std::string>{"Invalid range"});
    e.Keys(":9d<CR>");
    EXPECT_EQ(e.host.m_boxes.size(), 2u);
    EXPECT_EQ(e.Lines(), (Lines{"a", "b"}));
}

TEST(ExLine, AddressErrorsShowTheirMessageAndRunNothing) {
    struct Case {
        const char* keys;
        std::string message;
    };
    const Case cases[] = {
        {":/a<CR>", kBadPattern},
        {":/zzz/d<CR>", kNoMatch},
        {":/[ab/d<CR>", kNoCloseBracket},
        {":1,/zzz/d<CR>", kNoMatch},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load({"a", "b"});
        e.Keys(c.keys);
        EXPECT_EQ(e.host.m_statusMessage, c.message) << c.keys;
        EXPECT_EQ(e.Lines(), (Lines{"a", "b"})) << c.keys;
        EXPECT_EQ(e.game->m_cmdStat.m_count[12], 0) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
    }
}

TEST(ExLine, AnUnknownCommandBeepsAndNamesIt) {
    const std::string unknown = "\x95s\x96\xBE\x82\xC8\x83R\x83}\x83\x93\x83h\x82\xC5\x82\xB7: ";
    struct Case {
        const char* keys;
        std::string message;
        int beeps;
    } const cases[] = {
        {":foo<CR>", unknown + "foo", 1},
        {":2zz 3<CR>", unknown + "zz 3", 1},  // after a range, the rest of the line
        {":<CR>", "", 0},                     // an empty line is no command
        {":d<CR>", "", 0},                    // a known one runs as before
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load({"a", "b"});
        e.Keys(c.keys);
        EXPECT_EQ(e.host.m_statusMessage, c.message) << c.keys;
        EXPECT_EQ(e.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
    }
}

TEST(ExLine, EmptyPatternAddressUsesTheSearchPattern) {
    CEngine e;
    e.Load({"x", "foo", "y", "foo"});
    e.Keys("://<CR>");
    EXPECT_EQ(e.host.m_statusMessage, kNoPattern);
    e.Keys("/foo<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    e.Keys("://<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(3, 0));
}

TEST(ExLine, PatternAddressFindsTheCurrentLineLast) {
    CEngine e;
    e.Load({"a", "xx", "b"});
    e.SetCursor(1, 1);
    e.Keys(":/x/<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    // An escaped delimiter belongs to the pattern.
    e.Load({"a", "b", "x/y"});
    e.Keys(":/x\\/y/<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(2, 0));
}

TEST(ExLine, YankKeepsTextAndIsReplacedByTheClosedLine) {
    CEngine e;
    e.Load({"a", "b", "c"});
    e.SetCursor(1, 0);
    e.Keys(":y<CR>");
    EXPECT_EQ(e.view->m_register, "b\n");
    EXPECT_TRUE(e.view->m_vi.m_registerLinewise);
    EXPECT_EQ(e.host.m_statusMessage, "");
    e.Keys(":1,3y<CR>");
    EXPECT_EQ(e.view->m_register, "a\nb\nc\n");
    EXPECT_EQ(e.Lines(), (Lines{"a", "b", "c"}));
}

TEST(ExLine, PutAfterTheLastLineOfTheRange) {
    CEngine e;
    e.Load({"a", "b", "c", "d"});
    e.Keys(":1y<CR>:3pu<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"a", "b", "c", "a", "d"}));
    EXPECT_EQ(e.Cursor().m_line, 3);
    e.Keys(":0pu<CR>");
    EXPECT_EQ(e.host.m_boxes, std::vector<std::string>{"Invalid range"});
}

TEST(ExLine, ChangingCommandsBeepInACursorMovementQuestion) {
    CEngine e;
    e.Load({"a", "b"}, false);
    e.Keys(":d<CR>");
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.Lines(), (Lines{"a", "b"}));
    e.Keys(":s/a/x/<CR>");
    EXPECT_EQ(e.Beeps(), 2);
    e.Keys(":y<CR>");
    EXPECT_EQ(e.Beeps(), 2);
    EXPECT_EQ(e.view->m_register, "a\n");
}

TEST(ExLine, RangeBeforeACommandWithoutRangeDoesNothing) {
    CEngine e;
    e.Load({"a", "b"});
    e.Keys(":1map x dd<CR>");
    EXPECT_TRUE(e.view->m_keyMap.Empty());
    e.Keys(":map x dd<CR>");
    EXPECT_EQ(e.view->m_keyMap.Size(), 1u);
}

TEST(ExLine, TypingShowsTheLineAndEditsIt) {
    CEngine e;
    e.Load({"a", "b"});
    e.Keys(":2x<BS>");
    EXPECT_EQ(e.host.m_statusMessage, ":2");
    EXPECT_EQ(e.view->m_cmdLine, ":2");
    e.Keys("<C-v><C-a><Tab>");
    EXPECT_EQ(e.host.m_statusMessage, ":2^A^I");
    EXPECT_EQ(e.view->m_cmdLine, std::string(":2\x01\t"));
    EXPECT_FALSE(e.view->m_vi.m_literalNext);
    // Other control bytes and bytes from 0x7F up are not typed.
    e.Keys("<C-b>");
    e.view->ProcessKey(0x82, 1);
    EXPECT_EQ(e.view->m_cmdLine, std::string(":2\x01\t"));
    // A literal high byte goes in but is left out of what is shown.
    e.Keys("<C-v>");
    e.view->ProcessKey(0x82, 1);
    EXPECT_EQ(e.view->m_cmdLine, std::string(":2\x01\t\x82"));
    EXPECT_EQ(e.host.m_statusMessage, ":2^A^I");
    e.Keys("<Esc>");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    EXPECT_EQ(e.host.m_statusMessage, "");
    EXPECT_EQ(e.Lines(), (Lines{"a", "b"}));
}

TEST(ExLine, BackspaceOverTheColonClosesTheLineAndDropsTheOperator) {
    CEngine e;
    e.Load({"abc", "def", "ghi"});
    e.Keys("d/<BS>");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    EXPECT_EQ(e.view->m_vi.m_operator, 0);
    e.Keys("j");
    EXPECT_EQ(e.Lines(), (Lines{"abc", "def", "ghi"}));
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    EXPECT_EQ(e.Beeps(), 0);
}

TEST(ExLine, CommandNamesAreMatchedByPrefixInTableOrder) {
    struct Case {
        const char* text;
        const char* name;  // nullptr: no entry
        bool bang;
        const char* arg;
    };
    const Case cases[] = {
        {"d", "delete", false, ""},
        {"g!/x/d", "global", true, "/x/d"},
        {"m", "map", false, ""},
        {"p", "put", false, ""},
        {"s/a/b/", "substitute", false, "/a/b/"},
        {"u", "unmap", false, ""},
        {"v/x/d", "vglobal", false, "/x/d"},
        {"y", "yank", false, ""},
        {"  map  q  dd", "map", false, "q  dd"},
        {"substitutes", nullptr, false, ""},
        {"&", nullptr, false, ""},
        {">>", nullptr, false, ""},
        {"s g", "substitute", false, "g"},
    };
    for (const Case& c : cases) {
        CEngine e;
        const std::string text = c.text;
        const char* p = text.c_str();
        bool bang = false;
        const CViEditView::CExCommand* entry = e.view->ParseCommandName(p, bang);
        if (c.name == nullptr) {
            EXPECT_EQ(entry, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.text;
        EXPECT_STREQ(entry->m_name, c.name) << c.text;
        EXPECT_EQ(bang, c.bang) << c.text;
        EXPECT_STREQ(p, c.arg) << c.text;
    }
}

}  // namespace
