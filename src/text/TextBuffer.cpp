#include "text/TextBuffer.h"

#include <algorithm>

namespace {

// Texts handed in end at their first NUL, as lines never hold one.
std::string_view UpToNul(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

size_t ClampColumn(int column, std::string_view s) {
    // The sign is tested before the cast, as a negative column would become a huge size_t. A
    // column past the end means the end: column 9 in a line of 5 bytes gives 5.
    if (column <= 0) return 0;
    return std::min(static_cast<size_t>(column), s.size());
}

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// Whether view v lies inside the bytes of s (it would move when s changes).
bool Inside(std::string_view v, const std::string& s) {
    // An empty view has no bytes to lose, so it never asks for a copy. Testing the start is
    // enough, as a view that starts in s was taken from it.
    return !v.empty() && v.data() >= s.data() && v.data() < s.data() + s.size();
}

}  // namespace

// Counts LF, CR LF and a lone CR as one break each: a CR right before an LF is passed over and the
// LF counts for both. So "a\r\nb\rc\n" has 3 breaks.
size_t LineBreakCount(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++n;
    }
    return n;
}

CTextBuffer::CTextBuffer() {
    Reset();
}

// A usable text has at least one line, so an empty text is one empty line.
void CTextBuffer::Reset() {
    Empty();
    AppendLine({});
}

// Leaves no line at all, where ClampLine would return -1: callers add a line before the buffer is
// used again. Blocks hold bare pointers to the lists that m_lists keeps alive, so both are dropped
// together.
void CTextBuffer::Empty() {
    m_store.clear();
    m_lists.clear();
    m_index.Clear();
    m_count = 0;
    m_cacheBlock = kNil;
    m_cacheFirst = 0;
}

int CTextBuffer::ClampLine(int n) const {
    if (n < 0) return 0;
    return n >= m_count ? m_count - 1 : n;
}

CTextBuffer::CAt CTextBuffer::LocateFar(int n) const {
    n = ClampLine(n);
    uint32_t b = m_cacheBlock;
    int first = m_cacheFirst;
    if (b != kNil) {
        // The block reached last or a neighbour of it: a walk in order.
        if (n >= first + m_index.Count(b)) {
            const uint32_t next = m_index.Next(b);
            if (next != kNil && n < first + m_index.Count(b) + m_index.Count(next)) {
                first += m_index.Count(b);
                b = next;
            } else {
                b = kNil;
            }
        } else if (n < first) {
            const uint32_t prev = m_index.Prev(b);
            if (prev != kNil && n >= first - m_index.Count(prev)) {
                first -= m_index.Count(prev);
                b = prev;
            } else {
                b = kNil;
            }
        }
    }
    // Find sets first as well, so first belongs to b on each way here.
    if (b == kNil) b = m_index.Find(n, first);
    Remember(b, first);
    return {b, n - first};
}

// m_store runs parallel to the ids of the index. Growing it may move its blocks, so a CBlock
// reference taken before this call must not be used after it. The new lines are not added to
// m_count; that is left to the caller.
uint32_t CTextBuffer::NewBlockAfter(uint32_t a, int count) {
    const uint32_t b = m_index.InsertAfter(a, count);
    while (m_store.size() <= b)
        m_store.emplace_back();
    // The index reuses ids, so the slot may have held another block: its bytes, marks and list
    // must not show through.
    m_store[b] = CBlock{};
    return b;
}

size_t CTextBuffer::BlockBytes(uint32_t b) const {
    const CBlock& blk = m_store[b];
    if (!blk.m_list) return blk.m_bytes.size();
    const int count = m_index.Count(b);
    const CLineList& list = *blk.m_list;
    size_t bytes = list.SpanBytes(blk.m_first, RowSpan(blk, count));
    for (uint64_t gone = blk.m_gone; gone != 0; gone &= gone - 1)
        bytes -= list[blk.m_first + static_cast<uint32_t>(std::countr_zero(gone))].size() + 1;
    return bytes - static_cast<size_t>(count) * blk.m_skip;
}

