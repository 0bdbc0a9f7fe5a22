// The undo history of the edit text: records that replay themselves through
// the range operations of CTextBuffer, groups, and merging of insertions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextBuffer.h"
#include "text/UndoSteps.h"

constexpr uint16_t URF_MERGE = 0x8000;
constexpr uint16_t URF_RUN = 0x2000;  // a CReplaceRunRecord
constexpr uint16_t URF_REPLACE = 0x1000;
// A replacement or deletion entered through AddReplace or AddDelete: inside
// a group, the next such step joins it into a CReplaceRunRecord.
constexpr uint16_t URF_STEP = 0x0800;
constexpr uint16_t URF_SHIFTLEFT = 0x0010;
constexpr uint16_t URF_DELETE = 0x0004;  // a CDeleteRecord
constexpr uint16_t URF_CURSORSTART = 0x0008;

class CUndoRecord {
public:
    explicit CUndoRecord(uint16_t type) : m_type(type) {}
    virtual ~CUndoRecord() = default;
    virtual void Undo(CTextBuffer& buf, CTextPos& cursor) = 0;
    virtual void Redo(CTextBuffer& buf, CTextPos& cursor) = 0;

    uint16_t m_type;
};

class CInsertRecord : public CUndoRecord {
public:
    CInsertRecord(uint16_t flags, CTextPos from, CTextPos to);
    void Undo(CTextBuffer& buf, CTextPos& cursor) override;
    void Redo(CTextBuffer& buf, CTextPos& cursor) override;

    CTextPos m_from, m_to;
    std::string m_saved;
};

// A deletion keeps its text in the record's own heap block, right after the
// record: one allocation a `dd`, not two.
class CDeleteRecord final : public CUndoRecord {
public:
    static std::unique_ptr<CDeleteRecord> Make(uint16_t flags, CTextPos from, CTextPos to,
                                               std::string_view deleted);
    static void operator delete(void* p) { ::operator delete(p); }
    void Undo(CTextBuffer& buf, CTextPos& cursor) override;
    void Redo(CTextBuffer& buf, CTextPos& cursor) override;
    std::string_view GetText() const { return {reinterpret_cast<const char*>(this + 1), m_size}; }

    CTextPos m_from, m_to;

private:
    CDeleteRecord(uint16_t flags, CTextPos from, CTextPos to, size_t size)
        : CUndoRecord(flags | URF_DELETE), m_from(from), m_to(to), m_size(size) {}

    size_t m_size;
};

class CReplaceRecord : public CUndoRecord {
public:
    CReplaceRecord(uint16_t flags, CTextPos from, CTextPos oldEnd, CTextPos newEnd,
                   std::string replaced);
    void Undo(CTextBuffer& buf, CTextPos& cursor) override;
    void Redo(CTextBuffer& buf, CTextPos& cursor) override;

    CTextPos m_from, m_oldEnd, m_newEnd;
    std::string m_newText, m_oldText;
};

// A run of replacements and deletions made one after another inside a group
// (a :substitute over many lines, a :global deleting line after line): each
// step is what a CReplaceRecord holds (a deletion replaces by nothing), and
// the steps are packed one after another in a CUndoStepLog, so that a step
// costs no heap block of its own. Undone newest step first, as separate records would be;
// each step leaves the cursor at its start. A group's first step is a record
// of its own until a second one follows: a group of one step (`.` repeating
// `dd` or `x`) then ends as that record alone.
class CReplaceRunRecord : public CUndoRecord {
public:
    CReplaceRunRecord() : CUndoRecord(URF_RUN | URF_REPLACE) {}
    void Append(CTextPos from, CTextPos oldEnd, CTextPos newEnd, std::string_view replaced);
    void Undo(CTextBuffer& buf, CTextPos& cursor) override;
    void Redo(CTextBuffer& buf, CTextPos& cursor) override;

private:
    // Replaces each step's range by its text, last step first when undoing;
    // what each replacement takes out becomes the step's text.
    void Replay(CTextBuffer& buf, CTextPos& cursor, bool undo);

    // Done: the texts the steps took out; undone: the texts they put in.
    CUndoStepLog m_steps;
};

class CShiftRecord : public CUndoRecord {
public:
    CShiftRecord(uint16_t flags, int first, int last, bool emptyToo, int count,
                 std::vector<int> lines, std::vector<uint8_t> amounts);
    void Undo(CTextBuffer& buf, CTextPos& cursor) override;
    void Redo(CTextBuffer& buf, CTextPos& cursor) override;

    int m_first, m_last;
    uint8_t m_emptyToo;
    int m_count;
    std::vector<int> m_lines;
    std::vector<uint8_t> m_amounts;
};

class CGroupRecord : public CUndoRecord {
public:
    explicit CGroupRecord(uint16_t flags) : CUndoRecord(flags) {}
    void Undo(CTextBuffer& buf, CTextPos& cursor) override;
    void Redo(CTextBuffer& buf, CTextPos& cursor) override;

    std::vector<std::unique_ptr<CUndoRecord>> m_children;  // oldest first
};

class CUndoManager {
public:
    CUndoManager() = default;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // The application's undo-merge flag; merging is on while it is unset.
    void SetMergeFlag(const bool* undoMerge) { m_pUndoMerge = undoMerge; }

    void Clear() { RemoveFrom(0); }
    void RemoveFrom(int index);
    void Add(std::unique_ptr<CUndoRecord> record);
    // A replacement of [from, oldEnd) (now [from, newEnd)) that took out
    // replaced; undone or redone it leaves the cursor at from. Inside a group
    // it joins the step before it, if any, in a run of such steps
    // (CReplaceRunRecord), else it is a CReplaceRecord of its own.
    void AddReplace(CTextPos from, CTextPos oldEnd, CTextPos newEnd, std::string_view replaced);
    // A deletion of [from, to) as a CDeleteRecord with URF_CURSORSTART, or
    // inside a group a step of a run as AddReplace makes it.
    void AddDelete(CTextPos from, CTextPos to, std::string_view deleted);
    bool BeginGroup(uint16_t flags);
    // Closes the open group; a group of one step becomes that step's record.
    void EndGroup();
    bool IsGroupOpen() const { return m_pGroup != nullptr; }
    bool CanUndo() const;
    bool CanRedo() const { return m_nCur < static_cast<int>(m_records.size()); }
    void Undo(CTextBuffer& buf, CTextPos& cursor);
    void Redo(CTextBuffer& buf, CTextPos& cursor);

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    int GetDoneCount() const { return m_nCur; }

private:
    // Whether a record is a deletion the history keeps packed.
    static bool Packs(const CUndoRecord& r) {
        return (r.m_type & URF_DELETE) != 0 && (r.m_type & URF_CURSORSTART) != 0;
    }
    // Puts deletion d in the history as a packed step after every other.
    void AddPacked(const CDeleteRecord& d);

    // Oldest first. A null record is a deletion of its own (`dd`, `x`, each
    // `.` repeating them), packed in m_packed instead of a heap block: its
    // place, its text and its range are the only bytes it costs. The packed
    // steps are in the order of their records; those of the done records
    // lie before m_packedAt.
    std::vector<std::unique_ptr<CUndoRecord>> m_records;
    int m_nCur = 0;  // records [0, m_nCur) are done
    CUndoStepLog m_packed;
    CUndoStepLog::CPlace m_packedAt;
    CGroupRecord* m_pGroup = nullptr;
    const bool* m_pUndoMerge = nullptr;
};
