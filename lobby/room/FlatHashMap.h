// FlatHashMap: a hash map of small, trivially copyable keys and values kept
// in one array (open addressing, linear probing, a removal moving the
// entries of its run back), so that adding or dropping an entry allocates
// nothing and dropping all of them is one pass over the array. The room's
// user model and user list keep their lookups by user id and by item in it:
// a room of tens of thousands of users fills and empties them at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <typename Key, typename Value>
class FlatHashMap {
    static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

public:
    size_t Size() const { return m_size; }

    Value* Find(Key key)
    {
        if (m_size == 0)
            return nullptr;
        for (size_t at = home(key);; at = next(at)) {
            Slot& slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    const Value* Find(Key key) const { return const_cast<FlatHashMap*>(this)->Find(key); }

    // The entry of `key`, made with `value` when there was none, and
    // whether it was made. Growing may throw; the map is then unchanged.
    std::pair<Value*, bool> TryEmplace(Key key, Value value)
    {
        // Grown first, so that one walk along the run finds the key or the
        // free slot it goes into.
        if (2 * (m_size + 1) > m_slots.size())
            grow();
        size_t at = home(key);
        for (; m_slots[at].used; at = next(at))
            if (m_slots[at].key == key)
                return {&m_slots[at].value, false};
        m_slots[at] = Slot {key, true, value};
        ++m_size;
        return {&m_slots[at].value, true};
    }

    bool Erase(Key key)
    {
        if (m_size == 0)
            return false;
        size_t hole = home(key);
        while (m_slots[hole].used && !(m_slots[hole].key == key))
            hole = next(hole);
        if (!m_slots[hole].used)
            return false;
        // The entries after the hole that could sit in it move back, so
        // that no run of the probes is broken.
        for (size_t at = next(hole); m_slots[at].used; at = next(at)) {
            const size_t wanted = home(m_slots[at].key);
            const bool reachesHole = hole <= at ? (wanted <= hole || wanted > at) : (wanted <= hole && wanted > at);
            if (reachesHole) {
                m_slots[hole] = m_slots[at];
                hole = at;
            }
        }
        m_slots[hole].used = false;
        --m_size;
        return true;
    }

    // Drops every entry and keeps the array for the next ones: releasing
    // it would also have the allocator gather up at once every small block
    // freed before it.
    void Clear()
    {
        for (Slot& slot : m_slots)
            slot.used = false;
        m_size = 0;
    }

private:
    // The flag sits in the key's padding where it has some, so that a map
    // of tens of thousands of entries spans fewer cache lines.
    struct Slot {
        Key key {};
        bool used = false;
        Value value {};
    };

    static uint64_t bitsOf(Key key)
    {
        if constexpr (std::is_pointer_v<Key>)
            return uint64_t(reinterpret_cast<uintptr_t>(key));
        else
            return uint64_t(key);
    }
    // Fibonacci hashing: the top bits of the product spread keys that
    // differ in any bits, such as item addresses a fixed size apart.
    size_t home(Key key) const { return size_t((bitsOf(key) * 0x9E3779B97F4A7C15ull) >> m_shift); }
    size_t next(size_t at) const { return (at + 1) & (m_slots.size() - 1); }

    void grow()
    {
        const size_t capacity = m_slots.empty() ? 16 : 2 * m_slots.size();
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        int shift = 64;
        for (size_t size = capacity; size > 1; size /= 2)
            --shift;
        m_shift = shift;
        for (const Slot& slot : old) {
            if (!slot.used)
                continue;
            size_t at = home(slot.key);
            while (m_slots[at].used)
                at = next(at);
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_size = 0;
    // 64 less the bits of the array's size, a power of two.
    int m_shift = 64;
};
