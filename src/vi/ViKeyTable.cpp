// The command-mode key table: for each character code 0 to 126 its flag word
// (statistics category in the low byte, KF_... bits above) and its handler.
// A row without a handler refuses its key.
#include "vi/ViEditView.h"

namespace {

using V = CViEditView;
using Entry = CViEditView::CKeyEntry;

constexpr Entry kNone{0, nullptr};

struct CKeyRow {
    int m_code;
    Entry m_entry;
};

constexpr CKeyRow kRows[] = {
    {8, {0x0001, &V::doCurLeft}},
    {10, {0x0C03, &V::doCurNextLine}},
    {13, {0x0C03, &V::doCurNextLine}},
    {27, {0x0000, &V::doCheckPos}},
    {' ', {0x0401, &V::doCurRight}},
    {'$', {0x0402, &V::doCurLineEnd}},
    {'%', {0x0408, &V::doCurMatchBracket}},
    {'\'', {0x0400, nullptr}},
    {'+', {0x0C03, &V::doCurNextLine}},
    {',', {0x040B, &V::doCurRepeatFindBack}},
    {'-', {0x0C03, &V::doCurPrevLine}},
    {'.', {0x0100, &V::doRepeat}},
    {'/', {0x040A, &V::doSearchForward}},
    {'0', {0x0002, &V::doCurLineTop}},
    {'1', {0x0000, &V::doCount}},
    {'2', {0x0000, &V::doCount}},
    {'3', {0x0000, &V::doCount}},
    {'4', {0x0000, &V::doCount}},
    {'5', {0x0000, &V::doCount}},
    {'6', {0x0000, &V::doCount}},
    {'7', {0x0000, &V::doCount}},
    {'8', {0x0000, &V::doCount}},
    {'9', {0x0000, &V::doCount}},
    {':', {0x0000, &V::doCmdLine}},
    {';', {0x040B, &V::doCurRepeatFind}},
    {'<', {0x1300, &V::doShiftLeft}},
    {'>', {0x1300, &V::doShiftRight}},
    {'?', {0x040A, &V::doSearchBackward}},
    {'A', {0x0300, &V::doAppendLineEnd}},
    {'B', {0x0404, &V::doCurBackBigWord}},
    {'C', {0x0300, &V::doChangeLineEnd}},
    {'D', {0x0300, &V::doDeleteLineEnd}},
    {'E', {0x0404, &V::doCurBigWordEnd}},
    {'F', {0x040B, &V::doAwaitChar}},
    {'G', {0x0C09, &V::doCurGotoLine}},
    {'H', {0x0C05, &V::doCurScreenTop}},
    {'I', {0x0300, &V::doInsertLineTop}},
    {'J', {0x0300, nullptr}},
    {'L', {0x0C05, &V::doCurScreenBottom}},
    {'M', {0x0C05, &V::doCurScreenMiddle}},
    {'N', {0x040A, &V::doSearchPrev}},
    {'O', {0x0300, &V::doOpenAbove}},
    {'P', {0x0300, &V::doPutBefore}},
    {'R', {0x0300, &V::doReplaceMode}},
    {'S', {0x0300, &V::doSubstLine}},
    {'T', {0x040B, &V::doAwaitChar}},
    {'U', {0x0100, &V::doRedo}},
    {'W', {0x0404, &V::doCurBigWord}},
    {'X', {0x0300, &V::doDeleteCharBefore}},
    {'Y', {0x0000, &V::doYankLines}},
    {'[', {0x0407, &V::doAwaitChar}},
    {'\\', {0x0400, nullptr}},
    {']', {0x0407, &V::doAwaitChar}},
    {'^', {0x0402, &V::doCurFirstNonBlank}},
    {'`', {0x0400, nullptr}},
    {'a', {0x0300, &V::doAppend}},
    {'b', {0x0404, &V::doCurBackWord}},
    {'c', {0x1300, &V::doChange}},
    {'d', {0x1300, &V::doDelete}},
    {'e', {0x0404, &V::doCurWordEnd}},
    {'f', {0x040B, &V::doAwaitChar}},
    {'g', {0x0000, &V::doCheckPos}},
    {'h', {0x0401, &V::doCurLeft}},
    {'i', {0x0300, &V::doInsert}},
    {'j', {0x0C01, &V::doCurDown}},
    {'k', {0x0C01, &V::doCurUp}},
    {'l', {0x0401, &V::doCurRight}},
    {'n', {0x040A, &V::doSearchNext}},
    {'o', {0x0300, &V::doOpenBelow}},
    {'p', {0x0300, &V::doPutAfter}},
    {'r', {0x0300, &V::doReplaceChar}},
    {'s', {0x0300, &V::doSubstChar}},
    {'t', {0x040B, &V::doAwaitChar}},
    {'u', {0x0100, &V::doUndo}},
    {'w', {0x0404, &V::doCurWord}},
    {'x', {0x0300, &V::doDeleteChar}},
    {'y', {0x1000, &V::doYank}},
    {'{', {0x0406, &V::doCurPrevParagraph}},
    {'|', {0x0400, nullptr}},
    {'}', {0x0406, &V::doCurNextParagraph}},
    {'~', {0x0100, nullptr}},
};

struct CKeyTable {
    Entry m_entries[127];
};

constexpr CKeyTable BuildTable() {
    CKeyTable t{};
    for (Entry& e : t.m_entries)
        e = kNone;
    for (const CKeyRow& r : kRows)
        t.m_entries[r.m_code] = r.m_entry;
    return t;
}

constexpr CKeyTable kTable = BuildTable();

}  // namespace

const CViEditView::CKeyEntry CViEditView::s_keyTable[127] = {
#define QX_ROW8(i)                                                                 \
    kTable.m_entries[i], kTable.m_entries[i + 1], kTable.m_entries[i + 2],         \
        kTable.m_entries[i + 3], kTable.m_entries[i + 4], kTable.m_entries[i + 5], \
        kTable.m_entries[i + 6], kTable.m_entries[i + 7]
    QX_ROW8(0),
    QX_ROW8(8),
    QX_ROW8(16),
    QX_ROW8(24),
    QX_ROW8(32),
    QX_ROW8(40),
    QX_ROW8(48),
    QX_ROW8(56),
    QX_ROW8(64),
    QX_ROW8(72),
    QX_ROW8(80),
    QX_ROW8(88),
    QX_ROW8(96),
    QX_ROW8(104),
    QX_ROW8(112),
    kTable.m_entries[120],
    kTable.m_entries[121],
    kTable.m_entries[122],
    kTable.m_entries[123],
    kTable.m_entries[124],
    kTable.m_entries[125],
    kTable.m_entries[126],
#undef QX_ROW8
};