CTextBuffer::CBlock& CTextBuffer::Own(uint32_t b) {
    CBlock& blk = m_store[b];
    if (!blk.m_list) return blk;
    const int count = m_index.Count(b);
    std::string bytes;
    std::vector<uint32_t> ends;
    ends.reserve(static_cast<size_t>(count));
    const CLineList& list = *blk.m_list;
    if (blk.m_skip == 0 && blk.m_gone == 0) {
        // The lines and their NULs lie in one piece of the list.
        const size_t base = list.Start(blk.m_first);
        bytes.assign(list.Data() + base, list.SpanBytes(blk.m_first, static_cast<size_t>(count)));
        for (int k = 0; k < count; ++k)
            ends.push_back(
                static_cast<uint32_t>(list.End(blk.m_first + static_cast<uint32_t>(k)) - base));
    } else {
        bytes.reserve(BlockBytes(b));
        for (int k = 0; k < count; ++k) {
            bytes.append(SharedLine(blk, k));
            ends.push_back(static_cast<uint32_t>(bytes.size()));
            bytes += '\0';
        }
    }
    blk.m_bytes = std::move(bytes);
    blk.m_ends = std::move(ends);
    blk.m_list = nullptr;
    blk.m_gone = 0;
    return blk;
}

// The block's count must already be 0, as the index demands. The cache lets go of the block first,
// because its id can come back for a block elsewhere in the text.
void CTextBuffer::FreeBlock(uint32_t b) {
    if (m_cacheBlock == b) m_cacheBlock = kNil;
    m_store[b] = CBlock{};
    m_index.Erase(b);
}

// Relies on the last block holding at least one line, which is why blocks that lose all their
// lines are freed.
std::string_view CTextBuffer::GetLastLine() const {
    const uint32_t b = m_index.Last();
    return LineOf(b, m_index.Count(b) - 1);
}

bool CTextBuffer::IsLineMarked(int n) const {
    const CAt at = Locate(n);
    return (m_store[at.m_block].m_marks >> at.m_line & 1) != 0;
}

void CTextBuffer::SetLineMarked(int n, bool on) {
    const CAt at = Locate(n);
    uint64_t& marks = m_store[at.m_block].m_marks;
    const uint64_t bit = uint64_t{1} << at.m_line;
    marks = on ? marks | bit : marks & ~bit;
}

int CTextBuffer::NextMarkedLine(int n) const {
    if (n >= m_count) return m_count;
    const CAt at = Locate(std::max(n, 0));
    uint32_t b = at.m_block;
    int first = m_cacheFirst;  // Locate left the block's first line there
    uint64_t marks = m_store[b].m_marks & ~LowBits(static_cast<uint32_t>(at.m_line));
    while (marks == 0) {
        first += m_index.Count(b);
        b = m_index.Next(b);
        if (b == kNil) return m_count;
        marks = m_store[b].m_marks;
    }
    Remember(b, first);
    return first + std::countr_zero(marks);
}

void CTextBuffer::ClearMarks() {
    for (uint32_t b = m_index.First(); b != kNil; b = m_index.Next(b))
        m_store[b].m_marks = 0;
}

// Replaces bytes [from, to) of one line; the number of lines stays. The text must not lie in this
// block's bytes, which change here. The block may be split at the end, after which a caller has to
// locate its line again.
void CTextBuffer::Splice(CAt at, size_t from, size_t to, std::string_view text) {
    // Leaving before Own lets a shared block stay shared when nothing changes.
    if (from == to && text.empty()) return;
    CBlock& blk = Own(at.m_block);
    const size_t start = LineStart(blk, at.m_line);
    blk.m_bytes.replace(start + from, to - from, text);
    // Putting 2 bytes in place of 5 gives 0xFFFFFFFD, and adding that to an end of 20 wraps round
    // to 17.
    const uint32_t delta = static_cast<uint32_t>(text.size() - (to - from));
    for (size_t j = static_cast<size_t>(at.m_line); j < blk.m_ends.size(); ++j)
        blk.m_ends[j] += delta;  // unsigned wrap-around subtracts a shrink
    if (blk.m_bytes.size() > kMaxBlockBytes) SplitIfLarge(at.m_block);
}

void CTextBuffer::InsertInBlock(CAt at, std::string_view text) {
    if (m_index.Count(at.m_block) >= kMaxBlockLines) {
        // A full block is cut first, so that no block ever holds more lines.
        constexpr int kHalf = kMaxBlockLines / 2;
        SplitAt(at.m_block, kHalf);
        if (at.m_line > kHalf) at = {m_index.Next(at.m_block), at.m_line - kHalf};
    }
    CBlock& blk = Own(at.m_block);
    const size_t k = static_cast<size_t>(at.m_line);
    const size_t start = LineStart(blk, at.m_line);
    blk.m_bytes.insert(start, text.size() + 1, '\0');
    std::copy(text.begin(), text.end(), blk.m_bytes.begin() + static_cast<std::ptrdiff_t>(start));
    const uint32_t added = static_cast<uint32_t>(text.size() + 1);
    for (size_t j = k; j < blk.m_ends.size(); ++j)
        blk.m_ends[j] += added;
    blk.m_ends.insert(blk.m_ends.begin() + static_cast<std::ptrdiff_t>(k),
                      static_cast<uint32_t>(start + text.size()));
    const uint64_t below = LowBits(static_cast<uint32_t>(k));
    blk.m_marks = (blk.m_marks & below) | (blk.m_marks & ~below) << 1;
    m_index.AddCount(at.m_block, 1);
    ++m_count;
    SplitIfLarge(at.m_block);
}

