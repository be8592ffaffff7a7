// The room's bank and items end to end: the whole lobby against the
// scripted logon server and the scripted room server with its item tables.
// The player opens the bank from the room, withdraws and deposits coins and
// sees the balances change, is refused a bad amount before anything is
// sent, transfers coins to another user of the room through the two-step
// confirmation and sees the receipt, lists the transfers; then buys an item
// in the bag, uses an item from the item bar on a chosen user, and sends a
// loudspeaker line that comes back into the room's chat. The room server's
// record of the requests is checked byte for byte.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include "CComboBox.h"
#include "CListCtrl.h"
#include "CMenu.h"
#include "DlgLogon.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "IniFile.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "Messagedlg.h"
#include "PlazaViewItem.h"
#include "ProcessFor.h"
#include "RoomControlIds.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"

#include "BankDlg.h"
#include "BankerResult.h"
#include "ItemBar.h"
#include "ParcelDlg.h"
#include "PropertyItemDlg.h"
#include "RoomBankItemsWindows.h"
#include "SelectUserDlg.h"

#include "Expression.h"
#include "Global.h"
#include "VirtualKeys.h"

namespace {

// Answers the lobby's boxes with OK and keeps their texts: the message
// boxes under each caption the bank and the bag use, and the item
// target's choice.
class BoxAnswers {
public:
    BoxAnswers()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (const char16_t* caption : {u"系统消息", u"银行操作", u"银行操作出错", u"密码修改出错", u"温馨提示"}) {
                HWND window = FindWindow(nullptr, caption);
                auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
                if (!box || m_answered.count(window))
                    continue;
                m_answered.insert(window);
                texts.push_back(std::u16string(box->GetText().view()));
                box->EndDialog(answer);
            }
            HWND choice = FindWindow(nullptr, u"选择使用对象");
            if (choice && !m_answered.count(choice) && IsWindowVisible(choice)) {
                m_answered.insert(choice);
                if (!message.empty()) {
                    CWnd::FromHandle(choice)->GetDlgItem(int(IDC_SELECT_MESSAGE))->SetWindowText(CString(message));
                }
                CWnd* ok = CWnd::FromHandle(choice)->GetDlgItem(IDOK);
                CRect place;
                ok->GetClientRect(&place);
                WindowTesting::Click(ok->m_hWnd, place.CenterPoint());
            }
        });
        m_poll.start(1);
    }
    bool Saw(const std::u16string& text) const
    {
        for (const auto& shown : texts)
            if (shown == text)
                return true;
        return false;
    }
    std::vector<std::u16string> texts;
    int answer = IDOK;
    std::u16string message;

private:
    QTimer m_poll;
    std::set<HWND> m_answered;
};

std::vector<QJsonObject> Records(const std::string& path)
{
    std::vector<QJsonObject> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        records.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return records;
}

// The hex of the requests main/sub the room server recorded, in order.
std::vector<std::string> Requests(const std::string& path, int main, int sub)
{
    std::vector<std::string> hex;
    for (const QJsonObject& record : Records(path))
        if (record["main"].toInt() == main && record["sub"].toInt() == sub)
            hex.push_back(record["hex"].toString().toStdString());
    return hex;
}

