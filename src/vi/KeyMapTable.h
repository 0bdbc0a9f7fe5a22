// The key mappings of command mode: left sides (byte strings) to right sides,
// kept so that no left side is the beginning of another. Ordered by left
// side, so that the ambiguity check and the prefix test of typed keys look at
// the neighbours of one place instead of walking the whole table.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One mapping of :map.
struct CKeyMapEntry {
    bool m_busy = false;  // its expansion is running
    std::string m_rhs;
};

class CKeyMapTable {
public:
    // False when left would make the table ambiguous: an existing left side
    // begins with it or it begins with one. An equal left side is fine.
    bool CheckMapping(const std::string& left) const;
    // CheckMapping, then enters the mapping (replacing an equal left side).
    bool AddMapping(const std::string& left, const std::string& right);
    // False when no left side is exactly left.
    bool RemoveMapping(const std::string& left);
    void DeleteAllMappings();

    // The entry whose left side is exactly keys, or null.
    CKeyMapEntry* Find(const std::string& keys);
    // True when keys is the beginning of some left side (or one itself).
    bool IsPrefixOfLeftSide(const std::string& keys) const;
    // One line per mapping: "%-8s%s" of left and right side, then CR LF.
    void ListMappings(std::string& out) const;

    bool Empty() const { return m_map.empty(); }
    size_t Size() const { return m_map.size(); }

    // Frees the entries removed or replaced while their expansion ran; called
    // when the outermost expansion has ended.
    void ReleaseRetired() { m_retired.clear(); }

private:
    // Keeps an entry whose expansion runs alive until ReleaseRetired.
    void Retire(std::unique_ptr<CKeyMapEntry>& entry);

    std::map<std::string, std::unique_ptr<CKeyMapEntry>> m_map;
    std::vector<std::unique_ptr<CKeyMapEntry>> m_retired;
};