uint32_t CTextBuffer::AppendAfter(uint32_t b, std::string_view text) {
    // A shared block counts as full: lines after it go to a block of their own.
    const bool full =
        b == kNil || m_store[b].m_list || m_index.Count(b) >= kMaxBlockLines ||
        (m_index.Count(b) > 0 && m_store[b].m_bytes.size() + text.size() + 1 > kMaxBlockBytes);
    if (full) {
        if (b != kNil) {
            m_store[b].m_bytes.shrink_to_fit();
            m_store[b].m_ends.shrink_to_fit();
        }
        b = NewBlockAfter(b);
    }
    CBlock& blk = m_store[b];
    blk.m_bytes.append(text);
    blk.m_ends.push_back(static_cast<uint32_t>(blk.m_bytes.size()));
    blk.m_bytes += '\0';
    m_index.AddCount(b, 1);
    ++m_count;
    return b;
}

void CTextBuffer::SplitAt(uint32_t b, int k) {
    const int count = m_index.Count(b);
    if (k <= 0 || k >= count) return;
    const uint32_t nb = NewBlockAfter(b);
    CBlock& from = m_store[b];
    CBlock& to = m_store[nb];
    to.m_marks = from.m_marks >> k;
    from.m_marks &= LowBits(static_cast<uint32_t>(k));
    m_index.AddCount(b, k - count);
    m_index.AddCount(nb, count - k);
    if (from.m_list) {
        // A shared run is cut in two runs; the rows left out between line
        // k - 1 and line k go with neither.
        const uint32_t cut = RowOffset(from, k);
        to.m_list = from.m_list;
        to.m_first = from.m_first + cut;
        to.m_skip = from.m_skip;
        to.m_gone = from.m_gone >> cut;
        from.m_gone &= LowBits(RowOffset(from, k - 1));
        return;
    }
    const size_t cut = LineStart(from, k);
    to.m_bytes.assign(from.m_bytes, cut, std::string::npos);
    from.m_bytes.resize(cut);
    from.m_bytes.shrink_to_fit();
    to.m_ends.reserve(static_cast<size_t>(count - k));
    for (int j = k; j < count; ++j)
        to.m_ends.push_back(from.m_ends[static_cast<size_t>(j)] - static_cast<uint32_t>(cut));
    from.m_ends.resize(static_cast<size_t>(k));
    from.m_ends.shrink_to_fit();
}

void CTextBuffer::SplitIfLarge(uint32_t b) {
    const int count = m_index.Count(b);
    // One line cannot be divided, whatever its size. Shared runs are made within the limits by
    // InsertShared, so they need no split.
    if (count <= 1 || m_store[b].m_list) return;
    if (count <= kMaxBlockLines && m_store[b].m_bytes.size() <= kMaxBlockBytes) return;
    // Cut where half the bytes lie before the cut, so that a long line ends
    // up alone rather than beside half the short ones.
    const CBlock& blk = m_store[b];
    const size_t half = blk.m_bytes.size() / 2;
    // Finds the first line that ends at or past the half. With ends {10, 20, 500, 510} the half is
    // 255 and k is 2, so the long line starts the second block; if that is still too large, its k
    // of 0 is raised to 1 and the long line stands alone.
    int k = static_cast<int>(std::lower_bound(blk.m_ends.begin(), blk.m_ends.end(), half) -
                             blk.m_ends.begin());
    // With too many lines the front part gets at most half of them, even where the bytes would put
    // the cut later.
    if (count > kMaxBlockLines) k = std::min(k, count / 2);
    // Leaves a line on both sides, so each part is smaller than the block was and the recursion
    // ends.
    k = std::clamp(k, 1, count - 1);
    SplitAt(b, k);
    // Both halves may still be large (a long line beside many others).
    const uint32_t next = m_index.Next(b);
    SplitIfLarge(next);
    SplitIfLarge(b);
}