std::string Le(unsigned long long value, int bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned byte = unsigned(value >> (8 * i)) & 0xFF;
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string DigestField(const char* digest)
{
    std::string out;
    for (const char* c = digest; *c; ++c)
        out += Le(static_cast<unsigned char>(*c), 2);
    return out + std::string(4, '0');
}

// The 160-byte bank request as its record table lays it out.
std::string BankRequestHex(unsigned user, const char* digest, const char* newDigest, int operation, long long amount,
                           unsigned receiver)
{
    return Le(user, 4) + DigestField(digest) + DigestField(newDigest) + Le(unsigned(operation), 1)
        + std::string(14, '0') + Le(static_cast<unsigned long long>(amount), 8) + std::string(8, '0')
        + Le(receiver, 4);
}

constexpr const char* kDigest888888 = "21218cca77804d2ba1922c33e0151105";
constexpr const char* kDigestEmpty = "d41d8cd98f00b204e9800998ecf8427e";

class BankItemsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
    }

    void TearDown() override
    {
        MenuTesting::SetChooser(nullptr);
        if (m_application) {
            if (HWND frame = FindPlazaFrame())
                DestroyWindow(frame);
            WindowTesting::ProcessPendingMessages();
            m_application->ExitInstance();
            m_application.reset();
        }
        WindowTesting::ResetQuitRequest();
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        m_roomServer.reset();
        m_logonServer.reset();
    }

    // The room server with its item tables on a free port, then the logon
    // server with the demonstration hall whose first server points at it.
    WORD StartServers()
    {
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return 0;
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QString roomScenario = QStringLiteral(JV_DEMO_HALL);
        if (m_queueLength >= 0) {
            // The bull-hand room as a queue room with players waiting.
            QJsonObject rooms = document["rooms"].toObject();
            QJsonObject room = rooms["bullhand"].toObject();
            room["rule"] = 1;
            room["queue"] = m_queueLength;
            rooms["bullhand"] = room;
            document["rooms"] = rooms;
            roomScenario = m_folder.filePath("queue-hall.json");
            QFile queue(roomScenario);
            if (!queue.open(QIODevice::WriteOnly))
                return 0;
            queue.write(QJsonDocument(document).toJson());
        }
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario, "--port", "0",
                                        "--items", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        QJsonObject first = servers[0].toObject();
        first["port"] = roomPort;
        servers[0] = first;
        hall["servers"] = servers;
        document["hall"] = hall;
        const QString scenario = m_folder.filePath("hall.json");
        QFile target(scenario);
        if (!target.open(QIODevice::WriteOnly))
            return 0;
        target.write(QJsonDocument(document).toJson());
        target.close();
        m_logonServer = std::make_unique<ScriptPeer>();
        return WORD(m_logonServer->StartAndReadPort(QStringLiteral("python3"),
                                                    {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario}));
    }

    void OpenRoom()
    {
        const WORD logonPort = StartServers();
        ASSERT_NE(logonPort, 0) << "a test server did not start";
        WriteLobbyIni("FLASH_PLATFORM=0\nENABLECHAT=1\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
                      + std::to_string(logonPort) + "\n");
        m_application = std::make_unique<CGamePlazaApp>();
        ASSERT_TRUE(m_application->InitInstance());
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Logon().GetSafeHwnd() && Logon().IsWindowVisible(); }));
        CWnd* account = Logon().GetDlgItem(int(kAccountBoxId));
        account->SetWindowText(u"");
        account->SetFocus();
        WindowTesting::InjectText(u"demo");
        CWnd* password = Logon().GetDlgItem(int(kLogonPasswordEdit));
        password->SetFocus();
        WindowTesting::InjectText(u"demo1234");
        WindowTesting::InjectKey(VK_RETURN);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Frame().GetPlazaPage().IsLoggedOn() && Frame().GetServerTree().GetCount() > 0; }, 20000));
        Frame().SendMessage(kFrameOpenServer, 10011, 1);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] {
                return Room() && Room()->Session().GetState() == ROOM_SERVING
                    && Room()->Session().CountGiftKinds() == 15 && Room()->Session().GetParcelItem(0) != nullptr;
            },
            20000));
    }

    CGameFrame& Frame()
    {
        if (m_application->m_pMainWnd == nullptr)
            throw std::runtime_error("the lobby has no main window");
        return *dynamic_cast<CGameFrame*>(m_application->m_pMainWnd);
    }
    CDlgLogon& Logon() { return Frame().GetPlazaPage().GetLogonDialog(); }
    CRoomViewItem* Room() { return dynamic_cast<CRoomViewItem*>(Frame().GetViewWindow()); }

    // A click at the middle of a control.
    static void ClickControl(CWnd& parent, UINT id)
    {
        CWnd* control = parent.GetDlgItem(int(id));
        ASSERT_NE(control, nullptr) << id;
        CRect place;
        control->GetClientRect(&place);
        WindowTesting::Click(control->m_hWnd, place.CenterPoint());
        WindowTesting::ProcessPendingMessages();
    }

    // Types into a control of a bank page, as the player does.
    static void Type(CWnd& page, UINT id, const std::u16string& text)
    {
        CWnd* control = page.GetDlgItem(int(id));
        ASSERT_NE(control, nullptr) << id;
        control->SetWindowText(u"");
        control->SetFocus();
        WindowTesting::InjectText(text);
    }

    static CString Text(CWnd& page, UINT id)
    {
        CString text;
        page.GetDlgItem(int(id))->GetWindowText(text);
        return text;
    }
    // The label the player reads beside a control: the text of the
    // control's row that stands left of it.
    static CString LabelBeside(CWnd& page, UINT id)
    {
        CRect control;
        page.GetDlgItem(int(id))->GetWindowRect(&control);
        for (CWnd* child = page.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
            CRect place;
            child->GetWindowRect(&place);
            if (child != page.GetDlgItem(int(id)) && place.top == control.top && place.right <= control.left) {
                CString text;
                child->GetWindowText(text);
                return text;
            }
        }
        return CString();
    }

    size_t BankRequests() { return Requests(m_record, 2, 118).size(); }

    SessionTestFolder m_session;
    int m_queueLength = -1;
    QTemporaryDir m_folder;
    std::string m_record;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
};

} // namespace

