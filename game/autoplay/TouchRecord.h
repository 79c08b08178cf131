#pragma once
// The touches of one run, as a text file that --record writes and --replay feeds back:
//
//   # comments and blank lines are ignored
//   petalway-touches 1        the format and its version, first
//   stage 5                   the stage played (written always; a file without it is
//                             replayed only at a stage given on the command line)
//   screen 540 960            the screen size in pixels the run was played on
//   120 began 270 480         one touch event a line: frame, phase, x, y
//   121 moved 301.25 480
//   2900 ended 301.25 480
//   3050 end                  the frame after the last one played; the file's last line
//
// Frames count from the game's first frame (0), the first of its start from the scene "Boot",
// in the window and headless alike. The phases are the
// raw events of the one finger: began (it touches the screen), moved (it moves to x, y),
// ended (it is lifted at x, y), canceled. Positions are screen pixels, origin bottom-left,
// inside the screen. Reading checks all of this and names the file and line of the first
// problem.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Game::AutoPlay {

enum class TouchPhase { Began, Moved, Ended, Canceled };

struct TouchEvent {
    int frame = 0;
    TouchPhase phase = TouchPhase::Began;
    eng::Vec2 position{0, 0};
};

struct TouchRecord {
    int stage = 0;  // 0: not written
    int width = 0, height = 0;
    std::vector<TouchEvent> touches;
    int endFrame = 0;
};

std::string_view ToString(TouchPhase phase);

// The file's text.
std::string WriteTouchRecord(const TouchRecord& record);

struct TouchRecordRead {
    TouchRecord record;
    std::string error;  // "<file>:<line>: <what>"; empty when the text is sound
    bool ok() const { return error.empty(); }
};
// `fileName` names the file in messages.
TouchRecordRead ReadTouchRecord(std::string_view text, std::string_view fileName);
// A record is at most this large: an hour of dragging is about 6 MB.
inline constexpr std::size_t kMaxTouchRecordBytes = 32u << 20;
// Reads the file from disk: only a regular file within the limit; a missing or unreadable
// file is an error too ("<file>: not a regular file; refused").
TouchRecordRead LoadTouchRecord(const std::string& path);
// Writes the file; false (with an error line) when it cannot.
bool SaveTouchRecord(const TouchRecord& record, const std::string& path);

}  // namespace Game::AutoPlay
