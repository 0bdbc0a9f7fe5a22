// A read-only list of lines kept in one byte buffer: each line is followed
// by a NUL, and only the end of each line is stored. A file of short lines
// costs its own size plus four bytes a line, where a string per line would
// cost a string object and a heap block each. As lines never hold a NUL,
// every line's view is followed by one, so a text buffer can show the
// list's lines as its own without copying them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CLineList {
public:
    void Clear();
    void Append(std::string_view line);
    // Takes over bytes whose lines are separated by LF (a CR before an LF
    // is dropped, an LF at the very end ends the last line): the buffer is
    // compacted in place instead of copied line by line.
    void Adopt(std::string&& bytes);
    // Removes the lines before line `from` and every empty line, in place;
    // returns, for each run of non-empty lines that was there, the index
    // just after its last line in the compacted list.
    std::vector<uint32_t> KeepRuns(size_t from);

    // Room for lines of that many bytes in all, without growing on the way.
    void Reserve(size_t bytes, size_t lines) {
        m_bytes.reserve(bytes + lines);
        m_ends.reserve(lines);
    }

    size_t size() const { return m_ends.size(); }
    // The bytes of all lines, separators not counted.
    size_t Bytes() const { return m_bytes.size() - m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](size_t i) const {
        const size_t start = Start(i);
        return std::string_view(m_bytes.data() + start, m_ends[i] - start);
    }
    // Bytes of lines [first, first + count), each with its NUL.
    size_t SpanBytes(size_t first, size_t count) const {
        return count == 0 ? 0 : m_ends[first + count - 1] + 1 - Start(first);
    }
    // Where line i starts in the list's bytes and where its NUL is.
    const char* Data() const { return m_bytes.data(); }
    size_t Start(size_t i) const { return i == 0 ? 0 : m_ends[i - 1] + 1; }
    size_t End(size_t i) const { return m_ends[i]; }
    friend bool operator==(const CLineList& a, const CLineList& b) {
        return a.m_ends == b.m_ends && a.m_bytes == b.m_bytes;
    }

private:
    std::string m_bytes;
    std::vector<uint32_t> m_ends;  // offset of each line's NUL
};
