/*
 * Checks that LoadStageWorkbook reads the stage sheets the way the game does, and that it keeps
 * for each sheet its rows, its START position and its own log lines. The first test loads the same
 * fixtures through GD_StageList and compares the patterns; the others look at single sheets,
 * broken ones included, and at a manifest that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DataTestWorld.h"
#include "engine/core/Log.h"
#include "game/data/GD_StageList.h"
#include "game/data/StageWorkbook.h"

namespace {

bool logHas(const std::vector<eng::LogLine>& lines, const std::string& fragment) {
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(StageWorkbookTest, GivesThePatternsTheGameLoads) {
    // GD_StageList is static, so the list is emptied before the comparison and again at the end,
    // to keep other tests from seeing these stages.
    Game::GD_StageList::Release();
    {
        // The world lives only inside this block; the loaded list is read after it is gone.
        datatest::DataWorld w;
        eng::LogCapture quiet;
        eng::RoutineHandle load = Game::GD_StageList::StartLoad(*w.host);
        w.world.stepUntil([&] { return load.hasEnded(); }, 10);
    }
    Game::StageWorkbook book = Game::LoadStageWorkbook(datatest::fixturesDir());
    ASSERT_TRUE(book.manifestRead);
    const auto& game = Game::GD_StageList::GetDataLists();
    ASSERT_EQ(book.sheets.size(), game.size());
    for (std::size_t i = 0; i < game.size(); ++i) {
        const auto& mine = book.sheets[i].pattern;
        EXPECT_EQ(book.sheets[i].index, int(i));
        // The sizes have to match before the loop below, which indexes both lists with the same k.
        ASSERT_EQ(mine.m_SetDateList.size(), game[i].m_SetDateList.size()) << i;
        for (std::size_t k = 0; k < mine.m_SetDateList.size(); ++k) {
            EXPECT_EQ(mine.m_SetDateList[k].m_ObjNo, game[i].m_SetDateList[k].m_ObjNo) << i << "/" << k;
            EXPECT_EQ(mine.m_SetDateList[k].m_MassNo, game[i].m_SetDateList[k].m_MassNo) << i << "/" << k;
        }
        ASSERT_EQ(mine.m_FlowerDataList.size(), game[i].m_FlowerDataList.size()) << i;
    }
    Game::GD_StageList::Release();
}

TEST(StageWorkbookTest, EachSheetCarriesItsOwnRowsStartAndLog) {
    eng::LogCapture outer;
    // The trailing slash checks that the folder may be given with or without one; the paths in the
    // messages below stay the same.
    Game::StageWorkbook book = Game::LoadStageWorkbook(datatest::fixturesDir() + "/");
    ASSERT_EQ(book.sheets.size(), 8u);
    EXPECT_TRUE(book.log.empty());

    const auto& stage01 = book.sheets[0];
    EXPECT_EQ(stage01.sheet.name, "Stage01");
    EXPECT_EQ(stage01.sheet.list.size(), 5u) << "rows below START are still in the sheet";
    EXPECT_EQ(stage01.sheet.list[1].Lane1, "ダリアピンク");
    EXPECT_EQ(stage01.sheet.list[1].line, 4) << "the quoted comment spans two lines";
    EXPECT_EQ(stage01.startRow, 3);
    // The row below START is kept in the sheet, and the parser says once that it is not played.
    ASSERT_EQ(stage01.log.size(), 1u);
    EXPECT_EQ(stage01.log[0].text, "StageList_BR/Stage01.csv: 1 row below the START row (StageList_BR/Stage01.csv:6) "
                                   "is ignored; the course ends at START");

    // 0 is a real position, START in the first row, so a missing START is marked by -1 and has to
    // be tested as negative.
    EXPECT_EQ(book.sheets[1].startRow, 0);
    EXPECT_EQ(book.sheets[2].startRow, -1);
    EXPECT_TRUE(logHas(book.sheets[2].log, "has no START cell"));
    EXPECT_TRUE(logHas(book.sheets[3].log, "has no rows"));
    // A sheet that cannot be read still takes its slot, so the sheets after it keep their index.
    EXPECT_TRUE(book.sheets[4].sheet.broken);
    EXPECT_TRUE(logHas(book.sheets[4].log, "Missing.csv: cannot open the file (No such file or directory)"));
    EXPECT_TRUE(logHas(book.sheets[5].log, "Broken.csv:2: a quoted cell is never closed"));
    // The reader's complaint and the parser's line land on the same sheet.
    EXPECT_TRUE(logHas(book.sheets[6].log, "BadRatio.csv:2: FlowerRatio \"abc\""));
    EXPECT_TRUE(logHas(book.sheets[6].log, "!!! 花の比率が設定されていません : Stage1"));
    EXPECT_FALSE(logHas(book.sheets[7].log, "Stage1"));
    EXPECT_TRUE(book.sheets[7].log.empty());
    EXPECT_TRUE(logHas(book.sheets[1].log, "StartFirst.csv: 1 row below the START row"));
}

TEST(StageWorkbookTest, MissingManifestIsReported) {
    Game::StageWorkbook book =
        Game::LoadStageWorkbook((std::filesystem::path(datatest::fixturesDir()) / "no-such-assets").string());
    // manifestRead tells a manifest that could not be read from one that lists no sheets. With no
    // sheet to carry the message, it goes to the book's own log.
    EXPECT_FALSE(book.manifestRead);
    EXPECT_TRUE(book.sheets.empty());
    EXPECT_TRUE(logHas(book.log, "StageList_BR.json"));
}

}  // namespace
