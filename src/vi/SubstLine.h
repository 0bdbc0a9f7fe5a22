// The replacements :substitute makes on one line, built in place while the
// matches are found: every replacement but the last goes in as one change
// (the kept text between them copied once), the last as a second one, so
// that undo puts the cursor at the first replacement and redo at the last,
// as one change per replacement would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CSubstLine {
    // One replacement: original columns and the text put in.
    struct CEach {
        int m_start;
        int m_end;
        std::string m_text;
    };

    int m_count = 0;       // replacements on the line
    int64_t m_growth = 0;  // bytes put in minus bytes taken out
    // Columns [m_bulkStart, m_bulkEnd) of the line become m_bulk: all the
    // replacements but the last, their line breaks written as LF. Empty
    // when there is one replacement.
    int m_bulkStart = 0;
    int m_bulkEnd = 0;
    std::string m_bulk;
    // The last replacement, its text as the template gave it.
    int m_lastStart = 0;
    int m_lastEnd = 0;
    std::string m_last;
    // A line that holds a line break byte keeps every replacement apart
    // instead, so that undo gives its bytes back unchanged.
    bool m_apart = false;
    std::vector<CEach> m_each;

    // Starts a line; apart tells whether it holds a line break byte.
    void Reset(bool apart);
    // Opens the next replacement of columns [s, t) of line: returns the
    // string its text is to be appended to.
    std::string& Open(std::string_view line, int s, int t);
    // Closes the replacement opened last, whose text is now complete.
    void Close();
    // After the last replacement: moves it out of the bulk text.
    void Finish();

private:
    size_t m_keptAt = 0;  // where the kept text before the open replacement begins in m_bulk
    size_t m_textAt = 0;  // where the open replacement's text begins in m_bulk
};
