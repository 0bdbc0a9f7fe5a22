// The motion table: every cursor motion of command mode is one row, read by
// the engine (its key-table entry, the one runner that moves the cursor, the
// operator's range rules, the keys that wait for a character) and by the
// route solver (its edges). A row names its flags, says how a count acts on
// it, and holds its step: the free function of TextMotions.h behind one
// signature, so that the engine and the solver run the same code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "text/TextBuffer.h"
#include "vi/CmdCategory.h"

class CBoundaryTable;
class CRegex;

// Motion flags.
constexpr uint32_t MF_LINEWISE = 0x1;         // under an operator the range is whole lines
constexpr uint32_t MF_INCLUSIVE = 0x2;        // the operator takes the character at the far end
constexpr uint32_t MF_WORD_END = 0x4;         // d and c end the range by the word rule (dw, cw)
constexpr uint32_t MF_SET_COLUMN = 0x8;       // the column it lands on becomes the remembered one
constexpr uint32_t MF_COLUMN_END = 0x10;      // the remembered column becomes every line's end
constexpr uint32_t MF_TAKES_CHAR = 0x20;      // waits for a character, its argument
constexpr uint32_t MF_DOUBLED = 0x40;         // that character is the key again ([[ ]])
constexpr uint32_t MF_SETS_FIND = 0x80;       // key and character become the last find
constexpr uint32_t MF_USES_SEARCH = 0x100;    // runs the last search's pattern (n N)
constexpr uint32_t MF_TAKES_PATTERN = 0x200;  // reads a pattern on the command line (/ ?)
constexpr uint32_t MF_NOT_FOR_OPERATOR = 0x400;   // an operator refuses it (Backspace)
constexpr uint32_t MF_COUNT_DIGIT = 0x800;        // a digit once a count has begun (0)
constexpr uint32_t MF_COUNT_NAMES_LINE = 0x1000;  // a typed count, 1 included, names a line

// How a count acts on a motion.
enum EMotionCount : uint8_t {
    kCountRepeats,   // one walk shows every count (the step repeated; f F t T count hits)
    kCountArgument,  // the count is the step's argument
    kCountIgnored,   // no count changes the result
};

// What a step reads besides the position, and what it tells back.
struct CMotionArgs {
    const CTextBuffer& m_text;
    int m_count = 1;             // the count, 1 when none was typed
    bool m_counted = false;      // a count was typed
    bool m_forOperator = false;  // an operator waits for the motion
    int m_svColumn = 0;          // the remembered display column (j k)
    uint8_t m_char = 0;          // the character waited for
    char m_findCmd = 0;          // the last find, for ; and ,
    char m_findChar = 0;
    CRegex* m_pattern = nullptr;  // the pattern of / ? n N, compiled
    bool m_searchForward = true;  // the direction of the last search
    // { } [[ ]] by binary search instead of a walk, for a caller that asks
    // many times on one text; null: walk.
    const CBoundaryTable* m_boundaries = nullptr;
    // Out: the key whose row the operator reads (; and , name the find
    // they ran); 0 the row's own key.
    char m_actsAs = 0;
};

// The position after each step i of a kCountRepeats motion, and whether any
// step so far moved: that is the result with count i. No visitor: none.
class CMotionVisit {
public:
    CMotionVisit() = default;
    template <class F>
    explicit CMotionVisit(F& f)
        : m_object(&f), m_call([](void* o, int i, const CTextPos& p, bool moved) {
              (*static_cast<F*>(o))(i, p, moved);
          }) {}
    void operator()(int i, const CTextPos& p, bool moved) const {
        if (m_call != nullptr) m_call(m_object, i, p, moved);
    }

private:
    void* m_object = nullptr;
    void (*m_call)(void*, int, const CTextPos&, bool) = nullptr;
};

// A motion's step: p moves to the result; true when the motion moved (the
// engine then reports a move).
using MotionStep = bool (*)(CMotionArgs& a, CTextPos& p, CMotionVisit visit);

struct CMotionRow {
    char m_key;
    uint32_t m_flags;
    ECmdCategory m_category;
    EMotionCount m_count;
    char m_sameAs;  // the key that does the same, typed plainer (Space as l); 0 none
    MotionStep m_step;
    const char* m_what;
};

