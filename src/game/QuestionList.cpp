/*
 * Keeps the lines of all blocks as one numbered sequence spread over shared line lists, with
 * running totals marking where blocks end. Additions go only to the newest block and the end of
 * the sequence, so earlier lines keep their numbers. A part either stores lines with their marker
 * byte or gives one kind to its whole list; lookups turn block and line into a sequence position,
 * find the part and hide that difference. Runs hands out the shared lists themselves, so appending
 * must not alter a list held elsewhere.
 */
#include "game/QuestionList.h"

#include <algorithm>
#include <utility>

namespace {

// The marker of a line of a course file: its first byte, 0 for an empty line.
char MarkerOf(std::string_view line) {
    return line.empty() ? 0 : line[0];
}

}  // namespace

CQuestionList::CQuestionList(std::initializer_list<Block> blocks) {
    for (const Block& b : blocks)
        AppendBlock(b);
}

void CQuestionList::clear() {
    // Clearing a vector keeps its capacity; shrink_to_fit asks for that memory back.
    m_parts.clear();
    m_parts.shrink_to_fit();
    m_blockEnds.clear();
    m_blockEnds.shrink_to_fit();
}

void CQuestionList::assign(size_t n, const Block& block) {
    clear();
    for (size_t k = 0; k < n; ++k)
        AppendBlock(block);
}

void CQuestionList::AppendBlock(const Block& block) {
    AddBlock();
    for (const std::string& l : block)
        AddLine(l);
}

void CQuestionList::AddBlock() {
    // A new block ends where the previous one did, so it starts empty: blocks of 2 and 3 lines
    // have ends 2 and 5, and a third begins as 5.
    m_blockEnds.push_back(static_cast<uint32_t>(LineTotal()));
}

CLineList& CQuestionList::MarkedTail() {
    if (m_parts.empty() || m_parts.back().m_kind != 0)
        m_parts.push_back({std::make_shared<CLineList>(), LineTotal(), 0});
    std::shared_ptr<CLineList>& list = m_parts.back().m_list;
    // Lines a text or a copy of this list may show never change: a shared
    // list is copied before it grows.
    if (list.use_count() > 1) list = std::make_shared<CLineList>(*list);
    return *list;
}

void CQuestionList::AddLine(std::string_view line) {
    // Needs an earlier AddBlock. The append comes before the count, because MarkedTail may open a
    // part that must start at the old total.
    MarkedTail().Append(line);
    ++m_blockEnds.back();
}

void CQuestionList::AddLines(char kind, CLineList&& lines) {
    const size_t count = lines.size();
    if (count == 0) return;
    // The list is moved from here, hence the count taken above; the part takes its first line from
    // the total before that count is added.
    m_parts.push_back({std::make_shared<CLineList>(std::move(lines)), LineTotal(), kind});
    m_blockEnds.back() += static_cast<uint32_t>(count);
}

void CQuestionList::AdoptRuns(CLineList&& lines, size_t from) {
    clear();
    // KeepRuns must work on the list before it is moved into the part, since the ends it returns
    // index the lines it keeps.
    m_blockEnds = lines.KeepRuns(from);
    m_parts.push_back({std::make_shared<CLineList>(std::move(lines)), 0, 0});
}

void CQuestionList::Reserve(size_t bytes, size_t lines) {
    MarkedTail().Reserve(bytes, lines);
}

const CQuestionList::CPart& CQuestionList::PartOf(size_t g) const {
    size_t p = m_parts.size() - 1;
    while (p > 0 && m_parts[p].m_firstLine > g)
        --p;
    return m_parts[p];
}

char CQuestionList::Kind(size_t q, size_t i) const {
    const size_t g = FirstLine(q) + i;
    const CPart& part = PartOf(g);
    if (part.m_kind != 0) return part.m_kind;
    return MarkerOf((*part.m_list)[g - part.m_firstLine]);
}

std::string_view CQuestionList::Text(size_t q, size_t i) const {
    const size_t g = FirstLine(q) + i;
    const CPart& part = PartOf(g);
    const std::string_view line = (*part.m_list)[g - part.m_firstLine];
    // substr(1) would throw on an empty line, which has no marker to remove.
    return part.m_kind != 0 || line.empty() ? line : line.substr(1);
}

std::vector<CQuestionList::CRun> CQuestionList::Runs(size_t q) const {
    std::vector<CRun> runs;
    const size_t end = m_blockEnds[q];
    for (size_t g = FirstLine(q); g < end;) {
        const CPart& part = PartOf(g);
        const size_t first = g - part.m_firstLine;
        const size_t stop = std::min(end - part.m_firstLine, part.m_list->size());
        if (part.m_kind != 0) {
            runs.push_back({part.m_list, first, stop - first, 0, part.m_kind});
            g += stop - first;
            continue;
        }
        for (size_t i = first; i < stop;) {
            const char kind = MarkerOf((*part.m_list)[i]);
            size_t j = i + 1;
            while (j < stop && MarkerOf((*part.m_list)[j]) == kind)
                ++j;
            // An empty line has no marker to skip.
            runs.push_back({part.m_list, i, j - i, kind == 0 ? 0u : 1u, kind});
            i = j;
        }
        g += stop - first;
    }
    return runs;
}

// Puts the marker back in front of each line, so blocks compare equal whether their lines were
// stored with markers or under a part's kind.
CQuestionList::Block CQuestionList::operator[](size_t q) const {
    Block b;
    for (size_t i = 0; i < LineCount(q); ++i) {
        const char kind = Kind(q, i);
        std::string line;
        if (kind != 0) line += kind;
        line += Text(q, i);
        b.push_back(std::move(line));
    }
    return b;
}

std::vector<CQuestionList::Block> CQuestionList::Blocks() const {
    std::vector<Block> all;
    for (size_t q = 0; q < size(); ++q)
        all.push_back((*this)[q]);
    return all;
}
