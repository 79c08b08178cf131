/*
 * Turns touch records into text and back, and moves that text to and from disk. Writing is a plain
 * dump in the order the touches are held. Reading goes line by line through fixed phases (format
 * line, header, touches, end) and stops at the first problem with a message that names the line.
 * The small parsers at the top accept a word only as a whole, which lets the reader treat any
 * leftover character as an error. The writer checks nothing, so a record with frames out of order
 * is written but refused on reading.
 */
#include "game/autoplay/TouchRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"

namespace Game::AutoPlay {

namespace {

// The reader's error messages spell out this word and version literally, so a change here has to
// be made there too.
constexpr std::string_view kMagic = "petalway-touches";
constexpr int kVersion = 1;

// The words are views into the line, so they last no longer than the text behind it. No word is
// ever empty, which is why the reader can look at w[0][0] once it knows there is a word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Succeeds if the number uses up the word: "12x" stops at the x and is refused, and a value too
// large for an int comes back as an error code.
bool ParseInt(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// The finite check is needed because from_chars also reads "inf" and "nan" as numbers.
bool ParseFloat(std::string_view word, float& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParsePhase(std::string_view word, TouchPhase& out) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Canceled})
        if (word == ToString(p)) {
            out = p;
            return true;
        }
    return false;
}

// Nine significant digits are enough for any float to read back as the same value, so a replay
// gets the very positions that were recorded. Short values stay short: 301.25 is written as
// "301.25".
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", double(v));
    return buffer;
}

}  // namespace

// These words are part of the file format, since ParsePhase compares against them. Changing one
// makes existing records unreadable.
std::string_view ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "";
}

std::string WriteTouchRecord(const TouchRecord& record) {
    std::ostringstream out;
    out << "# Petalway touch record: one touch event a line, \"frame phase x y\"; frames count from\n"
           "# the game's first frame, positions are screen pixels from the bottom left.\n";
    out << kMagic << ' ' << kVersion << '\n';
    // A stage of 0 means not known and is left out, as the reader would refuse it.
    if (record.stage > 0) out << "stage " << record.stage << '\n';
    out << "screen " << record.width << ' ' << record.height << '\n';
    for (const TouchEvent& t : record.touches)
        out << t.frame << ' ' << ToString(t.phase) << ' ' << Number(t.position.x) << ' ' << Number(t.position.y) << '\n';
    out << record.endFrame << " end\n";
    return out.str();
}

