// The whole lobby as a program on the test's X server, logged on and in
// the first bull-hand room with the room server's items, for the
// real-input test of the room's dialogs and the frame's toolbar. It takes
// the steps a player takes before the room itself and says "READY"; from
// then on its standard input asks it:
// - "WHERE": where the player would click, as "AT name x y width height"
//   lines, then "WHERE END": the frame's toolbar buttons ("toolbar-1" to
//   "toolbar-6"), the room's bank button ("room-bank"), the bag's item
//   and gift slots ("item-0" to "item-4", "gift-0" to "gift-4"); while the
//   buy-or-give dialog shows, its
//   receiver list ("buy-receiver") and its buttons ("buy-ok",
//   "buy-cancel"), and while that list is open, its rows ("receiver-" and
//   the row's name);
//   while the bank dialog shows, its tabs ("bank-tab-N", N the page), and
//   on its page the amount, receiver and password fields ("bank-amount",
//   "bank-receiver", "bank-password") and the page's OK ("bank-ok"); while
//   a bank message box shows, its OK and cancel buttons ("box-ok",
//   "box-cancel").
// - "STATE": what the player sees, "STATE key=value ..." with buy=<shown|
//   hidden> dropped=<0|1> bank=<shown|hidden> page=<n> vault=<text>
//   inhand=<text> amount=<text> receiver=<text> (the bank dialog's
//   transfer-or-current page), list-coins=<the player's row in the room's
//   user list> header-coins=<the frame's information block> own-coins=
//   own-bank=<the room's record of the player> menu=<shown|none> (a popup
//   menu) bankpage=<shown|none> (the
//   bank web page's dialog) companion=<shown|none> (the companion dialog)
//   box=<caption|none>, and last the box's text ("text=...").
// - "GRAB path": saves the whole screen there and answers "GRABBED".
// At the end of its standard input it closes the room and ends.
#include <cstdio>
#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "../../support/LobbyProbeSteps.h"
#include "BankDlg.h"
#include "CComboBox.h"
#include "CWinApp.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "ParcelDlg.h"
#include "ProtemDlg.h"
#include "RoomBankItemsWindows.h"
#include "RoomControlIds.h"

namespace {

using lobby_probe::Say;
using lobby_probe::SayAt;

// A window's whole client area, where the player sees it.
void SayClient(const std::string& name, CWnd& window)
{
    CRect client;
    window.GetClientRect(&client);
    SayAt(name, window, client);
}

bool Shown(CWnd* window) { return window && window->GetSafeHwnd() && window->IsWindowVisible(); }

std::string Utf8(const CString& text) { return text.ToUtf8(); }

std::string TextOf(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return "";
    CString text;
    window->GetWindowText(text);
    return Utf8(text);
}

// The captions of the boxes the room's bank asks and answers with.
constexpr const char16_t* kBoxCaptions[] = {u"银行操作", u"银行操作出错", u"系统消息", u"温馨提示"};

CMessagedlg* ShownBox()
{
    for (const char16_t* caption : kBoxCaptions) {
        HWND window = FindWindow(nullptr, caption);
        auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
        if (box && box->IsWindowVisible())
            return box;
    }
    return nullptr;
}

bool TitledWindowShown(const char16_t* title)
{
    HWND window = FindWindow(nullptr, title);
    return window && IsWindowVisible(window);
}

class Script {
public:
    explicit Script(CGamePlazaApp& application)
        : m_road(application, 10011,
                 [](CGameFrame& lobby) {
                     lobby.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 1280, 900, SWP_NOZORDER);
                 }),
          m_input([this](const std::string& line) { command(line); }, [this] { ending(); })
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_road.Step() && !m_reported) {
                m_reported = true;
                Say("READY");
            }
        });
        m_timer.start(50);
    }

