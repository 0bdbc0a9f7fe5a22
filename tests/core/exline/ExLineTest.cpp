// The ex command line: typing, showing, addresses and ranges, line jumps, the
// abbreviation rule and the line commands :delete, :yank and :put.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyCase.h"
#include "SearchMessages.h"
#include "SjisText.h"

namespace {

using Lines = std::vector<std::string>;

const char kNoCloseBracket[] = "[ に対応する ] がありません";

// Twelve lines, most "  l1" .. "  l12" (two leading blanks), so that a line
// jump's first non-blank is column 2; line 5 "foo here", line 8 blanks only,
// line 9 "\tbar".
const std::string kJumpText =
    "  l1\n  l2\n  l3\n  l4\nfoo here\n  l6\n  l7\n  \n\tbar\n  l10\n  l11\n  l12";

std::string InJumpText(const char* markedLine) {
    return CursorIn(kJumpText, markedLine);
}

// Every address jumps, counts one jump and leaves the text alone.
class LineJump : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(LineJump, MovesToFirstNonBlankAndCountsOneJump) {
    RunKeyCase(GetParam(), [](CEngine& e, const SKeyCase&) {
        EXPECT_EQ(e.game->m_cmdStat.m_count[kCatExJump], 1);
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Addresses, LineJump,
    ::testing::ValuesIn(std::vector<SKeyCase>{
        {"", InJumpText(" | l1"), ":12<CR>", InJumpText("  |l12")},
        {"", InJumpText(" | l1"), ":999<CR>", kJumpText + "\n|"},
        {"", InJumpText(" | l7"), ":0<CR>", InJumpText("  |l1")},
        {"", InJumpText(" | l7"), ":<CR>", InJumpText("  |l7")},
        {"", InJumpText(" | l1"), ":$<CR>", InJumpText("  |l12")},
        {"", InJumpText(" | l4"), ":.<CR>", InJumpText("  |l4")},
        {"", InJumpText(" | l2"), ":.+2<CR>", InJumpText("  |l4")},
        {"", InJumpText(" | l2"), ":+<CR>", InJumpText("  |l3")},
        {"", InJumpText(" | l4"), ":-<CR>", InJumpText("  |l3")},
        {"", InJumpText(" | l1"), ":$-1<CR>", InJumpText("  |l11")},
        {"", InJumpText(" | l1"), ":3+2-1<CR>", InJumpText("  |l4")},
        {"", InJumpText(" | l1"), ":/bar/<CR>", InJumpText("\t|bar")},
        {"", InJumpText(" | l11"), ":?foo?<CR>", InJumpText("|foo here")},
        {"", InJumpText(" | l7"), ":/foo/<CR>", InJumpText("|foo here")},
        {"", InJumpText(" | l1"), ":2,7<CR>", InJumpText("  |l7")},
        {"", InJumpText(" | l10"), ":2;+3<CR>", InJumpText("|foo here")},
        // A line of blanks: the cursor stays on its last blank.
        {"", InJumpText(" | l1"), ":8<CR>", InJumpText(" | ")},
    }));

const std::string kSeven = "a\nb\nc\nd\ne\nf\ng";

std::string InSeven(const char* markedLine) {
    return CursorIn(kSeven, markedLine);
}

class DeleteRange : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(DeleteRange, DeletesTheLinesOfTheRange) {
    RunKeyCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DeleteRange,
    ::testing::ValuesIn(std::vector<SKeyCase>{
        {"", InSeven("|b"), ":d<CR>", "a\nc\nd\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":3,5d<CR>", "a\nb\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":5,3d<CR>", "a\nb\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|d"), ":%d<CR>", "", {.boxes = kNoBoxes}},
        {"", InSeven("|e"), ":.,$d<CR>", "a\nb\nc\nd", {.boxes = kNoBoxes}},
        {"", InSeven("|c"), ":2,+1d<CR>", "a\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":3;+1d<CR>", "a\nb\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":,3d<CR>", "d\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|d"), ":2,d<CR>", "a\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":1,2,4d<CR>", "a\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":/d/,/f/d<CR>", "a\nb\nc\ng", {.boxes = kNoBoxes}},
        // After `;` a line beyond the text: the pattern is looked for from
        // the nearest end.
        {"", InSeven("|d"), ":99;/b/d<CR>", "a", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":99;?f?d<CR>", "a\nb\nc\nd\ne", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":de<CR>", "b\nc\nd\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":delete<CR>", "b\nc\nd\ne\nf\ng", {.boxes = kNoBoxes}},
        {"", InSeven("|a"), ":2d 9<CR>", "a\nc\nd\ne\nf\ng", {.boxes = kNoBoxes}},
        // A name no entry begins with changes nothing and beeps.
        {"", InSeven("|a"), ":deletex<CR>", kSeven, {.beeps = 1, .boxes = kNoBoxes}},
        {"", InSeven("|a"), ":x<CR>", kSeven, {.beeps = 1, .boxes = kNoBoxes}},
        {"", InSeven("|a"), ":<<CR>", kSeven, {.beeps = 1, .boxes = kNoBoxes}},
    }));
// clang-format on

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
    // No jump is counted.
    RunKeyCases(
        {
            {"", "a\nb", ":/a<CR>", "a\nb", {.message = kBadPattern}},
            {"", "a\nb", ":/zzz/d<CR>", "a\nb", {.message = kNoMatch}},
            {"", "a\nb", ":/[ab/d<CR>", "a\nb", {.message = kNoCloseBracket}},
            {"", "a\nb", ":1,/zzz/d<CR>", "a\nb", {.message = kNoMatch}},
        },
        [](CEngine& e, const SKeyCase&) { EXPECT_EQ(e.game->m_cmdStat.m_count[kCatExJump], 0); });
}

TEST(ExLine, AnUnknownCommandBeepsAndNamesIt) {
    RunKeyCases({
        {"", "a\nb", ":foo<CR>", "a\nb", {.beeps = 1, .message = "不明なコマンドです: foo"}},
        {"after a range, the rest of the line",
         "a\nb",
         ":2zz 3<CR>",
         "a\nb",
         {.beeps = 1, .message = "不明なコマンドです: zz 3"}},
        // `&`, `<` and `>` name no command either, alone or doubled.
        {"", "a\nb", ":&<CR>", "a\nb", {.beeps = 1, .message = "不明なコマンドです: &"}},
        {"", "a\nb", ":&&<CR>", "a\nb", {.beeps = 1, .message = "不明なコマンドです: &&"}},
        {"", "a\nb", ":<<CR>", "a\nb", {.beeps = 1, .message = "不明なコマンドです: <"}},
        {"", "a\nb", ":2>>!<CR>", "a\nb", {.beeps = 1, .message = "不明なコマンドです: >>!"}},
        {"", "a\nb", ":%< 2<CR>", "a\nb", {.beeps = 1, .message = "不明なコマンドです: < 2"}},
        {"an empty line is no command", "a\nb", ":<CR>", "a\nb", {.message = ""}},
        {"a known one runs as before", "a\nb", ":d<CR>", "b", {.message = ""}},
    });
}

TEST(ExLine, EmptyPatternAddressUsesTheSearchPattern) {
    CEngine e;
    e.Load({"x", "foo", "y", "foo"});
    e.Keys("://<CR>");
    EXPECT_EQ(e.host.m_statusMessage, Sjis(kNoPattern));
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

// The pane follows the line by each key's change alone: after every edit it
// must still read as the whole line would be shown.
TEST(ExLine, EchoFollowsEveryEditOfTheLine) {
    struct Case {
        const char* keys;
        const char* pane;  // the message pane after the keys
        const char* line;  // the typed line; empty: closed
    };
    const Case cases[] = {
        {":ab<C-v><C-a><BS>", ":ab", ":ab"},       // a caret pair goes at once
        {":a<C-v><Tab>x<BS><BS>c", ":ac", ":ac"},  // ^I, then a plain key
        {":a<C-v>\x82<BS>x", ":ax", ":ax"},        // a hidden literal byte
        {":a\x82\xa0<BS>b", ":b", ":b"},           // a double-byte key is not typed
        {":a<C-v>\x82\xa0x<BS>", ":a", ":a\x82"},  // its literal lead byte is hidden
        {":ab<Esc>:c", ":c", ":c"},                // a cancelled line is gone
        {"/ab<BS><BS><BS>?x", "?x", "?x"},         // closed by <BS>, then reopened
        {":y<CR>/q", "/q", "/q"},                  // after a run line
        {":ab<BS><BS><BS>", "", ""},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load({"a", "b"});
        e.Keys(c.keys);
        EXPECT_EQ(e.host.m_statusMessage, c.pane) << c.keys;
        EXPECT_EQ(e.view->m_cmdLine, c.line) << c.keys;
        EXPECT_EQ(e.host.m_statusMessages.back(), c.pane) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_mode, *c.line ? kModeCmdLine : kModeCommand) << c.keys;
    }
}

// An echo that comes after another message shows the whole line again; the
// recording host keeps one log entry and one message per echoed line while
// nothing else is shown, though the game sets the keystroke pane every key.
TEST(ExLine, EchoAfterAnotherMessageShowsTheWholeLine) {
    CEngine e;
    e.Load({"a", "b"});
    e.Keys(":ab<BS>c");
    e.host.SetStatusMessage("other");
    e.Keys("d<Esc>:x");
    EXPECT_EQ(e.host.m_statusMessages,
              (std::vector<std::string>{":ac", "other", ":acd", "", ":x"}));
    std::vector<std::string> echoes;
    for (const CRecordingHost::CCall& call : e.host.m_calls)
        if (call.m_name == "EchoCommandLine") echoes.push_back(call.m_text);
    EXPECT_EQ(echoes, (std::vector<std::string>{":ac", ":acd", ":x"}));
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