TEST_F(BankItemsEndToEndTest, ThePlayerMovesCoinsTransfersThemAndSeesTheReceipt)
{
    OpenRoom();
    BoxAnswers answers;
    CRoomViewItem& room = *Room();
    tagUserData& own = *room.Session().GetOwnUser()->GetRecord();

    // The room's bank button opens the bank on its withdraw page with the
    // player's balances.
    ClickControl(room, room_controls::kBank);
    CBankDlg* bank = room.BankItems().BankDialog();
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(bank->IsWindowVisible());
    EXPECT_EQ(bank->CurrentPage(), BankPage::Withdraw);
    CPageDlg& withdraw = bank->Page(BankPage::Withdraw);
    EXPECT_EQ(Text(withdraw, IDC_BANK_AMOUNT_IN_BANK), CString(u"100000"));
    EXPECT_EQ(Text(withdraw, IDC_BANK_AMOUNT_IN_HAND), CString(u"500000"));

    // An amount beyond the bank is refused before anything is sent.
    Type(withdraw, IDC_BANK_AMOUNT, u"100,001");
    Type(withdraw, IDC_BANK_PASSWORD, u"888888");
    ClickControl(withdraw, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return answers.Saw(u"你输入的值必须在1和100000之间"); }));
    EXPECT_EQ(BankRequests(), 0u);

    // A withdrawal with the bank password: the server's answer moves the
    // amounts in the room and in the dialog.
    Type(withdraw, IDC_BANK_AMOUNT, u"1,000");
    Type(withdraw, IDC_BANK_PASSWORD, u"888888");
    ClickControl(withdraw, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return own.lBankAmount == 99000; }, 10000));
    EXPECT_EQ(own.score.lGameCoins, 501000);
    EXPECT_TRUE(answers.Saw(u"银行操作成功！"));
    EXPECT_EQ(Text(withdraw, IDC_BANK_AMOUNT_IN_BANK), CString(u"99000"));
    EXPECT_EQ(Text(withdraw, IDC_BANK_AMOUNT), CString(u""));
    EXPECT_EQ(Text(withdraw, IDC_BANK_PASSWORD), CString(u""));

    // A deposit of the whole amount in hand, which carries the password of
    // the withdrawal.
    ClickControl(*bank, 3050);
    CPageDlg& deposit = bank->Page(BankPage::Deposit);
    ASSERT_TRUE(deposit.IsWindowVisible());
    EXPECT_FALSE(withdraw.IsWindowVisible());
    ClickControl(deposit, IDC_BANK_WHOLE_AMOUNT);
    EXPECT_EQ(Text(deposit, IDC_BANK_AMOUNT), CString(u"501000"));
    ClickControl(deposit, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return own.lBankAmount == 600000; }, 10000));
    EXPECT_EQ(own.score.lGameCoins, 0);

    // A transfer to another user of the room: the server's check is
    // confirmed, the confirmed request moves the amount, the receipt shows.
    ClickControl(*bank, 3048);
    CPageDlg& transfer = bank->Page(BankPage::Transfer);
    Type(transfer, IDC_BANK_RECEIVER, u"2002");
    Type(transfer, IDC_BANK_AMOUNT, u"3000");
    Type(transfer, IDC_BANK_PASSWORD, u"888888");
    ClickControl(transfer, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.BankItems().Receipt() && room.BankItems().Receipt()->IsWindowVisible(); }, 10000));
    EXPECT_TRUE(answers.Saw(u"确认转给用户：小红(2002) 金额:3000"));
    EXPECT_EQ(own.lBankAmount, 597000);
    CBankerResult& receipt = *room.BankItems().Receipt();
    // Each value beside the label that names it; the transfer number is the
    // server's count of its bank operations, this the third.
    const struct {
        UINT id;
        const char16_t* label;
        const char16_t* value;
    } lines[] = {
        {IDC_RECEIPT_SENDER, u"操作用户:", u"demo"},
        {IDC_RECEIPT_RECEIVER, u"接收用户:", u"小红"},
        {IDC_RECEIPT_AMOUNT, u"转账额度:", u"-3000"},
        {IDC_RECEIPT_NOTE, u"备注:", u"转账成功"},
        {IDC_RECEIPT_TRANSFER_NUMBER, u"转账编号:", u"3"},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(LabelBeside(receipt, line.id), CString(line.label)) << line.id;
        EXPECT_EQ(Text(receipt, line.id), CString(line.value)) << line.id;
    }
    EXPECT_EQ(LabelBeside(receipt, IDC_RECEIPT_NUMBER), CString(u"服务编号:"));
    ClickControl(receipt, IDOK);
    EXPECT_FALSE(receipt.IsWindowVisible());

    // A password change: a new password of five characters is refused
    // before anything is sent; one of eight goes with the old one.
    const size_t beforeChange = BankRequests();
    ClickControl(*bank, 3049);
    CPageDlg& password = bank->Page(BankPage::Password);
    Type(password, IDC_BANK_PASSWORD, u"888888");
    Type(password, IDC_BANK_NEW_PASSWORD, u"abcde");
    Type(password, IDC_BANK_NEW_PASSWORD_AGAIN, u"abcde");
    ClickControl(password, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return answers.Saw(u"为了您的密码安全，密码长度必须在5位以上"); }));
    EXPECT_EQ(BankRequests(), beforeChange);
    Type(password, IDC_BANK_NEW_PASSWORD, u"abcdef12");
    Type(password, IDC_BANK_NEW_PASSWORD_AGAIN, u"abcdef12");
    ClickControl(password, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return answers.Saw(u"密码修改成功！"); }, 10000));
    ASSERT_EQ(BankRequests(), beforeChange + 1);
    EXPECT_EQ(Requests(m_record, 2, 118).back(),
              BankRequestHex(1001, kDigest888888, "ea5475f06e3a195f16cef86657dba88c", 4, 0, 0));

    // The records page asks for the list once and shows its rows.
    ClickControl(*bank, 3052);
    CListCtrl& records = bank->Page(BankPage::Records).RecordList();
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return records.GetItemCount() == 2; }, 10000));
    EXPECT_EQ(records.GetItemText(0, 0), CString(u"1001"));
    EXPECT_EQ(records.GetItemText(1, 3), CString(u"1899-12-30 12:0:0"));
    ClickControl(*bank, 3052);
    WindowTesting::ProcessPendingMessages();

    // Every request as the server received it.
    const std::vector<std::string> sent = Requests(m_record, 2, 118);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], BankRequestHex(1001, kDigest888888, kDigestEmpty, 1, 1000, 0));
    EXPECT_EQ(sent[1], BankRequestHex(1001, kDigest888888, kDigestEmpty, 0, 501000, 0));
    EXPECT_EQ(sent[2], BankRequestHex(1001, kDigest888888, kDigestEmpty, 3, 3000, 2002));
    EXPECT_EQ(sent[3].substr(0, 8 + 132), Le(1001, 4) + DigestField(kDigest888888));
    EXPECT_EQ(sent[3].substr(272, 2), "02");
    // The query carries the passwords of the change before it, and no amount.
    EXPECT_EQ(sent[5], BankRequestHex(1001, kDigest888888, "ea5475f06e3a195f16cef86657dba88c", 5, 0, 0));
    for (const QJsonObject& record : Records(m_record))
        EXPECT_EQ(record["checked"].toString(), QString()) << record["main"].toInt() << "/" << record["sub"].toInt();

    // The close button hides the bank; the bank button shows it again.
    bank->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(bank->IsWindowVisible());
}

