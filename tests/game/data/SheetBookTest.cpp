#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/data/SheetAssets.h"
#include "game/data/SheetBook.h"

namespace {

// Files held in memory, read the way the game reads them from disk.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
    Game::SheetFileReader reader() {
        return [this](const std::string& file) -> std::optional<std::string> {
            asked.push_back(file);
            auto it = files.find(file);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

TEST(SheetBookTest, ManifestKeepsOrderAndNamesSheetsRelativeToItsFolder) {
    MemoryFiles fs;
    fs.files["data/Book.json"] = R"({"comment": "ignored", "sheets": ["Book/B.csv", "A.csv"]})";
    auto manifest = Game::ReadSheetManifest("data/Book.json", fs.reader());
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->entries.size(), 2u);
    EXPECT_EQ(manifest->entries[0].name, "B");
    EXPECT_EQ(manifest->entries[0].path, "data/Book/B.csv");
    EXPECT_EQ(manifest->entries[1].name, "A");
    EXPECT_EQ(manifest->entries[1].path, "data/A.csv");
}

TEST(SheetBookTest, BadEntriesAreReportedAndKeepTheirPlace) {
    MemoryFiles fs;
    fs.files["d/Book.json"] =
        R"({"sheets": ["ok.csv", 7, "../up.csv", "/abs.csv", "a\\b.csv", "x/../y.csv", "", "last.csv"]})";
    eng::LogCapture log;
    auto manifest = Game::ReadSheetManifest("d/Book.json", fs.reader());
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->entries.size(), 8u);
    EXPECT_EQ(manifest->entries.front().path, "d/ok.csv");
    EXPECT_EQ(manifest->entries.back().path, "d/last.csv");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(manifest->entries[std::size_t(i)].path.empty()) << i;
        EXPECT_TRUE(log.contains("d/Book.json: sheets[" + std::to_string(i) + "]")) << i;
    }
    // A bad entry is never read, and reads as a broken sheet.
    Game::SheetTable table = Game::ReadSheetTable(manifest->entries[2], fs.reader());
    EXPECT_TRUE(table.broken);
    EXPECT_TRUE(fs.asked.size() == 1u);  // only the manifest
}

TEST(SheetBookTest, UnusableManifestsAreAbsentAndReported) {
    MemoryFiles fs;
    fs.files["broken.json"] = R"({"sheets": [)";
    fs.files["array.json"] = R"(["a.csv"])";
    fs.files["nosheets.json"] = R"({"sheet": ["a.csv"]})";
    fs.files["notarray.json"] = R"({"sheets": "a.csv"})";
    for (const char* file : {"broken.json", "array.json", "nosheets.json", "notarray.json"}) {
        eng::LogCapture log;
        EXPECT_FALSE(Game::ReadSheetManifest(file, fs.reader())) << file;
        EXPECT_TRUE(log.contains(file)) << file;
    }
    EXPECT_FALSE(Game::ReadSheetManifest("missing.json", fs.reader()));
}

TEST(SheetBookTest, SheetTableFindsColumnsByNameAndReadsShortRows) {
    MemoryFiles fs;
    fs.files["s.csv"] = "B,A,C\nb1,a1,c1\nb2\nb3,a3,c3,extra\n";
    eng::LogCapture log;
    Game::SheetTable table = Game::ReadSheetTable({"s", "s.csv", "s.csv"}, fs.reader());
    ASSERT_FALSE(table.broken);
    ASSERT_EQ(table.rows.size(), 3u);
    const int a = table.column("A");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(table.column("D"), -1);
    EXPECT_EQ(table.cell(table.rows[0], a), "a1");
    EXPECT_EQ(table.cell(table.rows[1], a), "");
    EXPECT_EQ(table.cell(table.rows[1], -1), "");
    EXPECT_EQ(log.count("s.csv:4:"), 1) << "the extra cell is reported with its line";
}

