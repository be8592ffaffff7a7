// The room's bank and item windows on their own, headless: what the player
// sees preselected or filled in, and what a click sends through the room's
// item sink.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include "BankDlg.h"
#include "ByteBuilder.h"
#include "CComboBox.h"
#include "ParcelDlg.h"
#include "PropertyItemDlg.h"
#include "RoomBankItemsWindows.h"
#include "RoomSessionRig.h"
#include "DialogConstants.h"
#include "GamePropertyData.h"
#include "ProtemDlg.h"
#include "RoomCommands.h"
#include "WindowTestSupport.h"
#include "WindowTesting.h"

namespace {

class RecordingItemSink : public IGamePropertyData {
public:
    struct Sent {
        WORD main;
        WORD sub;
        std::vector<BYTE> data;
    };
    std::vector<Sent> sent;

    bool SendItemData(WORD main, WORD sub, const void* data, WORD size) override
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        return true;
    }
};

DWORD DwordAt(const std::vector<BYTE>& data, size_t offset)
{
    return DWORD(data[offset]) | DWORD(data[offset + 1]) << 8 | DWORD(data[offset + 2]) << 16
        | DWORD(data[offset + 3]) << 24;
}

void ClickControl(CWnd& parent, UINT id)
{
    CWnd* control = parent.GetDlgItem(int(id));
    ASSERT_NE(control, nullptr) << id;
    CRect place;
    control->GetClientRect(&place);
    WindowTesting::Click(control->m_hWnd, place.CenterPoint());
    WindowTesting::ProcessPendingMessages();
}

// The player is preselected as receiver by the whole nickname: another
// user whose name merely begins with it, in another case or not, is not the
// player, and "购 买" must not give him the item.
TEST(BuyOrGiveDialog, PreselectsThePlayerByTheWholeNicknameAndBuysForHim)
{
    struct Case {
        const char16_t* own;
        DWORD ownId;
        int row;
    };
    const ReceiverList receivers {{u"tommy", 2001}, {u"Tom", 2002}, {u"TOM", 2003}, {u"To", 2004}};
    const Case cases[] = {{u"Tom", 2002, 1}, {u"tommy", 2001, 0}, {u"TOM", 2003, 2}, {u"To", 2004, 3}};
    for (const Case& c : cases) {
        FrameStandIn room;
        ASSERT_TRUE(room.CreateFrame(CRect(0, 0, 640, 480)));
        RecordingItemSink sink;
        CProtem buy;
        ASSERT_TRUE(buy.CreateBuy(&room, receivers));
        buy.SetPropertySink(&sink);
        ItemKind kind;
        kind.kindId = 102;
        kind.price = 1020;
        kind.name = u"道具102";
        buy.ShowItemInfo(c.ownId, c.own, kind);
        buy.ShowWindow(SW_SHOW);
        auto* list = static_cast<CComboBox*>(buy.GetDlgItem(int(IDC_BUY_RECEIVER)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCurSel(), c.row) << "case with the player at row " << c.row;

        ClickControl(buy, IDOK);
        ASSERT_EQ(sink.sent.size(), 1u);
        EXPECT_EQ(sink.sent[0].sub, SUB_ITEMS_BUY_PROPERTY);
        EXPECT_EQ(DwordAt(sink.sent[0].data, 4), c.ownId) << "the item goes to the player";
        EXPECT_FALSE(buy.IsWindowVisible());
        buy.DestroyWindow();
        room.DestroyWindow();
    }
}

// The shop of a room with the player (1000), Abc (2000) and the fifteen
// gift kinds, kind n at 10 n a piece, opened from the item bar.
class ItemShop : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.ServeRoom();
        rig.UserComes(2000, 0xFFFF, 0xFFFF, 1, u"Abc");
        testbytes::Bytes gifts(15 * 220, 0);
        for (size_t i = 0; i < 15; ++i) {
            testbytes::put(gifts, i * 220, i + 1, 2);
            testbytes::put(gifts, i * 220 + 4, 10 * (i + 1), 4);
            testbytes::putText(gifts, i * 220 + 16, u"礼物");
        }
        ASSERT_TRUE(rig.Deliver(101, 715, gifts));
        ASSERT_TRUE(room.CreateFrame(CRect(0, 0, 900, 600)));
        windows = std::make_unique<RoomBankItemsWindows>(room, rig.session);
        rig.session.SetBankItemsView(windows.get());
        windows->OpenShop();
        ASSERT_NE(windows->Shop(), nullptr);
    }
    void TearDown() override
    {
        windows.reset();
        room.DestroyWindow();
    }

    RoomSessionRig rig;
    FrameStandIn room;
    std::unique_ptr<RoomBankItemsWindows> windows;
};