TEST_F(BankItemsEndToEndTest, ThePlayerBuysAnItemUsesOneAndSendsALoudspeakerLine)
{
    OpenRoom();
    BoxAnswers answers;
    CRoomViewItem& room = *Room();
    RoomSession& session = room.Session();
    CParcel* bag = room.BankItems().ItemBag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->IsWindowVisible());

    // The bag's second item slot holds kind 102, which the player has not
    // bought: the buy-or-give dialog opens with the player as receiver.
    WindowTesting::Click(bag->m_hWnd, bag->SlotRects()[1].CenterPoint());
    WindowTesting::ProcessPendingMessages();
    CProtem* buy = bag->BuyDialog();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->IsWindowVisible());
    EXPECT_EQ(buy->KindId(), 102);
    EXPECT_EQ(Text(*buy, IDC_BUY_PRICE), CString(u"1020"));
    ClickControl(*buy, IDOK);
    EXPECT_FALSE(buy->IsWindowVisible());
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            for (WORD slot = 0; slot < 22; ++slot)
                if (const BagEntry* entry = session.GetParcelItem(slot); entry && entry->kindId == 102)
                    return entry->count == 1;
            return false;
        },
        10000));
    const std::vector<std::string> bought = Requests(m_record, 101, 706);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], Le(1001, 4) + Le(1001, 4) + std::string(64, '0') + Le(102, 4) + Le(1, 2) + "0000" + Le(3, 4));

    // The item bar's first slot button uses bag slot 1 (kind 101) on the
    // user chosen in the target dialog.
    ClickControl(*room.BankItems().ItemBar(), IDC_ITEM_SLOT_FIRST);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Requests(m_record, 101, 704).size() == 1; }, 10000));
    EXPECT_EQ(Requests(m_record, 101, 704)[0].substr(0, 24), Le(1001, 4) + Le(1001, 4) + Le(101, 2) + "0000");

    // "使用" on the small loudspeaker (bag slot index 3, kind 104) opens the
    // loudspeaker dialog, which counts the items the line needs.
    MenuTesting::SetChooser([](HMENU) { return 0; });
    WindowTesting::Click(bag->m_hWnd, bag->SlotRects()[3].CenterPoint());
    WindowTesting::ProcessPendingMessages();
    CSpeaker* speaker = bag->SpeakerDialog();
    ASSERT_NE(speaker, nullptr);
    ASSERT_TRUE(speaker->IsWindowVisible());
    EXPECT_EQ(Text(*speaker, IDC_SPEAKER_OWNED), CString(u"已购买小喇叭条数： 2"));
    Type(*speaker, IDC_SPEAKER_TEXT, u"今晚谁来一局，今晚谁来一局，今晚谁来一局，今晚谁来一局，");
    EXPECT_EQ(speaker->ItemCount(), 1);
    EXPECT_EQ(Text(*speaker, IDC_SPEAKER_NEEDED), CString(u"1个小喇叭"));
    // An emoticon from the picker joins the text, which now needs two.
    ClickControl(*speaker, IDC_SPEAKER_EMOTICONS);
    ASSERT_TRUE(speaker->Expressions().IsWindowVisible());
    WindowTesting::Click(speaker->Expressions().m_hWnd, CPoint(3 * CExpression::kCell + 10, 10));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return speaker->ItemCount() == 2; }));
    EXPECT_EQ(Text(*speaker, IDC_SPEAKER_NEEDED), CString(u"2个小喇叭"));
    // The player has two: both go on the line.
    ClickControl(*speaker, IDOK);
    EXPECT_FALSE(speaker->IsWindowVisible());
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] {
        CString chat;
        room.GetDlgItem(1001)->GetWindowText(chat);
        // The loudspeaker's mark shows as its picture, one character.
        return chat.view().find(u"demo \uFFFC：今晚谁来一局，") != std::u16string_view::npos;
    }, 10000));
    const std::vector<std::string> used = Requests(m_record, 101, 704);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[1].substr(0, 32), Le(1001, 4) + Le(1001, 4) + Le(104, 2) + "0000" + Le(2, 4));
    // The loudspeaker spent both.
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return session.GetParcelItem(1)->count == 0; }, 10000));

    // With none left "使用" is not offered: the bag opens the buy-or-give
    // dialog; one more loudspeaker is bought there.
    WindowTesting::Click(bag->m_hWnd, bag->SlotRects()[3].CenterPoint());
    WindowTesting::ProcessPendingMessages();
    ASSERT_TRUE(buy->IsWindowVisible());
    EXPECT_EQ(buy->KindId(), 104);
    ClickControl(*buy, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return session.GetParcelItem(1)->count == 1; }, 10000));

    // In automatic mode the dialog stays open after sending and sends the
    // line again on its three-minute timer.
    WindowTesting::Click(bag->m_hWnd, bag->SlotRects()[3].CenterPoint());
    WindowTesting::ProcessPendingMessages();
    ASSERT_TRUE(speaker->IsWindowVisible());
    EXPECT_EQ(Text(*speaker, IDC_SPEAKER_OWNED), CString(u"已购买小喇叭条数： 1"));
    Type(*speaker, IDC_SPEAKER_TEXT, u"再来");
    ClickControl(*speaker, IDC_SPEAKER_AUTO);
    ClickControl(*speaker, IDOK);
    EXPECT_TRUE(speaker->IsWindowVisible());
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Requests(m_record, 101, 704).size() == 3; }, 10000));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return session.GetParcelItem(1)->count == 0; }, 10000));
    // With none left the timer sends nothing more.
    speaker->SendMessage(WM_TIMER, kSpeakerRepeatTimer, 0);
    ProcessFor(300);
    EXPECT_EQ(Requests(m_record, 101, 704).size(), 3u);
    speaker->SendMessage(WM_COMMAND, IDC_SPEAKER_CLOSE, 0);
    EXPECT_FALSE(speaker->IsWindowVisible());

    // The bag's item row pages through the 22 kinds five at a time; its
    // last page shows kinds 20 and 21, and a click on the empty slots there
    // opens nothing.
    for (int click = 0; click < 6; ++click)
        ClickControl(*bag, IDC_BAG_ITEM_FORWARD);
    EXPECT_EQ(bag->PropertyPage(), 4);
    WindowTesting::Click(bag->m_hWnd, bag->SlotRects()[4].CenterPoint());
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(buy->IsWindowVisible());
    ClickControl(*bag, IDC_BAG_ITEM_BACK);
    EXPECT_EQ(bag->PropertyPage(), 3);
    for (int click = 0; click < 4; ++click)
        ClickControl(*bag, IDC_BAG_GIFT_FORWARD);
    EXPECT_EQ(bag->GiftPage(), 2);
    // The item bar's kind pages stop at the fourth (kinds 15 to 19).
    CItemBar& bar = *room.BankItems().ItemBar();
    for (int click = 0; click < 5; ++click)
        ClickControl(bar, IDC_ITEM_PAGE_FORWARD);
    EXPECT_EQ(bar.Page(), 3);
    CString tip;
    bar.ToolTip().GetText(tip, &bar.KindButton(4));
    EXPECT_EQ(tip, CString(u"道具 120"));
    for (const QJsonObject& record : Records(m_record))
        EXPECT_EQ(record["checked"].toString(), QString()) << record["main"].toInt() << "/" << record["sub"].toInt();
}