void CTextBuffer::EraseInBlock(uint32_t b, int k, int count) {
    const int had = m_index.Count(b);
    m_count -= count;
    if (count == had) {
        m_index.AddCount(b, -count);
        FreeBlock(b);
        return;
    }
    CBlock& blk = m_store[b];
    const uint64_t after = k + count >= 64 ? 0 : blk.m_marks >> (k + count);
    blk.m_marks = (blk.m_marks & LowBits(static_cast<uint32_t>(k))) | after << k;
    if (blk.m_list) {
        EraseShared(b, k, count);
        return;
    }
    m_index.AddCount(b, -count);
    const size_t from = LineStart(blk, k);
    const size_t to = blk.m_ends[static_cast<size_t>(k + count - 1)] + 1;
    blk.m_bytes.erase(from, to - from);
    const uint32_t removed = static_cast<uint32_t>(to - from);
    blk.m_ends.erase(blk.m_ends.begin() + k, blk.m_ends.begin() + k + count);
    for (size_t j = static_cast<size_t>(k); j < blk.m_ends.size(); ++j)
        blk.m_ends[j] -= removed;
}

void CTextBuffer::EraseShared(uint32_t b, int k, int count) {
    CBlock& blk = m_store[b];
    const int had = m_index.Count(b);
    if (k == 0) {
        // The run starts at the first row still shown.
        const uint32_t next = RowOffset(blk, count);
        blk.m_first += next;
        blk.m_gone >>= next;
    } else if (k + count == had) {
        // Rows after the last line left are outside the run.
        blk.m_gone &= LowBits(RowOffset(blk, k - 1));
    } else {
        // The rows of lines k..k + count - 1 are all the rows shown
        // between the first and the last of them.
        const uint32_t low = RowOffset(blk, k);
        const uint32_t high = RowOffset(blk, k + count - 1);
        blk.m_gone |= LowBits(high + 1) & ~LowBits(low);
    }
    m_index.AddCount(b, -count);
}

bool CTextBuffer::JoinsAsRows(uint32_t a, uint32_t c) const {
    const CBlock& x = m_store[a];
    const CBlock& y = m_store[c];
    if (!x.m_list || x.m_list != y.m_list || x.m_skip != y.m_skip) return false;
    const uint32_t end = x.m_first + RowSpan(x, m_index.Count(a));
    return y.m_first >= end && y.m_first + RowSpan(y, m_index.Count(c)) - x.m_first <= 64;
}

void CTextBuffer::MergeSmall(uint32_t b) {
    if (b == kNil) return;
    const uint32_t next = m_index.Next(b);
    if (next == kNil) return;
    const int ca = m_index.Count(b), cc = m_index.Count(next);
    if (ca + cc > kMaxBlockLines / 2 || BlockBytes(b) + BlockBytes(next) > kMaxBlockBytes / 2)
        return;
    CBlock& a = m_store[b];
    CBlock& c = m_store[next];
    // Two pieces of one shared list near each other join as its rows, the
    // rows between them left out; anything else is copied.
    const bool oneRun = JoinsAsRows(b, next);
    if (oneRun) {
        const uint32_t end = RowSpan(a, ca);
        const uint32_t start = c.m_first - a.m_first;
        a.m_gone |= (LowBits(start) & ~LowBits(end)) | (c.m_gone << start);
    } else {
        Own(b);
        Own(next);
    }
    a.m_marks |= c.m_marks << ca;
    m_index.AddCount(next, -cc);
    m_index.AddCount(b, cc);
    if (!oneRun) {
        const uint32_t shift = static_cast<uint32_t>(a.m_bytes.size());
        a.m_bytes += c.m_bytes;
        for (uint32_t e : c.m_ends)
            a.m_ends.push_back(e + shift);
    }
    FreeBlock(next);
}

void CTextBuffer::RemoveLines(int n, int count) {
    if (count <= 0) return;
    const CAt at = Locate(n);
    const int first = m_cacheFirst;
    uint32_t b = at.m_block;
    const uint32_t before = m_index.Prev(b);
    int k = at.m_line;
    // The first block keeps its place (and the index of its first line)
    // when lines remain in it.
    const bool kept = at.m_line > 0 || count < m_index.Count(b);
    while (count > 0 && b != kNil) {
        // Read first, because EraseInBlock may free b.
        const uint32_t next = m_index.Next(b);
        const int take = std::min(count, m_index.Count(b) - k);
        EraseInBlock(b, k, take);
        count -= take;
        k = 0;
        b = next;
    }
    if (kept) {
        Remember(at.m_block, first);
    } else {
        m_cacheBlock = kNil;
    }
    // Small blocks left around the cut are joined (a block merged away
    // leaves the cache).
    const uint32_t around = before != kNil ? before : m_index.First();
    if (around != kNil) {
        // The pair further on is joined first, so that the second call can take its result too and
        // up to three small blocks become one.
        MergeSmall(m_index.Next(around));
        MergeSmall(around);
    }
}

