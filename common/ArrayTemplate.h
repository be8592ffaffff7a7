// CArrayTemplate: the growable array that the lobby, the support library
// and the game clients keep their lists in. Elements are plain values moved
// and copied as bytes (pointers or records without constructors); the array
// owns its storage block and nothing else, so an array of pointers never
// deletes what they point to.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

template <typename Type, typename ArgType = const Type&>
class CArrayTemplate {
    static_assert(std::is_trivially_copyable_v<Type>, "elements are moved as bytes");

public:
    CArrayTemplate() = default;
    CArrayTemplate(const CArrayTemplate&) = delete;
    CArrayTemplate& operator=(const CArrayTemplate&) = delete;
    virtual ~CArrayTemplate() { std::free(m_data); }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

    Type& ElementAt(int index) { return m_data[index]; }
    const Type& ElementAt(int index) const { return m_data[index]; }
    Type& operator[](int index) { return m_data[index]; }
    const Type& operator[](int index) const { return m_data[index]; }
    Type* GetData() { return m_data; }
    const Type* GetData() const { return m_data; }

    // Makes room for at least `size` elements; never shrinks. The step beyond
    // the asked size is count / 8, kept between 4 and 1024, unless a grow
    // step was set.
    void Reserve(int size)
    {
        if (size <= m_capacity)
            return;
        int step = m_growStep;
        if (step == 0) {
            step = m_count / 8;
            if (step < 4)
                step = 4;
            if (step > 1024)
                step = 1024;
        }
        int capacity = size + step;
        Type* block = static_cast<Type*>(std::calloc(static_cast<size_t>(capacity), sizeof(Type)));
        if (!block)
            throw std::bad_alloc();
        if (m_count > 0)
            std::memcpy(static_cast<void*>(block), m_data, sizeof(Type) * static_cast<size_t>(m_count));
        std::free(m_data);
        m_data = block;
        m_capacity = capacity;
    }

    // Sets the element count. Dropped slots are zeroed; slots exposed by a
    // larger count are stored into by the caller at once.
    void SetCount(int count)
    {
        if (count < 0)
            throw std::invalid_argument("CArrayTemplate::SetCount: negative count");
        Reserve(count);
        if (count < m_count)
            std::memset(static_cast<void*>(m_data + count), 0, sizeof(Type) * static_cast<size_t>(m_count - count));
        m_count = count;
    }

    // Appends one element and returns its index.
    int Add(ArgType element)
    {
        // Copy first: the element may live in this array's own block.
        Type copy = element;
        SetCount(m_count + 1);
        m_data[m_count - 1] = copy;
        return m_count - 1;
    }

    // Appends copies of another array's elements and returns the new count.
    int Append(const CArrayTemplate& other)
    {
        if (&other == this)
            throw std::invalid_argument("CArrayTemplate::Append: array appended to itself");
        if (other.m_count == 0)
            return m_count;
        Reserve(m_count + other.m_count);
        std::memcpy(static_cast<void*>(m_data + m_count), other.m_data, sizeof(Type) * static_cast<size_t>(other.m_count));
        m_count += other.m_count;
        return m_count;
    }

    // Removes `number` elements from `index` on; the tail moves down and the
    // vacated slots at the end keep their bytes.
    void RemoveAt(int index, int number = 1)
    {
        if (index < 0 || number < 0 || index > m_count - number)
            throw std::invalid_argument("CArrayTemplate::RemoveAt: outside the elements");
        int moved = m_count - index - number;
        if (moved > 0)
            std::memmove(static_cast<void*>(m_data + index), m_data + index + number, sizeof(Type) * static_cast<size_t>(moved));
        m_count -= number;
    }

    // Zeroes the used slots and empties the array; storage stays.
    void RemoveAll()
    {
        if (m_count > 0)
            std::memset(static_cast<void*>(m_data), 0, sizeof(Type) * static_cast<size_t>(m_count));
        m_count = 0;
    }

private:
    Type* m_data = nullptr;
    int m_capacity = 0;
    int m_growStep = 0;
    int m_count = 0;
};
