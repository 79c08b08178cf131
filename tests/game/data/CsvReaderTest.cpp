/*
 * Feeds short texts to ReadCsv and compares the records cell by cell, the line on which each
 * record begins, and for malformed text the line of the error. Two case tables drive the
 * parameterised tests, and the name of a case becomes the name of its test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "game/data/CsvReader.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Leaves out the line numbers, so a case can state its result as plain nested lists.
Cells cellsOf(const Game::CsvTable& table) {
    Cells out;
    for (const auto& record : table.records) out.push_back(record.cells);
    return out;
}

struct CsvCase {
    const char* name;
    std::string text;
    Cells cells;
};
// Test names show the case, not its bytes.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvReaderReads : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderReads, Records) {
    const CsvCase& c = GetParam();
    Game::CsvTable table = Game::ReadCsv(c.text);
    ASSERT_TRUE(table.ok()) << table.error << " on line " << table.errorLine;
    EXPECT_EQ(cellsOf(table), c.cells);
}

// A final line break ends the last record and does not open another, while an empty line in the
// middle is a record with one empty cell. Two commas alone make three empty cells. A quote has
// meaning only at the start of a cell, so 5" pot keeps its own. The byte order mark before "b" is
// a separate literal because b is a hex digit and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    CsvReaderTest, CsvReaderReads,
    testing::Values(
        CsvCase{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"NoFinalLineBreak", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"ByteOrderMark", "\xEF\xBB\xBFNo,Lane1\n1,x\n", {{"No", "Lane1"}, {"1", "x"}}},
        CsvCase{"MarkOnlyAtStart", "a\n\xEF\xBB\xBF" "b\n", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
        CsvCase{"Crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"LoneCr", "a\rb\r", {{"a"}, {"b"}}},
        CsvCase{"EmptyCells", ",,\n,x,\n", {{"", "", ""}, {"", "x", ""}}},
        CsvCase{"EmptyLineInTheMiddle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"QuotedComma", "\"a,b\",c\n", {{"a,b", "c"}}},
        CsvCase{"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
        CsvCase{"EmptyQuotedCell", "\"\",x\n", {{"", "x"}}},
        CsvCase{"LineBreakInQuotes", "\"one\ntwo\",x\ny\n", {{"one\ntwo", "x"}, {"y"}}},
        CsvCase{"CrlfInQuotesReadsAsLf", "\"one\r\ntwo\"\r\nz\r\n", {{"one\ntwo"}, {"z"}}},
        CsvCase{"QuoteInsideUnquotedCell", "5\" pot,b\n", {{"5\" pot", "b"}}},
        CsvCase{"Utf8Words", "ダリア赤,ゲート右マイナス\n", {{"ダリア赤", "ゲート右マイナス"}}},
        CsvCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvReaderTest, RecordsKnowTheLineTheyBeginOn) {
    Game::CsvTable table = Game::ReadCsv("h\r\n\"a\r\nb\r\nc\"\r\nnext\r\n\r\nlast");
    ASSERT_TRUE(table.ok());
    std::vector<int> lines;
    for (const auto& r : table.records) lines.push_back(r.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5, 6, 7}));
}

struct CsvErrorCase {
    const char* name;
    std::string text;
    int line;
};
// Test names show the case, not its bytes.
void PrintTo(const CsvErrorCase& c, std::ostream* os) { *os << c.name; }

class CsvReaderRejects : public testing::TestWithParam<CsvErrorCase> {};

TEST_P(CsvReaderRejects, WithTheLine) {
    Game::CsvTable table = Game::ReadCsv(GetParam().text);
    EXPECT_FALSE(table.ok());
    EXPECT_EQ(table.errorLine, GetParam().line) << table.error;
}

INSTANTIATE_TEST_SUITE_P(CsvReaderTest, CsvReaderRejects,
                         testing::Values(CsvErrorCase{"UnclosedQuote", "a\nb\n\"c,\nd\ne\n", 3},
                                         CsvErrorCase{"TextAfterClosingQuote", "a\n\"b\"c,d\n", 2},
                                         CsvErrorCase{"TextAfterMultiLineCell", "a\n\"b\nc\"d\n", 3}),
                         [](const testing::TestParamInfo<CsvErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
