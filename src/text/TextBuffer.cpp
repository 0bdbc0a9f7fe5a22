#include "text/TextBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPoolBlock = 100;  // nodes allocated at a time

// Texts handed in end at their first NUL, as lines never hold one.
std::string_view UpToNul(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

size_t ClampColumn(int column, const std::string& s) {
    if (column <= 0) return 0;
    return std::min(static_cast<size_t>(column), s.size());
}

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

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

CTextBuffer::~CTextBuffer() {
    ReleaseAll();
}

void CTextBuffer::ReleaseAll() {
    for (CTextLine* block : m_blocks)
        delete[] block;
    m_blocks.clear();
    m_free = nullptr;
    m_head = m_tail = nullptr;
    m_count = 0;
    m_index.Clear();
    m_cacheNode = nullptr;
    m_cacheIndex = -1;
}

void CTextBuffer::Reset() {
    ReleaseAll();
    AppendLine({});
}

CTextLine* CTextBuffer::NewNode(std::string_view text) {
    if (!m_free) {
        CTextLine* block = new CTextLine[kPoolBlock];
        m_blocks.push_back(block);
        for (int i = 0; i < kPoolBlock; ++i) {
            block[i].m_next = m_free;
            m_free = &block[i];
        }
    }
    CTextLine* node = m_free;
    m_free = node->m_next;
    node->m_str.assign(UpToNul(text));
    node->m_mark = 0;
    node->m_prev = node->m_next = nullptr;
    return node;
}

void CTextBuffer::FreeNode(CTextLine* node) {
    node->m_str.clear();
    node->m_str.shrink_to_fit();
    node->m_mark = 0;
    node->m_prev = nullptr;
    node->m_next = m_free;
    m_free = node;
}

void CTextBuffer::Unlink(CTextLine* node) {
    m_index.Unlinking(node);
    if (node->m_prev)
        node->m_prev->m_next = node->m_next;
    else
        m_head = node->m_next;
    if (node->m_next)
        node->m_next->m_prev = node->m_prev;
    else
        m_tail = node->m_prev;
    node->m_prev = node->m_next = nullptr;
    --m_count;
}

int CTextBuffer::ClampLine(int n) const {
    if (n < 0) return 0;
    return n >= m_count ? m_count - 1 : n;
}

CTextLine* CTextBuffer::NodeAt(int n) const {
    n = ClampLine(n);
    // A line near the one reached last time, or near either end, is a short
    // walk away; any other goes through the index.
    constexpr int kNear = CLineIndex::kMaxBlockLines;
    CTextLine* node;
    int index;
    if (m_cacheNode && std::abs(n - m_cacheIndex) <= kNear) {
        node = m_cacheNode;
        index = m_cacheIndex;
    } else if (n <= kNear) {
        node = m_head;
        index = 0;
    } else if (m_count - 1 - n <= kNear) {
        node = m_tail;
        index = m_count - 1;
    } else {
        node = m_index.Find(n);
        index = n;
    }
    while (index < n) {
        node = node->m_next;
        ++index;
    }
    while (index > n) {
        node = node->m_prev;
        --index;
    }
    m_cacheNode = node;
    m_cacheIndex = n;
    return node;
}

CTextLine* CTextBuffer::LinkBefore(CTextLine* h, int index, std::string_view text) {
    CTextLine* node = NewNode(text);
    if (!h) {
        node->m_prev = m_tail;
        if (m_tail)
            m_tail->m_next = node;
        else
            m_head = node;
        m_tail = node;
        index = m_count;
    } else {
        node->m_prev = h->m_prev;
        node->m_next = h;
        if (h->m_prev)
            h->m_prev->m_next = node;
        else
            m_head = node;
        h->m_prev = node;
    }
    m_index.Linked(node);
    ++m_count;
    if (index >= 0) {
        m_cacheNode = node;
        m_cacheIndex = index;
    } else {
        m_cacheNode = nullptr;
        m_cacheIndex = -1;
    }
    return node;
}

void CTextBuffer::RemoveAt(CTextLine* node, int index) {
    CTextLine* next = node->m_next;
    CTextLine* prev = node->m_prev;
    Unlink(node);
    FreeNode(node);
    if (next) {
        m_cacheNode = next;
        m_cacheIndex = index;
    } else if (prev) {
        m_cacheNode = prev;
        m_cacheIndex = index - 1;
    } else {
        m_cacheNode = nullptr;
        m_cacheIndex = -1;
    }
}

std::string_view CTextBuffer::GetLine(int n) const {
    return NodeAt(n)->m_str;
}

uint8_t CTextBuffer::GetLineMark(int n) const {
    return NodeAt(n)->m_mark;
}

void CTextBuffer::SetLineMark(int n, uint8_t mark) {
    NodeAt(n)->m_mark = mark;
}

CTextLine* CTextBuffer::GetLineHandle(int n) const {
    if (n < 0 || n >= m_count) return nullptr;
    return NodeAt(n);
}

void CTextBuffer::AppendLine(std::string_view text) {
    LinkBefore(nullptr, m_count, text);
}

CTextLine* CTextBuffer::InsertLineBefore(CTextLine* h, std::string_view text) {
    int index = -1;
    if (!h)
        index = m_count;
    else if (h == m_head)
        index = 0;
    else if (h == m_tail)
        index = m_count - 1;
    else if (h == m_cacheNode)
        index = m_cacheIndex;
    else
        index = m_index.IndexOf(h);
    return LinkBefore(h, index, text);
}

int CTextBuffer::GetText(CTextPos from, CTextPos to, std::string& out) const {
    out.clear();
    if (to.m_line >= m_count) to = CTextPos(m_count - 1, static_cast<int>(m_tail->m_str.size()));
    if (from.m_line >= m_count)
        from = CTextPos(m_count - 1, static_cast<int>(m_tail->m_str.size()));
    if (from.m_line < 0) from = CTextPos(0, 0);
    if (to.m_line < 0) to = CTextPos(0, 0);
    if (to < from) return 0;

    CTextLine* first = NodeAt(from.m_line);
    const size_t fc = ClampColumn(from.m_column, first->m_str);
    if (from.m_line == to.m_line) {
        const size_t tc = ClampColumn(to.m_column, first->m_str);
        if (tc > fc) out.assign(first->m_str, fc, tc - fc);
        return 0;
    }

    // Size the result once, then copy.
    size_t total = first->m_str.size() - fc + 1;
    CTextLine* node = first->m_next;
    for (int n = from.m_line + 1; n < to.m_line; ++n, node = node->m_next)
        total += node->m_str.size() + 1;
    const size_t tc = ClampColumn(to.m_column, node->m_str);
    total += tc;
    out.reserve(total);

    out.append(first->m_str, fc, std::string::npos);
    out += '\n';
    node = first->m_next;
    for (int n = from.m_line + 1; n < to.m_line; ++n, node = node->m_next) {
        out += node->m_str;
        out += '\n';
    }
    out.append(node->m_str, 0, tc);
    return to.m_line - from.m_line;
}

void CTextBuffer::InsertText(CTextPos& pos, std::string_view text) {
    text = UpToNul(text);
    if (pos.m_line < 0) pos = CTextPos(0, 0);

    std::string appended;
    if (pos.m_line >= m_count) {
        // A position after the last line (where a deletion through the last
        // line left off): the text becomes new lines after the last one. Its
        // final line break, if any, is the one that ended the last new line.
        if (text.empty()) {
            pos = CTextPos(m_count - 1, static_cast<int>(m_tail->m_str.size()));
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
        appended += '\n';
        appended.append(text.substr(0, n));
        text = appended;
        pos = CTextPos(m_count - 1, static_cast<int>(m_tail->m_str.size()));
    }

    int line = pos.m_line;
    CTextLine* node = NodeAt(line);
    size_t c = ClampColumn(pos.m_column, node->m_str);
    size_t i = 0;
    for (;;) {
        size_t brk = i;
        while (brk < text.size() && !IsBreak(text[brk]))
            ++brk;
        if (brk == text.size()) break;
        std::string piece;
        piece.reserve(c + (brk - i));
        piece.append(node->m_str, 0, c);
        piece.append(text.substr(i, brk - i));
        node->m_str.erase(0, c);
        LinkBefore(node, line, piece);
        ++line;
        c = 0;
        if (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n')
            i = brk + 2;
        else
            i = brk + 1;
    }
    const std::string_view rest = text.substr(i);
    if (!rest.empty()) node->m_str.insert(c, rest);
    m_cacheNode = node;
    m_cacheIndex = line;
    pos = CTextPos(line, static_cast<int>(c + rest.size()));
}

void CTextBuffer::DeleteText(CTextPos from, CTextPos to, std::string& deleted) {
    deleted.clear();
    if (from.m_line < 0) from = CTextPos(0, 0);
    if (to.m_line < 0) to = CTextPos(0, 0);
    if (from.m_line >= m_count) return;
    const CTextPos lastEnd(m_count - 1, static_cast<int>(m_tail->m_str.size()));
    // The whole-line form may end just after the last line, unless that would
    // remove every line: then the last line is kept, emptied.
    const bool throughLast = to.m_line >= m_count && from.m_column <= 0 && to.m_column <= 0 &&
                             to.m_line == m_count && from.m_line > 0;
    if (to.m_line >= m_count && !throughLast) to = lastEnd;
    if (to < from) return;

    CTextLine* first = NodeAt(from.m_line);
    const size_t fc = ClampColumn(from.m_column, first->m_str);
    if (from.m_line == to.m_line) {
        const size_t tc = ClampColumn(to.m_column, first->m_str);
        if (tc > fc) {
            deleted.assign(first->m_str, fc, tc - fc);
            first->m_str.erase(fc, tc - fc);
        }
        return;
    }

    // Size the deleted text once, then copy.
    size_t total = first->m_str.size() - fc + 1;
    CTextLine* node = first->m_next;
    for (int n = from.m_line + 1; n < to.m_line && node; ++n, node = node->m_next)
        total += node->m_str.size() + 1;
    CTextLine* last = throughLast ? nullptr : node;
    const size_t tc = last ? ClampColumn(to.m_column, last->m_str) : 0;
    total += tc;
    deleted.reserve(total);

    deleted.append(first->m_str, fc, std::string::npos);
    deleted += '\n';
    for (node = first->m_next; node != last; node = node->m_next) {
        deleted += node->m_str;
        deleted += '\n';
    }
    if (last) deleted.append(last->m_str, 0, tc);

    if (last) {
        std::string joined;
        joined.reserve(fc + last->m_str.size() - tc);
        joined.append(first->m_str, 0, fc);
        joined.append(last->m_str, tc, std::string::npos);
        last->m_str.swap(joined);
    }
    // Remove lines from.m_line .. to.m_line - 1; the line at to.m_line (when
    // there is one) takes index from.m_line.
    node = first;
    while (node != last) {
        CTextLine* next = node->m_next;
        RemoveAt(node, from.m_line);
        node = next;
    }
}

void CTextBuffer::ReplaceText(CTextPos from, CTextPos to, CTextPos& end, std::string_view text,
                              std::string& deleted) {
    if (from == to)
        deleted.clear();
    else
        DeleteText(from, to, deleted);
    end = from;
    if (!text.empty()) InsertText(end, text);
}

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
    CTextLine* node = NodeAt(first);
    for (int n = first; n <= last && node; ++n, node = node->m_next) {
        std::string& s = node->m_str;
        uint8_t amount;
        if (!s.empty() && s[0] == '\t') {
            s.erase(0, 1);
            amount = 0x80;  // a removed tab, so that undo can give it back
        } else {
            size_t k = 0;
            while (k < 4 && k < s.size() && s[k] == ' ')
                ++k;
            s.erase(0, k);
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

void CTextBuffer::ShiftRight(int first, int last, bool emptyToo, int count, const int* lines,
                             const uint8_t* amounts) {
    if (!lines || !amounts || count < 0) count = 0;
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last) return;
    int cur = 0;
    CTextLine* node = NodeAt(first);
    std::string spaces;
    for (int n = first; n <= last && node; ++n, node = node->m_next) {
        while (cur < count && lines[cur] < n)
            ++cur;
        std::string& s = node->m_str;
        if (cur < count && lines[cur] == n) {
            const uint8_t a = amounts[cur++];
            if (a == 0x80) {
                s.insert(s.begin(), '\t');
            } else if (a != 0) {
                MakeSpaces(spaces, a);
                s.insert(0, spaces);
            }
        } else if (!s.empty() || emptyToo) {
            s.insert(s.begin(), '\t');
        }
    }
}

std::string CTextBuffer::ToString() const {
    size_t total = 0;
    for (CTextLine* node = m_head; node; node = node->m_next)
        total += node->m_str.size() + 1;
    std::string out;
    out.reserve(total);
    for (CTextLine* node = m_head; node; node = node->m_next) {
        if (node != m_head) out += '\n';
        out += node->m_str;
    }
    return out;
}

void CTextBuffer::SetLines(const std::vector<std::string>& lines) {
    ReleaseAll();
    for (const std::string& line : lines)
        AppendLine(line);
    if (m_count == 0) AppendLine({});
}

bool CTextBuffer::Equals(const CTextBuffer& other) const {
    if (m_count != other.m_count) return false;
    for (CTextLine *a = m_head, *b = other.m_head; a && b; a = a->m_next, b = b->m_next)
        if (a->m_str != b->m_str) return false;
    return true;
}
