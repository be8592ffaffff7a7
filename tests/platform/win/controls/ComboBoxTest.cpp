#include <vector>

#include "CComboBox.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"

namespace {

class ComboBoxTest : public ControlTest {
protected:
    void Make(DWORD style)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 160, 200}, &parent, 400));
        for (const char16_t* name : {u"Beijing", u"berlin", u"Boston", u"Amsterdam"})
            combo.AddString(name);
    }

    CComboBox combo;
};

TEST_F(ComboBoxTest, ItemDataStaysWithItsItemAcrossInsertsAndDeletes)
{
    Make(CBS_DROPDOWNLIST);
    for (int i = 0; i < combo.GetCount(); ++i)
        combo.SetItemData(i, DWORD_PTR(100 + i));
    combo.InsertString(0, u"first");
    combo.DeleteString(2);   // "berlin"
    std::vector<DWORD_PTR> data;
    for (int i = 0; i < combo.GetCount(); ++i)
        data.push_back(combo.GetItemData(i));
    EXPECT_EQ(data, (std::vector<DWORD_PTR>{0, 100, 102, 103}));
    EXPECT_EQ(combo.GetItemData(99), DWORD_PTR(LONG(CB_ERR)));
}

TEST_F(ComboBoxTest, FindStringIsACaseBlindPrefixSearchAfterTheStartThatWraps)
{
    Make(CBS_DROPDOWNLIST);
    struct Case {
        int startAfter;
        const char16_t* text;
        int expected;
    };
    for (const Case& c : {Case{-1, u"b", 0}, Case{0, u"B", 1}, Case{1, u"b", 2}, Case{2, u"b", 0},
                          Case{-1, u"BOS", 2}, Case{-1, u"amsterdam", 3}, Case{-1, u"x", CB_ERR},
                          Case{3, u"Amst", 3}}) {
        EXPECT_EQ(combo.FindString(c.startAfter, c.text), c.expected) << int(c.startAfter) << " "
                                                                     << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(combo.FindStringExact(-1, u"bost"), CB_ERR);
    EXPECT_EQ(combo.FindStringExact(-1, u"BOSTON"), 2);
}

TEST_F(ComboBoxTest, SortedComboPlacesItemsInOrder)
{
    Make(CBS_DROPDOWNLIST | CBS_SORT);
    std::vector<CString> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<CString>{u"Amsterdam", u"Beijing", u"berlin", u"Boston"}));
}

TEST_F(ComboBoxTest, UserSelectionNotifiesAndCodeSelectionDoesNot)
{
    Make(CBS_DROPDOWNLIST);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.SetCurSel(1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(parent.CodesFrom(400).empty() || parent.CodesFrom(400).back() != CBN_SELCHANGE);

    combo.SetFocus();
    WindowTesting::InjectKey(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(parent.CodesFrom(400).back(), CBN_SELCHANGE);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Boston"));
}

}
