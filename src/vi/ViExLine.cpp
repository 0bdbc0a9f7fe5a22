// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

bool CViEditView::CmdLineKey(uint8_t, int) {
    return false;
}
