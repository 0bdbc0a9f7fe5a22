// Placeholder definitions, replaced as the text buffer is built.
#include "text/TextBuffer.h"

CTextBuffer::CTextBuffer() {}
CTextBuffer::~CTextBuffer() {}
void CTextBuffer::Reset() {}
std::string& CTextBuffer::GetLine(int) {
    static std::string s;
    return s;
}
const std::string& CTextBuffer::GetLine(int) const {
    static std::string s;
    return s;
}
uint8_t CTextBuffer::GetLineMark(int) const {
    return 0;
}
void CTextBuffer::SetLineMark(int, uint8_t) {}
CTextLine* CTextBuffer::GetLineHandle(int) const {
    return nullptr;
}
void CTextBuffer::AppendLine(std::string_view) {}
CTextLine* CTextBuffer::InsertLineBefore(CTextLine*, std::string_view) {
    return nullptr;
}
int CTextBuffer::GetText(CTextPos, CTextPos, std::string&) const {
    return 0;
}
void CTextBuffer::InsertText(CTextPos&, std::string_view) {}
void CTextBuffer::DeleteText(CTextPos, CTextPos, std::string&) {}
void CTextBuffer::ReplaceText(CTextPos, CTextPos, CTextPos&, std::string_view, std::string&) {}
void CTextBuffer::ShiftLeft(int, int, int&, std::vector<int>&, std::vector<uint8_t>&) {}
void CTextBuffer::ShiftRight(int, int, bool, int, const int*, const uint8_t*) {}
std::string CTextBuffer::ToString() const {
    return {};
}
void CTextBuffer::SetLines(const std::vector<std::string>&) {}
bool CTextBuffer::Equals(const CTextBuffer&) const {
    return false;
}
