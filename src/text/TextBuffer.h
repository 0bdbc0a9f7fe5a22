// The text of one pane: an ordered list of byte-string lines, and the range
// operations every change of the text goes through.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/Dbcs.h"
#include "text/LineIndex.h"
#include "text/LineList.h"

struct CTextPos {
    int m_line = 0;    // 0-based line index
    int m_column = 0;  // 0-based byte offset; the line's length is its end

    CTextPos() = default;
    CTextPos(int line, int column) : m_line(line), m_column(column) {}
    friend bool operator==(const CTextPos&, const CTextPos&) = default;
    friend auto operator<=>(const CTextPos&, const CTextPos&) = default;
};

// Line breaks in a text as InsertText reads them: LF, CR, and CR LF as one.
size_t LineBreakCount(std::string_view text);

// The lines live in blocks of consecutive lines, each block one byte buffer
// (every line followed by a NUL) and the end offset of each line; CLineIndex
// keeps the blocks in order and finds the block of line n. A 33-byte line
// thus costs its bytes, its NUL, four bytes of offset and a small share of
// its block, where a node and a string per line cost about three times that.
// Lines are reached by index; no handle outlives a change of the text.
//
// A block may also show a run of lines of a read-only CLineList (a loaded
// file, a course's question) instead of bytes of its own: a loaded text
// then costs its file's bytes once, not twice. Such a shared block is
// copied into bytes of its own at its first change of a line (at most one
// block's lines); cutting it, or dropping lines anywhere in it, only
// narrows the run or leaves rows of it out, so that deleting lines spread
// through a loaded text (:g/pat/d) copies none of the others.
class CTextBuffer {
public:
    // What limits charge for a line besides its bytes, so that they count
    // lines as well as bytes (a line in a full block costs less, a line alone
    // in its block more).
    static constexpr size_t kLineCost = 56;
    // A block splits in two when it holds more lines or bytes than these;
    // it never holds more lines (their marks are the bits of one word).
    static constexpr int kMaxBlockLines = 64;
    static constexpr size_t kMaxBlockBytes = 2048;

    CTextBuffer();
    CTextBuffer(const CTextBuffer&) = delete;
    CTextBuffer& operator=(const CTextBuffer&) = delete;

    // Back to one empty line.
    void Reset();

    int GetLineCount() const { return m_count; }

    // Line n, 0 <= n < GetLineCount() (clamped), in O(log n). Walking lines
    // in order (n, n+1, ...) or backwards costs O(1) per step: the block
    // reached last is remembered. The view is followed by a NUL byte
    // (s.data()[s.size()] == 0) and stays valid until the text next changes.
    std::string_view GetLine(int n) const {
        const CAt at = Locate(n);
        return LineOfBlock(*m_cacheData, at.m_line);  // Locate leaves its block remembered
    }
    // The last line, read without moving the remembered block.
    std::string_view GetLastLine() const;
    // A line may carry a mark (what :global runs on), which stays with it
    // while lines around it come and go; marks are not text.
    bool IsLineMarked(int n) const;
    void SetLineMarked(int n, bool on);
    // Marks the lines first..last (clamped) where wanted(line) is true and
    // clears their marks elsewhere, reading the lines in order a block at a
    // time.
    template <class F>
    void MarkLines(int first, int last, F&& wanted);
    // The first marked line from n on, or GetLineCount() when there is
    // none; blocks without marks are passed whole.
    int NextMarkedLine(int n) const;
    void ClearMarks();