void CTextBuffer::AppendLine(std::string_view text) {
    InsertLine(m_count, text);
}

void CTextBuffer::InsertLine(int n, std::string_view text) {
    text = UpToNul(text);
    std::string copy;
    n = std::clamp(n, 0, m_count);
    if (n == m_count) {
        const uint32_t last = m_index.Last();
        // AppendAfter can grow or trim the last block's bytes, so a text taken from them is copied
        // first.
        if (last != kNil && Inside(text, m_store[last].m_bytes)) text = copy.assign(text);
        AppendAfter(last, text);
        m_cacheBlock = kNil;
        return;
    }
    const CAt at = Locate(n);
    if (Inside(text, m_store[at.m_block].m_bytes)) text = copy.assign(text);
    InsertInBlock(at, text);
}

// Shows lines [first, first + count) of the list in front of line n without copying them, each
// without its first skip bytes. Each of these lines must have at least skip bytes, as the skip is
// subtracted from its size.
void CTextBuffer::InsertShared(int n, std::shared_ptr<const CLineList> list, size_t first,
                               size_t count, size_t skip) {
    if (!list || count == 0) return;
    n = std::clamp(n, 0, m_count);
    // Blocks keep only a bare pointer, so this shared_ptr keeps the list alive; one entry serves
    // all the blocks that show the list.
    if (std::find(m_lists.begin(), m_lists.end(), list) == m_lists.end()) m_lists.push_back(list);
    // The new blocks go after the block in front of line n, cut there.
    uint32_t b = m_index.Last();
    if (n < m_count) {
        const CAt at = Locate(n);
        SplitAt(at.m_block, at.m_line);
        // When line n starts its block nothing was cut, and the runs go after the block before it;
        // kNil there means the front of the text.
        b = at.m_line == 0 ? m_index.Prev(at.m_block) : at.m_block;
    }
    // Runs of the sizes an owned block may have, so that a first change
    // copies no more than one block's lines.
    const size_t end = first + count;
    while (first < end) {
        size_t last = first;
        size_t bytes = 0;
        while (last < end && last - first < static_cast<size_t>(kMaxBlockLines)) {
            const size_t add = (*list)[last].size() - skip + 1;
            // The first line of a run is taken whatever its size, so a line over the limit gets a
            // run of its own and the loop always advances.
            if (last > first && bytes + add > kMaxBlockBytes) break;
            bytes += add;
            ++last;
        }
        b = NewBlockAfter(b, static_cast<int>(last - first));
        CBlock& blk = m_store[b];
        blk.m_list = list.get();
        blk.m_first = static_cast<uint32_t>(first);
        blk.m_skip = static_cast<uint32_t>(skip);
        m_count += static_cast<int>(last - first);
        first = last;
    }
    m_cacheBlock = kNil;
}

// Copies the text between two positions, with LF between lines, and returns how many line breaks
// it spans. From column 2 of "abcd" to column 1 of a next line "ef" gives "cd\ne" and 1. Positions
// outside the text are moved to its start or end, and a reversed range gives nothing.
int CTextBuffer::GetText(CTextPos from, CTextPos to, std::string& out) const {
    out.clear();
    const CTextPos lastEnd(m_count - 1, static_cast<int>(GetLastLine().size()));
    if (to.m_line >= m_count) to = lastEnd;
    if (from.m_line >= m_count) from = lastEnd;
    if (from.m_line < 0) from = CTextPos(0, 0);
    if (to.m_line < 0) to = CTextPos(0, 0);
    if (to < from) return 0;

    const std::string_view first = GetLine(from.m_line);
    const size_t fc = ClampColumn(from.m_column, first);
    if (from.m_line == to.m_line) {
        const size_t tc = ClampColumn(to.m_column, first);
        if (tc > fc) out.assign(first.substr(fc, tc - fc));
        return 0;
    }

    // Size the result once, then copy.
    size_t total = first.size() - fc + 1;
    for (int n = from.m_line + 1; n < to.m_line; ++n)
        total += GetLine(n).size() + 1;
    const size_t tc = ClampColumn(to.m_column, GetLine(to.m_line));
    total += tc;
    out.reserve(total);

    out.append(GetLine(from.m_line).substr(fc));
    out += '\n';
    for (int n = from.m_line + 1; n < to.m_line; ++n) {
        out += GetLine(n);
        out += '\n';
    }
    out.append(GetLine(to.m_line).substr(0, tc));
    return to.m_line - from.m_line;
}

