// Placeholder definitions, replaced as the undo history is built.
#include "text/Undo.h"

CInsertRecord::CInsertRecord(uint16_t f, CTextPos a, CTextPos b)
    : CUndoRecord(f | URF_MERGE), m_from(a), m_to(b) {}
void CInsertRecord::Undo(CTextBuffer&, CTextPos&) {}
void CInsertRecord::Redo(CTextBuffer&, CTextPos&) {}
CDeleteRecord::CDeleteRecord(uint16_t f, CTextPos a, CTextPos b, std::string d)
    : CUndoRecord(f), m_from(a), m_to(b), m_saved(std::move(d)) {}
void CDeleteRecord::Undo(CTextBuffer&, CTextPos&) {}
void CDeleteRecord::Redo(CTextBuffer&, CTextPos&) {}
CReplaceRecord::CReplaceRecord(uint16_t f, CTextPos a, CTextPos b, CTextPos c, std::string d)
    : CUndoRecord(f | URF_REPLACE), m_from(a), m_oldEnd(b), m_newEnd(c), m_oldText(std::move(d)) {}
void CReplaceRecord::Undo(CTextBuffer&, CTextPos&) {}
void CReplaceRecord::Redo(CTextBuffer&, CTextPos&) {}
CShiftRecord::CShiftRecord(uint16_t f, int a, int b, bool e, int c, std::vector<int> l,
                           std::vector<uint8_t> m)
    : CUndoRecord(f),
      m_first(a),
      m_last(b),
      m_emptyToo(e),
      m_count(c),
      m_lines(std::move(l)),
      m_amounts(std::move(m)) {}
void CShiftRecord::Undo(CTextBuffer&, CTextPos&) {}
void CShiftRecord::Redo(CTextBuffer&, CTextPos&) {}
void CGroupRecord::Undo(CTextBuffer&, CTextPos&) {}
void CGroupRecord::Redo(CTextBuffer&, CTextPos&) {}
void CUndoManager::RemoveFrom(int) {}
void CUndoManager::Add(CUndoRecord* r) {
    delete r;
}
bool CUndoManager::BeginGroup(uint16_t) {
    return false;
}
void CUndoManager::EndGroup() {}
bool CUndoManager::CanUndo() const {
    return false;
}
void CUndoManager::Undo(CTextBuffer&, CTextPos&) {}
void CUndoManager::Redo(CTextBuffer&, CTextPos&) {}