    void AppendLine(std::string_view text);
    // New lines from line n on (clamped as InsertLine does) showing lines
    // [first, first + count) of list, each less its first skip bytes (every
    // one of them must be that long), without copying them: the buffer
    // keeps the list alive while any block may show it.
    void InsertShared(int n, std::shared_ptr<const CLineList> list, size_t first, size_t count,
                      size_t skip);
    // Inserts a new line that becomes line n (n == GetLineCount(): after the
    // last line; clamped to that range).
    void InsertLine(int n, std::string_view text);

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
    // Replaces the whole text by other's lines (not their marks). Lines other
    // shows from a shared list are shown from the same list here, not
    // copied: the list never changes, so the two buffers may be read and
    // changed each on a thread of its own.
    void CopyFrom(const CTextBuffer& other);
    bool Equals(const CTextBuffer& other) const;
    // The bytes of the lines the buffer holds itself, NULs counted, not
    // those it shows from lists.
    size_t HeldBytes() const;

private:
    static constexpr uint32_t kNil = CLineIndex::kNil;
    struct CBlock {
        std::string m_bytes;           // every line followed by a NUL
        std::vector<uint32_t> m_ends;  // offset of each line's NUL in m_bytes
        uint64_t m_marks = 0;          // bit k: line k is marked
        // A shared block holds no bytes: its lines are the rows m_first..
        // of m_list that m_gone leaves in, each less its first m_skip bytes.
        // Bit j of m_gone leaves row m_first + j out; bit 0 and the bits
        // past the last row shown are clear, so the rows span the block's
        // line count plus the bits set, never more than 64 (a shared block
        // starts with at most kMaxBlockLines rows and only loses rows).
        const CLineList* m_list = nullptr;
        uint32_t m_first = 0;
        uint32_t m_skip = 0;
        uint64_t m_gone = 0;
    };
    // Line k of block b.
    struct CAt {
        uint32_t m_block;
        int m_line;
    };

