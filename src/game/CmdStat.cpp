// Placeholder definitions, replaced as the records are built.
#include "game/CmdStat.h"

long long CCmdStat::GetTotal() const {
    return 0;
}
std::string CCmdStat::ToText() const {
    return {};
}
void CCmdStat::FromText(const std::string&) {}
