/*
 * Keeps a linear history of text edits and replays it on a CTextBuffer. Records before m_nCur are
 * done and the rest can be redone; a new edit drops the undone ones before it is stored. While a
 * group is open, additions go to its children, and closing it may drop it or put its one step in
 * its place. Lone deletions with the cursor at their start are null records whose data lies in
 * m_packed, so m_records, m_nCur, m_packed and m_packedAt have to change together. Positions are
 * those of the time of the edit, so they fit only when records are replayed in strict order.
 */
#include "text/Undo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

// ---- Insert -----------------------------------------------------------------

CInsertRecord::CInsertRecord(uint16_t flags, CTextPos from, CTextPos to)
    : CUndoRecord(flags | URF_MERGE), m_from(from), m_to(to) {}

// Moves the inserted text out of the buffer into m_saved, from which Redo puts it back.
void CInsertRecord::Undo(CTextBuffer& buf, CTextPos& cursor) {
    buf.DeleteText(m_from, m_to, m_saved);
    cursor = m_from;
}

void CInsertRecord::Redo(CTextBuffer& buf, CTextPos& cursor) {
    CTextPos end = m_from;
    buf.InsertText(end, m_saved);
    // The next Undo fetches the text from the buffer again, so a done insertion need not hold a
    // copy.
    m_saved.clear();
    cursor = end;
}

// ---- Delete -----------------------------------------------------------------

std::unique_ptr<CDeleteRecord> CDeleteRecord::Make(uint16_t flags, CTextPos from, CTextPos to,
                                                   std::string_view deleted) {
    // The block is larger than the object: 5 deleted bytes ask for sizeof(CDeleteRecord) + 5. The
    // class's own operator delete takes just the pointer, so no wrong, smaller size is passed on
    // release.
    void* block = ::operator new(sizeof(CDeleteRecord) + deleted.size());
    auto* record = new (block) CDeleteRecord(flags, from, to, deleted.size());
    // An empty view may have a null data pointer, which memcpy must not get even for zero bytes.
    if (!deleted.empty())
        std::memcpy(static_cast<char*>(block) + sizeof(CDeleteRecord), deleted.data(),
                    deleted.size());
    return std::unique_ptr<CDeleteRecord>(record);
}

void CDeleteRecord::Undo(CTextBuffer& buf, CTextPos& cursor) {
    CTextPos end = m_from;
    buf.InsertText(end, GetText());
    // Without URF_CURSORSTART the cursor ends behind the restored text.
    cursor = (m_type & URF_CURSORSTART) ? m_from : end;
}

void CDeleteRecord::Redo(CTextBuffer& buf, CTextPos& cursor) {
    // The range holds the text the undo put back: the record keeps it.
    std::string deleted;
    buf.DeleteText(m_from, m_to, deleted);
    cursor = m_from;
}

// ---- Replace ----------------------------------------------------------------

CReplaceRecord::CReplaceRecord(uint16_t flags, CTextPos from, CTextPos oldEnd, CTextPos newEnd,
                               std::string replaced)
    : CUndoRecord(flags | URF_REPLACE),
      m_from(from),
      m_oldEnd(oldEnd),
      m_newEnd(newEnd),
      m_oldText(std::move(replaced)) {}

// Trades one text for the other: m_oldText goes in, and what stood in [m_from, m_newEnd) lands in
// m_newText, ready for Redo.
void CReplaceRecord::Undo(CTextBuffer& buf, CTextPos& cursor) {
    CTextPos end;
    const std::string oldText = std::move(m_oldText);
    buf.ReplaceText(m_from, m_newEnd, end, oldText, m_newText);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    m_oldText.clear();
    cursor = m_from;
}

void CReplaceRecord::Redo(CTextBuffer& buf, CTextPos& cursor) {
    CTextPos end;
    const std::string newText = std::move(m_newText);
    // With the old text back in place, the range to replace ends at m_oldEnd.
    buf.ReplaceText(m_from, m_oldEnd, end, newText, m_oldText);
    m_newText.clear();
    cursor = m_from;
}

// ---- Run of replacements ----------------------------------------------------

void CReplaceRunRecord::Append(CTextPos from, CTextPos oldEnd, CTextPos newEnd,
                               std::string_view replaced) {
    m_steps.Append({from, oldEnd, newEnd, replaced});
}