// The record is filled in as lines are read, so on an error it holds whatever came before the bad
// line. Callers have to look at ok() before they use it.
TouchRecordRead ReadTouchRecord(std::string_view text, std::string_view fileName) {
    TouchRecordRead result;
    TouchRecord& r = result.record;
    int lineNo = 0;
    // Returns a copy of the result with the message set, so that each check can leave the reader
    // in one statement.
    auto fail = [&](const std::string& what) {
        result.error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + what;
        return result;
    };
    // The phases only move forward. Blank lines and comments are skipped before the phase is
    // looked at, so they may stand anywhere, even before the format line or after the end line.
    enum class Expect { Magic, Header, Touches, Nothing } expect = Expect::Magic;
    bool down = false;
    bool haveScreen = false;
    int lastFrame = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool terminated = end != std::string_view::npos;
        if (!terminated) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // For a last line without a break this lands past the end of the text, which ends the
        // loop.
        pos = end + 1;
        ++lineNo;
        // Lets a file with CRLF line ends read like one with plain line breaks.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (expect == Expect::Nothing) return fail("nothing may follow the end line");
        if (expect == Expect::Magic) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic || !ParseInt(w[1], version))
                return fail("not a touch record (it must begin with \"petalway-touches 1\")");
            if (version != kVersion) return fail("touch record version " + std::string(w[1]) + " is not known (1 is)");
            expect = Expect::Header;
            continue;
        }
        // Header lines may come in either order, and a repeated one replaces the earlier value.
        // After the first frame line these words are no longer known and fail as a bad frame
        // number.
        if (expect == Expect::Header && w[0] == "stage") {
            if (w.size() != 2 || !ParseInt(w[1], r.stage) || r.stage < 1 || r.stage > 99)
                return fail("a stage is a number from 1 to 99");
            continue;
        }
        if (expect == Expect::Header && w[0] == "screen") {
            if (w.size() != 3 || !ParseInt(w[1], r.width) || !ParseInt(w[2], r.height))
                return fail("a screen is two whole numbers, its width and height in pixels");
            if (r.width <= 0 || r.height <= 0)
                return fail("the screen is " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                            " pixels; touches need a screen with a size");
            haveScreen = true;
            continue;
        }
        // The bounds check on positions needs the size, so it has to be known by now. The end line
        // needs it as well.
        if (!haveScreen) return fail("the screen size (\"screen W H\") must come before the touches");
        expect = Expect::Touches;
        int frame = 0;
        if (!ParseInt(w[0], frame) || frame < 0) return fail("a line starts with its frame, a whole number from 0");
        // Equal frames pass, since one frame can hold several events; going backwards does not,
        // because a replay walks the list once from front to back.
        if (frame < lastFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        // Checked before the line break test: with the word "end" after it the frame number must
        // be whole, so this line may lack its break. The finger may still be down here.
        if (w.size() == 2 && w[1] == "end") {
            r.endFrame = frame;
            expect = Expect::Nothing;
            continue;
        }
        // A touch line cut anywhere could still read as a touch (a number cut short).
        if (!terminated) return fail("the line is cut short (no line break); the file looks truncated");
        TouchEvent t;
        t.frame = frame;
        if (w.size() < 2 || !ParsePhase(w[1], t.phase)) return fail("the phase must be began, moved, ended or canceled");
        if (w.size() != 4 || !ParseFloat(w[2], t.position.x) || !ParseFloat(w[3], t.position.y))
            return fail("a touch is \"frame phase x y\"");
        // The upper edges are outside: on a screen 540 wide, x may be 539.5 but not 540.
        if (t.position.x < 0 || t.position.y < 0 || t.position.x >= float(r.width) || t.position.y >= float(r.height))
            return fail("the touch at (" + Number(t.position.x) + ", " + Number(t.position.y) + ") is outside the " +
                        std::to_string(r.width) + "x" + std::to_string(r.height) + " screen");
        // Follows the one finger: began needs it up, the other phases need it down. It stays down
        // after began and moved and is up again after ended or canceled, so began, moved, ended,
        // began is a valid order.
        const bool begins = t.phase == TouchPhase::Began;
        if (begins && down) return fail("the finger touches down again without being lifted");
        if (!begins && !down) return fail(std::string("the finger is ") + std::string(ToString(t.phase)) + " while it is not down");
        down = begins || t.phase == TouchPhase::Moved;
        r.touches.push_back(t);
    }
    // Problems found at the end of the text are reported on the line after the last one read.
    ++lineNo;
    if (expect == Expect::Magic) return fail("the file is empty; a touch record begins with \"petalway-touches 1\"");
    if (expect != Expect::Nothing) return fail("the file ends before its end line (\"<frame> end\"); it looks truncated");
    return result;
}

TouchRecordRead LoadTouchRecord(const std::string& path) {
    // As the assets are read: a FIFO, a device or a folder is refused without waiting, and a
    // file over the limit before anything is read.
    std::string why;
    const std::optional<std::string> text = eng::readAssetFile(path, kMaxTouchRecordBytes, why);
    if (!text) {
        TouchRecordRead result;
        // No line number here, as the trouble is with the file itself and not with its contents.
        result.error = path + ": " + why;
        return result;
    }
    return ReadTouchRecord(*text, path);
}

bool SaveTouchRecord(const TouchRecord& record, const std::string& path) {
    // Binary mode keeps the line breaks as written on every platform. An existing file is emptied
    // as it is opened.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << WriteTouchRecord(record);
    if (!out) {
        eng::log::error("touch record: " + path + " cannot be written");
        return false;
    }
    return true;
}

}  // namespace Game::AutoPlay
