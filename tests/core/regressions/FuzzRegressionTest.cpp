// Inputs the fuzz targets found that broke the engine, each named after what
// broke, kept so that the fault cannot come back.
#include <gtest/gtest.h>

#include "KeyCase.h"
#include "text/Dbcs.h"
#include "vi/KeyNotation.h"

namespace {

// The invariants the keys target checks after every key.
void ExpectCursorInside(const CEngine& e, const std::string& what) {
    const int n = e.doc.m_text.GetLineCount();
    ASSERT_GE(n, 1) << what;
    const CTextPos p = e.Cursor();
    ASSERT_TRUE(p.m_line >= 0 && p.m_line < n) << what;
    std::string_view line = e.doc.m_text.GetLine(p.m_line);
    const int len = static_cast<int>(line.size());
    EXPECT_TRUE(p.m_column >= 0 && (p.m_column < len || p.m_column == 0))
        << what << ": column " << p.m_column << " in a line of " << len;
    if (p.m_column < len) {
        EXPECT_NE(GetCharKind(line, p.m_column), 2) << what;
    }
}

// The same invariants as a table check of key cases.
void CursorInside(CEngine& e, const SKeyCase& c) {
    ExpectCursorInside(e, c.keys);
}

TEST(FuzzRegression, LinewisePutOfBlankLineKeepsTheCursorOnIt) {
    // The register holds a line of blanks only: the first non-blank lies past
    // its end, and the cursor was left there.
    struct Case {
        std::vector<std::string> text;
        const char* keys;
    };
    const Case cases[] = {
        {{""}, "r ddp"},
        {{"a", "b"}, "jjr ddp"},
        {{"a", "b"}, "jjr ddP"},
        {{"x", "\t  ", "y"}, "jddp"},
        {{"x", "\t  ", "y"}, "jddP"},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load(c.text);
        e.Keys(c.keys);
        ExpectCursorInside(e, c.keys);
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    }
}

TEST(FuzzRegression, RepeatOfAnEmptyChangeAtTheLineEndKeepsTheCursorOnTheLine) {
    // `.` of a change that typed nothing put the cursor where the deletion
    // left it: past the end of the line.
    RunKeyCases(
        {
            {"", "a bc de\nthree", "jlcw<Esc>k$.", "a bc |d\nt"},
            {"", "a bc de\nthree", "jlC<Esc>k$.", "a bc |d\nt"},
            {"", "ab\ncd", "ls<Esc>j$.", "a\n|c"},
            {"", "abc\nxy", "$s<Esc>j$.", "ab\n|x"},
        },
        CursorInside);
}

TEST(FuzzRegression, CharacterwisePutBeforeOnAnEmptyLineKeepsTheCursorOnIt) {
    // P leaves the cursor on the character that was under it; on an empty
    // line there was none, and the cursor stayed past the put text.
    RunKeyCases(
        {
            {"", "\x82\xA0x\nb", "DP", "\x82\xA0|x\nb"},
            {"", "ab\n\nc", "lxjP", "a\n|b\nc"},
            {"the usual case: on the old character", "xy", "$xP", "y|x"},
        },
        CursorInside);
}

TEST(FuzzRegression, HugeLineAddressOffsetsDoNotOverflow) {
    // :+2147483647 added the offset to the current line in int arithmetic;
    // UndefinedBehaviorSanitizer stopped on the overflow. Addresses saturate
    // and jump to the end of the text, or count as out of range.
    const char* const keys[] = {":+2147483647<CR>",
                                ":.+2147483647+2147483647<CR>",
                                ":-2147483647-2147483647<CR>",
                                ":99999999999<CR>",
                                ":2999999999d<CR>",
                                ":1,+2147483647y<CR>"};
    for (const char* k : keys) {
        CEngine e;
        e.Load({"one", "two"});
        e.Keys(k);
        ExpectCursorInside(e, k);
        EXPECT_EQ(e.Lines(), (std::vector<std::string>{"one", "two"})) << k;
    }
}

TEST(FuzzRegression, SearchRepeatWithAHugeCountEndsAtOnce) {
    // 2147483647n searched two billion times: the program hung. The matches
    // form a cycle; the count goes round it, ending where count mod cycle
    // length single steps end.
    struct Case {
        const char* huge;
        const char* same;  // the same place with a small count
    };
    const Case cases[] = {
        {"/e<CR>2147483647n", "/e<CR>n"},  // 3 matches: 2147483647 mod 3 = 1
        {"/e<CR>2147483647N", "/e<CR>N"},
        {"/e<CR>2147483646n", "/e<CR>"},  // a whole number of rounds
        {"?e<CR>2147483647n", "?e<CR>n"},
        {"/three<CR>2147483647n", "/three<CR>"},  // one match: its own cycle
        {"/xyz<CR>2147483647n", "/xyz<CR>"},      // no match at all
    };
    for (const Case& c : cases) {
        CEngine huge;
        huge.Load({"a bc de", "three"});
        huge.Keys(c.huge);
        CEngine same;
        same.Load({"a bc de", "three"});
        same.Keys(c.same);
        EXPECT_EQ(huge.Cursor(), same.Cursor()) << c.huge;
    }
}

// True when every byte of every line is one that typing puts in, or a whole
// double-byte character.
bool OnlyTypableBytes(const CEngine& e) {
    for (int i = 0; i < e.doc.m_text.GetLineCount(); ++i) {
        std::string_view t = e.doc.m_text.GetLine(i);
        for (size_t k = 0; k < t.size(); ++k) {
            const auto b = static_cast<uint8_t>(t[k]);
            if (IsLeadByte(b) && k + 1 < t.size() && IsTrailByte(static_cast<uint8_t>(t[k + 1])))
                ++k;
            else if (!IsTypable(b) || b == '\n')
                return false;
        }
    }
    return true;
}

TEST(FuzzRegression, RefusedKeyAfterRNeverReachesTheTextThroughRepeat) {
    // The key after r was kept for `.` even when r refused it, and `cb` at
    // column 0 (an empty range) was still recorded; its replay then typed the
    // refused byte into the text. Neither is a change: `.` repeats the one
    // before, or beeps when there is none.
    const std::string start = "abc def\n\tint x = 1;";
    const std::string startX = "bc def\n\tnt x = 1;";
    RunKeyCases(
        {
            {"", start, "r<Esc>cb<NL>.", start, {.beeps = 2}},
            {"", start, "r<C-A>cb<NL>.", start, {.beeps = 2}},
            {"",
             start,
             "r\x83"
             "cb<NL>.ix<Esc>",
             "abc def\n\txint x = 1;",
             {.beeps = 2}},
            {"the x before is what `.` repeats", start, "xr<Esc>cb<NL>.", startX, {.beeps = 1}},
            {"", start, "xr<C-A><NL>.", startX},
            {"a failed delete is no change either", start, "xdb<NL>.", startX, {.beeps = 1}},
            {"", start, "rzr<Esc>j.", "zbc def\nzint x = 1;"},
        },
        [](CEngine& e, const SKeyCase& c) {
            EXPECT_TRUE(OnlyTypableBytes(e));
            ExpectCursorInside(e, c.keys);
        });
}

TEST(FuzzRegression, UndoAndRedoAfterARefusedLeadByteKeepTheCursorOnFirstBytes) {
    // The keys target's minimised input (e, Ctrl-A, r, a lead byte, cb, LF,
    // `.`): r took the lead byte, `.` of the failed `cb` typed it in front of
    // a double-byte character, and redo put the cursor on the second byte of
    // the character that made.
    const char* const keys[] = {
        "e<C-A>r\xEF"
        "cb<NL>.<Esc>uUuU",
        "<C-A>r\xEF"
        "cb<NL>.<Esc>uUuU"};
    const std::vector<std::string> texts[] = {{"abc def", "\t\x83\x81 x"},
                                              {"\x83\x81\x83\x82 ab", "\x83\x81x"}};
    for (const char* k : keys) {
        for (const std::vector<std::string>& text : texts) {
            CEngine e;
            e.Load(text);
            const std::string raw = ParseKeyNotation(k);
            for (size_t i = 0; i < raw.size(); ++i) {
                e.view->ProcessKey(static_cast<uint8_t>(raw[i]), 1);
                const std::string what = std::string(k) + " key " + std::to_string(i);
                ExpectCursorInside(e, what);
                EXPECT_TRUE(OnlyTypableBytes(e)) << what;
            }
        }
    }
}

TEST(FuzzRegression, MappingThatDropsAPendingCommandDropsItsRecordingToo) {
    // A mapping typed as the key of a pending r dropped the r but kept its
    // recording; the `.` of the right side joined it, and `.` replaying "r."
    // replayed itself until the stack ran out. The change before stays.
    RunKeyCases(
        {
            {"", "abcd", ":map q .<CR>xrq", "cd"},
            {"", "abcd", ":map q .<CR>xcq", "cd"},
            {"", "abcd", ":map q .<CR>xfq", "cd"},
        },
        CursorInside);
}

TEST(FuzzRegression, RepeatRefusedForItsGrowthLeavesTheCursorWhereItWas) {
    // `.` with a count whose text would be too large is refused; the cursor
    // kept the step right of `a` and `A`, past the end of the line at its end.
    const char* const keys[] = {"ax<Esc>$99999999.", "Ax<Esc>99999999.", "ix<Esc>$99999999.",
                                "ax<Esc>099999999."};
    for (const char* k : keys) {
        CEngine e;
        e.Load({"last line"});
        const std::string before = ParseKeyNotation(k);
        e.Keys(before.substr(0, before.find('9')));  // up to the refused repeat
        const std::vector<std::string> text = e.Lines();
        const CTextPos cursor = e.Cursor();
        const int beeps = e.Beeps();
        e.Keys(before.substr(before.find('9')));
        EXPECT_EQ(e.Beeps(), beeps + 1) << k;
        EXPECT_EQ(e.Lines(), text) << k;
        EXPECT_EQ(e.Cursor(), cursor) << k;
        ExpectCursorInside(e, k);
    }
}

}  // namespace
