// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

bool CViEditView::MappingCheck(uint8_t) {
    return false;
}
void CViEditView::ClearMappings() {}
