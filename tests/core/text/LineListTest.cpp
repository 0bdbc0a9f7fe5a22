#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/LineList.h"

namespace {

std::vector<std::string> Lines(const CLineList& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.emplace_back(list[i]);
    return out;
}

}  // namespace

// Adopt splits a file's bytes where the document's reader splits them: at
// LF, with a CR before it dropped, an LF at the very end ending the last
// line rather than starting an empty one. The bytes are compacted in place,
// so a dropped CR must not leave a stale byte in a later line.
TEST(LineList, AdoptSplitsAsFilesAreRead) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"one LF", "\n", {""}},
        {"last line without LF", "ab\ncd", {"ab", "cd"}},
        {"final LF ends the last line", "ab\ncd\n", {"ab", "cd"}},
        {"CR LF, later lines shift down", "ab\r\ncd\r\nef", {"ab", "cd", "ef"}},
        {"empty lines between CR LF", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"CR alone stays in the line", "a\rb\n", {"a\rb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLineList list;
        list.Append("stale");
        list.Adopt(std::string(c.bytes));
        EXPECT_EQ(Lines(list), c.lines);
        // A list built line by line holds the same.
        CLineList appended;
        for (const std::string& l : c.lines)
            appended.Append(l);
        EXPECT_TRUE(list == appended);
    }
}

// KeepRuns drops the lines before a start and every empty line in place and
// tells where each run of non-empty lines ends; a line's view is followed
// by a NUL, also after the bytes were moved down.
TEST(LineList, KeepRunsDropsEmptyLinesInPlace) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t from;
        std::vector<std::string> lines;
        std::vector<uint32_t> ends;
    };
    const Case cases[] = {
        {"empty", "", 0, {}, {}},
        {"only empty lines", "\n\n\n", 1, {}, {}},
        {"header dropped", "h=1\n\n a\n b\n", 2, {" a", " b"}, {2}},
        {"runs between empty lines", "\n a\n\n\n b\n c\n\n", 0, {" a", " b", " c"}, {1, 3}},
        {"start past the end", "a\nb\n", 5, {}, {}},
        {"no empty line", "a\nb", 0, {"a", "b"}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLineList list;
        list.Adopt(std::string(c.bytes));
        EXPECT_EQ(list.KeepRuns(c.from), c.ends);
        EXPECT_EQ(Lines(list), c.lines);
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i].data()[list[i].size()], '\0') << i;
        EXPECT_EQ(list.SpanBytes(0, list.size()), list.Bytes() + list.size());
    }
}
