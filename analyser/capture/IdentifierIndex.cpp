#include "analyser/capture/IdentifierIndex.h"

#include <algorithm>

namespace {
constexpr int kInitialBits = 8;
// Multiplicative hashing: identifiers of one bus lie close together, their products do not.
constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;
} // namespace

IdentifierIndex::IdentifierIndex()
    : m_slots(size_t{1} << kInitialBits), m_shift(64 - kInitialBits) {}

size_t IdentifierIndex::Home(uint32_t id) const {
    return static_cast<size_t>((id * kSpread) >> m_shift);
}

int IdentifierIndex::Find(uint32_t id) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.entry < 0) {
            return -1;
        }
        if (slot.id == id) {
            return slot.entry;
        }
    }
}

void IdentifierIndex::Insert(uint32_t id, int entry) {
    if (2 * (m_count + 1) > m_slots.size()) {
        Grow();
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.entry < 0) {
            slot = Slot{id, entry};
            ++m_count;
            return;
        }
        if (slot.id == id) {
            return;
        }
    }
}

void IdentifierIndex::Clear() {
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_count = 0;
}

void IdentifierIndex::Grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    --m_shift;
    const size_t mask = m_slots.size() - 1;
    for (const Slot& moved : old) {
        if (moved.entry < 0) {
            continue;
        }
        size_t i = Home(moved.id);
        while (m_slots[i].entry >= 0) {
            i = (i + 1) & mask;
        }
        m_slots[i] = moved;
    }
}