// One walk serves both directions, because each replacement hands back the text the opposite
// direction needs. For a step from (4,0) with old end (4,3) and new end (4,5), undo replaces up to
// (4,5) and redo up to (4,3).
void CReplaceRunRecord::Replay(CTextBuffer& buf, CTextPos& cursor, bool undo) {
    // Undone, the steps go newest first, and the new log is put back in
    // step order at the end.
    CUndoStepLog replayed;
    std::string out;
    // The text views point into the chunks of m_steps, so it must not change during the walk; the
    // results go to a log of their own.
    m_steps.ForEach(undo, [&](const CUndoStep& s) {
        CTextPos end;
        buf.ReplaceText(s.m_from, undo ? s.m_newEnd : s.m_oldEnd, end, s.m_text, out);
        replayed.Append({s.m_from, s.m_oldEnd, s.m_newEnd, out});
        cursor = s.m_from;
    });
    if (undo) {
        CUndoStepLog ordered;
        // Steps 1, 2, 3 were logged as 3, 2, 1 while undoing; walking that newest first appends 1,
        // 2, 3 again.
        replayed.ForEach(true, [&](const CUndoStep& s) { ordered.Append(s); });
        replayed = std::move(ordered);
    }
    m_steps = std::move(replayed);
}

void CReplaceRunRecord::Undo(CTextBuffer& buf, CTextPos& cursor) {
    Replay(buf, cursor, true);
}

void CReplaceRunRecord::Redo(CTextBuffer& buf, CTextPos& cursor) {
    Replay(buf, cursor, false);
}

// ---- Shift ------------------------------------------------------------------

CShiftRecord::CShiftRecord(uint16_t flags, int first, int last, bool emptyToo, int count,
                           std::vector<int> lines, std::vector<uint8_t> amounts)
    : CUndoRecord(flags),
      m_first(first),
      m_last(last),
      m_emptyToo(emptyToo ? 1 : 0),
      m_count(count),
      m_lines(std::move(lines)),
      m_amounts(std::move(amounts)) {}

namespace {

// Replays a left shift without recording anything.
void ReplayShiftLeft(CTextBuffer& buf, int first, int last) {
    // The results go to locals and are dropped, so the record's own count, lines and amounts stay
    // as they were built.
    int count = 0;
    std::vector<int> lines;
    std::vector<uint8_t> amounts;
    buf.ShiftLeft(first, last, count, lines, amounts);
}

}  // namespace

void CShiftRecord::Undo(CTextBuffer& buf, CTextPos& cursor) {
    if (m_type & URF_SHIFTLEFT) {
        // ShiftRight gets bare pointers, so the count is held within both arrays: a count of 5
        // with 3 lines and 4 amounts gives 3.
        const int n =
            std::clamp(m_count, 0, static_cast<int>(std::min(m_lines.size(), m_amounts.size())));
        buf.ShiftRight(m_first, m_last, false, n, m_lines.data(), m_amounts.data());
    } else {
        ReplayShiftLeft(buf, m_first, m_last);
    }
    cursor = CTextPos(m_first, 0);
}

void CShiftRecord::Redo(CTextBuffer& buf, CTextPos& cursor) {
    if (m_type & URF_SHIFTLEFT)
        ReplayShiftLeft(buf, m_first, m_last);
    else
        buf.ShiftRight(m_first, m_last, m_emptyToo != 0, 0, nullptr, nullptr);
    cursor = CTextPos(m_first, 0);
}

// ---- Group ------------------------------------------------------------------

void CGroupRecord::Undo(CTextBuffer& buf, CTextPos& cursor) {
    // Each child's positions assume the text its older siblings left, so the newer ones must be
    // undone first. The oldest child runs last and decides the cursor.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        (*it)->Undo(buf, cursor);
}

void CGroupRecord::Redo(CTextBuffer& buf, CTextPos& cursor) {
    for (auto& child : m_children)
        child->Redo(buf, cursor);
}

// ---- Manager ----------------------------------------------------------------

