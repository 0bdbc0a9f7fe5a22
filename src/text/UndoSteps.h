// The steps of a run of replacements, packed: a step's three positions and
// its text take a few bytes more than the text itself (a :global deleting
// 100,000 lines keeps little beyond the deleted lines), and the log grows in
// chunks, so a long run copies nothing as it grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "text/TextBuffer.h"

struct CUndoStep {
    CTextPos m_from, m_oldEnd, m_newEnd;
    std::string_view m_text;
};

class CUndoStepLog {
public:
    // A place between two steps, or at either end of the log.
    struct CPlace {
        size_t m_chunk = 0;   // the chunk it lies in
        size_t m_offset = 0;  // bytes of that chunk before it
    };

    void Append(const CUndoStep& step);
    size_t GetCount() const { return m_count; }
    CPlace End() const;
    // The step in front of p, p moved before it; false at the start.
    bool StepBefore(CPlace& p, CUndoStep& step) const;
    // The step after p, p moved past it; false at the end.
    bool StepAfter(CPlace& p, CUndoStep& step) const;
    // Drops every step after p.
    void CutAt(CPlace p);
    // Calls f(const CUndoStep&) for every step, oldest first or newest
    // first. The text views stay valid while the log is unchanged.
    template <class F>
    void ForEach(bool newestFirst, F&& f) const;

private:
    // Entries never cross a chunk; an entry longer than a chunk gets one of
    // its own. An entry is the header (positions and text length as
    // variable-length numbers), the text, and the entry's length written
    // backwards, so that the log reads from either end.
    struct CChunk {
        std::unique_ptr<char[]> m_bytes;
        size_t m_size = 0;
        size_t m_used = 0;
    };
    static size_t Decode(const char* at, CUndoStep& step);
    static size_t DecodeBack(const char* end, CUndoStep& step);

    std::vector<CChunk> m_chunks;
    size_t m_count = 0;
};

template <class F>
void CUndoStepLog::ForEach(bool newestFirst, F&& f) const {
    CUndoStep step;
    if (newestFirst) {
        for (size_t c = m_chunks.size(); c-- > 0;) {
            const char* begin = m_chunks[c].m_bytes.get();
            for (const char* end = begin + m_chunks[c].m_used; end > begin;) {
                end -= DecodeBack(end, step);
                f(step);
            }
        }
        return;
    }
    for (const CChunk& chunk : m_chunks) {
        const char* at = chunk.m_bytes.get();
        for (const char* end = at + chunk.m_used; at < end;) {
            at += Decode(at, step);
            f(step);
        }
    }
}