// Inserts a text that may hold line breaks and moves pos just behind it. "X\nY" at column 2 of
// "abcd" gives "abX" and "Ycd", with pos at column 1 of the second line.
void CTextBuffer::InsertText(CTextPos& pos, std::string_view text) {
    text = UpToNul(text);
    if (pos.m_line < 0) pos = CTextPos(0, 0);

    std::string appended;
    if (pos.m_line >= m_count) {
        // A position after the last line (where a deletion through the last
        // line left off): the text becomes new lines after the last one. Its
        // final line break, if any, is the one that ended the last new line.
        if (text.empty()) {
            pos = CTextPos(m_count - 1, static_cast<int>(GetLastLine().size()));
            return;
        }
        size_t n = text.size();
        if (text[n - 1] == '\n') {
            --n;
            if (n > 0 && text[n - 1] == '\r') --n;
        } else if (text[n - 1] == '\r') {
            --n;
        }
        appended.reserve(n + 1);
        // The break in front starts a new line after the last one: "x\ny\n" becomes "\nx\ny", put
        // in at the end of the last line, and the code below needs no special case.
        appended += '\n';
        appended.append(text.substr(0, n));
        text = appended;
        pos = CTextPos(m_count - 1, static_cast<int>(GetLastLine().size()));
    }

    int line = pos.m_line;
    CAt at = Locate(line);
    std::string own;
    if (Inside(text, m_store[at.m_block].m_bytes)) text = own.assign(text);
    const std::string_view cur = LineOf(at.m_block, at.m_line);
    const size_t c = ClampColumn(pos.m_column, cur);
    size_t brk = 0;
    while (brk < text.size() && !IsBreak(text[brk]))
        ++brk;
    if (brk == text.size()) {
        Splice(at, c, c, text);
        pos = CTextPos(line, static_cast<int>(c + text.size()));
        return;
    }
    // The line is cut at c. It keeps its tail (and its mark) behind the text
    // after the last break; its head and the text up to the first break, and
    // each piece between two breaks, become new lines in front of it.
    std::vector<std::string_view> pieces;
    size_t i = brk;
    std::string_view lastPiece;
    for (;;) {
        // Steps over one break, CR LF as a whole. For "a\r\nb\nc" brk is 1, the single piece is
        // "b" and lastPiece is "c".
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        size_t next = i;
        while (next < text.size() && !IsBreak(text[next]))
            ++next;
        if (next == text.size()) {
            lastPiece = text.substr(i);
            break;
        }
        pieces.push_back(text.substr(i, next - i));
        i = next;
    }
    // Built before the Splice below, which changes the bytes cur looks at.
    std::string first;
    first.reserve(c + brk);
    first.append(cur.substr(0, c));
    first.append(text.substr(0, brk));
    Splice(at, 0, c, lastPiece);
    constexpr size_t kFewLines = 8;
    if (pieces.size() < kFewLines) {
        InsertLine(line++, first);
        for (std::string_view p : pieces)
            InsertLine(line++, p);
    } else {
        // Many lines: the block is cut in front of the line, and the new
        // lines fill blocks there as a load does.
        at = Locate(line);
        SplitAt(at.m_block, at.m_line);
        uint32_t b = at.m_line == 0 ? m_index.Prev(at.m_block) : at.m_block;
        b = AppendAfter(b, first);
        for (std::string_view p : pieces)
            b = AppendAfter(b, p);
        // One line for first and one for each piece now stand in front, so this is again the
        // number of the line that kept the tail.
        line += static_cast<int>(pieces.size()) + 1;
        m_cacheBlock = kNil;
    }
    pos = CTextPos(line, static_cast<int>(lastPiece.size()));
}

