// The text of one pane: an ordered list of byte-string lines with stable
// handles, and the range operations every change of the text goes through.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/Dbcs.h"
#include "text/LineIndex.h"

struct CTextPos {
    int m_line = 0;    // 0-based line index
    int m_column = 0;  // 0-based byte offset; the line's length is its end

    CTextPos() = default;
    CTextPos(int line, int column) : m_line(line), m_column(column) {}
    friend bool operator==(const CTextPos&, const CTextPos&) = default;
    friend auto operator<=>(const CTextPos&, const CTextPos&) = default;
};

struct CTextLine {
    std::string m_str;     // the bytes of the line: no line break, no NUL
    uint8_t m_mark = 0;    // bit 0: the mark of :global / :vglobal
    uint32_t m_block = 0;  // the line's block in the buffer's CLineIndex
    CTextLine* m_prev = nullptr;
    CTextLine* m_next = nullptr;
};

// Line breaks in a text as InsertText reads them: LF, CR, and CR LF as one.
size_t LineBreakCount(std::string_view text);

class CTextBuffer {
public:
    // What a line costs besides its bytes (its node), for limits that must
    // count lines as well as bytes.
    static constexpr size_t kLineCost = sizeof(CTextLine);

    CTextBuffer();
    ~CTextBuffer();
    CTextBuffer(const CTextBuffer&) = delete;
    CTextBuffer& operator=(const CTextBuffer&) = delete;

    // Back to one empty line.
    void Reset();

    int GetLineCount() const { return m_count; }

    // Line n, 0 <= n < GetLineCount(), in O(log n). Walking lines in order
    // (n, n+1, ...) or backwards costs O(1) per step: the last line reached
    // is remembered. The view ends before a NUL byte that callers may read
    // (s.data()[s.size()] == 0); it is valid until the text next changes.
    std::string_view GetLine(int n) const;
    uint8_t GetLineMark(int n) const;
    void SetLineMark(int n, uint8_t mark);

    // Null when n is outside [0, GetLineCount()).
    CTextLine* GetLineHandle(int n) const;
    CTextLine* GetFirstLineHandle() const { return m_head; }
    CTextLine* GetLastLineHandle() const { return m_tail; }

    void AppendLine(std::string_view text);
    // Inserts a new line in front of h (null h: after the last line);
    // returns its handle.
    CTextLine* InsertLineBefore(CTextLine* h, std::string_view text);

    // Copies the text between two ordered positions; returns the number of
    // line breaks (LF) copied. An end beyond the last line is clamped.
    int GetText(CTextPos from, CTextPos to, std::string& out) const;
    // Inserts text that may hold CR, LF or CR LF breaks; pos ends just after it.
    void InsertText(CTextPos& pos, std::string_view text);
    void DeleteText(CTextPos from, CTextPos to, std::string& deleted);
    void ReplaceText(CTextPos from, CTextPos to, CTextPos& end, std::string_view text,
                     std::string& deleted);

    // One level of outdent over lines first..last. With count == -1 on entry
    // it records what it removed: (line, amount) pairs, amount 0..4 spaces or
    // 0x80 for a tab; count then holds the number of entries.
    void ShiftLeft(int first, int last, int& count, std::vector<int>& lines,
                   std::vector<uint8_t>& amounts);
    // One level of indent, or gives back what ShiftLeft recorded.
    void ShiftRight(int first, int last, bool emptyToo, int count, const int* lines,
                    const uint8_t* amounts);

    // The whole text, lines joined by LF (no LF after the last line).
    std::string ToString() const;
    // Replaces the whole text by the given lines (no extra empty line added).
    void SetLines(const std::vector<std::string>& lines);
    bool Equals(const CTextBuffer& other) const;

private:
    CTextLine* NodeAt(int n) const;
    CTextLine* NewNode(std::string_view text);
    void FreeNode(CTextLine* node);
    void Unlink(CTextLine* node);
    // Links a new line in front of h (null: after the last line); index is
    // the new line's index, or -1 when unknown.
    CTextLine* LinkBefore(CTextLine* h, int index, std::string_view text);
    // Unlinks and frees the line at index.
    void RemoveAt(CTextLine* node, int index);
    // Frees every line and the whole node pool.
    void ReleaseAll();
    int ClampLine(int n) const;

    CTextLine* m_head = nullptr;
    CTextLine* m_tail = nullptr;
    int m_count = 0;
    CLineIndex m_index;
    // Cache of the last line reached by index.
    mutable CTextLine* m_cacheNode = nullptr;
    mutable int m_cacheIndex = -1;
    // Node pool: nodes come in blocks and go back to a free list.
    std::vector<CTextLine*> m_blocks;
    CTextLine* m_free = nullptr;
};