// The shop: two pieces of a gift for another user of the room go to that
// user as two gifts of one piece each, and the chat tells the player what
// each cost.
TEST_F(BankItemsEndToEndTest, TwoGiftsOrderedInTheShopGoToTheChosenUserAndTellTheirCost)
{
    OpenRoom();
    CRoomViewItem& room = *Room();
    room.BankItems().OpenShop();
    CPropertyItem& shop = *room.BankItems().Shop();
    ASSERT_TRUE(shop.IsWindowVisible());
    // The top row is the last gift kind, 15, at 150 a piece.
    shop.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    auto* receivers = static_cast<CComboBox*>(shop.GetDlgItem(int(IDC_SHOP_RECEIVER)));
    const int xiaohong = receivers->FindStringExact(-1, u"小红");
    ASSERT_GE(xiaohong, 0);
    receivers->SetCurSel(xiaohong);
    Type(shop, IDC_SHOP_COUNT, u"2");
    EXPECT_EQ(Text(shop, IDC_SHOP_TOTAL), CString(u"300"));
    ClickControl(shop, IDOK);

    CProtem* buy = room.BankItems().ItemBag()->BuyDialog();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->IsWindowVisible());
    ClickControl(*buy, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Requests(m_record, 101, 500).size() == 2; }, 10000));
    for (const std::string& gift : Requests(m_record, 101, 500))
        EXPECT_EQ(gift, Le(1001, 4) + Le(2002, 4) + Le(15, 2) + Le(1, 2));
    const std::u16string line = u"赠送成功：1 个礼物15 已送给 小红，花费 150";
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] {
        CString chat;
        room.GetDlgItem(1001)->GetWindowText(chat);
        const size_t first = chat.view().find(line);
        return first != std::u16string_view::npos && chat.view().find(line, first + 1) != std::u16string_view::npos;
    }, 10000));
}

