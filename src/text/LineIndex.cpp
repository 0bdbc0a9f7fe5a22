#include "text/LineIndex.h"

#include "text/TextBuffer.h"

void CLineIndex::Clear() {
    m_blocks.clear();
    m_freeIds.clear();
    m_root = kNil;
}

uint32_t CLineIndex::NewBlock(CTextLine* first, int count) {
    uint32_t id;
    if (!m_freeIds.empty()) {
        id = m_freeIds.back();
        m_freeIds.pop_back();
    } else {
        id = static_cast<uint32_t>(m_blocks.size());
        m_blocks.emplace_back();
    }
    // xorshift32: the priorities only need to look random to keep the tree
    // balanced in expectation.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    CBlock& b = m_blocks[id];
    b = CBlock{};
    b.m_first = first;
    b.m_count = b.m_sum = count;
    b.m_priority = m_seed;
    return id;
}

void CLineIndex::AddCount(uint32_t b, int delta) {
    m_blocks[b].m_count += delta;
    for (uint32_t x = b; x != kNil; x = m_blocks[x].m_parent)
        m_blocks[x].m_sum += delta;
}

void CLineIndex::ReplaceChild(uint32_t parent, uint32_t old, uint32_t child) {
    if (child != kNil) m_blocks[child].m_parent = parent;
    if (parent == kNil)
        m_root = child;
    else if (m_blocks[parent].m_left == old)
        m_blocks[parent].m_left = child;
    else
        m_blocks[parent].m_right = child;
}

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
    bp.m_sum = bp.m_count + Sum(bp.m_left) + Sum(bp.m_right);
    bx.m_sum = bx.m_count + Sum(bx.m_left) + Sum(bx.m_right);
}

void CLineIndex::InsertAfter(uint32_t a, uint32_t b) {
    uint32_t at = a;
    if (m_blocks[a].m_right == kNil) {
        m_blocks[a].m_right = b;
    } else {
        at = m_blocks[a].m_right;
        while (m_blocks[at].m_left != kNil)
            at = m_blocks[at].m_left;
        m_blocks[at].m_left = b;
    }
    m_blocks[b].m_parent = at;
    const int count = m_blocks[b].m_count;
    for (uint32_t x = at; x != kNil; x = m_blocks[x].m_parent)
        m_blocks[x].m_sum += count;
    while (m_blocks[b].m_parent != kNil &&
           m_blocks[b].m_priority > m_blocks[m_blocks[b].m_parent].m_priority)
        RotateUp(b);
}

void CLineIndex::Erase(uint32_t b) {
    // An empty block: no sum on its path changes. Rotate it down to where it
    // has at most one child, then let that child take its place.
    for (;;) {
        const CBlock& bb = m_blocks[b];
        if (bb.m_left == kNil || bb.m_right == kNil) break;
        const bool left = m_blocks[bb.m_left].m_priority > m_blocks[bb.m_right].m_priority;
        RotateUp(left ? bb.m_left : bb.m_right);
    }
    const CBlock& bb = m_blocks[b];
    const uint32_t child = bb.m_left != kNil ? bb.m_left : bb.m_right;
    const uint32_t p = bb.m_parent;
    ReplaceChild(p, b, child);
    m_blocks[b] = CBlock{};
    m_freeIds.push_back(b);
}

void CLineIndex::Split(uint32_t b) {
    const int count = m_blocks[b].m_count;
    const int keep = count / 2;
    CTextLine* node = m_blocks[b].m_first;
    for (int i = 0; i < keep; ++i)
        node = node->m_next;
    const uint32_t nb = NewBlock(node, count - keep);
    for (int i = keep; i < count; ++i, node = node->m_next)
        node->m_block = nb;
    AddCount(b, keep - count);
    InsertAfter(b, nb);
}

void CLineIndex::Linked(CTextLine* node) {
    uint32_t b;
    if (node->m_next) {
        b = node->m_next->m_block;
        if (m_blocks[b].m_first == node->m_next) m_blocks[b].m_first = node;
    } else if (node->m_prev) {
        b = node->m_prev->m_block;
    } else {
        m_root = node->m_block = NewBlock(node, 1);
        return;
    }
    node->m_block = b;
    AddCount(b, 1);
    if (m_blocks[b].m_count > kMaxBlockLines) Split(b);
}

void CLineIndex::Unlinking(CTextLine* node) {
    const uint32_t b = node->m_block;
    CBlock& bb = m_blocks[b];
    if (bb.m_first == node) bb.m_first = bb.m_count > 1 ? node->m_next : nullptr;
    AddCount(b, -1);
    if (m_blocks[b].m_count == 0) Erase(b);
}

CTextLine* CLineIndex::Find(int n) const {
    uint32_t x = m_root;
    for (;;) {
        const CBlock& b = m_blocks[x];
        const int left = Sum(b.m_left);
        if (n < left) {
            x = b.m_left;
        } else if (n < left + b.m_count) {
            n -= left;
            break;
        } else {
            n -= left + b.m_count;
            x = b.m_right;
        }
    }
    CTextLine* node = m_blocks[x].m_first;
    for (; n > 0; --n)
        node = node->m_next;
    return node;
}

int CLineIndex::IndexOf(const CTextLine* node) const {
    uint32_t x = node->m_block;
    int index = Sum(m_blocks[x].m_left);
    for (const CTextLine* n = m_blocks[x].m_first; n != node; n = n->m_next)
        ++index;
    for (uint32_t p = m_blocks[x].m_parent; p != kNil; x = p, p = m_blocks[p].m_parent)
        if (m_blocks[p].m_right == x) index += Sum(m_blocks[p].m_left) + m_blocks[p].m_count;
    return index;
}
