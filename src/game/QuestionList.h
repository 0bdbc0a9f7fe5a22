// The question blocks of a course: the lines of the course file (or of a
// text and its target) kept as they were read, and the end of each block
// besides. A course of many tiny questions costs little more than its file,
// and a question's texts show those lines without a copy (CTextBuffer's
// shared blocks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/LineList.h"

class CQuestionList {
public:
    using Block = std::vector<std::string>;
    // Consecutive lines of one block that have one kind: lines [m_first,
    // m_first + m_count) of m_list, each less its first m_skip bytes (its
    // marker, when the lines carry one).
    struct CRun {
        std::shared_ptr<const CLineList> m_list;
        size_t m_first = 0;
        size_t m_count = 0;
        size_t m_skip = 0;
        char m_kind = 0;
    };

    CQuestionList() = default;
    CQuestionList(std::initializer_list<Block> blocks);

    void clear();
    // n copies of one block.
    void assign(size_t n, const Block& block);
    // Starts a new, empty block; AddLine appends to the newest block a line
    // that begins with its marker.
    void AddBlock();
    void AddLine(std::string_view line);
    // Appends to the newest block every line of lines, all of that kind and
    // without a marker of their own; the list is taken over, not copied.
    void AddLines(char kind, CLineList&& lines);
    // Takes over a course file's lines: the blocks are the runs of non-empty
    // lines from line `from` on (what comes before, and the empty lines, are
    // dropped in place).
    void AdoptRuns(CLineList&& lines, size_t from);
    // Room for lines of that many bytes in all.
    void Reserve(size_t bytes, size_t lines);

    size_t size() const { return m_blockEnds.size(); }
    bool empty() const { return m_blockEnds.empty(); }
    size_t LineCount(size_t q) const { return m_blockEnds[q] - FirstLine(q); }
    // The kind of line i of block q (its marker: ' ', '<', '>', '=', ...; 0
    // for an empty line) and its text after the marker.
    char Kind(size_t q, size_t i) const;
    std::string_view Text(size_t q, size_t i) const;
    // The lines of block q in runs of one kind.
    std::vector<CRun> Runs(size_t q) const;
    // Block q, or all blocks, as strings, each line with its marker.
    Block operator[](size_t q) const;
    std::vector<Block> Blocks() const;
    friend bool operator==(const CQuestionList& a, const CQuestionList& b) {
        return a.Blocks() == b.Blocks();
    }

private:
    // Lines [m_firstLine, next part's first line) of the whole list, kept in
    // m_list; with m_kind 0 each line begins with its marker, otherwise every
    // line has that kind and no marker.
    struct CPart {
        std::shared_ptr<CLineList> m_list;
        size_t m_firstLine = 0;
        char m_kind = 0;
    };

    void AppendBlock(const Block& block);
    size_t FirstLine(size_t q) const { return q == 0 ? 0 : m_blockEnds[q - 1]; }
    size_t LineTotal() const { return m_blockEnds.empty() ? 0 : m_blockEnds.back(); }
    // The part holding line g of the whole list.
    const CPart& PartOf(size_t g) const;
    // The last part, ready for marked lines to be appended.
    CLineList& MarkedTail();

    std::vector<CPart> m_parts;
    std::vector<uint32_t> m_blockEnds;  // index just after each block's last line
};