// The shop the item bar opens offers the room's users as receivers, the
// player chosen, and its total follows the count the player types for the
// chosen kind.
TEST_F(ItemShop, TheReceiversAreTheRoomsUsersAndTheTotalFollowsTheCount)
{
    CPropertyItem* shop = windows->Shop();
    ASSERT_TRUE(shop->IsWindowVisible());

    auto* receivers = static_cast<CComboBox*>(shop->GetDlgItem(int(IDC_SHOP_RECEIVER)));
    ASSERT_EQ(receivers->GetCount(), 2);
    ASSERT_GE(receivers->GetCurSel(), 0);
    EXPECT_EQ(DWORD(receivers->GetItemData(receivers->GetCurSel())), 1000u);
    CString name;
    receivers->GetLBText(1 - receivers->GetCurSel(), name);
    EXPECT_EQ(name, CString(u"Abc"));

    // The top row is the last gift kind, 15, at 150 a piece.
    CListCtrl& kinds = shop->List();
    kinds.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CWnd* count = shop->GetDlgItem(int(IDC_SHOP_COUNT));
    count->SetFocus();
    count->SetWindowText(u"");
    WindowTesting::InjectText(u"3");
    CString total;
    shop->GetDlgItemText(int(IDC_SHOP_TOTAL), total);
    EXPECT_EQ(total, CString(u"450"));
    WindowTesting::InjectText(u"0");
    shop->GetDlgItemText(int(IDC_SHOP_TOTAL), total);
    EXPECT_EQ(total, CString(u"4500"));
    // Another kind: the total follows it.
    kinds.SetItemState(0, 0, LVIS_SELECTED);
    kinds.SetItemState(14, LVIS_SELECTED, LVIS_SELECTED);
    shop->GetDlgItemText(int(IDC_SHOP_TOTAL), total);
    EXPECT_EQ(total, CString(u"300"));
}

// A shop order goes through the buy-or-give dialog as it was made there:
// the receiver chosen in the shop stays chosen, one request goes for each
// piece of the count (each for one piece), a count of 0 buys nothing, and
// the shop's bank line follows the server's figures after the purchase.
TEST_F(ItemShop, AnOrderKeepsItsReceiverBuysItsCountAndTheBankLineFollowsThePayment)
{
    CPropertyItem& shop = *windows->Shop();

    // Gift kind 15 at 150 a piece, for Abc.
    shop.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    auto* receivers = static_cast<CComboBox*>(shop.GetDlgItem(int(IDC_SHOP_RECEIVER)));
    receivers->SetCurSel(receivers->FindStringExact(-1, u"Abc"));
    shop.SetDlgItemText(int(IDC_SHOP_COUNT), u"0");
    shop.SendMessage(WM_COMMAND, IDOK, 0);
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(windows->ItemBag() == nullptr || windows->ItemBag()->BuyDialog() == nullptr)
        << "a count of 0 buys nothing";

    shop.SetDlgItemText(int(IDC_SHOP_COUNT), u"2");
    CString total;
    shop.GetDlgItemText(int(IDC_SHOP_TOTAL), total);
    EXPECT_EQ(total, CString(u"300"));
    shop.SendMessage(WM_COMMAND, IDOK, 0);
    WindowTesting::ProcessPendingMessages();
    ASSERT_NE(windows->ItemBag(), nullptr);
    CProtem* buy = windows->ItemBag()->BuyDialog();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->IsWindowVisible());
    EXPECT_EQ(buy->KindId(), 15);
    EXPECT_EQ(buy->Count(), 2);
    auto* chosen = static_cast<CComboBox*>(buy->GetDlgItem(int(IDC_BUY_RECEIVER)));
    ASSERT_GE(chosen->GetCurSel(), 0);
    EXPECT_EQ(DWORD(chosen->GetItemData(chosen->GetCurSel())), 2000u) << "the shop's receiver, not the player";

    ClickControl(*buy, IDOK);
    const auto gifted = rig.socket.SentWith(101, 500);
    ASSERT_EQ(gifted.size(), 2u);
    for (const auto& request : gifted) {
        ASSERT_EQ(request.data.size(), 12u);
        EXPECT_EQ(DwordAt(request.data, 0), 1000u);
        EXPECT_EQ(DwordAt(request.data, 4), 2000u);
        EXPECT_EQ(DwordAt(request.data, 8), 15u | 1u << 16) << "kind 15, one piece";
    }

    // The server takes the 300 from the bank and says so in the player's
    // score notice.
    testbytes::Bytes score(56, 0);
    testbytes::put(score, 0, 1000, 4);
    testbytes::put(score, 16, 503900, 8);
    testbytes::put(score, 48, 93700, 8);
    ASSERT_TRUE(rig.Deliver(2, 102, score));
    CString bank;
    shop.GetDlgItemText(int(IDC_SHOP_BANK), bank);
    EXPECT_EQ(bank, CString(u"93700"));
}

