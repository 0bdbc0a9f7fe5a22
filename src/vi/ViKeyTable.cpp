// The command-mode key table. It is written as the list of the keys that have
// a row: every bound key that is no motion, and the keys that carry flags but
// no handler and so are refused like any unbound key. Each row spells its
// flags by name (the statistics category is the low byte), names its handler
// and says what the key does. The motions are the rows of the motion table
// (vi/MotionTable.h): each gives its key the flags of a motion and the one
// runner as handler. The 127-entry array that the dispatch indexes by
// character code is built from both lists at compile time; every code not
// listed has flags 0 and no handler.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vi/CmdCategory.h"
#include "vi/CmdList.h"
#include "vi/MotionTable.h"
#include "vi/ViEditView.h"

namespace {

using V = CViEditView;

// Flag words that several rows share.
constexpr uint32_t kNoFlags = 0;
// Changes the text and starts a change that `.` repeats.
constexpr uint32_t kEdit = KF_MODIFY | KF_CHANGE;
// An operator: an edit that takes a motion, or its own key again (dd, >>).
constexpr uint32_t kOperator = kEdit | KF_DOUBLE;

// One line of the hand-written list. RowsAreSound checks the rows and BuildKeyTable copies m_flags
// and m_handler of each into the slot given by m_key. m_what is not copied, so it documents the
// list and is not reachable through s_keyTable.
struct CKeyRow {
    // Used directly as the array index, so it has to lie in 0 to 126. A row may give a character
    // or a plain number, as the row for Esc does with 27.
    uint8_t m_key;
    // KF_ bits joined with at most one kCat value. The category is a number held in the low byte
    // and not a set of bits, so joining two of them would give a third, unrelated category. For
    // example, 'j' carries KF_MOTION, KF_LINEWISE and kCatCharMotion.
    uint32_t m_flags;
    // A member of CViEditView that takes the count. It is not passed the key, so where keys share
    // a handler, as f F t T [ and ] share doAwaitChar, the pointer alone does not tell them apart.
    // A row without a handler still puts its flags in the table: 'J' keeps kEdit.
    V::Handler m_handler;  // none: the key is refused
    const char* m_what;
};

// clang-format off
constexpr CKeyRow kKeyRows[] = {
    {27,   kNoFlags,                     &V::doCheckPos,          "submit the cursor position"},
    {'\'', KF_MOTION,                    nullptr,                 "mark: refused"},
    {'.',  KF_MODIFY,                    &V::doRepeat,            "repeat the last change"},
    {'1',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'2',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'3',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'4',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'5',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'6',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'7',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'8',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {'9',  kNoFlags,                     &V::doCount,             "digit of a count"},
    {':',  kNoFlags,                     &V::doCmdLine,           "open the ex command line"},
    {'<',  kOperator,                    &V::doShiftLeft,         "operator: shift left"},
    {'>',  kOperator,                    &V::doShiftRight,        "operator: shift right"},
    {'A',  kEdit,                        &V::doAppendLineEnd,     "insert at the end of the line"},
    {'C',  kEdit,                        &V::doChangeLineEnd,     "change to the end of the line"},
    {'D',  kEdit,                        &V::doDeleteLineEnd,     "delete to the end of the line"},
    {'I',  kEdit,                        &V::doInsertLineTop,     "insert at the first non-blank"},
    {'J',  kEdit,                        nullptr,                 "join lines: refused"},
    {'O',  kEdit,                        &V::doOpenAbove,         "open a line above"},
    {'P',  kEdit,                        &V::doPutBefore,         "put before the cursor"},
    {'R',  kEdit,                        &V::doReplaceMode,       "replace mode"},
    {'S',  kEdit,                        &V::doSubstLine,         "change whole lines"},
    {'U',  KF_MODIFY,                    &V::doRedo,              "redo"},
    {'X',  kEdit,                        &V::doDeleteCharBefore,  "delete before the cursor"},
    {'Y',  kNoFlags,                     &V::doYankLines,         "yank whole lines"},
    {'\\', KF_MOTION,                    nullptr,                 "refused"},
    {'`',  KF_MOTION,                    nullptr,                 "mark: refused"},
    {'a',  kEdit,                        &V::doAppend,            "insert after the cursor"},
    {'c',  kOperator,                    &V::doChange,            "operator: change"},
    {'d',  kOperator,                    &V::doDelete,            "operator: delete"},
    {'g',  kNoFlags,                     &V::doCheckPos,          "submit the cursor position"},
    {'i',  kEdit,                        &V::doInsert,            "insert before the cursor"},
    {'o',  kEdit,                        &V::doOpenBelow,         "open a line below"},
    {'p',  kEdit,                        &V::doPutAfter,          "put after the cursor"},
    {'r',  kEdit,                        &V::doReplaceChar,       "replace characters"},
    {'s',  kEdit,                        &V::doSubstChar,         "change characters"},
    {'u',  KF_MODIFY,                    &V::doUndo,              "undo"},
    {'x',  kEdit,                        &V::doDeleteChar,        "delete under the cursor"},
    {'y',  KF_DOUBLE,                    &V::doYank,              "operator: yank; not a change"},
    {'|',  KF_MOTION,                    nullptr,                 "refused"},
    {'~',  KF_MODIFY,                    nullptr,                 "case change: refused"},
};
// clang-format on

// The key-table row of a motion: an operator takes it unless its row says
// not (Backspace) or it is the count digit 0, which the operator takes as a
// digit; 0 has its own handler for that.
constexpr CKeyRow MotionKeyRow(const CMotionRow& m) {
    const bool operand = !(m.m_flags & (MF_NOT_FOR_OPERATOR | MF_COUNT_DIGIT));
    uint32_t flags = static_cast<uint32_t>(m.m_category);
    if (operand) flags |= KF_MOTION;
    if (operand && (m.m_flags & MF_LINEWISE)) flags |= KF_LINEWISE;
    const V::Handler handler = (m.m_flags & MF_COUNT_DIGIT) ? &V::doCurLineTop : &V::doMotion;
    return {static_cast<uint8_t>(m.m_key), flags, handler, m.m_what};
}

// Faults of the lists that the compiler finds: a code outside the table, a
// key listed twice (in either list), a linewise flag without a motion, a
// category no counter has. (A motion row without a step fails the test of
// the motion rows: a function's address is no constant for every compiler.)
constexpr bool RowsAreSound() {
    std::array<bool, 127> seen{};
    auto check = [&seen](const CKeyRow& r) {
        if (r.m_key >= 127 || seen[r.m_key]) return false;
        seen[r.m_key] = true;
        if ((r.m_flags & KF_LINEWISE) && !(r.m_flags & KF_MOTION)) return false;
        return (r.m_flags & KF_CATEGORY) <= kCatLastKey;
    };
    for (const CKeyRow& r : kKeyRows)
        if (!check(r)) return false;
    for (const CMotionRow& m : kMotionRows)
        if (m.m_category == kCatCountPrefix || !check(MotionKeyRow(m))) return false;
    return true;
}
static_assert(RowsAreSound());

constexpr std::array<V::CKeyEntry, 127> BuildKeyTable() {
    std::array<V::CKeyEntry, 127> table{};
    for (const CKeyRow& r : kKeyRows)
        table[r.m_key] = {r.m_flags, r.m_handler};
    for (const CMotionRow& m : kMotionRows) {
        const CKeyRow r = MotionKeyRow(m);
        table[r.m_key] = {r.m_flags, r.m_handler};
    }
    return table;
}

}  // namespace

// Being constexpr, the table is complete before any code runs, so no start-up order matters.
// Indexing does not check the range: a code of 127 or more, such as a byte of a double-byte
// character, has no slot and must be kept out before the lookup.
constexpr std::array<CViEditView::CKeyEntry, 127> CViEditView::s_keyTable = BuildKeyTable();

std::vector<CCmdListRow> EditCmdList() {
    std::vector<CCmdListRow> rows;
    for (const CKeyRow& r : kKeyRows) {
        if (!r.m_handler) continue;
        std::string keys = r.m_key == 27 ? std::string("Esc") : std::string(1, char(r.m_key));
        if (r.m_flags & KF_DOUBLE) keys += "  " + std::string(2, char(r.m_key));
        auto same = std::find_if(rows.begin(), rows.end(),
                                 [&r](const CCmdListRow& row) { return row.m_what == r.m_what; });
        if (same != rows.end())
            same->m_keys += " " + keys;
        else
            rows.push_back({keys, r.m_what});
    }
    return rows;
}
