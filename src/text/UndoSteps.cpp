/*
 * Stores edit steps as bytes in a list of chunks and reads them in either direction. Append packs
 * positions and text into one entry that ends with its own length; Decode reads an entry from its
 * start, while DecodeBack uses that length to find the start from the end. StepBefore and
 * StepAfter move a CPlace by one entry, and CutAt drops what follows one. The text views handed
 * out point into the chunks and last no longer than those bytes.
 */
#include "text/UndoSteps.h"

#include <algorithm>
#include <cstring>

namespace {

// The first chunk fits a few steps (most runs are one command on a few
// lines); each further one doubles, up to kChunkMax.
constexpr size_t kChunkMin = 256;
constexpr size_t kChunkMax = 64 * 1024;
// Seven numbers of at most ten bytes each.
constexpr size_t kHeaderMax = 70;

// Puts the sign in the lowest bit, so that small negative numbers stay short: -1 becomes 1, 1
// becomes 2, -3 becomes 5.
uint64_t ZigZag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

int64_t UnZigZag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// Writes seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC
// 02 in hex.
size_t PutNumber(char* at, uint64_t v) {
    size_t n = 0;
    for (; v >= 0x80; v >>= 7)
        at[n++] = static_cast<char>(static_cast<uint8_t>(v) | 0x80);
    at[n++] = static_cast<char>(v);
    return n;
}

uint64_t GetNumber(const char*& at) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<uint8_t>(*at++);
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return v;
    }
}

size_t NumberSize(uint64_t v) {
    size_t n = 1;
    for (; v >= 0x80; v >>= 7)
        ++n;
    return n;
}

// The entry's length as its last bytes, lowest seven bits last, so that it
// reads backwards from the entry's end.
void PutNumberBack(char* end, uint64_t v) {
    // Here 300 is laid out as 02 AC, so a reader coming from the end meets AC first.
    char* at = end;
    for (; v >= 0x80; v >>= 7)
        *--at = static_cast<char>(static_cast<uint8_t>(v) | 0x80);
    *--at = static_cast<char>(v);
}

uint64_t GetNumberBack(const char*& end) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<uint8_t>(*--end);
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return v;
    }
}

CTextPos GetPos(const char*& at, int baseLine) {
    // The line is read in a statement of its own, because it has to be taken before the column.
    const auto line = static_cast<int>(UnZigZag(GetNumber(at)) + baseLine);
    return CTextPos(line, static_cast<int>(UnZigZag(GetNumber(at))));
}

}  // namespace

void CUndoStepLog::Append(const CUndoStep& step) {
    // The two ends are kept as lines relative to the start: small numbers.
    char header[kHeaderMax];
    size_t n = PutNumber(header, ZigZag(step.m_from.m_line));
    n += PutNumber(header + n, ZigZag(step.m_from.m_column));
    n += PutNumber(header + n, ZigZag(int64_t{step.m_oldEnd.m_line} - step.m_from.m_line));
    n += PutNumber(header + n, ZigZag(step.m_oldEnd.m_column));
    n += PutNumber(header + n, ZigZag(int64_t{step.m_newEnd.m_line} - step.m_from.m_line));
    n += PutNumber(header + n, ZigZag(step.m_newEnd.m_column));
    n += PutNumber(header + n, step.m_text.size());
    const size_t length = n + step.m_text.size();
    // A deletion from (100,0) to (103,0) of 60 bytes has a header of 8 bytes, so length is 68 and,
    // with one byte to hold it, total is 69.
    const size_t total = length + NumberSize(length);
    if (m_chunks.empty() || m_chunks.back().m_size - m_chunks.back().m_used < total) {
        const size_t grown = m_chunks.empty() ? kChunkMin : m_chunks.back().m_size * 2;
        CChunk chunk;
        chunk.m_size = std::max(std::min(grown, kChunkMax), total);
        // The bytes start out unset; m_used marks how far they have been written.
        chunk.m_bytes.reset(new char[chunk.m_size]);
        m_chunks.push_back(std::move(chunk));
    }
    CChunk& chunk = m_chunks.back();
    char* at = chunk.m_bytes.get() + chunk.m_used;
    std::memcpy(at, header, n);
    if (!step.m_text.empty()) std::memcpy(at + n, step.m_text.data(), step.m_text.size());
    PutNumberBack(at + total, length);
    chunk.m_used += total;
    ++m_count;
}

size_t CUndoStepLog::Decode(const char* at, CUndoStep& step) {
    const char* p = at;
    step.m_from = GetPos(p, 0);
    step.m_oldEnd = GetPos(p, step.m_from.m_line);
    step.m_newEnd = GetPos(p, step.m_from.m_line);
    const auto size = static_cast<size_t>(GetNumber(p));
    step.m_text = std::string_view(p, size);
    // The trailing length is not read: its size follows from the length just measured.
    const auto length = static_cast<size_t>(p + size - at);
    return length + NumberSize(length);
}

size_t CUndoStepLog::DecodeBack(const char* end, CUndoStep& step) {
    const char* p = end;
    const auto length = static_cast<size_t>(GetNumberBack(p));
    Decode(p - length, step);
    return static_cast<size_t>(end - (p - length));
}

CUndoStepLog::CPlace CUndoStepLog::End() const {
    if (m_chunks.empty()) return {};
    return {m_chunks.size() - 1, m_chunks.back().m_used};
}

bool CUndoStepLog::StepBefore(CPlace& p, CUndoStep& step) const {
    // Offset 0 is the same place as the end of the chunk before; the loop also passes chunks that
    // CutAt left empty.
    while (p.m_offset == 0 && p.m_chunk > 0) {
        --p.m_chunk;
        p.m_offset = m_chunks[p.m_chunk].m_used;
    }
    if (p.m_offset == 0) return false;
    p.m_offset -= DecodeBack(m_chunks[p.m_chunk].m_bytes.get() + p.m_offset, step);
    return true;
}

bool CUndoStepLog::StepAfter(CPlace& p, CUndoStep& step) const {
    if (m_chunks.empty()) return false;
    while (p.m_offset == m_chunks[p.m_chunk].m_used) {
        if (p.m_chunk + 1 >= m_chunks.size()) return false;
        ++p.m_chunk;
        p.m_offset = 0;
    }
    p.m_offset += Decode(m_chunks[p.m_chunk].m_bytes.get() + p.m_offset, step);
    return true;
}

void CUndoStepLog::CutAt(CPlace p) {
    if (m_chunks.empty()) return;
    CPlace q = p;
    CUndoStep step;
    // Chunks keep no step counts, so the dropped steps are counted by walking a copy of p, before
    // their bytes are given up.
    while (StepAfter(q, step))
        --m_count;
    m_chunks.resize(p.m_chunk + 1);
    m_chunks.back().m_used = p.m_offset;
}
