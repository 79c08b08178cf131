// stagecheck: checks the stage workbook and draws its courses.
//
//   stagecheck                       check the shipped workbook
//   stagecheck --workbook DIR        check another one (DIR holds _GameData/StageList_BR.json,
//                                    or is the _GameData folder itself)
//   stagecheck --map OUT.png         also draw every stage side by side
//   stagecheck --map OUT.png --stage N   draw sheet N (1-based) alone, larger
//
// Prints each sheet's problems and a one-line summary; exits 1 when any sheet has a
// problem, the workbook has fewer sheets than stages, or it cannot be read; 2 on a bad
// command line.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "game/data/StageCheck.h"
#include "game/data/StageWorkbook.h"
#include "tools/stagecheck/StageMap.h"

namespace {

// The command line is parsed into an Options, then the workbook is loaded, its log printed, and
// its sheets checked and reported. The map comes last and is drawn from the same reports, so
// sheets with problems are drawn too. An empty string in Options means the option was not given. A
// sheet number's range can be tested only after loading, once the number of sheets is known, so
// that usage error can follow the workbook's log.
struct Options {
    std::string workbook;
    std::string map;
    std::optional<int> stage;
};

// Returns the exit code so that a caller can report and leave in one statement; --help drops it
// and returns 0.
int usage(const std::string& why) {
    std::cerr << "stagecheck: " << why << "\n"
              << "usage: stagecheck [--workbook DIR] [--map OUT.png [--stage N]]\n";
    return 2;
}

// PETAL_ASSETS takes precedence over the build's own folder; set but empty, it counts as unset.
std::string shippedAssets() {
    if (const char* env = std::getenv("PETAL_ASSETS"); env && *env) return env;
    return eng::builtAssetsDir();
}

// LoadStageWorkbook wants the folder that holds _GameData/.
std::string assetsFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path p(dir);
    // Given data/_GameData, the list lies directly inside and there is no nested _GameData, so
    // data is returned. A folder that does hold _GameData is returned as it came.
    if (!fs::exists(p / "_GameData") && fs::exists(p / "StageList_BR.json")) return p.parent_path().string();
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read the value as an
        // option. Returns nullopt when the command line has ended.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--workbook") {
            auto v = value();
            if (!v) return usage("--workbook needs a folder");
            opt.workbook = *v;
        } else if (arg == "--map") {
            auto v = value();
            if (!v) return usage("--map needs a file name");
            opt.map = *v;
        } else if (arg == "--stage") {
            auto v = value();
            if (!v) return usage("--stage needs a sheet number");
            try {
                std::size_t used = 0;
                opt.stage = std::stoi(*v, &used);
                // stoi stops at the first character it cannot use: "3x" gives 3 with used at 1
                // while the size is 2. Throwing here sends that to the same message as text
                // without a number or one too large for int.
                if (used != v->size()) throw std::invalid_argument(*v);
            } catch (const std::exception&) {
                return usage("--stage needs a sheet number, not \"" + *v + "\"");
            }
        } else if (arg == "-h" || arg == "--help") {
            usage("checks the stage sheets");
            return 0;
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    if (opt.stage && opt.map.empty()) return usage("--stage goes with --map");

    const std::string assets = assetsFolder(opt.workbook.empty() ? shippedAssets() : opt.workbook);
    const Game::StageWorkbook book = Game::LoadStageWorkbook(assets);
    for (const eng::LogLine& line : book.log) std::cout << line.text << "\n";
    if (!book.manifestRead) {
        std::cout << book.manifestFile << ": no workbook to check\n";
        return 1;
    }
    // Sheet numbers start at 1, so 0 and negatives are refused along with those past the last
    // sheet; the subtraction of 1 when the map is drawn relies on this.
    if (opt.stage && (*opt.stage < 1 || *opt.stage > int(book.sheets.size())))
        return usage("--stage " + std::to_string(*opt.stage) + " is not a sheet of this workbook (1 to " +
                     std::to_string(book.sheets.size()) + ")");

    const std::vector<Game::StageReport> reports = Game::CheckWorkbook(book);
    int failing = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const Game::StageReport& r = reports[i];
        std::cout << i + 1 << " " << r.name << ": " << Game::SummaryLine(r) << "\n";
        for (const std::string& p : r.problems) std::cout << "  problem: " << p << "\n";
        if (!r.ok()) ++failing;
    }
    if (reports.empty()) std::cout << book.manifestFile << ": the workbook has no sheets\n";
    const std::vector<std::string> workbookProblems = Game::WorkbookProblems(book);
    for (const std::string& p : workbookProblems) std::cout << "problem: " << p << "\n";
    std::cout << reports.size() << " sheets, " << failing << " with problems\n";

    if (!opt.map.empty()) {
        // Holds pointers into reports, which must not be resized or destroyed before the map is
        // drawn.
        std::vector<const Game::StageReport*> drawn;
        std::vector<int> numbers;
        stagecheck::MapScale scale;
        if (opt.stage) {
            drawn.push_back(&reports[std::size_t(*opt.stage - 1)]);
            numbers.push_back(*opt.stage);
            // A single sheet gets 24-pixel lanes, 8-pixel lines and 4-pixel rows; side by side
            // they keep the defaults of 8, 3 and 3.
            scale = {24, 8, 4};
        } else {
            for (std::size_t i = 0; i < reports.size(); ++i) {
                drawn.push_back(&reports[i]);
                numbers.push_back(int(i) + 1);
            }
        }
        // A map that cannot be written gives 1 even when the sheets have no problems.
        if (!stagecheck::WritePng(stagecheck::DrawStageMaps(drawn, numbers, scale), opt.map)) return 1;
        std::cout << "map written to " << opt.map << "\n";
    }
    // Workbook problems count by themselves, so the result can be 1 with failing at 0; the same
    // goes for a workbook without sheets.
    return failing > 0 || reports.empty() || !workbookProblems.empty() ? 1 : 0;
}
