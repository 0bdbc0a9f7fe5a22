// Placeholder key table, replaced as the key machine is built.
#include "vi/ViEditView.h"

const CViEditView::CKeyEntry CViEditView::s_keyTable[127] = {};
