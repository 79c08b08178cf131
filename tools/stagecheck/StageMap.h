#pragma once
// Draws checked stages as a picture: one course per column, the goal at the top and the
// START row at the bottom, a band of pixels per lane and per line, a few pixels per row,
// the best route found drawn over it, and a legend.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/StageCheck.h"

namespace stagecheck {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows from the top
};

struct MapScale {
    int lanePx = 8;  // width of a lane band
    int linePx = 3;  // width of a line band
    int rowPx = 3;   // height of a row
};

// Every report side by side, each headed by its stage number and best route heart.
// `numbers` gives the number shown above each report (same length as `reports`).
Image DrawStageMaps(const std::vector<const Game::StageReport*>& reports, const std::vector<int>& numbers,
                    const MapScale& scale);

// Writes a PNG; false (and a log error naming the file) when it cannot.
bool WritePng(const Image& image, const std::string& file);

}  // namespace stagecheck
