// The command-mode key table. It is written as the list of the keys that have
// a row: every bound key, and the keys that carry flags but no handler and so
// are refused like any unbound key. Each row spells its flags by name (the
// statistics category is the low byte), names its handler and says what the
// key does. The 127-entry array that the dispatch indexes by character code
// is built from the list at compile time; every code not listed has flags 0
// and no handler.
#include <array>
#include <cstdint>

#include "vi/CmdCategory.h"
#include "vi/ViEditView.h"

namespace {

using V = CViEditView;

// Flag words that several rows share.
constexpr uint32_t kNoFlags = 0;
// Changes the text and starts a change that `.` repeats.
constexpr uint32_t kEdit = KF_MODIFY | KF_CHANGE;
// An operator: an edit that takes a motion, or its own key again (dd, >>).
constexpr uint32_t kOperator = kEdit | KF_DOUBLE;
// A motion that covers whole lines under an operator.
constexpr uint32_t kLineMotion = KF_MOTION | KF_LINEWISE;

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
    {'\b', kCatCharMotion,               &V::doCurLeft,           "cursor left; not for operators"},
    {'\n', kLineMotion | kCatLineStep,   &V::doCurNextLine,       "next line, first non-blank"},
    {'\r', kLineMotion | kCatLineStep,   &V::doCurNextLine,       "as Ctrl-J"},
    {27,   kNoFlags,                     &V::doCheckPos,          "submit the cursor position"},
    {' ',  KF_MOTION | kCatCharMotion,   &V::doCurRight,          "cursor right"},
    {'$',  KF_MOTION | kCatLineEdge,     &V::doCurLineEnd,        "end of the line"},
    {'%',  KF_MOTION | kCatBracket,      &V::doCurMatchBracket,   "matching bracket"},
    {'\'', KF_MOTION,                    nullptr,                 "mark: refused"},
    {'+',  kLineMotion | kCatLineStep,   &V::doCurNextLine,       "as Ctrl-J"},
    {',',  KF_MOTION | kCatFind,         &V::doCurRepeatFindBack, "last f F t T reversed"},
    {'-',  kLineMotion | kCatLineStep,   &V::doCurPrevLine,       "previous line, first non-blank"},
    {'.',  KF_MODIFY,                    &V::doRepeat,            "repeat the last change"},
    {'/',  KF_MOTION | kCatSearch,       &V::doSearchForward,     "search forward"},
    {'0',  kCatLineEdge,                 &V::doCurLineTop,        "column 0, or a count digit"},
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
    {';',  KF_MOTION | kCatFind,         &V::doCurRepeatFind,     "repeat the last f F t T"},
    {'<',  kOperator,                    &V::doShiftLeft,         "operator: shift left"},
    {'>',  kOperator,                    &V::doShiftRight,        "operator: shift right"},
    {'?',  KF_MOTION | kCatSearch,       &V::doSearchBackward,    "search backward"},
    {'A',  kEdit,                        &V::doAppendLineEnd,     "insert at the end of the line"},
    {'B',  KF_MOTION | kCatWord,         &V::doCurBackBigWord,    "back one blank-delimited word"},
    {'C',  kEdit,                        &V::doChangeLineEnd,     "change to the end of the line"},
    {'D',  kEdit,                        &V::doDeleteLineEnd,     "delete to the end of the line"},
    {'E',  KF_MOTION | kCatWord,         &V::doCurBigWordEnd,     "end of a blank-delimited word"},
    {'F',  KF_MOTION | kCatFind,         &V::doAwaitChar,         "find a character backward"},
    {'G',  kLineMotion | kCatGotoLine,   &V::doCurGotoLine,       "go to a line"},
    {'H',  kLineMotion | kCatScreen,     &V::doCurScreenTop,      "first line of the pane"},
    {'I',  kEdit,                        &V::doInsertLineTop,     "insert at the first non-blank"},
    {'J',  kEdit,                        nullptr,                 "join lines: refused"},
    {'L',  kLineMotion | kCatScreen,     &V::doCurScreenBottom,   "last line of the pane"},
    {'M',  kLineMotion | kCatScreen,     &V::doCurScreenMiddle,   "middle line of the pane"},
    {'N',  KF_MOTION | kCatSearch,       &V::doSearchPrev,        "repeat the search reversed"},
    {'O',  kEdit,                        &V::doOpenAbove,         "open a line above"},
    {'P',  kEdit,                        &V::doPutBefore,         "put before the cursor"},
    {'R',  kEdit,                        &V::doReplaceMode,       "replace mode"},
    {'S',  kEdit,                        &V::doSubstLine,         "change whole lines"},
    {'T',  KF_MOTION | kCatFind,         &V::doAwaitChar,         "backward to after a character"},
    {'U',  KF_MODIFY,                    &V::doRedo,              "redo"},
    {'W',  KF_MOTION | kCatWord,         &V::doCurBigWord,        "next blank-delimited word"},
    {'X',  kEdit,                        &V::doDeleteCharBefore,  "delete before the cursor"},
    {'Y',  kNoFlags,                     &V::doYankLines,         "yank whole lines"},
    {'[',  KF_MOTION | kCatSection,      &V::doAwaitChar,         "[[: section backward"},
    {'\\', KF_MOTION,                    nullptr,                 "refused"},
    {']',  KF_MOTION | kCatSection,      &V::doAwaitChar,         "]]: section forward"},
    {'^',  KF_MOTION | kCatLineEdge,     &V::doCurFirstNonBlank,  "first non-blank of the line"},
    {'`',  KF_MOTION,                    nullptr,                 "mark: refused"},
    {'a',  kEdit,                        &V::doAppend,            "insert after the cursor"},
    {'b',  KF_MOTION | kCatWord,         &V::doCurBackWord,       "back one word"},
    {'c',  kOperator,                    &V::doChange,            "operator: change"},
    {'d',  kOperator,                    &V::doDelete,            "operator: delete"},
    {'e',  KF_MOTION | kCatWord,         &V::doCurWordEnd,        "end of a word"},
    {'f',  KF_MOTION | kCatFind,         &V::doAwaitChar,         "find a character forward"},
    {'g',  kNoFlags,                     &V::doCheckPos,          "submit the cursor position"},
    {'h',  KF_MOTION | kCatCharMotion,   &V::doCurLeft,           "cursor left"},
    {'i',  kEdit,                        &V::doInsert,            "insert before the cursor"},
    {'j',  kLineMotion | kCatCharMotion, &V::doCurDown,           "cursor down"},
    {'k',  kLineMotion | kCatCharMotion, &V::doCurUp,             "cursor up"},
    {'l',  KF_MOTION | kCatCharMotion,   &V::doCurRight,          "cursor right"},
    {'n',  KF_MOTION | kCatSearch,       &V::doSearchNext,        "repeat the search"},
    {'o',  kEdit,                        &V::doOpenBelow,         "open a line below"},
    {'p',  kEdit,                        &V::doPutAfter,          "put after the cursor"},
    {'r',  kEdit,                        &V::doReplaceChar,       "replace characters"},
    {'s',  kEdit,                        &V::doSubstChar,         "change characters"},
    {'t',  KF_MOTION | kCatFind,         &V::doAwaitChar,         "forward to before a character"},
    {'u',  KF_MODIFY,                    &V::doUndo,              "undo"},
    {'w',  KF_MOTION | kCatWord,         &V::doCurWord,           "next word"},
    {'x',  kEdit,                        &V::doDeleteChar,        "delete under the cursor"},
    {'y',  KF_DOUBLE,                    &V::doYank,              "operator: yank; not a change"},
    {'{',  KF_MOTION | kCatParagraph,    &V::doCurPrevParagraph,  "paragraph backward"},
    {'|',  KF_MOTION,                    nullptr,                 "refused"},
    {'}',  KF_MOTION | kCatParagraph,    &V::doCurNextParagraph,  "paragraph forward"},
    {'~',  KF_MODIFY,                    nullptr,                 "case change: refused"},
};
// clang-format on

