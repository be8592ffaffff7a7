// The tagged extension items that may follow a message's fixed record:
// {u16 data size, u16 type, data}, packed and little-endian, one after the
// other up to the end of the message. Text items carry UTF-16 and, as this
// system writes them, include the terminating NUL in their data size.
#pragma once

#include <cstddef>

#include "WinTypes.h"

struct tagExtItemHead {
    WORD wDataSize;
    WORD wType;
};

constexpr size_t kExtItemHeadSize = 4;
constexpr size_t kExtItemSizeOffset = 0;
constexpr size_t kExtItemTypeOffset = 2;
static_assert(kExtItemTypeOffset + 2 == kExtItemHeadSize);

// The item types that the lobby and the room read or write. 0 is never a
// valid type: a reader that reports type 0 has reached the end of the run.
enum ExtItemType : WORD {
    EXT_ITEM_NONE = 0,
    EXT_ITEM_ACCOUNTS = 2,     // text: account name (logon reply), nickname (user records), 64 bytes at most
    EXT_ITEM_PASS_TOKEN = 3,   // text: the pass token of the logon reply, 66 bytes at most
    EXT_ITEM_SIGNATURE = 215,  // text: the user's signature, 256 bytes at most
    EXT_ITEM_GIFT_VALUE = 216, // u32: the user's gift value
    EXT_ITEM_SECOND_NAME = 217, // text: the user's second name, 64 bytes at most
    EXT_ITEM_EXTRA_BYTE = 218, // u8: kept by the room, not interpreted
    EXT_ITEM_GROUP_NAME = 301, // text: the group name, 64 bytes at most
    EXT_ITEM_RELATION = 304,   // u8: 0 none, 1 friend, 2 unwelcome
    EXT_ITEM_BANK_AMOUNT = 305, // i64: the bank amount of a channel user record
    EXT_ITEM_WEB_ADDRESS = 1001, // text: the web base address of the logon reply
};