TEST_F(BankItemsEndToEndTest, AQueueRoomShowsHowManyWaitInsteadOfTheTables)
{
    m_queueLength = 7;
    OpenRoom();
    CRoomViewItem& room = *Room();
    ASSERT_TRUE(room.Session().IsQueueRoom());
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return room.Session().QueueCount() == 7; }, 10000));
    room.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
    ProcessFor(300);
    EXPECT_FALSE(room.Grid().IsWindowVisible());
    // The line is white (smoothed at its edges) in the left panel, where the
    // grid would be.
    const CRect splitter = PlaceIn(room, room.Splitter());
    CRect client;
    room.GetClientRect(&client);
    const QImage picture = WindowTesting::CaptureWindow(room.m_hWnd);
    const CPoint middle(splitter.left / 2, client.Height() / 2);
    int white = 0;
    for (int y = middle.y - 80; y < middle.y; ++y)
        for (int x = middle.x - 80; x < middle.x + 200; ++x)
            white += qRed(picture.pixel(x, y)) > 220 && qGreen(picture.pixel(x, y)) > 220
                             && qBlue(picture.pixel(x, y)) > 220
                         ? 1
                         : 0;
    EXPECT_GT(white, 20);
}

// The bag stands at the splitter's right edge, 4 pixels under the user
// list, the bar under the bag, and the chat pane under both.
TEST_F(BankItemsEndToEndTest, TheBagAndTheBarSitInTheBandUnderTheUserList)
{
    OpenRoom();
    CRoomViewItem& room = *Room();
    room.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
    ProcessFor(300);
    CRect client;
    room.GetClientRect(&client);
    const int u = CINIFile(CINIFile::GetAppPath() + u"Images/skin.ini").GetKeyVal(u"HALL", u"ROOM_USERLIST_HEIGHT", 78);
    const CRect splitter = PlaceIn(room, room.Splitter());
    const CRect list = PlaceIn(room, *room.GetDlgItem(room_controls::kUserList));
    const CRect bag = PlaceIn(room, *room.BankItems().ItemBag());
    const CRect bar = PlaceIn(room, *room.BankItems().ItemBar());
    const CRect chat = PlaceIn(room, *room.GetDlgItem(room_controls::kChatPane));
    EXPECT_EQ(bag.TopLeft(), CPoint(splitter.right, client.Height() * 3 / 7 - u + 4));
    EXPECT_EQ(bag.Size(), CSize(230, 111));
    EXPECT_GE(bag.top, list.bottom);
    EXPECT_GE(bar.top, bag.bottom);
    EXPECT_EQ(bar.left, bag.left);
    EXPECT_GE(chat.top, bar.bottom);
    EXPECT_EQ(chat.bottom, client.Height() - 62);
}