// The steps of the rows (src/vi/MotionTable.cpp).
namespace motion {
bool Left(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool Right(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool Up(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool Down(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool PrevLineStart(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool NextLineStart(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool LineTop(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool FirstNonBlank(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool LineEnd(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool GotoLine(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool ScreenTop(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool ScreenMiddle(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool ScreenBottom(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool Word(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool BackWord(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool WordEnd(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool BigWord(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool BackBigWord(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool BigWordEnd(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool NextParagraph(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool PrevParagraph(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool NextSection(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool PrevSection(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool MatchBracket(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool FindForward(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool TillForward(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool FindBackward(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool TillBackward(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool RepeatFind(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool RepeatFindBack(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool SearchForward(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool SearchBackward(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool SearchNext(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
bool SearchPrev(CMotionArgs& a, CTextPos& p, CMotionVisit visit);
}  // namespace motion

// The rows. Their order is the order in which the route solver offers the
// edges of one length, so among routes of equal cost the earlier row wins.
// clang-format off
inline constexpr CMotionRow kMotionRows[] = {
    {'w',  MF_WORD_END | MF_SET_COLUMN,              kCatWord,       kCountRepeats,  0,   &motion::Word,           "next word"},
    {'b',  MF_SET_COLUMN,                            kCatWord,       kCountRepeats,  0,   &motion::BackWord,       "back one word"},
    {'e',  MF_INCLUSIVE | MF_SET_COLUMN,             kCatWord,       kCountRepeats,  0,   &motion::WordEnd,        "end of a word"},
    {'W',  MF_WORD_END | MF_SET_COLUMN,              kCatWord,       kCountRepeats,  0,   &motion::BigWord,        "next blank-delimited word"},
    {'B',  MF_SET_COLUMN,                            kCatWord,       kCountRepeats,  0,   &motion::BackBigWord,    "back one blank-delimited word"},
    {'E',  MF_INCLUSIVE | MF_SET_COLUMN,             kCatWord,       kCountRepeats,  0,   &motion::BigWordEnd,     "end of a blank-delimited word"},
    {'h',  MF_SET_COLUMN,                            kCatCharMotion, kCountRepeats,  0,   &motion::Left,           "cursor left"},
    {'l',  MF_SET_COLUMN,                            kCatCharMotion, kCountRepeats,  0,   &motion::Right,          "cursor right"},
    {';',  MF_SET_COLUMN,                            kCatFind,       kCountRepeats,  0,   &motion::RepeatFind,     "repeat the last f F t T"},
    {',',  MF_SET_COLUMN,                            kCatFind,       kCountRepeats,  0,   &motion::RepeatFindBack, "last f F t T reversed"},
    {'n',  MF_USES_SEARCH | MF_SET_COLUMN,           kCatSearch,     kCountRepeats,  0,   &motion::SearchNext,     "repeat the search"},
    {'N',  MF_USES_SEARCH | MF_SET_COLUMN,           kCatSearch,     kCountRepeats,  0,   &motion::SearchPrev,     "repeat the search reversed"},
    {'j',  MF_LINEWISE,                              kCatCharMotion, kCountArgument, 0,   &motion::Down,           "cursor down"},
    {'+',  MF_LINEWISE | MF_SET_COLUMN,              kCatLineStep,   kCountArgument, 0,   &motion::NextLineStart,  "next line, first non-blank"},
    {'k',  MF_LINEWISE,                              kCatCharMotion, kCountArgument, 0,   &motion::Up,             "cursor up"},
    {'-',  MF_LINEWISE | MF_SET_COLUMN,              kCatLineStep,   kCountArgument, 0,   &motion::PrevLineStart,  "previous line, first non-blank"},
    {'G',  MF_LINEWISE | MF_SET_COLUMN | MF_COUNT_NAMES_LINE, kCatGotoLine, kCountArgument, 0, &motion::GotoLine,    "go to a line, the last without a count"},
    {'H',  MF_LINEWISE | MF_SET_COLUMN | MF_COUNT_NAMES_LINE, kCatScreen,   kCountArgument, 0, &motion::ScreenTop,   "first line of the pane"},
    {'L',  MF_LINEWISE | MF_SET_COLUMN | MF_COUNT_NAMES_LINE, kCatScreen,   kCountArgument, 0, &motion::ScreenBottom, "last line of the pane"},
    {'}',  MF_SET_COLUMN,                            kCatParagraph,  kCountArgument, 0,   &motion::NextParagraph,  "paragraph forward"},
    {'{',  MF_SET_COLUMN,                            kCatParagraph,  kCountArgument, 0,   &motion::PrevParagraph,  "paragraph backward"},
    {'M',  MF_LINEWISE | MF_SET_COLUMN,              kCatScreen,     kCountIgnored,  0,   &motion::ScreenMiddle,   "middle line of the pane"},
    {'0',  MF_SET_COLUMN | MF_COUNT_DIGIT,           kCatLineEdge,   kCountIgnored,  0,   &motion::LineTop,        "column 0, or a count digit"},
    {'^',  MF_SET_COLUMN,                            kCatLineEdge,   kCountIgnored,  0,   &motion::FirstNonBlank,  "first non-blank of the line"},
    {'$',  MF_COLUMN_END,                            kCatLineEdge,   kCountIgnored,  0,   &motion::LineEnd,        "end of the line"},
    {'%',  MF_INCLUSIVE | MF_SET_COLUMN,             kCatBracket,    kCountIgnored,  0,   &motion::MatchBracket,   "matching bracket"},
    {'f',  MF_INCLUSIVE | MF_SET_COLUMN | MF_TAKES_CHAR | MF_SETS_FIND, kCatFind, kCountRepeats, 0, &motion::FindForward,  "find a character forward"},
    {'t',  MF_INCLUSIVE | MF_SET_COLUMN | MF_TAKES_CHAR | MF_SETS_FIND, kCatFind, kCountRepeats, 0, &motion::TillForward,  "forward to before a character"},
    {'F',  MF_SET_COLUMN | MF_TAKES_CHAR | MF_SETS_FIND, kCatFind,   kCountRepeats,  0,   &motion::FindBackward,   "find a character backward"},
    {'T',  MF_SET_COLUMN | MF_TAKES_CHAR | MF_SETS_FIND, kCatFind,   kCountRepeats,  0,   &motion::TillBackward,   "backward to after a character"},
    {']',  MF_SET_COLUMN | MF_TAKES_CHAR | MF_DOUBLED, kCatSection,  kCountArgument, 0,   &motion::NextSection,    "]]: section forward"},
    {'[',  MF_SET_COLUMN | MF_TAKES_CHAR | MF_DOUBLED, kCatSection,  kCountArgument, 0,   &motion::PrevSection,    "[[: section backward"},
    {'/',  MF_TAKES_PATTERN | MF_SET_COLUMN,         kCatSearch,     kCountIgnored,  0,   &motion::SearchForward,  "search forward"},
    {'?',  MF_TAKES_PATTERN | MF_SET_COLUMN,         kCatSearch,     kCountIgnored,  0,   &motion::SearchBackward, "search backward"},
    {' ',  MF_SET_COLUMN,                            kCatCharMotion, kCountRepeats,  'l', &motion::Right,          "cursor right"},
    {'\b', MF_SET_COLUMN | MF_NOT_FOR_OPERATOR,      kCatCharMotion, kCountRepeats,  'h', &motion::Left,           "cursor left; not for operators"},
    {'\n', MF_LINEWISE | MF_SET_COLUMN,              kCatLineStep,   kCountArgument, '+', &motion::NextLineStart,  "next line, first non-blank"},
    {'\r', MF_LINEWISE | MF_SET_COLUMN,              kCatLineStep,   kCountArgument, '+', &motion::NextLineStart,  "as Ctrl-J"},
};
// clang-format on

// The row of each character code below 128, -1 for none.
constexpr std::array<int8_t, 128> BuildMotionIndex() {
    std::array<int8_t, 128> index{};
    index.fill(-1);
    for (size_t i = 0; i < std::size(kMotionRows); ++i)
        index[static_cast<uint8_t>(kMotionRows[i].m_key)] = static_cast<int8_t>(i);
    return index;
}
inline constexpr std::array<int8_t, 128> kMotionIndex = BuildMotionIndex();

// The row of key, or null when key is no motion.
constexpr const CMotionRow* FindMotion(char key) {
    const auto k = static_cast<uint8_t>(key);
    return k < 128 && kMotionIndex[k] >= 0 ? &kMotionRows[kMotionIndex[k]] : nullptr;
}

// The command categories a course's "motions=" names (bit c for category
// c): words separated by blanks, each a category number (1 to 11) or motion
// keys whose rows' categories count ("f F t T ; ,", "[[ ]]", "4"; "0" is the
// motion).
uint32_t MotionGroups(std::string_view text);

// True when the row waiting for a character takes ch: its own key again for
// [[ ]], otherwise a Tab or a printable ASCII character.
bool AcceptsChar(const CMotionRow& row, uint8_t ch);
