// Loading the skin's look from the skin record file.
#include "CSkinAttribute.h"
#include "CSkinRecordFile.h"
#include "CSkinWndObject.h"
#include "SkinTestSupport.h"

namespace {

// An object with an IGameBase face that answers no other interface.
class OtherObject : public IGameBase {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    // The version is ignored and other ids get null, so a request for a skin record's face fails
    // on this object.
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return iid == IID_IGameBase ? static_cast<IGameBase*>(this) : nullptr;
    }
};

class SkinAttributeTest : public ::testing::Test {
protected:
    // The skin record's IGameBase face, asked for as the lobby asks for it.
    static IGameBase* FaceOf(CSkinRecordFile& record)
    {
        return static_cast<IGameBase*>(record.QueryInterface(IID_IGameBase, 0x01020100));
    }
    // The loaded look is static state that outlives a test. Loading a default record puts it back,
    // so the colours of one test do not reach the next.
    void TearDown() override
    {
        CSkinRecordFile defaults;
        CSkinAttribute::LoadSkinAttribute(FaceOf(defaults));
    }
};

TEST_F(SkinAttributeTest, TakesTheRecordsLook)
{
    // Only four fields are changed; text keeps its default, which the test checks as well.
    SkinLook look;
    look.background = RGB(1, 2, 3);
    look.frame = RGB(4, 5, 6);
    look.titleHeight = 40;
    look.fontHeight = 16;
    CSkinRecordFile record(look);
    IGameBase* face = FaceOf(record);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(CSkinAttribute::LoadSkinAttribute(face));
    EXPECT_EQ(CSkinAttribute::Look().background, RGB(1, 2, 3));
    EXPECT_EQ(CSkinAttribute::Look().frame, RGB(4, 5, 6));
    EXPECT_EQ(CSkinAttribute::Look().text, SkinLook().text);
    CSkinWndObject skinned;
    // A skinned window takes its vertical offset from the loaded title height.
    EXPECT_EQ(skinned.GetVerticalOffset(), 40);
    ASSERT_NE(CSkinAttribute::GetDefaultFont(), nullptr);
    LOGFONT font{};
    CSkinAttribute::GetDefaultFont()->GetLogFont(&font);
    // In a LOGFONT a negative height means the character height without internal leading, so a
    // font height of 16 is stored as -16.
    EXPECT_EQ(font.lfHeight, -16);
}

// Values are judged one by one: a record with bad ones still loads, its bad fields keep the look
// before, and its good text colour is taken.
TEST_F(SkinAttributeTest, RefusesWhatIsNoSkinRecordAndKeepsTheLook)
{
    SkinLook bad;
    bad.background = 0xFF000000u;   // not a colour value
    bad.titleHeight = 5000;
    bad.fontHeight = 0;
    bad.text = RGB(7, 8, 9);
    CSkinRecordFile badRecord(bad);
    OtherObject other;

    struct Case {
        const char* name;
        IGameBase* face;
        bool loads;
    };
    for (const Case& c : {Case{"no record", nullptr, false}, Case{"another object", &other, false},
                          Case{"insane values", FaceOf(badRecord), true}}) {
        SCOPED_TRACE(c.name);
        // A copy, because the load that follows may change the shared look it is compared with.
        const SkinLook before = CSkinAttribute::Look();
        EXPECT_EQ(CSkinAttribute::LoadSkinAttribute(c.face), c.loads);
        EXPECT_EQ(CSkinAttribute::Look().background, before.background);
        EXPECT_EQ(CSkinAttribute::Look().titleHeight, before.titleHeight);
        EXPECT_EQ(CSkinAttribute::Look().fontHeight, before.fontHeight);
    }
    EXPECT_EQ(CSkinAttribute::Look().text, RGB(7, 8, 9)) << "the sane values of a record are taken";
}

TEST(SkinRecordFileTest, AnswersItsFacesByVersion)
{
    CSkinRecordFile record;
    EXPECT_NE(record.QueryInterface(IID_IGameBase, 0x01020100), nullptr);
    // 0x01030100 differs from the accepted 0x01020100 only in its second byte, which is enough for
    // a refusal.
    EXPECT_EQ(record.QueryInterface(IID_IGameBase, 0x01030100), nullptr) << "another main version";
    EXPECT_NE(record.QueryInterface(IID_ISkinRecordFile, 0x01010100), nullptr);
    EXPECT_EQ(record.ReadAttribute(u"titleHeight", -1), SkinLook().titleHeight);
    // The second argument is the fallback, returned for an unknown name and for a null one.
    EXPECT_EQ(record.ReadAttribute(u"nothing", -1), -1);
    EXPECT_EQ(record.ReadAttribute(nullptr, -1), -1);
}

}