// Removes the text between two positions and hands it back in deleted, with LF between lines.
// Nothing is removed when from is after the last line or to is before from.
void CTextBuffer::DeleteText(CTextPos from, CTextPos to, std::string& deleted) {
    deleted.clear();
    if (from.m_line < 0) from = CTextPos(0, 0);
    if (to.m_line < 0) to = CTextPos(0, 0);
    if (from.m_line >= m_count) return;
    const CTextPos lastEnd(m_count - 1, static_cast<int>(GetLastLine().size()));
    // The whole-line form may end just after the last line, unless that would
    // remove every line: then the last line is kept, emptied.
    const bool throughLast = to.m_line >= m_count && from.m_column <= 0 && to.m_column <= 0 &&
                             to.m_line == m_count && from.m_line > 0;
    if (to.m_line >= m_count && !throughLast) to = lastEnd;
    if (to < from) return;

    const CAt at = Locate(from.m_line);
    const std::string_view first = LineOf(at.m_block, at.m_line);
    const size_t fc = ClampColumn(from.m_column, first);
    if (from.m_line == to.m_line) {
        const size_t tc = ClampColumn(to.m_column, first);
        if (tc > fc) {
            deleted.assign(first.substr(fc, tc - fc));
            Splice(at, fc, tc, {});
        }
        return;
    }

    // Size the deleted text once, then copy.
    const int lastLine = throughLast ? m_count : to.m_line;
    size_t total = first.size() - fc + 1;
    for (int n = from.m_line + 1; n < lastLine; ++n)
        total += GetLine(n).size() + 1;
    const size_t tc = throughLast ? 0 : ClampColumn(to.m_column, GetLine(lastLine));
    total += tc;
    deleted.reserve(total);

    deleted.append(GetLine(from.m_line).substr(fc));
    deleted += '\n';
    for (int n = from.m_line + 1; n < lastLine; ++n) {
        deleted += GetLine(n);
        deleted += '\n';
    }
    if (throughLast) {
        RemoveLines(from.m_line, m_count - from.m_line);
        return;
    }
    deleted.append(GetLine(lastLine).substr(0, tc));
    // The last line keeps its rest (and its mark) behind the first line's
    // head; the lines from the first up to it go.
    const std::string head(GetLine(from.m_line).substr(0, fc));
    Splice(Locate(lastLine), 0, tc, head);
    RemoveLines(from.m_line, lastLine - from.m_line);
    // RemoveLines may have cleared the cache; this sets it to the joined line, where an insertion
    // by ReplaceText goes on.
    Locate(from.m_line);
}

void CTextBuffer::ReplaceText(CTextPos from, CTextPos to, CTextPos& end, std::string_view text,
                              std::string& deleted) {
    if (ReplaceInLine(from, to, end, text, deleted)) return;
    // The text may be a view of these lines, which the deletion changes:
    // within one line only that line's block changes.
    std::string own;
    if (!text.empty() && from != to) {
        const bool oneLine = from.m_line == to.m_line && from.m_line >= 0 && from.m_line < m_count;
        if (!oneLine || Inside(text, m_store[Locate(from.m_line).m_block].m_bytes))
            text = own.assign(text);
    }
    if (from == to)
        deleted.clear();
    else
        DeleteText(from, to, deleted);
    // After a deletion through the last line, from is the line after the last one, and InsertText
    // then adds the text as new lines.
    end = from;
    if (!text.empty()) InsertText(end, text);
}

// Returns false, with nothing changed, for the cases ReplaceText has to do in two steps.
bool CTextBuffer::ReplaceInLine(CTextPos from, CTextPos to, CTextPos& end, std::string_view text,
                                std::string& deleted) {
    // Within one line, by a text without a line break, the deletion and the
    // insertion are one change of the line's bytes (as :substitute makes
    // them), with the columns clamped as DeleteText and InsertText clamp them.
    if (from.m_line != to.m_line || from.m_line < 0 || from.m_line >= m_count) return false;
    if (from == to && text.empty()) return false;
    text = UpToNul(text);
    if (std::find_if(text.begin(), text.end(), IsBreak) != text.end()) return false;
    const CAt at = Locate(from.m_line);
    std::string own;
    if (Inside(text, m_store[at.m_block].m_bytes)) text = own.assign(text);
    const std::string_view cur = GetLine(from.m_line);
    const size_t fc = ClampColumn(from.m_column, cur);
    // A reversed range deletes nothing and the text goes in at fc, as with a separate deletion and
    // insertion.
    const size_t tc = std::max(fc, ClampColumn(to.m_column, cur));
    deleted.assign(cur.substr(fc, tc - fc));
    Splice(at, fc, tc, text);
    end = CTextPos(from.m_line, static_cast<int>(fc + text.size()));
    return true;
}

// Takes one tab or up to four spaces from the front of each line. A count of -1 on entry asks for
// a record: lines and amounts then get an entry for each line in the range, 0 where nothing was
// removed, and count their number. With another count the three are left alone.
void CTextBuffer::ShiftLeft(int first, int last, int& count, std::vector<int>& lines,
                            std::vector<uint8_t>& amounts) {
    const bool recording = count == -1;
    if (recording) {
        count = 0;
        lines.clear();
        amounts.clear();
    }
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last) return;
    for (int n = first; n <= last; ++n) {
        // Located anew for each line, since a Splice may split the block.
        const CAt at = Locate(n);
        const std::string_view s = LineOf(at.m_block, at.m_line);
        uint8_t amount;
        if (!s.empty() && s[0] == '\t') {
            Splice(at, 0, 1, {});
            amount = 0x80;  // a removed tab, so that undo can give it back
        } else {
            size_t k = 0;
            while (k < 4 && k < s.size() && s[k] == ' ')
                ++k;
            if (k > 0) Splice(at, 0, k, {});
            amount = static_cast<uint8_t>(k);
        }
        if (recording) {
            if (lines.size() == lines.capacity()) {
                lines.reserve(lines.size() + 8);
                amounts.reserve(amounts.size() + 8);
            }
            lines.push_back(n);
            amounts.push_back(amount);
        }
    }
    if (recording) count = static_cast<int>(lines.size());
}

