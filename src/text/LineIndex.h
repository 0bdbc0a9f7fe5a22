// The order of a buffer's line blocks, and the block of line n in O(log n).
//
// A text keeps its lines in blocks of consecutive lines (CTextBuffer holds
// each block's bytes, under the block's id). The blocks sit in an
// order-statistics tree (a treap keyed by position, each block weighted by
// its line count, the subtree sums in each block) and in a doubly linked
// list in text order. Finding line n descends the tree to its block;
// changing a block's line count adds to the sums on its path; the list makes
// a walk in order one step a block. Unlike an array of blocks with counts,
// nothing moves when a block is added or removed.
//
// The sums on the path of the block changed last are brought up to date
// only when the tree is next read or changed, or another block's count
// changes: a run of changes inside one block (a :global deleting line after
// line) walks to the root once, not once a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CLineIndex {
public:
    static constexpr uint32_t kNil = 0xFFFFFFFFu;

    // Forgets every block.
    void Clear();
    // A new block of count lines right after block a (kNil: in front of
    // every block); returns its id. Ids are reused after Erase.
    uint32_t InsertAfter(uint32_t a, int count);
    // Takes block b out (its lines must be gone: count 0).
    void Erase(uint32_t b);
    void AddCount(uint32_t b, int delta);
    // The block holding line n (0 <= n < the number of lines); first is the
    // index of the block's first line.
    uint32_t Find(int n, int& first) const;

    int Count(uint32_t b) const { return m_blocks[b].m_count; }
    uint32_t Next(uint32_t b) const { return m_blocks[b].m_next; }
    uint32_t Prev(uint32_t b) const { return m_blocks[b].m_prev; }
    uint32_t First() const { return m_first; }
    uint32_t Last() const { return m_last; }

private:
    struct CBlock {
        int m_count = 0;  // lines of this block
        int m_sum = 0;    // lines of this block and its subtree
        uint32_t m_left = kNil, m_right = kNil, m_parent = kNil;
        uint32_t m_prev = kNil, m_next = kNil;  // neighbours in text order
        uint32_t m_priority = 0;
    };

    int Sum(uint32_t b) const { return b == kNil ? 0 : m_blocks[b].m_sum; }
    // Adds the count change not yet in the sums to the pending block's path.
    void Settle() const {
        if (m_pendingDelta != 0) SettleNow();
    }
    void SettleNow() const;
    uint32_t NewBlock(int count);
    void Attach(uint32_t a, uint32_t b);
    // Puts child (or nothing) where old hung below parent (nil: the root).
    void ReplaceChild(uint32_t parent, uint32_t old, uint32_t child);
    void RotateUp(uint32_t x);

    // By block id; ids stay while a block lives. Mutable: a const lookup
    // may first settle the pending sums, a cache of the counts below.
    mutable std::vector<CBlock> m_blocks;
    std::vector<uint32_t> m_freeIds;
    uint32_t m_root = kNil;
    uint32_t m_first = kNil, m_last = kNil;
    uint32_t m_seed = 0x9E3779B9u;
    // Lines added to m_pendingBlock's count that its path's sums lack yet.
    mutable uint32_t m_pendingBlock = kNil;
    mutable int m_pendingDelta = 0;
};