// The skin's band under the user list is drawn where the item area starts:
// 4 pixels under three sevenths of the room less the height the skin gives
// the list's band (ROOM_USERLIST_HEIGHT). Its middle picture, tiled from
// the splitter's right edge, shows there pixel for pixel right of the bag.
// The room-tall-user-list folder runs this with a skin whose band is 120
// pixels high instead of the default 78.
TEST_F(BankItemsEndToEndTest, TheBandUnderTheUserListStandsWhereTheSkinSays)
{
    OpenRoom();
    CRoomViewItem& room = *Room();
    room.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
    ProcessFor(300);
    const QImage tile(QString::fromStdU16String(
        (CGlobal::instance().GetGameSkinPath(u"Hall") + u"VIEW/VIEW_MM.bmp").str()));
    const QImage leftEnd(QString::fromStdU16String(
        (CGlobal::instance().GetGameSkinPath(u"Hall") + u"VIEW/VIEW_LM.bmp").str()));
    ASSERT_FALSE(tile.isNull());
    ASSERT_FALSE(leftEnd.isNull());
    CRect client;
    room.GetClientRect(&client);
    const CRect splitter = PlaceIn(room, room.Splitter());
    const CRect bag = PlaceIn(room, *room.BankItems().ItemBag());
    const int u = CINIFile(CINIFile::GetAppPath() + u"Images/skin.ini").GetKeyVal(u"HALL", u"ROOM_USERLIST_HEIGHT", 78);
    const int top = client.Height() * 3 / 7 - u + 4;

    // The first whole tile right of the bag.
    int left = splitter.right + leftEnd.width();
    while (left < bag.right)
        left += tile.width();
    ASSERT_LE(left + tile.width(), client.right) << "no tile of the band is uncovered";
    const QImage picture = WindowTesting::CaptureWindow(room.m_hWnd);
    int differing = 0;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            differing += (picture.pixel(left + x, top + y) & 0xFFFFFF) != (tile.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "the band is not at " << top << " for a band of " << u;
}

// Renders the bank and item windows for the documentation. Disabled: run
// once by hand with --gtest_also_run_disabled_tests and JV_SCREENSHOT_DIR.
TEST_F(BankItemsEndToEndTest, DISABLED_Screenshot)
{
    OpenRoom();
    BoxAnswers answers;
    CRoomViewItem& room = *Room();
    Frame().SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 1280, 800, SWP_NOZORDER);
    ProcessFor(500);
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    const std::string base = std::string(folder ? folder : ".") + "/";
    auto save = [&](HWND window, const char* name) {
        ProcessFor(300);
        ASSERT_TRUE(WindowTesting::CaptureWindow(window).save(QString::fromStdString(base + name)));
    };

    ClickControl(room, room_controls::kBank);
    CBankDlg& bank = *room.BankItems().BankDialog();
    CPageDlg& withdraw = bank.Page(BankPage::Withdraw);
    Type(withdraw, IDC_BANK_AMOUNT, u"20,000");
    Type(withdraw, IDC_BANK_PASSWORD, u"888888");
    save(bank.m_hWnd, "bank-withdraw.png");
    ClickControl(withdraw, IDOK);
    WindowTesting::ProcessUntil([&] { return room.Session().GetOwnUser()->GetRecord()->lBankAmount == 80000; }, 10000);
    ClickControl(bank, 3048);
    CPageDlg& transfer = bank.Page(BankPage::Transfer);
    Type(transfer, IDC_BANK_RECEIVER, u"2002");
    Type(transfer, IDC_BANK_AMOUNT, u"5000");
    Type(transfer, IDC_BANK_PASSWORD, u"888888");
    save(bank.m_hWnd, "bank-transfer.png");
    ClickControl(transfer, IDOK);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.BankItems().Receipt() && room.BankItems().Receipt()->IsWindowVisible(); }, 10000));
    save(room.BankItems().Receipt()->m_hWnd, "bank-receipt.png");
    ClickControl(*room.BankItems().Receipt(), IDOK);
    bank.SendMessage(WM_COMMAND, IDCANCEL, 0);

    // The bag and the bar beside it, under the user list.
    CParcel& bag = *room.BankItems().ItemBag();
    CRect area;
    bag.GetWindowRect(&area);
    CRect bar;
    room.BankItems().ItemBar()->GetWindowRect(&bar);
    area.right = bar.right;
    ProcessFor(300);
    ASSERT_TRUE(WindowTesting::CaptureScreen(CRect(area.left - 4, area.top - 4, area.right + 4, area.bottom + 4))
                    .save(QString::fromStdString(base + "item-bag-and-bar.png")));

    WindowTesting::Click(bag.m_hWnd, bag.SlotRects()[6].CenterPoint());
    save(bag.BuyDialog()->m_hWnd, "item-buy-or-give.png");
    bag.BuyDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);

    ClickControl(*room.BankItems().ItemBar(), IDC_ITEM_SHOP);
    CPropertyItem& shop = *room.BankItems().Shop();
    shop.List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    save(shop.m_hWnd, "item-shop.png");
    shop.SendMessage(WM_COMMAND, IDCANCEL, 0);

    MenuTesting::SetChooser([](HMENU) { return 0; });
    WindowTesting::Click(bag.m_hWnd, bag.SlotRects()[3].CenterPoint());
    CSpeaker& speaker = *bag.SpeakerDialog();
    Type(speaker, IDC_SPEAKER_TEXT, u"今晚八点，牛牛一号房不见不散！");
    save(speaker.m_hWnd, "item-loudspeaker.png");
    ClickControl(speaker, IDOK);
    ProcessFor(800);
    save(FindPlazaFrame(), "room-with-items.png");
}
