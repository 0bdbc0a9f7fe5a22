// The table of key mappings: lookups by the order of the left sides.
#include "vi/KeyMapTable.h"

#include <iterator>

namespace {

bool IsPrefixOf(const std::string& a, const std::string& b) {
    return a.size() <= b.size() && b.compare(0, a.size(), a) == 0;
}

}  // namespace

bool CKeyMapTable::CheckMapping(const std::string& left) const {
    // The table has no left side that begins another. A left side that left
    // begins comes first among those not below left; one that begins left
    // sits just below it, since anything between the two would begin with
    // that one too.
    const auto next = m_map.lower_bound(left);
    if (next != m_map.end() && IsPrefixOf(left, next->first)) return next->first == left;
    if (next != m_map.begin() && IsPrefixOf(std::prev(next)->first, left)) return false;
    return true;
}

bool CKeyMapTable::AddMapping(const std::string& left, const std::string& right) {
    if (!CheckMapping(left)) return false;
    auto entry = std::make_unique<CKeyMapEntry>();
    entry->m_rhs = right;
    std::unique_ptr<CKeyMapEntry>& slot = m_map[left];
    if (slot) Retire(slot);
    slot = std::move(entry);
    return true;
}

bool CKeyMapTable::RemoveMapping(const std::string& left) {
    const auto it = m_map.find(left);
    if (it == m_map.end()) return false;
    // A mapping may remove itself from its own expansion.
    Retire(it->second);
    m_map.erase(it);
    return true;
}

void CKeyMapTable::DeleteAllMappings() {
    for (auto& [key, entry] : m_map)
        Retire(entry);
    m_map.clear();
}

CKeyMapEntry* CKeyMapTable::Find(const std::string& keys) {
    const auto it = m_map.find(keys);
    return it == m_map.end() ? nullptr : it->second.get();
}

bool CKeyMapTable::IsPrefixOfLeftSide(const std::string& keys) const {
    const auto next = m_map.lower_bound(keys);
    return next != m_map.end() && IsPrefixOf(keys, next->first);
}

void CKeyMapTable::ListMappings(std::string& out) const {
    for (const auto& [key, entry] : m_map) {
        const int pad = 8 - static_cast<int>(key.size());
        out += key;
        if (pad > 0) out.append(static_cast<size_t>(pad), ' ');
        out += entry->m_rhs;
        out += "\r\n";
    }
}

void CKeyMapTable::Retire(std::unique_ptr<CKeyMapEntry>& entry) {
    if (entry && entry->m_busy) m_retired.push_back(std::move(entry));
}