void CUndoManager::RemoveFrom(int index) {
    // A negative index clears the whole history; one at or past the end removes nothing.
    index = std::max(index, 0);
    const int count = static_cast<int>(m_records.size());
    if (index >= count) return;
    // An open group about to be destroyed must not stay reachable through m_pGroup.
    if (m_pGroup) {
        for (size_t i = static_cast<size_t>(index); i < m_records.size(); ++i)
            if (m_records[i].get() == m_pGroup) m_pGroup = nullptr;
    }
    // The packed steps of the records taken out go too: from the place of
    // the first of them on.
    CUndoStepLog::CPlace cut = m_packedAt;
    CUndoStep step;
    // Each null record stands for one packed step, so cut moves one step per null record. With
    // {group, null, null} all done and index 1, it goes back two steps.
    for (int i = m_nCur - 1; i >= index; --i)
        if (!m_records[i]) m_packed.StepBefore(cut, step);
    // With an index past m_nCur, the undone records before it survive, and cut passes over their
    // steps.
    for (int i = m_nCur; i < index; ++i)
        if (!m_records[i]) m_packed.StepAfter(cut, step);
    m_packed.CutAt(cut);
    // If done records went, m_packedAt would lie beyond the cut; otherwise the done steps are
    // untouched and it stays.
    if (index < m_nCur) m_packedAt = cut;
    m_records.erase(m_records.begin() + index, m_records.end());
    m_nCur = std::min(m_nCur, index);
}

// The log grows only at its end, so no undone record may be left here: Add removes them first, and
// EndGroup checks that its group is the last record.
void CUndoManager::AddPacked(const CDeleteRecord& d) {
    m_packed.Append({d.m_from, d.m_to, d.m_from, d.GetText()});
    m_packedAt = m_packed.End();
    m_records.push_back(nullptr);
    m_nCur = static_cast<int>(m_records.size());
}

void CUndoManager::Add(std::unique_ptr<CUndoRecord> r) {
    if (!r) return;
    // Children are neither merged nor packed. Undone records are already gone, since the group
    // itself came in through the path below.
    if (m_pGroup) {
        m_pGroup->m_children.push_back(std::move(r));
        return;
    }
    RemoveFrom(m_nCur);

    const bool merging = !m_pUndoMerge || *m_pUndoMerge;
    if (merging && m_nCur > 0 && (r->m_type & URF_MERGE)) {
        // Null for a packed deletion, which therefore ends a chain of merged insertions.
        CUndoRecord* newest = m_records[m_nCur - 1].get();
        auto* last =
            newest && (newest->m_type & URF_MERGE) ? dynamic_cast<CInsertRecord*>(newest) : nullptr;
        auto* next = dynamic_cast<CInsertRecord*>(r.get());
        // Insertions join only where one starts at the other's end: (3,0)-(3,4) and (3,4)-(3,6)
        // become (3,0)-(3,6), undone in one go.
        if (last && next && last->m_to == next->m_from) {
            last->m_to = next->m_to;
            last->m_saved += next->m_saved;
            return;
        }
    }
    if (Packs(*r)) {
        AddPacked(static_cast<const CDeleteRecord&>(*r));
        return;
    }
    m_records.push_back(std::move(r));
    m_nCur = static_cast<int>(m_records.size());
}

namespace {

// A step of a group as a record of its own: a deletion (the text put back
// leaves the cursor at its start, as the step's undo does) or a replacement.
std::unique_ptr<CUndoRecord> StepRecord(CTextPos from, CTextPos oldEnd, CTextPos newEnd,
                                        std::string_view replaced) {
    if (newEnd == from)
        return CDeleteRecord::Make(URF_STEP | URF_CURSORSTART, from, oldEnd, replaced);
    return std::make_unique<CReplaceRecord>(URF_STEP, from, oldEnd, newEnd, std::string(replaced));
}

// The step a StepRecord holds, as the first step of a run.
void AppendStep(CReplaceRunRecord& run, const CUndoRecord& step) {
    if (step.m_type & URF_REPLACE) {
        const auto& r = static_cast<const CReplaceRecord&>(step);
        run.Append(r.m_from, r.m_oldEnd, r.m_newEnd, r.m_oldText);
    } else {
        const auto& d = static_cast<const CDeleteRecord&>(step);
        run.Append(d.m_from, d.m_to, d.m_from, d.GetText());
    }
}

}  // namespace

void CUndoManager::AddReplace(CTextPos from, CTextPos oldEnd, CTextPos newEnd,
                              std::string_view replaced) {
    if (!m_pGroup) {
        Add(std::make_unique<CReplaceRecord>(0, from, oldEnd, newEnd, std::string(replaced)));
        return;
    }
    std::vector<std::unique_ptr<CUndoRecord>>& children = m_pGroup->m_children;
    const uint16_t last = children.empty() ? 0 : children.back()->m_type;
    // Of three deletions in a row, the first becomes a CDeleteRecord, the second turns it into a
    // run of two, and the third is appended to that run. Any other child in between makes the next
    // step start afresh.
    if ((last & URF_RUN) == 0 && (last & URF_STEP) == 0) {
        children.push_back(StepRecord(from, oldEnd, newEnd, replaced));
        return;
    }
    if ((last & URF_RUN) == 0) {
        // A second step in a row: the two go on as a run.
        auto run = std::make_unique<CReplaceRunRecord>();
        // Append copies the text into the run, so the old record may be destroyed by the
        // assignment that follows.
        AppendStep(*run, *children.back());
        children.back() = std::move(run);
    }
    static_cast<CReplaceRunRecord*>(children.back().get())->Append(from, oldEnd, newEnd, replaced);
}

