/*
 * Checks a byte store that takes entries through AddData and hands them back through GetData,
 * first in, first out. A read fills a tagDataHead with the entry's size and identifier and copies
 * its bytes into the caller's buffer. GetBurthenInfo reports what is still held, which shows
 * whether a failed read changed anything.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "DataStorage.h"

namespace {

DWORD waiting(const CDataStorage& store)
{
    tagBurthenInfo info{};
    store.GetBurthenInfo(info);
    return info.dwDataPacketCount;
}

TEST(DataStorageTest, GivesEntriesBackInArrivalOrder)
{
    CDataStorage store;
    // The empty string is an entry of its own: it counts toward the four waiting and comes back in
    // its place with size 0.
    const char* messages[] = {"first", "second message", "", "third"};
    for (const char* message : messages)
        ASSERT_TRUE(store.AddData(0, message, static_cast<WORD>(std::strlen(message))));
    EXPECT_EQ(waiting(store), 4u);

    for (const char* message : messages) {
        char buffer[5136];
        tagDataHead head{};
        ASSERT_TRUE(store.GetData(head, buffer, sizeof(buffer)));
        EXPECT_EQ(head.wDataSize, std::strlen(message));
        EXPECT_EQ(std::string(buffer, head.wDataSize), message);
    }
    EXPECT_EQ(waiting(store), 0u);
    tagDataHead head{};
    char buffer[8];
    EXPECT_FALSE(store.GetData(head, buffer, sizeof(buffer)));
}

TEST(DataStorageTest, EntryLargerThanTheBufferStays)
{
    CDataStorage store;
    std::vector<BYTE> big(5124, 0x5A);
    ASSERT_TRUE(store.AddData(7, big.data(), static_cast<WORD>(big.size())));
    std::vector<BYTE> buffer(5136, 0);
    tagDataHead head{};
    // 5123 is one byte short of the 5124 stored, so the read fails and the entry stays; the next
    // call, offering 5136, gets it.
    EXPECT_FALSE(store.GetData(head, buffer.data(), 5123));
    EXPECT_EQ(waiting(store), 1u);
    ASSERT_TRUE(store.GetData(head, buffer.data(), static_cast<WORD>(buffer.size())));
    EXPECT_EQ(head.wDataSize, 5124);
    EXPECT_EQ(head.wIdentifier, 7);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), buffer.begin()));
}

TEST(DataStorageTest, RefusesBeyondItsLimitsAndMissingData)
{
    CDataStorage store;
    EXPECT_FALSE(store.AddData(0, nullptr, 4));
    EXPECT_TRUE(store.AddData(0, nullptr, 0));

    CDataStorage byCount;
    BYTE byte = 1;
    for (size_t i = 0; i < CDataStorage::kMaxEntries; ++i)
        ASSERT_TRUE(byCount.AddData(0, &byte, 1));
    EXPECT_FALSE(byCount.AddData(0, &byte, 1));
    EXPECT_EQ(waiting(byCount), CDataStorage::kMaxEntries);

    CDataStorage byBytes;
    std::vector<BYTE> block(60000, 0);
    size_t stored = 0;
    // The loop ends at the first refusal, so stored is the last total that fitted, and one more
    // block of 60000 must pass kMaxBytes.
    while (byBytes.AddData(0, block.data(), static_cast<WORD>(block.size())))
        stored += block.size();
    EXPECT_LE(stored, CDataStorage::kMaxBytes);
    EXPECT_GT(stored + block.size(), CDataStorage::kMaxBytes);
    tagBurthenInfo info{};
    byBytes.GetBurthenInfo(info);
    EXPECT_EQ(info.dwDataSize, stored);
    EXPECT_EQ(info.dwBufferSize, CDataStorage::kMaxBytes);
    // Taking one out makes room again.
    tagDataHead head{};
    ASSERT_TRUE(byBytes.GetData(head, block.data(), static_cast<WORD>(block.size())));
    EXPECT_TRUE(byBytes.AddData(0, block.data(), static_cast<WORD>(block.size())));
}

} // namespace
