/*
 * Checks that the text table loads the column of the current language and that its entries line up
 * with the StringId values. Both the table and the language are global state, so the fixture
 * resets them between tests. The language is set first, then a world runs the load to its end, and
 * then the texts are looked up. The last test holds the shipped table to the whole enum in both
 * languages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DataTestWorld.h"
#include "app/AppCommon.h"
#include "engine/core/Log.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "game/data/GD_Text.h"

namespace {

using Game::GD_Text;
using Game::StringId;

class GD_TextTest : public testing::Test {
protected:
    void SetUp() override { GD_Text::Release(); }
    // Tests here switch the language; without the reset a later test would read the Japanese
    // column.
    void TearDown() override {
        GD_Text::Release();
        AppCommon::UseLanguage = AppCommon::LanguageList::English;
    }

    void load(datatest::DataWorld& w) {
        eng::RoutineHandle handle = GD_Text::StartLoad(*w.host);
        w.world.stepUntil([&] { return handle.hasEnded(); }, 10);
        ASSERT_TRUE(handle.hasEnded());
    }
};

TEST_F(GD_TextTest, ReadsTheLanguageColumnOfEveryRow) {
    struct Case {
        AppCommon::LanguageList language;
        std::vector<std::string> texts;
    };
    // The expected texts hold a comma, double quotes and line breaks, so the quoting of cells is
    // checked along with the choice of column.
    for (const Case& c : {Case{AppCommon::LanguageList::English, {"Terms", "Privacy, please", "Say \"yes\"\nthen play", "Title"}},
                          Case{AppCommon::LanguageList::Japanese, {"規約", "プライバシー", "「はい」\nで開始", "タイトル"}}}) {
        // A load over a table already present adds nothing, so without this the Japanese pass
        // would still see the English texts.
        GD_Text::Release();
        // Must come before the load: an entry keeps a single m_Text, that of the language in use.
        AppCommon::UseLanguage = c.language;
        datatest::DataWorld w;
        load(w);
        std::vector<std::string> texts;
        for (const auto& d : GD_Text::GetDatas()) texts.push_back(d.m_Text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(GD_Text::GetDatas()[3].m_StringId, "Text_PrivacyPolicyTitle");
    }
}

TEST_F(GD_TextTest, LookupsByPosition) {
    datatest::DataWorld w;
    load(w);
    // The enum value is the position: this id is 1, the same row that GetData(1) gives.
    EXPECT_EQ(GD_Text::GetText(StringId::Btn_TermsPrivacyPolicy), "Privacy, please");
    EXPECT_EQ(GD_Text::GetData(1)->m_StringId, "Btn_TermsPrivacyPolicy");
    // At or past the end GetData gives the last entry; GetText is an error.
    EXPECT_EQ(GD_Text::GetData(4)->m_StringId, "Text_PrivacyPolicyTitle");
    EXPECT_EQ(GD_Text::GetData(400)->m_StringId, "Text_PrivacyPolicyTitle");
    // Starts after the lookups past the end, so the two errors counted below are those of GetText
    // and of the negative position.
    eng::LogCapture log;
    EXPECT_EQ(GD_Text::GetText(StringId::Text_Fever), "");
    EXPECT_EQ(GD_Text::GetData(-1), nullptr);
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.contains("Text_Fever"));
}

TEST_F(GD_TextTest, SecondLoadAddsNothing) {
    datatest::DataWorld w;
    load(w);
    load(w);
    // Four, not eight: the second load does not append the rows again.
    EXPECT_EQ(GD_Text::GetDatas().size(), 4u);
}

TEST_F(GD_TextTest, MissingTableIsEmpty) {
    datatest::DataWorld w((std::filesystem::path(datatest::fixturesDir()) / "no-such-assets").string());
    load(w);
    EXPECT_TRUE(GD_Text::GetDatas().empty());
    eng::LogCapture log;
    // With no entries there is no last one to fall back on, so even position 0 gives null.
    EXPECT_EQ(GD_Text::GetData(0), nullptr);
    EXPECT_EQ(GD_Text::GetText(StringId::Btn_TermsOfUse), "");
}

TEST_F(GD_TextTest, ShippedTableHasEveryIdInOrderInBothLanguages) {
    for (auto language : {AppCommon::LanguageList::English, AppCommon::LanguageList::Japanese}) {
        GD_Text::Release();
        AppCommon::UseLanguage = language;
        datatest::DataWorld w(eng::builtAssetsDir());
        load(w);
        // The size has to be settled first: GetData gives the last entry for a position past the
        // end, which would blur a short table.
        ASSERT_EQ(GD_Text::GetDatas().size(), std::size_t(Game::StringIdCount));
        for (int i = 0; i < Game::StringIdCount; ++i) {
            const auto id = StringId(i);
            // Lookup goes by position alone, so a row moved or inserted in the sheet would show
            // the wrong text under an id. Comparing the stored id with the enum's name catches
            // that.
            EXPECT_EQ(GD_Text::GetData(i)->m_StringId, Game::ToString(id)) << i;
            EXPECT_FALSE(GD_Text::GetText(id).empty()) << Game::ToString(id) << " in language " << int(language);
        }
    }
}

}  // namespace