private:
    CRoomViewItem* room() { return m_road.Room() ? m_road.Room() : (Frame() ? Frame()->GetOpenRoom() : nullptr); }
    CGameFrame* Frame() { return m_road.Frame(); }

    CProtem* buyDialog()
    {
        CRoomViewItem* view = room();
        CParcel* bag = view ? view->BankItems().ItemBag() : nullptr;
        return bag ? bag->BuyDialog() : nullptr;
    }
    CComboBox* receiverList()
    {
        CProtem* buy = buyDialog();
        return buy && buy->GetSafeHwnd() ? static_cast<CComboBox*>(buy->GetDlgItem(int(IDC_BUY_RECEIVER))) : nullptr;
    }
    CBankDlg* bankDialog()
    {
        CRoomViewItem* view = room();
        return view ? view->BankItems().BankDialog() : nullptr;
    }

    // A line of the test's.
    void command(const std::string& line)
    {
        if (line == "WHERE")
            where();
        else if (line == "STATE")
            state();
        else if (line.rfind("GRAB ", 0) == 0) {
            QScreen* screen = QGuiApplication::primaryScreen();
            const bool saved = screen && screen->grabWindow(0).save(QString::fromStdString(line.substr(5)));
            Say(saved ? "GRABBED" : "GRAB FAILED");
        }
    }

    // The end of the test's input, before the probe ends.
    void ending()
    {
        if (CGameFrame* lobby = Frame()) {
            if (CRoomViewItem* open = lobby->GetOpenRoom())
                open->CloseRoom();
        }
    }

    void where()
    {
        if (CGameFrame* lobby = Frame()) {
            for (int button = 1; button <= 6; ++button) {
                CWnd* toolbar = lobby->GetDlgItem(int(1003 + button));
                if (Shown(toolbar))
                    SayClient("toolbar-" + std::to_string(button), *toolbar);
            }
        }
        if (CRoomViewItem* view = room()) {
            if (CWnd* bank = view->GetDlgItem(int(room_controls::kBank)); Shown(bank))
                SayClient("room-bank", *bank);
            if (CParcel* bag = view->BankItems().ItemBag(); Shown(bag)) {
                for (size_t slot = 0; slot < 5; ++slot)
                    SayAt("item-" + std::to_string(slot), *bag, bag->SlotRects()[slot]);
                for (size_t slot = 5; slot < 10; ++slot)
                    SayAt("gift-" + std::to_string(slot - 5), *bag, bag->SlotRects()[slot]);
            }
        }
        if (CProtem* buy = buyDialog(); Shown(buy)) {
            SayClient("buy-receiver", *buy->GetDlgItem(int(IDC_BUY_RECEIVER)));
            SayClient("buy-ok", *buy->GetDlgItem(IDOK));
            SayClient("buy-cancel", *buy->GetDlgItem(IDCANCEL));
            sayOpenList();
        }
        if (CBankDlg* bank = bankDialog(); Shown(bank)) {
            for (int page = 0; page < kBankPageCount; ++page)
                if (CWnd* tab = bank->GetDlgItem(int(kBankFirstTabId) + page); Shown(tab))
                    SayClient("bank-tab-" + std::to_string(page), *tab);
            CPageDlg& page = bank->Page(bank->CurrentPage());
            for (auto [name, id] : {std::pair<const char*, UINT>{"bank-amount", IDC_BANK_AMOUNT},
                                    {"bank-receiver", IDC_BANK_RECEIVER},
                                    {"bank-password", IDC_BANK_PASSWORD},
                                    {"bank-ok", UINT(IDOK)}})
                if (CWnd* control = page.GetDlgItem(int(id)); Shown(control))
                    SayClient(name, *control);
        }
        if (CMessagedlg* box = ShownBox()) {
            SayClient("box-ok", *box->GetDlgItem(int(kMessageBoxOkId)));
            SayClient("box-cancel", *box->GetDlgItem(int(kMessageBoxCancelId)));
        }
        Say("WHERE END");
    }

    // The rows of the receiver list while it is open: its drop-down is the
    // application's open pop-up.
    void sayOpenList()
    {
        CComboBox* list = receiverList();
        QWidget* popup = QApplication::activePopupWidget();
        if (!list || !list->GetDroppedState() || !popup)
            return;
        auto* rows = popup->findChild<QAbstractItemView*>();
        if (!rows || !rows->model())
            return;
        for (int row = 0; row < rows->model()->rowCount(); ++row) {
            const QRect place = rows->visualRect(rows->model()->index(row, 0));
            if (place.isEmpty())
                continue;
            const QPoint at = rows->viewport()->mapToGlobal(place.topLeft());
            CString name;
            list->GetLBText(row, name);
            Say("AT receiver-" + Utf8(name) + " " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " "
                + std::to_string(place.width()) + " " + std::to_string(place.height()));
        }
    }

    void state()
    {
        std::string line = "STATE";
        auto add = [&line](const std::string& key, const std::string& value) { line += " " + key + "=" + value; };
        add("buy", Shown(buyDialog()) ? "shown" : "hidden");
        CComboBox* list = receiverList();
        add("dropped", list && list->GetDroppedState() ? "1" : "0");
        CBankDlg* bank = bankDialog();
        add("bank", Shown(bank) ? "shown" : "hidden");
        if (bank && bank->GetSafeHwnd()) {
            CPageDlg& page = bank->Page(bank->CurrentPage());
            add("page", std::to_string(int(bank->CurrentPage())));
            add("vault", TextOf(page.GetDlgItem(int(IDC_BANK_AMOUNT_IN_BANK))));
            add("inhand", TextOf(page.GetDlgItem(int(IDC_BANK_AMOUNT_IN_HAND))));
            CPageDlg& transfer = bank->Page(BankPage::Transfer);
            add("amount", TextOf(transfer.GetDlgItem(int(IDC_BANK_AMOUNT))));
            add("receiver", TextOf(transfer.GetDlgItem(int(IDC_BANK_RECEIVER))));
        }
        add("header-coins", std::to_string(g_GlobalUnits.GetUserRecord().gameCoins));
        if (const tagUserData* own = m_road.Own()) {
            add("own-coins", std::to_string(own->score.lGameCoins));
            add("own-bank", std::to_string(own->lBankAmount));
            add("list-coins", ownListCoins(*own));
        }
        add("menu", qobject_cast<QMenu*>(QApplication::activePopupWidget()) ? "shown" : "none");
        add("bankpage", TitledWindowShown(u"我的银行") ? "shown" : "none");
        add("companion", TitledWindowShown(u"用户资料管理") ? "shown" : "none");
        CMessagedlg* box = ShownBox();
        add("box", box ? Utf8(box->GetCaption()) : "none");
        add("text", box ? Utf8(box->GetText()) : "");
        Say(line);
    }

    // The coins column of the player's row in the room's user list, as the
    // list last wrote it (the demonstration hall's column of data id 210).
    std::string ownListCoins(const tagUserData& own)
    {
        CRoomViewItem* view = room();
        if (!view)
            return "";
        constexpr WORD kCoinsColumnId = 210;
        CUserListView& users = view->UserList();
        int coinsColumn = -1;
        for (int column = 0; column < users.ColumnCount(); ++column)
            if (users.ColumnDataId(column) == kCoinsColumnId)
                coinsColumn = column;
        const CString nickname(own.szNickname);
        for (int row = 0; row < users.GetItemCount() && coinsColumn >= 0; ++row)
            if (users.GetItemText(row, 0) == nickname)
                return Utf8(users.GetItemText(row, coinsColumn));
        return "";
    }

    lobby_probe::RoadIntoRoom m_road;
    lobby_probe::ProbeInput m_input;
    QTimer m_timer;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    return lobby_probe::RunLobbyProbe<Script>(argc, argv);
}
