// Level names and indexes from the level tables of TableConfig.ini.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "CString.h"

#include "GameRankManager.h"
#include "RankTables.h"

#include "TempFolder.h"

namespace {

class LevelNames : public testing::Test {
protected:
    void writeConfig(const std::string& text) { m_folder.write("TableConfig.ini", text); }
    // Makes new tables from the file as it is at that moment, so the configuration has to be
    // written first.
    RankTables tables() { return RankTables(CString::FromUtf8(m_folder.file("TableConfig.ini"))); }

    TempFolder m_folder;
};

// Gives three levels starting at 0, 100 and 500, named prefix1 to prefix3. The prefix tells the
// tests which section an answer came from.
std::string threeLevels(const std::string& section, const std::string& prefix)
{
    return "[" + section + "]\nITEM_COUNT=3\nUSER_LEVEL0=0\nRANK_NAME0=" + prefix + "1\nUSER_LEVEL1=100\nRANK_NAME1=" + prefix
        + "2\nUSER_LEVEL2=500\nRANK_NAME2=" + prefix + "3\n";
}

TEST_F(LevelNames, NameAndIndexAtTheThresholds)
{
    writeConfig(threeLevels("USER_SCORE_LEVEL", "L"));
    RankTables levels = tables();
    struct Row {
        LONGLONG value;
        const char16_t* name;
        int index;
    };
    // Name and index follow different rules. The name is that of the highest level reached, or the
    // first one below all thresholds. The index counts the thresholds reached, capped at the last
    // level: 99 has reached only the first, so it is named L1 but gives 1, while 500 has reached
    // three and is held at 2.
    const Row rows[] = {
        {LLONG_MIN, u"L1", 0}, {-5, u"L1", 0},  {0, u"L1", 1},   {50, u"L1", 1},   {99, u"L1", 1},
        {100, u"L2", 2},       {499, u"L2", 2}, {500, u"L3", 2}, {600, u"L3", 2}, {LLONG_MAX, u"L3", 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(std::u16string(levels.NameFor(0, row.value, 2)), row.name) << row.value;
        EXPECT_EQ(levels.IndexFor(row.value), row.index) << row.value;
    }
}

TEST_F(LevelNames, TableShapes)
{
    struct Row {
        const char* name;
        std::string config;
        int count;
        const char16_t* nameOf1000;
        int indexOf1000;
    };
    // Thresholds rise by 10, so the hundredth level, N99, starts at 990. A value of 1000 would be
    // N100 if more than 100 levels were kept.
    std::string hundredFifty = "[USER_SCORE_LEVEL]\nITEM_COUNT=150\n";
    for (int i = 0; i < 150; ++i)
        hundredFifty += "USER_LEVEL" + std::to_string(i) + "=" + std::to_string(i * 10) + "\nRANK_NAME" + std::to_string(i)
            + "=N" + std::to_string(i) + "\n";
    const Row rows[] = {
        {"no section: one empty level", "[OTHER]\nX=1\n", 1, u"", 0},
        {"no file at all", "", 1, u"", 0},
        {"ITEM_COUNT 0: empty table", "[USER_SCORE_LEVEL]\nITEM_COUNT=0\nUSER_LEVEL0=5\nRANK_NAME0=A\n", 0, u"", -1},
        {"ITEM_COUNT 150 keeps 100 levels", hundredFifty, 100, u"N99", 99},
        {"a zero threshold ends the table",
         "[USER_SCORE_LEVEL]\nITEM_COUNT=5\nUSER_LEVEL0=0\nRANK_NAME0=A\nUSER_LEVEL1=10\nRANK_NAME1=B\nUSER_LEVEL2=0\nRANK_NAME2=C\n"
         "USER_LEVEL3=30\nRANK_NAME3=D\n",
         2, u"B", 1},
        {"names are cut to 31 characters",
         "[USER_SCORE_LEVEL]\nITEM_COUNT=1\nUSER_LEVEL0=0\nRANK_NAME0=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n", 1,
         u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 0},
        {"a negative first threshold", "[USER_SCORE_LEVEL]\nITEM_COUNT=2\nUSER_LEVEL0=-50\nRANK_NAME0=A\nUSER_LEVEL1=2000\nRANK_NAME1=B\n", 2,
         u"A", 1},
    };
    for (const Row& row : rows) {
        // All rows share one folder, so the previous row's file has to be removed for the case
        // without a file.
        if (row.config.empty())
            std::filesystem::remove(m_folder.file("TableConfig.ini"));
        else
            writeConfig(row.config);
        RankTables levels = tables();
        // Kind 0 has no section of its own in any row, so the names come from the common table.
        EXPECT_EQ(std::u16string(levels.NameFor(0, 1000, 4)), row.nameOf1000) << row.name;
        EXPECT_EQ(levels.IndexFor(1000), row.indexOf1000) << row.name;
        if (row.count > 0) {
            // The largest value reaches every threshold and gives the last index, which reveals
            // how many levels were kept.
            EXPECT_EQ(levels.IndexFor(LLONG_MAX), row.count - 1) << row.name;
        }
    }
}

TEST_F(LevelNames, GameKindTableAndItsFallbacks)
{
    // The kind's first level has an empty name on purpose, to show what happens when a kind has a
    // level but no name for it.
    writeConfig(threeLevels("USER_SCORE_LEVEL", "C") + "[GAMERANK_20025]\nITEM_COUNT=2\nUSER_LEVEL0=0\nRANK_NAME0=\n"
                "USER_LEVEL1=100\nRANK_NAME1=K2\n");
    RankTables levels = tables();
    EXPECT_EQ(std::u16string(levels.NameFor(20025, 150, 1)), u"K2");
    // The kind names nothing below 100: the common name stands in.
    EXPECT_EQ(std::u16string(levels.NameFor(20025, 50, 1)), u"C1");
    // Kind 20026 has no section at all, so the common table answers: 150 lies between 100 and 500
    // and gives C2.
    EXPECT_EQ(std::u16string(levels.NameFor(20026, 150, 1)), u"C2");
    // Each of these types asks for the common table even though the kind has a name, K2, for the
    // same value. Type 1 above preferred the kind.
    for (WORD commonType : {2, 4, 8})
        EXPECT_EQ(std::u16string(levels.NameFor(20025, 150, commonType)), u"C2") << commonType;
}

TEST_F(LevelNames, KindEditsShowAtOnceCommonEditsNot)
{
    writeConfig(threeLevels("USER_SCORE_LEVEL", "C") + threeLevels("GAMERANK_7", "K"));
    RankTables levels = tables();
    EXPECT_EQ(std::u16string(levels.NameFor(7, 150, 0)), u"K2");
    EXPECT_EQ(std::u16string(levels.NameFor(7, 150, 2)), u"C2");
    EXPECT_EQ(levels.IndexFor(150), 2);

    // Changes both sections under the same RankTables object: the kind's names go from K to J, and
    // the common table shrinks to a single level D.
    writeConfig("[USER_SCORE_LEVEL]\nITEM_COUNT=1\nUSER_LEVEL0=0\nRANK_NAME0=D\n" + threeLevels("GAMERANK_7", "J"));
    EXPECT_EQ(std::u16string(levels.NameFor(7, 150, 0)), u"J2");
    // The common levels are still those from before the edit. Read afresh, they would give D here
    // and index 0 below.
    EXPECT_EQ(std::u16string(levels.NameFor(7, 150, 2)), u"C2");
    EXPECT_EQ(levels.IndexFor(150), 2);
}

TEST_F(LevelNames, ServiceAnswersFromItsTables)
{
    writeConfig(threeLevels("USER_SCORE_LEVEL", "L"));
    RankTables levels = tables();
    auto* service = new CGameRankManager(levels);
    EXPECT_EQ(std::u16string(service->GetRankName(0, 100, 2)), u"L2");
    // The value comes last here but second in GetRankName. Mixing up the last two arguments would
    // look up 2 instead of 100 and give index 1.
    EXPECT_EQ(service->GetRankIndex(0, 2, 100), 2);
    EXPECT_TRUE(service->Release());
}

}
