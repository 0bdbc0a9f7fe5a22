// The command categories the game counts, one counter each in CCmdStat: the
// low byte of a key's flags names the category its key counts in, a motion
// typed with a count counts once more in kCatCountPrefix, and a line jump of
// the ex command line in kCatExJump.
#pragma once

enum ECmdCategory : int {
    kCatCountPrefix = 0,  // a motion typed with a count
    kCatCharMotion = 1,   // h j k l, space, Backspace
    kCatLineEdge = 2,     // 0 ^ $
    kCatLineStep = 3,     // - + Enter Ctrl-J
    kCatWord = 4,         // w W b B e E
    kCatScreen = 5,       // H M L
    kCatParagraph = 6,    // { }
    kCatSection = 7,      // [[ ]]
    kCatBracket = 8,      // %
    kCatGotoLine = 9,     // G
    kCatSearch = 10,      // / ? n N
    kCatFind = 11,        // f F t T ; ,
    kCatExJump = 12,      // : with a line number
};

// The number of categories, and the first and last one a key of the key
// table counts in.
constexpr int kCmdCategoryCount = 13;
constexpr int kCatFirstKey = kCatCharMotion;
constexpr int kCatLastKey = kCatFind;
static_assert(kCatExJump == kCmdCategoryCount - 1);

// The label of a category on the statistics pages, in Shift-JIS (the front
// ends convert it); empty outside 0 to kCmdCategoryCount - 1.
const char* CmdCategoryLabel(int category);
