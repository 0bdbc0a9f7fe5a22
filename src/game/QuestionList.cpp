#include "game/QuestionList.h"

CQuestionList::CQuestionList(std::initializer_list<Block> blocks) {
    for (const Block& b : blocks)
        AppendBlock(b);
}

void CQuestionList::clear() {
    m_lines.Clear();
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
    m_blockEnds.push_back(static_cast<uint32_t>(m_lines.size()));
}

void CQuestionList::AddLine(std::string_view line) {
    m_lines.Append(line);
    ++m_blockEnds.back();
}

CQuestionList::Block CQuestionList::operator[](size_t q) const {
    Block b;
    for (size_t i = 0; i < LineCount(q); ++i)
        b.emplace_back(Line(q, i));
    return b;
}

std::vector<CQuestionList::Block> CQuestionList::Blocks() const {
    std::vector<Block> all;
    for (size_t q = 0; q < size(); ++q)
        all.push_back((*this)[q]);
    return all;
}
