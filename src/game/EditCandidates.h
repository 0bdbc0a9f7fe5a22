// What the difference between a text and its target offers an editing
// solve: where the two first and last differ, the piece of the target that
// is missing there, and the patterns and replacements of :s and :g taken
// from the differing lines. Free functions over two line lists, each given
// by its line count and a function that reads line n.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextBuffer.h"

using LineReader = std::function<std::string_view(int)>;

struct CLinesView {
    int m_count = 0;
    LineReader m_line;
};

// One way of lining the two texts up: the text's bytes [m_from, m_to)
// differ from the target, which has m_missing there. Two ways are given, the
// longest common beginning taken first and the longest common end taken
// first; they differ where a repeated character can go on either side.
struct CGap {
    CTextPos m_from;
    CTextPos m_to;
    std::string m_extra;    // the text's bytes in the gap
    std::string m_missing;  // the target's bytes in the gap
};

// The gaps between text and target; empty when they are equal, and when
// they differ over more than 64 lines of either.
std::vector<CGap> FindGaps(const CLinesView& text, const CLinesView& target);

// The texts an insertion at pos may type: every beginning of a gap's
// missing piece when pos is where the gap begins, every end when pos is
// where it ends. Typed as they are (a line break as Enter).
std::vector<std::string> InsertTexts(const std::vector<CGap>& gaps, CTextPos pos);

// A :s pattern and replacement that turn a differing line into its target
// line, as typed between the slashes.
struct CSubstPair {
    std::string m_pattern;
    std::string m_replacement;
    friend bool operator==(const CSubstPair&, const CSubstPair&) = default;
};

// Where the texts have as many differing lines, the pairs of each
// differing line: the changed bytes, the changed bytes with one byte on
// either side, and anchored at the line's start or end where the change
// touches it. Printable ASCII only.
std::vector<CSubstPair> SubstitutePairs(const CLinesView& text, const CLinesView& target);

// Patterns of :g/.../d: the shortest substrings (printable ASCII, up to 4
// bytes) of the lines the target lacks that match no line of the target,
// those matching most such lines first; and ^$ when the target lacks an
// empty line.
std::vector<std::string> GlobalDeletePatterns(const CLinesView& text, const CLinesView& target);

// A text typed into a pattern between slashes (the special bytes escaped);
// empty when it holds a byte that cannot be typed there.
std::string PatternOf(std::string_view text);
// The same for a replacement.
std::string ReplacementOf(std::string_view text);
