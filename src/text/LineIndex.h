// The index that finds line n of a buffer in O(log n).
//
// The lines stay one doubly linked list of nodes, so handles stay valid while
// the text changes and a walk in order costs one step a line. Consecutive
// lines are grouped into blocks of at most kMaxBlockLines; each node knows
// its block, and the blocks sit in an order-statistics tree (a treap keyed by
// position, each block weighted by its line count). Finding line n descends
// the tree to its block and walks at most kMaxBlockLines nodes; inserting or
// removing a line adds one to a count and to the sums on its block's path.
// This keeps the node size as it was (the block id fills padding), where a
// tree over the lines themselves would add three links and a size a line;
// and unlike an array of line pointers, nothing moves when lines are added.
#pragma once

#include <cstdint>
#include <vector>

struct CTextLine;

class CLineIndex {
public:
    static constexpr int kMaxBlockLines = 32;

    // Forgets every block.
    void Clear();
    // Enters a node just linked into the list (its neighbours already set):
    // it joins the block of the line after it, or of the line before it at
    // the end, or starts the first block.
    void Linked(CTextLine* node);
    // Takes out a node about to be unlinked (its neighbours still set).
    void Unlinking(CTextLine* node);
    // Line n, 0 <= n < number of lines entered.
    CTextLine* Find(int n) const;
    // Index of the line of a node (O(log n) plus the walk inside its block).
    int IndexOf(const CTextLine* node) const;

private:
    static constexpr uint32_t kNil = 0xFFFFFFFFu;
    struct CBlock {
        CTextLine* m_first = nullptr;
        int m_count = 0;  // lines of this block
        int m_sum = 0;    // lines of this block and its subtree
        uint32_t m_left = kNil, m_right = kNil, m_parent = kNil;
        uint32_t m_priority = 0;
    };

    int Sum(uint32_t b) const { return b == kNil ? 0 : m_blocks[b].m_sum; }
    uint32_t NewBlock(CTextLine* first, int count);
    void AddCount(uint32_t b, int delta);
    void InsertAfter(uint32_t a, uint32_t b);
    void Erase(uint32_t b);
    // Puts child (or nothing) where old hung below parent (nil: the root).
    void ReplaceChild(uint32_t parent, uint32_t old, uint32_t child);
    void RotateUp(uint32_t x);
    void Split(uint32_t b);

    std::vector<CBlock> m_blocks;  // by block id; ids stay while a block lives
    std::vector<uint32_t> m_freeIds;
    uint32_t m_root = kNil;
    uint32_t m_seed = 0x9E3779B9u;
};
