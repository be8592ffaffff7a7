// The room's bank and items: the bank request and its results, the bank's
// record list, and the item messages of main 101 with the three item
// tables they fill.
#include "RoomSession.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "GameClientLink.h"
#include "RoomBankItemsView.h"
#include "RoomCommands.h"
#include "RoomSessionView.h"
#include "WireBytes.h"

namespace {

// Captions of the bank's message boxes: plain news, a bank operation that failed, and a password
// change that failed.
constexpr const char16_t* kBankCaption = u"银行操作";
constexpr const char16_t* kBankErrorCaption = u"银行操作出错";
constexpr const char16_t* kPasswordErrorCaption = u"密码修改出错";

// Widens the digits unit by unit, which holds because std::to_string gives plain ASCII here; a
// negative value keeps its minus sign.
std::u16string number(long long value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Counts and values only grow or shrink within their 32 bits: a sum that
// would pass the largest value stays at it, a difference below 0 stays at 0.
DWORD addSaturated(DWORD value, ULONGLONG added)
{
    // The sum is taken in 64 bits so that it can be compared before it is cut down: 4294967290 +
    // 10 gives 4294967300, which is over the limit and comes back as 4294967295, where a 32-bit
    // sum would have wrapped to 4.
    const ULONGLONG sum = ULONGLONG(value) + added;
    return sum > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max() : DWORD(sum);
}

DWORD subtractSaturated(DWORD value, DWORD taken)
{
    // Compared before subtracting, as an unsigned difference would wrap: 3 less 5 gives 0 here,
    // not 4294967294.
    return taken > value ? 0 : value - taken;
}

// What the player is told once the server has carried out a purchase of
// his: for himself, or given to another user, named by his nickname while he
// is in the room and else by his user id, what it cost at the kind's price
// (when the kind is known), and the charm it added.
std::u16string PurchaseLine(const ItemKind* kind, DWORD kindId, DWORD count, IUserItem* buyer, DWORD receiverId,
                            IUserItem* receiver, ULONGLONG charmAdded)
{
    // A kind found in no table is still reported, by its number in place of a name.
    const std::u16string name = kind ? kind->name : u"道具 " + number(kindId);
    // The users are compared as pointers, so the caller must pass the same pointer twice for a
    // purchase of his own. A null receiver, one who is not in the room, counts as somebody else.
    const bool forHimself = receiver == buyer;
    std::u16string line;
    if (forHimself) {
        line = u"购买成功：" + number(count) + u" 个" + name;
    } else {
        const std::u16string whom
            = receiver ? std::u16string(wire::fieldText(receiver->GetNickname(), 32)) : u"ID " + number(receiverId);
        line = u"赠送成功：" + number(count) + u" 个" + name + u" 已送给 " + whom;
    }
    // Without the kind there is no price to work with, so the cost is left out instead of being
    // shown as 0.
    if (kind != nullptr)
        line += u"，花费 " + number(static_cast<long long>(PurchaseCost(*kind, count)));
    // An added charm of 0 drops this part of the line; onItemGiven uses that, as it passes 0.
    if (charmAdded > 0)
        line += (forHimself ? u"，魅力值增加 " : u"，对方魅力值增加 ") + number(static_cast<long long>(charmAdded));
    return line;
}

// Linear search by kind id; the first match wins if an id occurs twice. The pointer leads into the
// table itself, so it must not be kept past the next message that refills the table.
template <size_t N>
const ItemKind* findIn(const std::array<std::optional<ItemKind>, N>& table, WORD kindId)
{
    for (const auto& kind : table) {
        // The tables are filled from the front without gaps, so the first empty slot ends the
        // search.
        if (!kind)
            break;
        if (kind->kindId == kindId)
            return &*kind;
    }
    return nullptr;
}

// Counts the entries that carry a kind id. An entry with kind id 0 fills a slot but is not
// counted, so the result can be lower than the number of filled slots and is no bound for an
// index.
template <size_t N>
size_t countKinds(const std::array<std::optional<ItemKind>, N>& table)
{
    size_t count = 0;
    for (const auto& kind : table)
        if (kind && kind->kindId != 0)
            ++count;
    return count;
}

// Gives null both for an index past the table and for an empty slot; the range is tested first
// because the array access does no check of its own.
template <typename T, size_t N>
const T* entryAt(const std::array<std::optional<T>, N>& table, WORD index)
{
    return index < N && table[index] ? &*table[index] : nullptr;
}

} // namespace

// ---------------------------------------------------------------- bank

bool RoomSession::SendBankRequest(const BankDialogValues& values)
{
    // Without the bank view there would be nowhere to show the answer, so the request is refused
    // just as it is without an own user. A true result means only that the request went out; its
    // outcome arrives in onBankResult.
    if (m_ownUser == nullptr || m_bankItems == nullptr) {
        showNotice(text(u"STR48", u"操作失败！"));
        return false;
    }
    const std::u16string digest = BankPasswordDigest(values.password);
    BankRequestFields fields;
    fields.userId = m_ownUser->GetRecord()->dwUserID;
    fields.passwordDigest = digest;
    // The new password's digest goes along with every operation, not just with a password change.
    const std::u16string newDigest = BankPasswordDigest(values.newPassword);
    fields.newPasswordDigest = newDigest;
    fields.operation = static_cast<BYTE>(values.operation & 0xFF);
    fields.amount = values.amount;
    // A transfer takes two requests. This first one names the receiver, and its digest is kept so
    // that onTransferCheck can send the second without asking for the password again. A later
    // check replaces the digest of an earlier one.
    if (fields.operation == BANK_TRANSFER_CHECK) {
        fields.receiverId = values.receiverId;
        m_transferDigest = digest;
    }
    Send(MDM_ROOM_USER, SUB_USER_BANK_REQUEST, BuildBankRequest(fields));
    return true;
}

void RoomSession::showBankError(const BankResult& result, const char16_t* caption)
{
    if (m_bankItems != nullptr)
        m_bankItems->ShowBankMessage(result.errorText, caption);
}

// Returns false only for a message that cannot be read. Results meant for others, errors reported
// by the server and unknown operations all count as handled.
bool RoomSession::onBankResult(const BYTE* data, WORD size)
{
    BankResult result;
    if (!ReadBankResult(data, size, result))
        return false;
    // Tells the player's own requests from those of others. It is also what guarantees an own user
    // to the branches that change his figures.
    const bool fromPlayer = m_ownUser != nullptr && result.requesterId == m_ownUser->GetRecord()->dwUserID;
    switch (result.operation) {
    case BANK_DEPOSIT:
    case BANK_WITHDRAW:
        if (!fromPlayer)
            return true;
        if (result.errorCode != 0) {
            showBankError(result, kBankErrorCaption);
            return true;
        }
        // The figures are stored before the message box appears, so the rest of the room already
        // has them while the box is open.
        ownBankFiguresChanged(result.requesterCoins, result.requesterBank);
        if (m_bankItems != nullptr) {
            m_bankItems->ShowBankMessage(u"银行操作成功！", kBankCaption);
            m_bankItems->SetBankInfo(result.requesterCoins, result.requesterBank);
        }
        return true;
    // Passed on without the fromPlayer test, since the player may be the receiver of a transfer
    // that somebody else requested.
    case BANK_TRANSFER_CONFIRMED:
        return onTransferDone(result);
    case BANK_TRANSFER_CHECK:
        return onTransferCheck(result);
    case BANK_CHANGE_PASSWORD:
        // A password change alters no coins or bank amount, so there is only a message to show,
        // and without the view nothing at all.
        if (!fromPlayer || m_bankItems == nullptr)
            return true;
        if (result.errorCode != 0)
            showBankError(result, kPasswordErrorCaption);
        else
            m_bankItems->ShowBankMessage(u"密码修改成功！", kBankCaption);
        return true;
    default:
        return true;
    }
}

// Handles the two sides of a transfer in turn: first the target's figures, if he is in the room,
// then the requester's side, which matters only when the requester is this player and ends in a
// receipt.
bool RoomSession::onTransferDone(const BankResult& result)
{
    if (IUserItem* target = m_users.FindByUserId(result.targetId)) {
        // The player's own figures have copies outside his record, so they go through
        // ownBankFiguresChanged; for another user the record and the change notice are enough.
        if (target == m_ownUser) {
            ownBankFiguresChanged(result.targetCoins, result.targetBank);
            if (m_bankItems != nullptr)
                m_bankItems->SetBankInfo(result.targetCoins, result.targetBank);
        } else {
            target->GetRecord()->lBankAmount = result.targetBank;
            target->GetRecord()->score.lGameCoins = result.targetCoins;
            NotifyUserChanged(target);
        }
    }
    // Whoever did not request the transfer is done here: the receipt and the errors belong to the
    // requester.
    if (m_ownUser == nullptr || result.requesterId != m_ownUser->GetRecord()->dwUserID)
        return true;
    if (result.errorCode != 0) {
        showBankError(result, kBankErrorCaption);
        return true;
    }
    ownBankFiguresChanged(result.requesterCoins, result.requesterBank);
    if (m_bankItems == nullptr)
        return true;
    const tagUserData* own = m_ownUser->GetRecord();
    TransferReceipt receipt;
    // This number is made up locally, from 0 to 99999; the number that comes from the server is
    // transferNumber below.
    receipt.receiptNumber = number(std::rand() % 100000);
    receipt.sender = std::u16string(wire::fieldText(own->szNickname, 32));
    receipt.receiver = result.targetNickname;
    receipt.amount = FormatNegatedAmount(result.amount);
    receipt.note = result.note;
    receipt.transferNumber = number(static_cast<LONG>(result.transferNumber));
    m_bankItems->ShowTransferReceipt(receipt);
    m_bankItems->SetBankInfo(result.requesterCoins, result.requesterBank);
    return true;
}

// Brings new coins and bank amount to the own record, the lobby's copy and, when he sits at a
// table, the game client. The own user must be set, which the callers check first. The bank view
// is not touched here, so they call SetBankInfo themselves.
void RoomSession::ownBankFiguresChanged(LONGLONG gameCoins, LONGLONG bankAmount)
{
    tagUserData& own = *m_ownUser->GetRecord();
    own.score.lGameCoins = gameCoins;
    own.lBankAmount = bankAmount;
    m_context.lobbyUser.bankAmount = bankAmount;
    ownRecordChanged();
    NotifyUserChanged(m_ownUser);
    // The game client hears of the player's new figures as it hears of a
    // score notice: its table and its own bank show what the room shows.
    if (m_client != nullptr && own.wTableID != kNoTable) {
        // The notice carries the whole score, so it must be built after the new coins have been
        // written to the record above.
        UserScoreNotice notice;
        notice.userId = own.dwUserID;
        notice.score = own.score;
        notice.bankAmount = bankAmount;
        m_client->SendUserScore(notice);
    }
}

// Takes over a bank amount when the score is already in the own record: the coins shown are read
// from there, so the record must be up to date before the call. The own user must be set, and the
// game client is not told from here.
void RoomSession::ownScoreNoticed(LONGLONG bankAmount)
{
    tagUserData& own = *m_ownUser->GetRecord();
    own.lBankAmount = bankAmount;
    m_context.lobbyUser.bankAmount = bankAmount;
    ownRecordChanged();
    if (m_bankItems != nullptr)
        m_bankItems->SetBankInfo(own.score.lGameCoins, bankAmount);
}

// Middle step of a transfer: SendBankRequest has stored the digest, the server's answer is put to
// the player as a question, and his OK sends the confirmed request, whose result ends in
// onTransferDone.
bool RoomSession::onTransferCheck(const BankResult& result)
{
    // Only the answer to a check this player asked for is confirmed: a
    // check that no request of ours started has no password to confirm it.
    if (m_ownUser == nullptr || m_bankItems == nullptr || m_transferDigest.empty() ||
        result.requesterId != m_ownUser->GetRecord()->dwUserID)
        return true;
    if (result.errorCode != 0) {
        showBankError(result, kBankErrorCaption);
        return true;
    }
    // Name, id and amount are taken from the server's answer, and the same id and amount go into
    // the request below, so the player agrees to exactly what is sent.
    const std::u16string question = u"确认转给用户：" + result.targetNickname + u"(" +
                                    number(static_cast<LONG>(result.targetId)) + u") 金额:" +
                                    FormatAmount(result.amount);
    // Any answer but OK counts as a refusal. The view pointer is tested again afterwards, as it
    // may have changed while the box was open.
    if (m_bankItems->ShowBankMessage(question, kBankCaption) != kRoomMessageOk) {
        // Nothing goes out: the form the check emptied is the player's again,
        // as typed, for the transfer he may still want.
        if (m_bankItems != nullptr)
            m_bankItems->RestoreTransferForm(result.targetId, result.amount);
        return true;
    }
    // The box is modal: the check may have been answered again meanwhile.
    if (m_ownUser == nullptr || m_transferDigest.empty())
        return true;
    BankRequestFields fields;
    fields.userId = m_ownUser->GetRecord()->dwUserID;
    fields.passwordDigest = m_transferDigest;
    fields.operation = BANK_TRANSFER_CONFIRMED;
    fields.amount = result.amount;
    fields.receiverId = result.targetId;
    // The bytes are built while the digest still exists, so the order holds even if the fields
    // only refer to it.
    const std::vector<BYTE> request = BuildBankRequest(fields);
    // One stored digest serves one confirmation. When two boxes are open at once, the first OK
    // empties it and the second finds nothing to send.
    m_transferDigest.clear();
    Send(MDM_ROOM_USER, SUB_USER_BANK_REQUEST, request);
    return true;
}

// Hands the records to the view in the order of the message. The message is read before the view
// is looked for, so a malformed one fails even when no view is there.
bool RoomSession::onBankRecords(const BYTE* data, WORD size)
{
    std::vector<BankRecord> records;
    if (!ReadBankRecords(data, size, records))
        return false;
    if (m_bankItems == nullptr)
        return true;
    // Ids and amount are printed as signed 32-bit numbers, so a value with all 32 bits set would
    // be listed as -1.
    for (const BankRecord& record : records)
        m_bankItems->InsertBankRecord(number(static_cast<LONG>(record.giverId)),
                                      number(static_cast<LONG>(record.receiverId)),
                                      number(static_cast<LONG>(record.amount)), FormatOleDate(record.time));
    return true;
}

// ---------------------------------------------------------------- item tables

const ItemKind* RoomSession::GetPropertyKind(WORD index) const { return entryAt(m_propertyKinds, index); }
const ItemKind* RoomSession::GetGiftKind(WORD index) const { return entryAt(m_giftKinds, index); }
// A bag slot whose kind id is 0 is still an entry and comes back as such; null means that the
// server's list did not reach this index.
const BagEntry* RoomSession::GetParcelItem(WORD index) const { return entryAt(m_bag, index); }
size_t RoomSession::CountPropertyKinds() const { return countKinds(m_propertyKinds); }
size_t RoomSession::CountGiftKinds() const { return countKinds(m_giftKinds); }
// Looks among the properties alone; FindKind covers the gifts too.
const ItemKind* RoomSession::FindPropertyKind(WORD kindId) const { return findIn(m_propertyKinds, kindId); }

// Properties are searched first, so an id present in both tables yields the property.
const ItemKind* RoomSession::FindKind(WORD kindId) const
{
    if (const ItemKind* kind = findIn(m_propertyKinds, kindId))
        return kind;
    return findIn(m_giftKinds, kindId);
}

// Returns a writable entry of the bag, valid until the next bag message replaces the table. Kind
// id 0 finds the first free slot, which is how onItemGiven makes room for a new kind.
BagEntry* RoomSession::findBagEntry(WORD kindId)
{
    for (auto& entry : m_bag) {
        if (!entry)
            break;
        if (entry->kindId == kindId)
            return &*entry;
    }
    return nullptr;
}

// Asks the server to use the item in a slot; the count in the bag does not change until the result
// reaches onItemUsed.
void RoomSession::UseItem(DWORD targetId, WORD slot)
{
    // Slots are counted from 1, so slot 1 is m_bag[0]. The range tests stand before the array
    // access and keep slot - 1 from going below 0 or past the bag.
    if (targetId == 0 || m_ownUser == nullptr || slot < 1 || slot > kBagSlots || !m_bag[slot - 1])
        return;
    const DWORD ownId = m_ownUser->GetRecord()->dwUserID;
    const WORD kindId = m_bag[slot - 1]->kindId;
    // A broadcast has no single target, so its request leaves the target out. For other kinds the
    // target id 1 stands for the player himself and is replaced by his real id.
    if (kindId == kBroadcastKind)
        Send(MDM_GAME_ITEMS, SUB_ITEMS_BROADCAST, BuildBroadcastRequest(ownId, m_itemMessage));
    else
        Send(MDM_GAME_ITEMS, SUB_ITEMS_USE,
             BuildItemUseRequest(ownId, targetId == 1 ? ownId : targetId, kindId, m_itemMessage));
}

// ---------------------------------------------------------------- item messages

bool RoomSession::onItemRecord(WORD sub, const BYTE* data, WORD size, bool& relay)
{
    // The result says whether the message could be read. relay is a separate answer to the caller:
    // it keeps the caller's value unless a case sets it.
    switch (sub) {
    case SUB_ITEMS_GIFT:
        return onGift(data, size);
    case SUB_ITEMS_PROPERTY_KINDS:
    case SUB_ITEMS_GIFT_KINDS: {
        const bool gifts = sub == SUB_ITEMS_GIFT_KINDS;
        std::vector<ItemKind> kinds;
        // Both tables share this code but differ in size. The loops below index the arrays without
        // a check, so they depend on the reader returning no more kinds than the slot limit passed
        // here.
        if (!ReadItemKinds(data, size, gifts ? kGiftKindSlots : kPropertyKindSlots, gifts, kinds))
            return false;
        if (gifts) {
            // Emptied first, or the tail of a longer earlier list would stay behind: after 10
            // kinds, a list of 4 must leave slots 4 to 9 empty. The view is called last so that it
            // finds the new table.
            m_giftKinds = {};
            for (size_t i = 0; i < kinds.size(); ++i)
                m_giftKinds[i] = std::move(kinds[i]);
            if (m_bankItems != nullptr)
                m_bankItems->CreateItemBag();
        } else {
            m_propertyKinds = {};
            for (size_t i = 0; i < kinds.size(); ++i)
                m_propertyKinds[i] = std::move(kinds[i]);
            if (m_bankItems != nullptr)
                m_bankItems->PlaceItemBag();
        }
        return true;
    }
    case SUB_ITEMS_BAG: {
        std::vector<BagEntry> entries;
        if (!ReadBagEntries(data, size, entries))
            return false;
        // The bag is replaced as a whole, never merged, so changes made by onItemUsed and
        // onItemGiven last only until the server's next list.
        m_bag = {};
        for (size_t i = 0; i < entries.size(); ++i)
            m_bag[i] = entries[i];
        if (m_bankItems != nullptr)
            m_bankItems->ShowItemPage();
        return true;
    }
    case SUB_ITEMS_USE_RESULT:
        // onItemUsed reads the own user without testing him, so it must not be reached without
        // one.
        if (m_ownUser == nullptr) {
            relay = false;
            return true;
        }
        return onItemUsed(data, size);
    case SUB_ITEMS_GIVE_RESULT:
        return onItemGiven(data, size, relay);
    case SUB_ITEMS_LOUDSPEAKER:
        return onLoudspeaker(data, size);
    case SUB_ITEMS_DROPPED:
        relay = false;
        return true;
    case SUB_ITEMS_REPAINT:
        relay = false;
        if (m_bankItems != nullptr)
            m_bankItems->RepaintRoom();
        return true;
    case SUB_ITEMS_COUNTERS:
        return onRoomCounters(data, size);
    case SUB_ITEMS_QUEUE_COUNT: {
        relay = false;
        WORD count = 0;
        // An unreadable count is ignored and the previous one stays; unlike the other messages it
        // is not reported as a failure.
        if (!ReadQueueCount(data, size, count))
            return true;
        m_queueCount = count;
        if (m_bankItems != nullptr)
            m_bankItems->RepaintRoom();
        return true;
    }
    default:
        return true;
    }
}

// Adds the charm of a gift to its receiver and tells the player if he was the giver. A gift
// between two other users changes nothing here.
bool RoomSession::onGift(const BYTE* data, WORD size)
{
    GiftNotice gift;
    if (!ReadGiftNotice(data, size, gift))
        return false;
    if (m_ownUser == nullptr)
        return true;
    // The charm is worked out from the kind, so a gift of an unknown kind ends here.
    const ItemKind* kind = FindKind(gift.kindId);
    if (kind == nullptr)
        return true;
    // Widened before multiplying: 70000 items worth 70000 each make 4900000000, too much for 32
    // bits. addSaturated then holds the receiver's total at 4294967295.
    const ULONGLONG added = ULONGLONG(gift.count) * kind->giftValue;
    tagUserData* own = m_ownUser->GetRecord();
    if (gift.receiverId == own->dwUserID) {
        own->dwGiftValue = addSaturated(own->dwGiftValue, added);
        NotifyUserChanged(m_ownUser);
        // The lobby's copy is taken from the record after the addition, so it gets the capped
        // value.
        m_context.lobbyUser.charmValue = own->dwGiftValue;
        m_view.RepaintUserPanel();
        if (gift.giverId == own->dwUserID)
            m_view.ShowSystemLine(
                PurchaseLine(kind, gift.kindId, gift.count, m_ownUser, gift.receiverId, m_ownUser, added));
    } else if (gift.giverId == own->dwUserID) {
        // The receiver may be out of the room. Then no record is there to raise, but the line is
        // still shown, with his id instead of a nickname.
        IUserItem* receiver = m_users.FindByUserId(gift.receiverId);
        if (receiver != nullptr) {
            receiver->GetRecord()->dwGiftValue = addSaturated(receiver->GetRecord()->dwGiftValue, added);
            NotifyUserChanged(receiver);
        }
        m_view.ShowSystemLine(PurchaseLine(kind, gift.kindId, gift.count, m_ownUser, gift.receiverId, receiver, added));
    }
    return true;
}

bool RoomSession::onItemUsed(const BYTE* data, WORD size)
{
    ItemUseResult used;
    if (!ReadItemUseResult(data, size, used))
        return false;
    // A result of 0 leaves the bag and the pending message text as they are.
    if (used.result == 0)
        return true;
    if (used.userId == m_ownUser->GetRecord()->dwUserID) {
        if (BagEntry* entry = findBagEntry(used.kindId)) {
            // An entry used up to 0 keeps its kind id and its slot, so the same kind given later
            // is found again and counts up from 0.
            entry->count = subtractSaturated(entry->count, used.countUsed);
            entry->time = used.time;
            entry->value = used.value;
        }
        if (m_bankItems != nullptr)
            m_bankItems->ShowItemPage();
    }
    if (used.kindId == kLoudspeakerKind || used.kindId == kBroadcastKind)
        m_itemMessage.clear();
    return true;
}

// Reports a purchase or gift and books it into the bag when the player is the receiver. A message
// with its own text is only shown: it leaves the bag alone.
bool RoomSession::onItemGiven(const BYTE* data, WORD size, bool& relay)
{
    ItemGiveResult given;
    if (!ReadItemGiveResult(data, size, given))
        return false;
    if (m_ownUser == nullptr) {
        relay = false;
        return true;
    }
    if (given.hasText) {
        m_view.ShowSystemLine(given.text);
    } else if (given.senderId == m_ownUser->GetRecord()->dwUserID) {
        // For a purchase of his own the receiver must be the very pointer m_ownUser, as
        // PurchaseLine tells the two cases apart by it.
        IUserItem* receiver = given.receiverId == given.senderId ? m_ownUser : m_users.FindByUserId(given.receiverId);
        // The id is 32 bits wide here but 16 in the tables; without the test 65537 would be cut to
        // 1 and name the wrong item.
        const ItemKind* kind = given.kindId <= 0xFFFF ? FindKind(static_cast<WORD>(given.kindId)) : nullptr;
        m_view.ShowSystemLine(
            PurchaseLine(kind, given.kindId, given.count, m_ownUser, given.receiverId, receiver, 0));
    }
    if (!given.hasText && given.receiverId == m_ownUser->GetRecord()->dwUserID) {
        // A kind id that does not fit the table's 16 bits names no entry.
        if (given.kindId <= 0xFFFF && given.kindId != 0) {
            const WORD kindId = static_cast<WORD>(given.kindId);
            BagEntry* entry = findBagEntry(kindId);
            if (entry != nullptr) {
                entry->count = addSaturated(entry->count, given.count);
            } else {
                // The kind is not in the bag yet, so it takes the first slot with kind id 0. If
                // there is none, the bag stays as it is.
                entry = findBagEntry(0);
                if (entry != nullptr) {
                    entry->kindId = kindId;
                    entry->count = given.count;
                }
            }
            // Time and value are those of the latest delivery and replace the older ones; only the
            // count adds up.
            if (entry != nullptr) {
                entry->time = given.time;
                entry->value = given.value;
            }
        }
        if (m_bankItems != nullptr)
            m_bankItems->ShowItemPage();
    }
    // The kind of give alone decides whether the message is passed on, whatever was shown or
    // booked above.
    relay = given.giveKind != kGiveKindKeptByRoom;
    return true;
}

bool RoomSession::onLoudspeaker(const BYTE* data, WORD size)
{
    LoudspeakerNotice notice;
    if (!ReadLoudspeakerNotice(data, size, notice))
        return false;
    if (notice.hidden)
        return true;
    // A system line is shown as its text alone; any other kind of line gets the sender's name in
    // front.
    if (notice.lineKind == kLoudspeakerSystemLine)
        m_view.ShowSystemLine(notice.text);
    else
        m_view.ShowMessageText(notice.senderName + u" /:64：" + notice.text, 0x0000FF);
    return true;
}

// Shows one line for each counter message and keeps a running total over them: messages adding 30
// and then 12 show totals of 30 and 42. SendAdminCommand sets the total back to 0 with each online
// query.
bool RoomSession::onRoomCounters(const BYTE* data, WORD size)
{
    RoomCounters counters;
    if (!ReadRoomCounters(data, size, counters))
        return false;
    m_counterTotal += counters.added;
    m_view.ShowSystemLine(number(counters.number) + u":人" + number(counters.people) + u", 陪" +
                          number(counters.companions) + u", 玩" + number(counters.players) + u", 总" +
                          number(static_cast<long long>(m_counterTotal)));
    return true;
}