void CUndoManager::AddDelete(CTextPos from, CTextPos to, std::string_view deleted) {
    if (m_pGroup)
        AddReplace(from, to, from, deleted);
    else
        Add(CDeleteRecord::Make(URF_CURSORSTART, from, to, deleted));
}

bool CUndoManager::BeginGroup(uint16_t flags) {
    if (m_pGroup) return false;
    auto group = std::make_unique<CGroupRecord>(flags);
    CGroupRecord* open = group.get();
    // m_pGroup is set only after this call; set earlier, it would make Add push the group into its
    // own children.
    Add(std::move(group));
    m_pGroup = open;
    return true;
}

void CUndoManager::EndGroup() {
    if (!m_pGroup) return;
    CGroupRecord* group = m_pGroup;
    m_pGroup = nullptr;
    std::vector<std::unique_ptr<CUndoRecord>>& children = group->m_children;
    const bool oneStep = children.size() == 1 && (children[0]->m_type & URF_STEP) != 0;
    if (!children.empty() && !oneStep) return;
    // The group is the newest done record. Empty, it leaves no trace; of one
    // step, that step stands alone, and undoes and redoes as the group did.
    for (int i = m_nCur - 1; i >= 0; --i) {
        if (m_records[i].get() != group) continue;
        if (!oneStep) {
            RemoveFrom(i);
        } else if (i + 1 == static_cast<int>(m_records.size()) && Packs(*children[0])) {
            // The step is moved out before pop_back destroys the group that owns it. AddPacked
            // then brings m_nCur back in line with the records.
            const std::unique_ptr<CUndoRecord> step = std::move(children[0]);
            m_records.pop_back();
            AddPacked(static_cast<const CDeleteRecord&>(*step));
        } else {
            m_records[i] = std::move(children[0]);
        }
        return;
    }
}

bool CUndoManager::CanUndo() const {
    if (m_nCur <= 0) return false;
    // The open group is the only done record here, and while empty it gives nothing to undo.
    if (m_nCur == 1 && m_pGroup) return !m_pGroup->m_children.empty();
    return true;
}

namespace {

// A cursor that would end on the last line (the final empty line of a loaded
// text) goes to the start of the line before it.
void CorrectCursor(const CTextBuffer& buf, CTextPos& cursor) {
    const int count = buf.GetLineCount();
    if (cursor.m_line > 0 && cursor.m_line >= count - 1)
        cursor = CTextPos(std::max(count - 2, 0), 0);
}

}  // namespace

void CUndoManager::Undo(CTextBuffer& buf, CTextPos& cursor) {
    // This may drop an empty group and lower m_nCur, so the check comes after it.
    EndGroup();
    if (m_nCur <= 0) return;
    --m_nCur;
    if (CUndoRecord* r = m_records[m_nCur].get()) {
        r->Undo(buf, cursor);
    } else {
        // A packed deletion: its text goes back, the cursor at its start.
        CUndoStep s;
        // Moves m_packedAt back over the step, which stays in the log for Redo.
        m_packed.StepBefore(m_packedAt, s);
        CTextPos end = s.m_from;
        buf.InsertText(end, s.m_text);
        cursor = s.m_from;
    }
    CorrectCursor(buf, cursor);
}

void CUndoManager::Redo(CTextBuffer& buf, CTextPos& cursor) {
    EndGroup();
    if (m_nCur >= static_cast<int>(m_records.size())) return;
    if (CUndoRecord* r = m_records[m_nCur].get()) {
        r->Redo(buf, cursor);
    } else {
        CUndoStep s;
        // m_packedAt passes the step as m_nCur passes its record. The text deleted below is
        // dropped, because the log still holds it.
        m_packed.StepAfter(m_packedAt, s);
        std::string deleted;
        buf.DeleteText(s.m_from, s.m_oldEnd, deleted);
        cursor = s.m_from;
    }
    ++m_nCur;
    CorrectCursor(buf, cursor);
}
