// A long typed command line in the checker: every key echoed the whole line
// again and the report kept every echo, so memory grew with the square of the
// line (40,000 bytes took 3.3 GB). The report keeps the line once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "check/CourseCheck.h"

TEST(CheckerLongCommandLine, TheReportKeepsTheTypedLineOnce) {
    const std::filesystem::path text =
        std::filesystem::temp_directory_path() / "qorvex_long_cmdline.txt";
    std::ofstream(text) << "abc\n";
    CCheckOptions o;
    o.textFile = text.string();
    o.hasKeys = true;
    const std::string line = ":s/a/" + std::string(40000, 'b') + "/";
    CCheckReport r;
    std::string err;
    ASSERT_TRUE(PlayCheck(o, CCheckConverters{}, line + "\r", r, err)) << err;
    size_t bytes = 0;
    for (const std::string& m : r.messages)
        bytes += m.size();
    EXPECT_LT(bytes, 2 * line.size() + 1000);
    EXPECT_EQ(r.messages.front(), line);
    ASSERT_EQ(r.text.size(), 1u);
    EXPECT_EQ(r.text[0].size(), 40002u);
    std::filesystem::remove(text);
}
