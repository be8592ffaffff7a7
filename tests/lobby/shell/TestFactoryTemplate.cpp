// The pooled item factory: limits, reuse of given-back records and failures
// that leave the lists as they were.
#include <cstddef>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "FactoryTemplate.h"
#include "WinTypes.h"

namespace {

// A record of the size of the player's own items.
struct ItemRecord {
    DWORD kind;
    DWORD count;
    BYTE rest[16];
};
static_assert(sizeof(ItemRecord) == 24);

// The system never gives records back, so the probe does what a giving-back
// operation would: it moves a record from the active list to the free list.
template <typename Record>
class FactoryProbe : public CFactoryTemplate<Record> {
public:
    using CFactoryTemplate<Record>::CFactoryTemplate;

    void GiveBack(Record* record)
    {
        for (int i = 0; i < this->m_activeItems.GetCount(); ++i)
            if (this->m_activeItems[i] == record) {
                this->m_activeItems.RemoveAt(i);
                break;
            }
        this->m_freeItems.Add(record);
    }

    int FreeCount() const { return this->m_freeItems.GetCount(); }
    int ActiveCount() const { return this->m_activeItems.GetCount(); }
    int StorageCount() const { return this->m_storageItems.GetCount(); }
    Record* StorageAt(int index) { return this->m_storageItems[index]; }
};

TEST(FactoryTemplate, MaximumStopsMakingRecords)
{
    FactoryProbe<ItemRecord> factory(2);
    ItemRecord* first = factory.AcquireItem();
    ItemRecord* second = factory.AcquireItem();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(factory.AcquireItem(), nullptr);
    EXPECT_EQ(factory.StorageCount(), 2);
    EXPECT_EQ(factory.ActiveCount(), 2);

    // A record given back is still handed out at the maximum.
    factory.GiveBack(first);
    EXPECT_EQ(factory.AcquireItem(), first);
    EXPECT_EQ(factory.AcquireItem(), nullptr);
}

TEST(FactoryTemplate, WithoutLimitEveryAcquisitionMakesARecord)
{
    FactoryProbe<ItemRecord> factory;
    std::set<ItemRecord*> seen;
    for (int i = 0; i < 300; ++i) {
        ItemRecord* record = factory.AcquireItem();
        ASSERT_NE(record, nullptr);
        // Each record is writable memory of the record's size.
        std::memset(record, i & 0xFF, sizeof(ItemRecord));
        EXPECT_TRUE(seen.insert(record).second);
        EXPECT_EQ(factory.StorageAt(i), record) << "storage keeps the order of making";
    }
    EXPECT_EQ(factory.StorageCount(), 300);
    EXPECT_EQ(factory.ActiveCount(), 300);
    EXPECT_EQ(factory.FreeCount(), 0);
}

TEST(FactoryTemplate, GivenBackRecordsComeFirstLastFreedFirstWithTheirContents)
{
    FactoryProbe<ItemRecord> factory;
    ItemRecord* a = factory.AcquireItem();
    ItemRecord* b = factory.AcquireItem();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->kind = 7;
    b->kind = 9;
    factory.GiveBack(a);
    factory.GiveBack(b);

    ItemRecord* again = factory.AcquireItem();
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->kind, 9u) << "a reused record is not cleared";
    EXPECT_EQ(factory.AcquireItem(), a);
    EXPECT_EQ(factory.StorageCount(), 2);
    EXPECT_EQ(factory.FreeCount(), 0);

    ItemRecord* fresh = factory.AcquireItem();
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(factory.StorageCount(), 3);
}

TEST(FactoryTemplate, NoneInTheFreeListIsPassedOver)
{
    FactoryProbe<ItemRecord> factory;
    factory.GiveBack(nullptr);
    ItemRecord* record = factory.AcquireItem();
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(factory.FreeCount(), 0);
    EXPECT_EQ(factory.StorageCount(), 1);
}

// A record too large for any allocation: the factory answers none and
// counts nothing, so the limit and the lists stay as they were.
struct HugeRecord {
    BYTE bytes[std::size_t(1) << 46];
};

TEST(FactoryTemplate, FailedAllocationReturnsNoneAndChangesNothing)
{
    FactoryProbe<HugeRecord> factory(1);
    EXPECT_EQ(factory.AcquireItem(), nullptr);
    EXPECT_EQ(factory.StorageCount(), 0);
    EXPECT_EQ(factory.ActiveCount(), 0);
}

} // namespace
