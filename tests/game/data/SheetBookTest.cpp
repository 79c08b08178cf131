/*
 * Checks the path from a book's manifest to typed rows: the manifest lists sheets, a sheet is read
 * into a table of text cells, and the table is turned into stage or audio rows. Most tests feed
 * the readers from an in-memory file map and capture the log, since bad input is expected to give
 * a usable result plus a message naming the file and, where there is one, the line. The last test
 * goes to real files, to check the limits on what is read from disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/data/SheetAssets.h"
#include "game/data/SheetBook.h"

namespace {

// Files held in memory, read the way the game reads them from disk.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    // Paths in the order they were requested, misses included, so a test can prove that a file was
    // not touched.
    std::vector<std::string> asked;
    // The returned function holds a pointer to this object, which must outlive it and stay where
    // it is.
    Game::SheetFileReader reader() {
        return [this](const std::string& file) -> std::optional<std::string> {
            asked.push_back(file);
            auto it = files.find(file);
            // No value stands for a file that does not exist, as distinct from one that is empty.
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
    // The name is the file name without folder or extension; the path is joined to the manifest's
    // own folder. "Book/B.csv" in data/Book.json gives the name B and the path data/Book/B.csv.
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
    // Eight listed, eight kept: a bad entry becomes one with an empty path, so the positions of
    // those after it do not shift.
    ASSERT_EQ(manifest->entries.size(), 8u);
    EXPECT_EQ(manifest->entries.front().path, "d/ok.csv");
    EXPECT_EQ(manifest->entries.back().path, "d/last.csv");
    // Refused in turn: a number, a path climbing out of the folder, an absolute path, a backslash,
    // ".." in the middle, and an empty name.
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
    // In turn: JSON that breaks off, an array at the top, no "sheets" key, and a "sheets" value
    // that is not an array.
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
    // The last of the three fields is the path the reader is asked for and the messages begin
    // with.
    Game::SheetTable table = Game::ReadSheetTable({"s", "s.csv", "s.csv"}, fs.reader());
    ASSERT_FALSE(table.broken);
    ASSERT_EQ(table.rows.size(), 3u);
    const int a = table.column("A");
    EXPECT_EQ(a, 1);
    // A missing column gives -1, and cell() answers that with empty text, so the result can be
    // passed on unchecked.
    EXPECT_EQ(table.column("D"), -1);
    EXPECT_EQ(table.cell(table.rows[0], a), "a1");
    // The row "b2" has one cell, so column 1 lies past its end and reads as empty.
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
        // The good row "ok" before the open quote is dropped too: a broken sheet keeps no part of
        // its rows.
        EXPECT_TRUE(table.rows.empty()) << c.file;
        EXPECT_TRUE(log.contains(c.place)) << c.file;
    }
}

TEST(SheetBookTest, NumberCells) {
    struct Case {
        const char* cell;
        std::optional<float> value;
    };
    // A blank cell is a valid 0, while text that is not wholly a number gives no value. Spaces
    // around a number are allowed, but not inside it; a decimal comma, "nan" and "inf" are
    // refused.
    for (Case c : {Case{"3", 3.f}, Case{" 2.5 ", 2.5f}, Case{"", 0.f}, Case{"  ", 0.f}, Case{"+4", 4.f}, Case{"-1", -1.f},
                   Case{"abc", {}}, Case{"3x", {}}, Case{"3,5", {}}, Case{"nan", {}}, Case{"inf", {}}, Case{"1 0", {}}})
        EXPECT_EQ(Game::ParseSheetFloat(c.cell), c.value) << '"' << c.cell << '"';
    EXPECT_EQ(Game::ParseSheetInt("256"), 256);
    EXPECT_EQ(Game::ParseSheetInt(""), 0);
    // A fraction is refused, not cut down to 2.
    EXPECT_EQ(Game::ParseSheetInt("2.5"), std::nullopt);
}

TEST(SheetBookTest, StageSheetNeedsItsCellColumnsButNotNoOrCmt) {
    MemoryFiles fs;
    // The columns are shuffled and No and Cmt left out, so a reader going by position would mix up
    // the cells.
    fs.files["ok.csv"] = "FlowerRatio,Lane3,Line2,Lane2,Line1,Lane1,FlowerId\n2,c,l2,b,l1,a,ダリア赤\n";
    fs.files["short.csv"] = "No,Lane1,Line1,Lane2,Line2,FlowerId,FlowerRatio,Cmt\n1,,,,,,,\n";
    Game::GDM_StageDataBR::Sheet ok = Game::ToStageSheet(Game::ReadSheetTable({"ok", "ok.csv", "ok.csv"}, fs.reader()));
    ASSERT_FALSE(ok.broken);
    ASSERT_EQ(ok.list.size(), 1u);
    const auto& row = ok.list[0];
    // Joined in course order, the cells show at once that each column reached its own field: a,
    // l1, b, l2, c.
    EXPECT_EQ(row.Lane1 + row.Line1 + row.Lane2 + row.Line2 + row.Lane3, "al1bl2c");
    EXPECT_EQ(row.FlowerId, "ダリア赤");
    EXPECT_EQ(row.FlowerRatio, 2.f);
    EXPECT_EQ(row.line, 2);

    eng::LogCapture log;
    Game::GDM_StageDataBR::Sheet bad =
        Game::ToStageSheet(Game::ReadSheetTable({"short", "short.csv", "short.csv"}, fs.reader()));
    // One missing column condemns the whole sheet: its data row is dropped, and the fault is
    // placed on the header's line.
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
    // A malformed number does not cost the row: it stays in the list with 0 in that field.
    ASSERT_EQ(stage.list.size(), 2u);
    EXPECT_EQ(stage.list[1].FlowerRatio, 0.f);
    EXPECT_TRUE(log.contains("stage.csv:3: FlowerRatio \"three\" is not a number"));
    auto audio = Game::ToAudioSheet(Game::ReadSheetTable({"audio", "audio.csv", "audio.csv"}, fs.reader()));
    ASSERT_EQ(audio.list.size(), 1u);
    EXPECT_TRUE(log.contains("audio.csv:2: Prio \"high\""));
    // One error for each bad cell; the empty lane cells are valid and add none.
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 2u);
}

}  // namespace

namespace {

// Binary mode and a plain copy keep the bytes as stored, which matters for a file in another
// encoding. The folder comes from __FILE__, so the source tree must still be where it was
// compiled.
std::string fixtureBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// A sheet saved in another encoding used to give a course without flowers and no word.
TEST(SheetBookTest, SheetsThatAreNotUtf8AreRefusedWithFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // empty: the sheet reads
    };
    const std::string header = "No,Lane1\n";
    const Case cases[] = {
        {"ShiftJis", fixtureBytes("Encodings/Stage01_ShiftJis.csv"),
         "d/S.csv:2: not UTF-8 (byte 0x83); save the sheet as UTF-8 CSV. The sheet is left empty"},
        {"Latin1", header + "1,caf\xE9\n", "d/S.csv:2: not UTF-8 (byte 0xE9)"},
        {"Overlong", header + "1,\xC0\xAF\n", "d/S.csv:2: not UTF-8 (byte 0xC0)"},
        {"Surrogate", header + "2,\xED\xA0\x80\n", "d/S.csv:2: not UTF-8 (byte 0xED)"},
        {"PastUnicode", header + "3,\xF4\x90\x80\x80\n", "d/S.csv:2: not UTF-8 (byte 0xF4)"},
        {"CutShort", header + "\n\n4,\xE3\x81", "d/S.csv:4: not UTF-8 (byte 0xE3)"},
        {"Japanese", header + "1,ダリア赤 \xF0\x9F\x8C\xB8\n", ""},
    };
    for (const auto& c : cases) {
        MemoryFiles fs;
        fs.files["d/S.csv"] = c.text;
        eng::LogCapture log;
        Game::SheetTable table = Game::ReadSheetTable({"S", "S.csv", "d/S.csv"}, fs.reader());
        if (*c.message) {
            EXPECT_TRUE(table.broken) << c.name;
            EXPECT_TRUE(table.rows.empty()) << c.name;
            EXPECT_TRUE(log.contains(c.message)) << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
        } else {
            EXPECT_FALSE(table.broken) << c.name;
            // Valid text must also be silent; this case includes a four-byte character.
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
}

TEST(SheetBookTest, SheetFilesFromDiskAreBoundedAndRegular) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("petal_sheets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "Big.csv").string(), pipe = (dir / "Pipe.csv").string(),
                      fine = (dir / "Fine.csv").string();
    // One byte over the limit, the smallest size that must be refused. The stream is a temporary,
    // so the file is flushed and closed by the end of the statement, before it is read.
    std::ofstream(big, std::ios::binary) << std::string(Game::kMaxSheetFileBytes + 1, ',');
    std::ofstream(fine, std::ios::binary) << "No,Lane1\n";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    eng::LogCapture log;
    EXPECT_EQ(Game::ReadFileFromDisk(big), std::nullopt);
    EXPECT_TRUE(log.contains("Big.csv: 1048577 bytes, more than the 1048576 bytes such a file may have; refused"))
        << log.lines().at(0).text;
    EXPECT_EQ(Game::ReadFileFromDisk(pipe), std::nullopt);  // does not wait for a writer
    EXPECT_TRUE(log.contains("Pipe.csv: a FIFO, not a regular file; refused"));
    EXPECT_EQ(Game::ReadFileFromDisk(fine), "No,Lane1\n");
    // The checks since the pipe was made are EXPECTs, so a failed one still reaches this clean-up.
    std::filesystem::remove_all(dir);
}
