// The question blocks of a course, all lines in one CLineList and only the
// end of each block besides: a course of many tiny questions costs little
// more than its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "text/LineList.h"

class CQuestionList {
public:
    using Block = std::vector<std::string>;

    CQuestionList() = default;
    CQuestionList(std::initializer_list<Block> blocks);

    void clear();
    // n copies of one block.
    void assign(size_t n, const Block& block);
    // Starts a new, empty block; AddLine appends to the newest block.
    void AddBlock();
    void AddLine(std::string_view line);
    // Room for lines of that many bytes in all.
    void Reserve(size_t bytes, size_t lines) { m_lines.Reserve(bytes, lines); }

    size_t size() const { return m_blockEnds.size(); }
    bool empty() const { return m_blockEnds.empty(); }
    // Lines of block q and line i of it.
    size_t LineCount(size_t q) const { return m_blockEnds[q] - FirstLine(q); }
    std::string_view Line(size_t q, size_t i) const { return m_lines[FirstLine(q) + i]; }
    // Block q, or all blocks, as strings.
    Block operator[](size_t q) const;
    std::vector<Block> Blocks() const;
    friend bool operator==(const CQuestionList&, const CQuestionList&) = default;

private:
    void AppendBlock(const Block& block);
    size_t FirstLine(size_t q) const { return q == 0 ? 0 : m_blockEnds[q - 1]; }

    CLineList m_lines;
    std::vector<uint32_t> m_blockEnds;  // index just after each block's last line
};
