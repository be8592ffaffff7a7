// ServerListIndex: an index of the server list model from keys to items,
// which only grows. The keys sit beside the items in one array (open
// addressing, linear probing, at most half full), so a lookup reads one or
// two cache lines where a node-based map follows a pointer at each step: a
// list of many thousand servers looks every server up more than once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

template <typename Key, typename Item, typename Hash>
class ServerListIndex {
public:
    // The item recorded under the key, or null.
    Item* Find(const Key& key) const
    {
        if (m_capacity == 0)
            return nullptr;
        for (size_t slot = SlotOf(key);; slot = (slot + 1) & (m_capacity - 1)) {
            const Entry& entry = m_entries[slot];
            if (entry.item == nullptr)
                return nullptr;
            if (entry.key == key)
                return entry.item;
        }
    }

    // Starts reading the key's slot into the cache: a batch of records asks
    // for keys a few records ahead, so that the slots of a large index,
    // scattered over megabytes, are not waited for one at a time. Inlined
    // where it is asked for: as a call of its own the compiler would take a
    // function that only warms the cache for one without effect, and drop it.
    [[gnu::always_inline]] void Prefetch(const Key& key) const
    {
        if (m_capacity != 0)
            __builtin_prefetch(m_entries.get() + SlotOf(key));
    }

    // Room for `extra` more keys, so that as many Add calls cannot fail.
    // Throws std::bad_alloc, and is then as it was.
    void Reserve(size_t extra)
    {
        if (extra > kMaxEntries - m_size)
            throw std::bad_alloc();
        size_t wanted = m_size + extra;
        if (wanted <= m_capacity / 2)
            return;
        size_t capacity = m_capacity == 0 ? 16 : m_capacity;
        while (capacity / 2 < wanted)
            capacity *= 2;
        Rehash(capacity);
    }

    // Records the item under the key unless the key has an item already:
    // the first item of a key stays. Needs the room that Reserve made.
    void Add(const Key& key, Item* item) noexcept
    {
        size_t slot = SlotOf(key);
        for (; m_entries[slot].item != nullptr; slot = (slot + 1) & (m_capacity - 1)) {
            if (m_entries[slot].key == key)
                return;
        }
        m_entries[slot] = Entry {key, item};
        ++m_size;
    }

private:
    // Past this the doubled capacity would not fit in size_t.
    static constexpr size_t kMaxEntries = SIZE_MAX / 8 / sizeof(void*);

    struct Entry {
        Key key {};
        Item* item = nullptr;   // null: a free slot
    };

    // The slot is taken from the low bits, so every bit of the hash is
    // mixed into them first.
    size_t SlotOf(const Key& key) const
    {
        uint64_t mixed = uint64_t(Hash()(key));
        mixed ^= mixed >> 33;
        mixed *= 0xFF51AFD7ED558CCDull;
        mixed ^= mixed >> 33;
        return size_t(mixed) & (m_capacity - 1);
    }

    void Rehash(size_t capacity)
    {
        std::unique_ptr<Entry[]> entries(new Entry[capacity]);
        std::unique_ptr<Entry[]> old = std::move(m_entries);
        size_t oldCapacity = m_capacity;
        m_entries = std::move(entries);
        m_capacity = capacity;
        m_size = 0;
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].item != nullptr)
                Add(old[i].key, old[i].item);
        }
    }

    std::unique_ptr<Entry[]> m_entries;
    size_t m_capacity = 0;   // a power of two, or 0
    size_t m_size = 0;
};
