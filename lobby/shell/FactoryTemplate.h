// CFactoryTemplate: a small pool of plain records of one type. It hands out
// records, reuses records that were given back and owns every record it ever
// made, freeing them all when it goes. The room keeps one for the item kinds
// on sale and one for the player's own items.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <type_traits>

#include "ArrayTemplate.h"

template <typename Record>
class CFactoryTemplate {
    // Records are plain memory: they are allocated and freed, never
    // constructed, cleared or destroyed.
    static_assert(std::is_trivial_v<Record>, "records are plain memory");
    static_assert(alignof(Record) <= alignof(std::max_align_t), "records come from malloc");

public:
    // A negative maximum means no limit, which is how the room builds its
    // factories.
    explicit CFactoryTemplate(int maximum = -1) : m_maximum(maximum) {}
    CFactoryTemplate(const CFactoryTemplate&) = delete;
    CFactoryTemplate& operator=(const CFactoryTemplate&) = delete;

    virtual ~CFactoryTemplate()
    {
        for (int i = 0; i < m_storageItems.GetCount(); ++i)
            std::free(m_storageItems[i]);
        m_freeItems.RemoveAll();
        m_activeItems.RemoveAll();
        m_storageItems.RemoveAll();
    }

    // A record to fill, or none when the maximum is reached or memory runs
    // out. A given-back record is reused first and keeps its old contents;
    // a new record holds whatever the allocation gave. A failure changes no
    // list.
    Record* AcquireItem()
    {
        try {
            if (m_freeItems.GetCount() > 0) {
                const int last = m_freeItems.GetCount() - 1;
                Record* record = m_freeItems[last];
                // Added before the removal, so a failed growth of the active
                // list leaves the record where it was.
                m_activeItems.Add(record);
                m_freeItems.RemoveAt(last);
                if (record)
                    return record;
            }
            if (m_maximum >= 0 && m_storageItems.GetCount() >= m_maximum)
                return nullptr;
            return MakeItem();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

protected:
    int m_maximum;
    // Records given back, the last freed last.
    CArrayTemplate<Record*> m_freeItems;
    // Records handed out.
    CArrayTemplate<Record*> m_activeItems;
    // Every record ever made, in order of making; the only owning list.
    CArrayTemplate<Record*> m_storageItems;

private:
    Record* MakeItem()
    {
        Record* record = static_cast<Record*>(std::malloc(sizeof(Record)));
        if (!record)
            return nullptr;
        try {
            m_storageItems.Add(record);
        } catch (const std::exception&) {
            std::free(record);
            return nullptr;
        }
        try {
            m_activeItems.Add(record);
        } catch (const std::exception&) {
            // Unmade again, so the record does not count against the maximum.
            m_storageItems.RemoveAt(m_storageItems.GetCount() - 1);
            std::free(record);
            return nullptr;
        }
        return record;
    }
};
