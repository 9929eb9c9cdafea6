#pragma once
// Where each identifier stands in the document's identifier list, asked for every frame that
// arrives. An open-addressing table of identifier and entry pairs, probed linearly from the
// identifier's hash and never more than half full: a lookup mostly reads one cache line, where a
// map of nodes follows a pointer into memory that intake has long since pushed out of the cache.

#include <cstddef>
#include <cstdint>
#include <vector>

class IdentifierIndex {
public:
    IdentifierIndex();

    // The entry of `id`; -1 when it has none.
    int Find(uint32_t id) const;
    // Gives `id` the entry `entry` (not negative); an identifier that has one keeps it.
    void Insert(uint32_t id, int entry);
    // No identifier has an entry any more; the table keeps its room.
    void Clear();
    size_t Count() const { return m_count; }

private:
    struct Slot {
        uint32_t id = 0;
        int entry = -1; // -1: free
    };
    // Where the probe for `id` starts.
    size_t Home(uint32_t id) const;
    void Grow();

    std::vector<Slot> m_slots;
    int m_shift; // 64 minus the bits of the table's size
    size_t m_count = 0;
};