// Puts a tab in front of each line, or gives listed lines back what ShiftLeft recorded for them: a
// tab for 0x80, that many spaces for other amounts, nothing for 0. Unlisted empty lines are
// changed only with emptyToo. The line numbers must be ascending, as cur only moves forward.
void CTextBuffer::ShiftRight(int first, int last, bool emptyToo, int count, const int* lines,
                             const uint8_t* amounts) {
    // Without a usable record no line counts as listed, so the tab rule holds for the whole range.
    if (!lines || !amounts || count < 0) count = 0;
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last) return;
    int cur = 0;
    std::string spaces;
    for (int n = first; n <= last; ++n) {
        while (cur < count && lines[cur] < n)
            ++cur;
        const CAt at = Locate(n);
        const bool empty = LineOf(at.m_block, at.m_line).empty();
        if (cur < count && lines[cur] == n) {
            const uint8_t a = amounts[cur++];
            if (a == 0x80) {
                Splice(at, 0, 0, "\t");
            } else if (a != 0) {
                MakeSpaces(spaces, a);
                Splice(at, 0, 0, spaces);
            }
        } else if (!empty || emptyToo) {
            Splice(at, 0, 0, "\t");
        }
    }
}

// Joins the lines with LF and puts none after the last. BlockBytes counts a NUL for each line,
// which covers the LFs with one byte to spare.
std::string CTextBuffer::ToString() const {
    size_t total = 0;
    for (uint32_t b = m_index.First(); b != kNil; b = m_index.Next(b))
        total += BlockBytes(b);
    std::string out;
    out.reserve(total);
    for (uint32_t b = m_index.First(); b != kNil; b = m_index.Next(b)) {
        for (int k = 0; k < m_index.Count(b); ++k) {
            // The block and line tests matter when the first lines are empty and out still is: two
            // empty lines must give one LF.
            if (!out.empty() || b != m_index.First() || k > 0) out += '\n';
            out += LineOf(b, k);
        }
    }
    return out;
}

void CTextBuffer::SetLines(const std::vector<std::string>& lines) {
    Empty();
    uint32_t b = kNil;
    for (const std::string& line : lines)
        b = AppendAfter(b, UpToNul(line));
    if (m_count == 0) AppendLine({});
}

void CTextBuffer::CopyFrom(const CTextBuffer& other) {
    if (&other == this) return;
    Empty();
    uint32_t last = kNil;
    for (uint32_t b = other.m_index.First(); b != kNil; b = other.m_index.Next(b)) {
        const CBlock& blk = other.m_store[b];
        const int count = other.m_index.Count(b);
        if (!blk.m_list) {
            for (int k = 0; k < count; ++k)
                last = AppendAfter(last, LineIn(blk, k));
            continue;
        }
        // A shared block is shown the same way here: the same rows of the
        // same list.
        const auto list = std::find_if(other.m_lists.begin(), other.m_lists.end(),
                                       [&](const auto& l) { return l.get() == blk.m_list; });
        if (std::find(m_lists.begin(), m_lists.end(), *list) == m_lists.end())
            m_lists.push_back(*list);
        last = NewBlockAfter(last, count);
        CBlock& to = m_store[last];
        to.m_list = blk.m_list;
        to.m_first = blk.m_first;
        to.m_skip = blk.m_skip;
        to.m_gone = blk.m_gone;
        m_count += count;
    }
    if (m_count == 0) AppendLine({});
}

// Compares the lines alone: two texts are equal however their lines are spread over blocks, shared
// or owned, and whatever their marks.
bool CTextBuffer::Equals(const CTextBuffer& other) const {
    if (m_count != other.m_count) return false;
    for (int n = 0; n < m_count; ++n)
        if (GetLine(n) != other.GetLine(n)) return false;
    return true;
}

size_t CTextBuffer::HeldBytes() const {
    size_t total = 0;
    for (uint32_t b = m_index.First(); b != kNil; b = m_index.Next(b))
        if (!m_store[b].m_list) total += m_store[b].m_bytes.size();
    return total;
}
