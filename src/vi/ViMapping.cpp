// Key mappings of command mode: :map and :unmap, the ambiguity rule, and the
// expansion of a left side typed in command mode.
#include <algorithm>
#include <string>

#include "vi/ViEditView.h"

namespace {

// "ambiguous mapping です。"
const char kMsgAmbiguous[] = "ambiguous mapping \x82\xC5\x82\xB7\x81\x42";

bool IsPrefixOf(const std::string& a, const std::string& b) {
    return a.size() <= b.size() && b.compare(0, a.size(), a) == 0;
}

}  // namespace

bool CViEditView::CheckMapping(const std::string& left) const {
    for (const auto& [key, entry] : m_keyMap) {
        const size_t n = std::min(key.size(), left.size());
        if (key.compare(0, n, left, 0, n) == 0) return key.size() == left.size();
    }
    return true;
}

bool CViEditView::AddMapping(const std::string& left, const std::string& right) {
    if (!CheckMapping(left)) return false;
    auto entry = std::make_unique<CKeyMapEntry>();
    entry->m_rhs = right;
    std::unique_ptr<CKeyMapEntry>& slot = m_keyMap[left];
    if (slot && slot->m_busy) m_retiredMappings.push_back(std::move(slot));
    slot = std::move(entry);
    return true;
}

void CViEditView::ListMappings(std::string& out) const {
    for (const auto& [key, entry] : m_keyMap) {
        const int pad = 8 - static_cast<int>(key.size());
        out += key;
        if (pad > 0) out.append(static_cast<size_t>(pad), ' ');
        out += entry->m_rhs;
        out += "\r\n";
    }
}

void CViEditView::DeleteAllMappings() {
    for (auto& [key, entry] : m_keyMap)
        if (entry->m_busy) m_retiredMappings.push_back(std::move(entry));
    m_keyMap.clear();
    m_mapPending.clear();
}

bool CViEditView::exMap(int, int, const std::string& arg, bool) {
    if (arg.empty()) {
        std::string list;
        ListMappings(list);
        Host().MessageBoxOk(list);
        return true;
    }
    const size_t space = arg.find(' ');
    if (space == std::string::npos) return false;
    const std::string left = arg.substr(0, space);
    size_t rhs = space;
    while (rhs < arg.size() && arg[rhs] == ' ')
        ++rhs;
    if (!AddMapping(left, arg.substr(rhs))) {
        Host().MessageBoxOk(kMsgAmbiguous);
        return false;
    }
    return true;
}

bool CViEditView::exUnmap(int, int, const std::string& arg, bool) {
    const auto it = m_keyMap.find(arg);
    if (it == m_keyMap.end()) {
        Host().MessageBoxOk("No such mapping.");
        return false;
    }
    // A mapping may remove itself from its own expansion: keep the entry
    // alive until that expansion has finished with it.
    if (it->second->m_busy) m_retiredMappings.push_back(std::move(it->second));
    m_keyMap.erase(it);
    return true;
}

bool CViEditView::MapKey(uint8_t ch) {
    // Counts are never mapped: a digit is looked up only as the argument of
    // a pending operator, r or find.
    if (ch >= '0' && ch <= '9' && m_vi.m_operator == 0 && m_vi.m_replacePending == 0 &&
        m_vi.m_motionKey == 0)
        return false;
    m_mapPending.push_back(static_cast<char>(ch));
    const auto it = m_keyMap.find(m_mapPending);
    if (it == m_keyMap.end()) {
        // The keys are kept while they may still grow into a left side; the
        // map is ordered, so the first key not below them decides.
        const auto next = m_keyMap.lower_bound(m_mapPending);
        if (next == m_keyMap.end() || !IsPrefixOf(m_mapPending, next->first)) m_mapPending.clear();
        return false;
    }
    CKeyMapEntry* entry = it->second.get();
    m_vi.m_motionKey = 0;
    m_vi.m_replacePending = 0;
    m_vi.m_operator = 0;
    m_mapPending.clear();
    if (entry->m_busy) {
        Host().MessageBoxOk("recursive mapping.");
        return true;
    }
    const bool saved = m_vi.m_inMapping;
    m_vi.m_inMapping = true;
    entry->m_busy = true;
    // The right side is copied: its keys may redefine or remove this mapping.
    const std::string rhs = entry->m_rhs;
    for (char c : rhs)
        ProcessKey(static_cast<uint8_t>(c), 1);
    // A mode the expansion left open is ended as Esc ends it, so that an
    // insertion closes its undo step and leaves the cursor on a character;
    // dropping back to command mode without that would not.
    if (m_vi.m_mode != kModeCommand) ProcessKey(27, 1);
    GoalTest();
    ResetCmdState();
    entry->m_busy = false;
    m_vi.m_inMapping = saved;
    if (!saved) m_retiredMappings.clear();
    return true;
}