// The bag writes the number owned on an item slot, so that a use or a
// purchase shows where it was clicked: slot 0 holds three of kind 101 and
// shows yellow figures, which go once the server's bag says none are left.
TEST(ItemBagLook, AnItemSlotShowsHowManyThePlayerOwns)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    testbytes::Bytes kinds(22 * 220, 0);
    for (size_t i = 0; i < 22; ++i) {
        testbytes::put(kinds, i * 220, 101 + i, 2);
        testbytes::put(kinds, i * 220 + 4, 100, 4);
    }
    auto bag = [](DWORD count) {
        testbytes::Bytes entries(22 * 24, 0);
        testbytes::put(entries, 0, 101, 2);
        testbytes::put(entries, 4, count, 4);
        return entries;
    };
    FrameStandIn room;
    ASSERT_TRUE(room.CreateFrame(CRect(0, 0, 900, 600)));
    RoomBankItemsWindows windows(room, rig.session);
    rig.session.SetBankItemsView(&windows);
    ASSERT_TRUE(rig.Deliver(101, 701, kinds));
    ASSERT_TRUE(rig.Deliver(101, 715, testbytes::Bytes(15 * 220, 0)));
    ASSERT_TRUE(rig.Deliver(101, 703, bag(3)));
    CParcel* parcel = windows.ItemBag();
    ASSERT_NE(parcel, nullptr);
    auto yellowIn = [&](const CRect& slot) {
        parcel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const QImage picture = WindowTesting::CaptureWindow(parcel->m_hWnd);
        int yellow = 0;
        for (int y = slot.top; y < slot.bottom; ++y)
            for (int x = slot.left; x < slot.right; ++x)
                yellow += picture.pixelColor(x, y) == QColor(255, 255, 0) ? 1 : 0;
        return yellow;
    };
    const int owned = yellowIn(parcel->SlotRects()[0]);
    const int neverBought = yellowIn(parcel->SlotRects()[1]);
    ASSERT_TRUE(rig.Deliver(101, 703, bag(0)));
    const int noneLeft = yellowIn(parcel->SlotRects()[0]);
    EXPECT_GT(owned, noneLeft);
    EXPECT_EQ(neverBought, yellowIn(parcel->SlotRects()[1])) << "a slot without an entry has no figure";
    rig.session.SetBankItemsView(nullptr);
    room.DestroyWindow();
}

// The bank dialog shown over a frame stand-in, on its withdraw page.
class BankDialogLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(room.CreateFrame(CRect(0, 0, 900, 600)));
        ASSERT_TRUE(bank.CreateBank(&room));
        bank.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        bank.DestroyWindow();
        room.DestroyWindow();
    }

    FrameStandIn room;
    CBankDlg bank;
};

// Every edit of the bank's pages sits in a white box with a double frame,
// so that the player sees where to type before typing: the withdraw page
// the bank opens on, and the transfer and password pages.
TEST_F(BankDialogLook, EveryEditShowsItsFrameBeforeAnythingIsTyped)
{
    const QColor frame(0x56, 0xB8, 0xFF);
    const struct {
        BankPage page;
        std::vector<UINT> edits;
    } pages[] = {
        {BankPage::Withdraw, {IDC_BANK_AMOUNT, IDC_BANK_PASSWORD}},
        {BankPage::Transfer, {IDC_BANK_RECEIVER, IDC_BANK_AMOUNT, IDC_BANK_PASSWORD}},
        {BankPage::Password, {IDC_BANK_PASSWORD, IDC_BANK_NEW_PASSWORD, IDC_BANK_NEW_PASSWORD_AGAIN}},
    };
    for (const auto& [page, edits] : pages) {
        bank.SelectPage(page);
        WindowTesting::ProcessPendingMessages();
        const QImage shown = WindowTesting::CaptureWindow(bank.m_hWnd);
        for (const UINT id : edits) {
            CWnd* edit = bank.Page(page).GetDlgItem(int(id));
            ASSERT_NE(edit, nullptr) << id;
            CRect field;
            edit->GetWindowRect(&field);
            bank.ScreenToClient(&field);
            EXPECT_EQ(shown.pixelColor(field.left + field.Width() / 2, field.top + 2), QColor(255, 255, 255))
                << int(page) << "/" << id;
            EXPECT_EQ(shown.pixelColor(field.left - 4, field.top + field.Height() / 2), frame)
                << int(page) << "/" << id << " frame left of the field";
            EXPECT_EQ(shown.pixelColor(field.left + field.Width() / 2, field.bottom), frame)
                << int(page) << "/" << id << " frame below the field";
        }
    }
}

// A record's time is shown whole: its column is at least as wide as the
// time's text in the list's own font, with room for the cell's margins.
TEST_F(BankDialogLook, TheRecordsTimeColumnShowsTheWholeTime)
{
    bank.SelectPage(BankPage::Records);
    const char16_t* time = u"2026-12-18 18:30:45";
    bank.InsertRecordItem(u"1001", u"2001", u"30000", time);
    CListCtrl& list = bank.Page(BankPage::Records).RecordList();
    ASSERT_EQ(list.GetItemCount(), 1);
    const QFontMetrics metrics(list.Widget()->font());
    EXPECT_GE(list.GetColumnWidth(3), metrics.horizontalAdvance(QString::fromUtf16(time)) + 8);
    // A shorter time leaves the column as it is.
    const int width = list.GetColumnWidth(3);
    bank.InsertRecordItem(u"1001", u"2001", u"5", u"1899-12-30 0:0:0");
    EXPECT_EQ(list.GetColumnWidth(3), width);
}

} // namespace
