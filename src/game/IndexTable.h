// A hash table of indices into a caller's array of items, found by the
// items' keys: four bytes a slot and no heap block an entry, for searches
// that keep hundreds of thousands of them (the route solver's best node of
// every state).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <class KeyOf, class Hash>
class TIndexTable {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    TIndexTable(KeyOf keyOf, Hash hash) : m_keyOf(keyOf), m_hash(hash), m_slots(1024, kNone) {}

    // The index kept for key, or kNone.
    template <class Key>
    uint32_t Find(const Key& key) const {
        return m_slots[SlotOf(key)];
    }
    // Keeps index for its item's key, in place of the index the key had.
    void Set(uint32_t index) {
        uint32_t& slot = m_slots[SlotOf(m_keyOf(index))];
        if (slot == kNone && ++m_count * 2 > m_slots.size()) {
            Grow();
            m_slots[SlotOf(m_keyOf(index))] = index;
            return;
        }
        slot = index;
    }

private:
    // The slot that holds key's index, or the empty one where it would go
    // (linear probing; the table is never more than half full).
    template <class Key>
    size_t SlotOf(const Key& key) const {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = m_hash(key) & mask;; i = (i + 1) & mask)
            if (m_slots[i] == kNone || m_keyOf(m_slots[i]) == key) return i;
    }
    void Grow() {
        std::vector<uint32_t> old(m_slots.size() * 2, kNone);
        old.swap(m_slots);
        for (const uint32_t index : old)
            if (index != kNone) m_slots[SlotOf(m_keyOf(index))] = index;
    }

    KeyOf m_keyOf;
    Hash m_hash;
    std::vector<uint32_t> m_slots;
    size_t m_count = 0;
};
