#include "vi/CmdCategory.h"

namespace {

// By category, in Shift-JIS as every text of the core; the front ends
// convert them for their screens.
const char* const kLabels[kCmdCategoryCount] = {
    "\x89\xF1\x90\x94\x91\x4F\x92\x75",  // "回数前置"
    "h j k l Spc BS",
    "0 ^ $",
    "- + Enter",
    "w W b B e E",
    "H M L",
    "{ }",
    "[[ ]]",
    "%",
    "G",
    "/ ? n N",
    "f F t T ; ,",
    ": \x8D\x73\x94\xD4\x8D\x86",  // ": 行番号"
};

}  // namespace

const char* CmdCategoryLabel(int category) {
    return category >= 0 && category < kCmdCategoryCount ? kLabels[category] : "";
}