// Faults of the list that the compiler finds: a code outside the table, a
// key listed twice, a linewise flag without a motion, a category no counter
// has.
constexpr bool RowsAreSound() {
    // One mark for each code of the table, all false at the start because of the empty braces. The
    // size has to stay equal to that of the table in BuildKeyTable.
    std::array<bool, 127> seen{};
    for (const CKeyRow& r : kKeyRows) {
        // The range test comes first because seen has no element 127 or above to read. '~' is 126
        // and takes the last slot; a row for 127 would fail here. The second test finds a key that
        // an earlier row has already marked.
        if (r.m_key >= 127 || seen[r.m_key]) return false;
        // Marked only after the test, or each key would count as its own duplicate. Without the
        // check, the later of two rows for a key would silently replace the earlier one in
        // BuildKeyTable.
        seen[r.m_key] = true;
        // The rule goes one way only: kLineMotion has both bits and passes, KF_MOTION alone passes
        // as a characterwise motion, and KF_LINEWISE alone fails.
        if ((r.m_flags & KF_LINEWISE) && !(r.m_flags & KF_MOTION)) return false;
        // The mask leaves just the low byte, so the KF_ bits above it cannot disturb the
        // comparison. kCatLastKey itself is still allowed, and a row that names no category, such
        // as ':', has 0 here and passes.
        if ((r.m_flags & KF_CATEGORY) > kCatLastKey) return false;
    }
    return true;
}
// A bad row stops the build, so nothing is checked at run time and BuildKeyTable can store rows
// without testing them. The failure does not say which row is at fault; the four conditions above
// are the ones to compare it with.
static_assert(RowsAreSound());

// Turns the list, which is ordered for reading, into an array where a key is found by one index
// step and no search. The row for 'G', for instance, lands in slot 71 and the row for 'j' in slot
// 106.
constexpr std::array<V::CKeyEntry, 127> BuildKeyTable() {
    // The empty braces give every slot zero flags and a null handler before the rows go in. That
    // is what makes an unlisted key look like a refused one, so they must stay.
    std::array<V::CKeyEntry, 127> table{};
    // The order of the rows has no effect on the result, since no two of them write the same slot.
    // A new key needs only a new row in the list.
    for (const CKeyRow& r : kKeyRows)
        table[r.m_key] = {r.m_flags, r.m_handler};
    return table;
}

}  // namespace

// Being constexpr, the table is complete before any code runs, so no start-up order matters.
// Indexing does not check the range: a code of 127 or more, such as a byte of a double-byte
// character, has no slot and must be kept out before the lookup.
constexpr std::array<CViEditView::CKeyEntry, 127> CViEditView::s_keyTable = BuildKeyTable();
