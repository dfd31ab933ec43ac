// A set of positions stored as short keys in one arena, numbered in insertion order.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace levelsmith {

class StateTable {
public:
    StateTable() : Slots(1 << 16, -1) { Offsets.push_back(0); }

    int64_t Count() const { return static_cast<int64_t>(Offsets.size()) - 1; }

    const uint16_t* Key(int64_t id, std::size_t& length) const {
        length = Offsets[static_cast<std::size_t>(id) + 1] - Offsets[static_cast<std::size_t>(id)];
        return Arena.data() + Offsets[static_cast<std::size_t>(id)];
    }

    // Adds the key; false when it was there already.
    bool Insert(const std::vector<uint16_t>& key) { return Find(key, true) < 0; }

    // The id of a stored key, or -1.
    int64_t Lookup(const std::vector<uint16_t>& key) { return Find(key, false); }

private:
    std::vector<uint16_t> Arena;
    std::vector<uint64_t> Offsets;
    std::vector<int64_t> Slots;

    static uint64_t Hash(const uint16_t* key, std::size_t length) {
        uint64_t h = 1469598103934665603ull;
        for (std::size_t k = 0; k < length; ++k) {
            h ^= key[k];
            h *= 1099511628211ull;
        }
        return h ^ (h >> 29);
    }

    // With add, a missing key is stored and -1 returned; otherwise the id of the key or -1.
    int64_t Find(const std::vector<uint16_t>& key, bool add) {
        if (add && static_cast<std::size_t>(Count() + 1) * 2 > Slots.size()) Grow();
        std::size_t mask = Slots.size() - 1;
        std::size_t slot = Hash(key.data(), key.size()) & mask;
        for (;; slot = (slot + 1) & mask) {
            int64_t id = Slots[slot];
            if (id < 0) break;
            std::size_t length = 0;
            const uint16_t* stored = Key(id, length);
            if (length == key.size() &&
                std::memcmp(stored, key.data(), length * sizeof(uint16_t)) == 0)
                return id;
        }
        if (!add) return -1;
        Slots[slot] = Count();
        Arena.insert(Arena.end(), key.begin(), key.end());
        Offsets.push_back(Arena.size());
        return -1;
    }

    void Grow() {
        std::vector<int64_t> old(Slots.size() * 2, -1);
        old.swap(Slots);
        std::size_t mask = Slots.size() - 1;
        for (int64_t id = 0; id < Count(); ++id) {
            std::size_t length = 0;
            const uint16_t* key = Key(id, length);
            std::size_t slot = Hash(key, length) & mask;
            while (Slots[slot] >= 0)
                slot = (slot + 1) & mask;
            Slots[slot] = id;
        }
    }
};

} // namespace levelsmith
