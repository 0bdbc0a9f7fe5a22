/*
 * Finds the block that holds a given line through a balanced tree whose nodes store their own line
 * count and the sum of their subtree. The same blocks also form a linked list in text order, and
 * both structures must change together. Blocks are slots of one vector named by id, and erased ids
 * are used again. Count changes gather for one block and reach the sums later, so whatever reads
 * or rebuilds sums must settle first.
 */
#include "text/LineIndex.h"

void CLineIndex::Clear() {
    m_blocks.clear();
    m_freeIds.clear();
    m_root = m_first = m_last = kNil;
    m_pendingBlock = kNil;
    m_pendingDelta = 0;
}

uint32_t CLineIndex::NewBlock(int count) {
    uint32_t id;
    if (!m_freeIds.empty()) {
        id = m_freeIds.back();
        m_freeIds.pop_back();
    } else {
        // Growing the vector can move all blocks, so no reference to a block may be held across
        // this call.
        id = static_cast<uint32_t>(m_blocks.size());
        m_blocks.emplace_back();
    }
    // xorshift32: the priorities only need to look random to keep the tree
    // balanced in expectation.
    m_seed ^= m_seed << 13;
    // The seed must not be 0, because these shifts would then yield 0 forever.
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    CBlock& b = m_blocks[id];
    b = CBlock{};
    b.m_count = b.m_sum = count;
    b.m_priority = m_seed;
    return id;
}

// The block's own count is right at once, but the sums on its path lag. Three changes of +1 to one
// block thus cost one walk with a delta of 3.
void CLineIndex::AddCount(uint32_t b, int delta) {
    if (b != m_pendingBlock) {
        Settle();
        m_pendingBlock = b;
    }
    m_blocks[b].m_count += delta;
    m_pendingDelta += delta;
}

// Adds the delta to the block and all its ancestors. The block stays the pending one, so further
// changes to it just start again from 0.
void CLineIndex::SettleNow() const {
    for (uint32_t x = m_pendingBlock; x != kNil; x = m_blocks[x].m_parent)
        m_blocks[x].m_sum += m_pendingDelta;
    m_pendingDelta = 0;
}

// old must be a child of parent: when it is not the left one, the right link is overwritten
// without a test.
void CLineIndex::ReplaceChild(uint32_t parent, uint32_t old, uint32_t child) {
    if (child != kNil) m_blocks[child].m_parent = parent;
    if (parent == kNil)
        m_root = child;
    else if (m_blocks[parent].m_left == old)
        m_blocks[parent].m_left = child;
    else
        m_blocks[parent].m_right = child;
}

// x must have a parent. The subtree between x and p in text order changes sides, so the order of
// the lines stays the same.
void CLineIndex::RotateUp(uint32_t x) {
    CBlock& bx = m_blocks[x];
    const uint32_t p = bx.m_parent;
    CBlock& bp = m_blocks[p];
    const uint32_t g = bp.m_parent;
    if (bp.m_left == x) {
        bp.m_left = bx.m_right;
        if (bx.m_right != kNil) m_blocks[bx.m_right].m_parent = p;
        bx.m_right = p;
    } else {
        bp.m_right = bx.m_left;
        if (bx.m_left != kNil) m_blocks[bx.m_left].m_parent = p;
        bx.m_left = p;
    }
    bp.m_parent = x;
    ReplaceChild(g, p, x);
    // p is now below x, so its sum must be ready before that of x is built from it.
    bp.m_sum = bp.m_count + Sum(bp.m_left) + Sum(bp.m_right);
    bx.m_sum = bx.m_count + Sum(bx.m_left) + Sum(bx.m_right);
}

// Hangs the new block b into the tree right after a (kNil: first of all),
// then rotates it up to its priority's place.
void CLineIndex::Attach(uint32_t a, uint32_t b) {
    // The place right after a is its empty right link, or else the leftmost free link in its right
    // subtree.
    uint32_t at;
    if (a == kNil) {
        at = m_root;
        if (at == kNil) {
            m_root = b;
            return;
        }
        while (m_blocks[at].m_left != kNil)
            at = m_blocks[at].m_left;
        m_blocks[at].m_left = b;
    } else if (m_blocks[a].m_right == kNil) {
        at = a;
        m_blocks[a].m_right = b;
    } else {
        at = m_blocks[a].m_right;
        while (m_blocks[at].m_left != kNil)
            at = m_blocks[at].m_left;
        m_blocks[at].m_left = b;
    }
    m_blocks[b].m_parent = at;
    const int count = m_blocks[b].m_count;
    // The ancestors take in the new count before any rotation, since RotateUp corrects only the
    // two nodes it turns.
    for (uint32_t x = at; x != kNil; x = m_blocks[x].m_parent)
        m_blocks[x].m_sum += count;
    while (m_blocks[b].m_parent != kNil &&
           m_blocks[b].m_priority > m_blocks[m_blocks[b].m_parent].m_priority)
        RotateUp(b);
}

uint32_t CLineIndex::InsertAfter(uint32_t a, int count) {
    // Rotations rebuild sums from counts that already hold the pending delta; settling afterwards
    // would add it twice.
    Settle();
    const uint32_t b = NewBlock(count);
    const uint32_t next = a == kNil ? m_first : m_blocks[a].m_next;
    m_blocks[b].m_prev = a;
    m_blocks[b].m_next = next;
    if (a == kNil)
        m_first = b;
    else
        m_blocks[a].m_next = b;
    if (next == kNil)
        m_last = b;
    else
        m_blocks[next].m_prev = b;
    Attach(a, b);
    return b;
}

void CLineIndex::Erase(uint32_t b) {
    // An empty block: no sum on its path changes. Rotate it down to where it
    // has at most one child, then let that child take its place.
    Settle();
    // The id is about to be freed and may return as another block.
    if (m_pendingBlock == b) m_pendingBlock = kNil;
    for (;;) {
        const CBlock& bb = m_blocks[b];
        if (bb.m_left == kNil || bb.m_right == kNil) break;
        // The child with the higher priority moves up, which keeps parents above their children in
        // priority.
        const bool left = m_blocks[bb.m_left].m_priority > m_blocks[bb.m_right].m_priority;
        RotateUp(left ? bb.m_left : bb.m_right);
    }
    const CBlock& bb = m_blocks[b];
    const uint32_t child = bb.m_left != kNil ? bb.m_left : bb.m_right;
    ReplaceChild(bb.m_parent, b, child);
    if (bb.m_prev == kNil)
        m_first = bb.m_next;
    else
        m_blocks[bb.m_prev].m_next = bb.m_next;
    if (bb.m_next == kNil)
        m_last = bb.m_prev;
    else
        m_blocks[bb.m_next].m_prev = bb.m_prev;
    m_blocks[b] = CBlock{};
    m_freeIds.push_back(b);
}

// n must lie from 0 to below the total line count, as the walk has no exit for a line that is not
// there. first receives the number of the block's first line.
uint32_t CLineIndex::Find(int n, int& first) const {
    Settle();
    uint32_t x = m_root;
    first = 0;
    for (;;) {
        const CBlock& b = m_blocks[x];
        const int left = Sum(b.m_left);
        if (n < left) {
            x = b.m_left;
        } else if (n < left + b.m_count) {
            first += left;
            return x;
        } else {
            n -= left + b.m_count;
            first += left + b.m_count;
            x = b.m_right;
        }
    }
}