TEST(SheetBookTest, UnreadableSheetsAreBrokenAndReportedWithTheirPlace) {
    MemoryFiles fs;
    fs.files["quote.csv"] = "A\nok\n\"never closed\n";
    fs.files["empty.csv"] = "";
    struct Case {
        const char* file;
        const char* place;
    };
    for (Case c : {Case{"quote.csv", "quote.csv:3:"}, Case{"empty.csv", "empty.csv"}, Case{"gone.csv", "gone.csv"}}) {
        eng::LogCapture log;
        Game::SheetTable table = Game::ReadSheetTable({"x", c.file, c.file}, fs.reader());
        EXPECT_TRUE(table.broken) << c.file;
        EXPECT_TRUE(table.rows.empty()) << c.file;
        EXPECT_TRUE(log.contains(c.place)) << c.file;
    }
}

TEST(SheetBookTest, NumberCells) {
    struct Case {
        const char* cell;
        std::optional<float> value;
    };
    for (Case c : {Case{"3", 3.f}, Case{" 2.5 ", 2.5f}, Case{"", 0.f}, Case{"  ", 0.f}, Case{"+4", 4.f}, Case{"-1", -1.f},
                   Case{"abc", {}}, Case{"3x", {}}, Case{"3,5", {}}, Case{"nan", {}}, Case{"inf", {}}, Case{"1 0", {}}})
        EXPECT_EQ(Game::ParseSheetFloat(c.cell), c.value) << '"' << c.cell << '"';
    EXPECT_EQ(Game::ParseSheetInt("256"), 256);
    EXPECT_EQ(Game::ParseSheetInt(""), 0);
    EXPECT_EQ(Game::ParseSheetInt("2.5"), std::nullopt);
}

TEST(SheetBookTest, StageSheetNeedsItsCellColumnsButNotNoOrCmt) {
    MemoryFiles fs;
    fs.files["ok.csv"] = "FlowerRatio,Lane3,Line2,Lane2,Line1,Lane1,FlowerId\n2,c,l2,b,l1,a,ダリア赤\n";
    fs.files["short.csv"] = "No,Lane1,Line1,Lane2,Line2,FlowerId,FlowerRatio,Cmt\n1,,,,,,,\n";
    Game::GDM_StageDataBR::Sheet ok = Game::ToStageSheet(Game::ReadSheetTable({"ok", "ok.csv", "ok.csv"}, fs.reader()));
    ASSERT_FALSE(ok.broken);
    ASSERT_EQ(ok.list.size(), 1u);
    const auto& row = ok.list[0];
    EXPECT_EQ(row.Lane1 + row.Line1 + row.Lane2 + row.Line2 + row.Lane3, "al1bl2c");
    EXPECT_EQ(row.FlowerId, "ダリア赤");
    EXPECT_EQ(row.FlowerRatio, 2.f);
    EXPECT_EQ(row.line, 2);

    eng::LogCapture log;
    Game::GDM_StageDataBR::Sheet bad =
        Game::ToStageSheet(Game::ReadSheetTable({"short", "short.csv", "short.csv"}, fs.reader()));
    EXPECT_TRUE(bad.broken);
    EXPECT_TRUE(bad.list.empty());
    EXPECT_TRUE(log.contains("short.csv:1: the header has no column \"Lane3\""));
}

TEST(SheetBookTest, MalformedNumbersAreReportedWithFileAndLine) {
    MemoryFiles fs;
    fs.files["stage.csv"] = "Lane1,Line1,Lane2,Line2,Lane3,FlowerId,FlowerRatio\n,,,,,ダリア赤,3\n,,,,,ダリア黄,three\n";
    fs.files["audio.csv"] = "Id,Name,Prio,FilePath_JP\nse,Se,high,Audio/Se\n";
    eng::LogCapture log;
    auto stage = Game::ToStageSheet(Game::ReadSheetTable({"stage", "stage.csv", "stage.csv"}, fs.reader()));
    ASSERT_EQ(stage.list.size(), 2u);
    EXPECT_EQ(stage.list[1].FlowerRatio, 0.f);
    EXPECT_TRUE(log.contains("stage.csv:3: FlowerRatio \"three\" is not a number"));
    auto audio = Game::ToAudioSheet(Game::ReadSheetTable({"audio", "audio.csv", "audio.csv"}, fs.reader()));
    ASSERT_EQ(audio.list.size(), 1u);
    EXPECT_TRUE(log.contains("audio.csv:2: Prio \"high\""));
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 2u);
}

}  // namespace