    // The block of line n (clamped), remembered for the next lookup.
    CAt Locate(int n) const {
        if (m_cacheBlock != kNil) {
            const int k = n - m_cacheFirst;
            if (k >= 0 && k < m_index.Count(m_cacheBlock)) return {m_cacheBlock, k};
        }
        return LocateFar(n);
    }
    CAt LocateFar(int n) const;
    // Remembers block b, whose first line is first, for the next lookup.
    void Remember(uint32_t b, int first) const {
        m_cacheBlock = b;
        m_cacheFirst = first;
        m_cacheData = &m_store[b];
    }
    static size_t LineStart(const CBlock& b, int k) {
        return k == 0 ? 0 : b.m_ends[static_cast<size_t>(k - 1)] + 1;
    }
    static std::string_view LineIn(const CBlock& b, int k) {
        const size_t start = LineStart(b, k);
        return std::string_view(b.m_bytes.data() + start, b.m_ends[static_cast<size_t>(k)] - start);
    }
    // Bits below n (n <= 64).
    static uint64_t LowBits(uint32_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }
    // The bits set in each byte of v, as bytes (without a popcount
    // instruction, which the baseline x86-64 lacks).
    static uint64_t ByteCounts(uint64_t v) {
        v -= (v >> 1) & 0x5555555555555555u;
        v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
        return (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    }
    // Where line k of a shared block lies among its rows: the k-th row
    // (from 0) that m_gone leaves in, found in a constant number of steps.
    static uint32_t RowOffset(const CBlock& b, int k) {
        if (b.m_gone == 0) return static_cast<uint32_t>(k);
        constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
        const uint64_t in = ~b.m_gone;
        // Byte i of sums: the rows in within bytes 0..i (at most 64, so no
        // byte overflows); the bytes whose sum is at most k come first.
        const uint64_t sums = ByteCounts(in) * kOnes;
        const uint64_t below = ((static_cast<uint64_t>(k) * kOnes | kHigh) - sums) & kHigh;
        const uint32_t byte = static_cast<uint32_t>(std::countr_zero(~below & kHigh)) / 8;
        const uint32_t before = byte == 0 ? 0 : (sums >> (8 * byte - 8)) & 0xFF;
        uint64_t rest = (in >> (8 * byte)) & 0xFF;
        for (uint32_t r = static_cast<uint32_t>(k) - before; r > 0; --r)
            rest &= rest - 1;
        return 8 * byte + static_cast<uint32_t>(std::countr_zero(rest));
    }
    // The rows a shared block of count lines spans.
    static uint32_t RowSpan(const CBlock& b, int count) {
        return static_cast<uint32_t>(count) +
               static_cast<uint32_t>((ByteCounts(b.m_gone) * 0x0101010101010101u) >> 56);
    }
    static std::string_view SharedLine(const CBlock& b, int k) {
        const std::string_view v = (*b.m_list)[b.m_first + RowOffset(b, k)];
        return std::string_view(v.data() + b.m_skip, v.size() - b.m_skip);
    }
    // Line k of a block, shared or not.
    static std::string_view LineOfBlock(const CBlock& b, int k) {
        return b.m_list ? SharedLine(b, k) : LineIn(b, k);
    }
    std::string_view LineOf(uint32_t b, int k) const { return LineOfBlock(m_store[b], k); }
    // The bytes of block b's lines, a NUL after each.
    size_t BlockBytes(uint32_t b) const;
    // Block b with bytes of its own (a shared block's lines are copied in).
    CBlock& Own(uint32_t b);
    // A new empty block after block a (kNil: first) counting that many
    // lines; its storage is ready.
    uint32_t NewBlockAfter(uint32_t a, int count = 0);
    // Replaces bytes [from, to) of line k of block b by text.
    void Splice(CAt at, size_t from, size_t to, std::string_view text);
    // A new line before line k of block b (k == its line count: after its last).
    void InsertInBlock(CAt at, std::string_view text);
    // Appends a line after the last line of block b, or to a new block after
    // it when b is full; returns the block that took it.
    uint32_t AppendAfter(uint32_t b, std::string_view text);
    // Moves lines k.. of block b into a new block after it.
    void SplitAt(uint32_t b, int k);
    void SplitIfLarge(uint32_t b);
    // ReplaceText's quick case, one change of one line; false when it is not
    // that case.
    bool ReplaceInLine(CTextPos from, CTextPos to, CTextPos& end, std::string_view text,
                       std::string& deleted);
    // Removes count lines from line n on.
    void RemoveLines(int n, int count);
    // Removes lines [k, k + count) of block b; frees the block when it empties.
    void EraseInBlock(uint32_t b, int k, int count);
    // The same for a shared block that keeps some of its lines: their rows
    // are left out, nothing is copied.
    void EraseShared(uint32_t b, int k, int count);
    // Whether shared block c can join shared block a in front of it as the
    // rows of one block (the same list, c's rows after a's, 64 rows in all).
    bool JoinsAsRows(uint32_t a, uint32_t c) const;
    // Joins block b and the block after it when both are small.
    void MergeSmall(uint32_t b);
    void FreeBlock(uint32_t b);
    int ClampLine(int n) const;
    // No lines at all, no blocks and no lists: the start of a refill.
    void Empty();

    std::deque<CBlock> m_store;  // by CLineIndex block id
    // The lists shared blocks show, kept alive until the text is replaced.
    std::vector<std::shared_ptr<const CLineList>> m_lists;
    CLineIndex m_index;
    int m_count = 0;
    // The block reached last and the index of its first line.
    mutable uint32_t m_cacheBlock = kNil;
    // The storage of m_cacheBlock while that is not kNil (a deque's
    // elements stay where they are while blocks are added).
    mutable const CBlock* m_cacheData = nullptr;
    mutable int m_cacheFirst = 0;
};

template <class F>
void CTextBuffer::MarkLines(int first, int last, F&& wanted) {
    first = first < 0 ? 0 : first;
    last = last >= m_count ? m_count - 1 : last;
    if (first > last) return;
    const CAt at = Locate(first);
    uint32_t b = at.m_block;
    int k = at.m_line;
    for (int n = first; n <= last; b = m_index.Next(b), k = 0) {
        CBlock& blk = m_store[b];
        const int count = m_index.Count(b);
        for (; k < count && n <= last; ++k, ++n) {
            const uint64_t bit = uint64_t{1} << k;
            blk.m_marks = wanted(LineOfBlock(blk, k)) ? blk.m_marks | bit : blk.m_marks & ~bit;
        }
    }
}
