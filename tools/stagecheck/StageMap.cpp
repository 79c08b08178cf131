/*
 * Draws stage courses side by side as one small picture with a shared legend, and writes such a
 * picture as a PNG. DrawStageMaps sizes the image from the longest course, the number of reports
 * and the legend, then has MapPainter paint each report's rows and, over them, its route. All
 * drawing ends in Canvas::set, which drops pixels outside the image. Pixel rows count downwards
 * while course rows count upwards from START, so the painter works from a common bottom edge. The
 * finished image is moved out of the canvas at the end, after which the canvas is spent.
 */
#include "tools/stagecheck/StageMap.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "game/data/FlowerColors.h"

namespace stagecheck {

namespace {

using Game::CourseRow;
using Game::RouteStep;
using Game::StageSetId;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kBackground{36, 40, 48};
constexpr Rgb kFloor{122, 126, 134};
constexpr Rgb kLine{70, 74, 82};
constexpr Rgb kHole{12, 12, 18};
constexpr Rgb kWall{240, 226, 190};
constexpr Rgb kSignboard{232, 36, 28};
constexpr Rgb kSignStripe{255, 255, 255};
constexpr Rgb kJumpStand{0, 214, 230};
constexpr Rgb kGateGood{70, 210, 90};
constexpr Rgb kGateBad{150, 24, 40};
constexpr Rgb kGateRandom{236, 196, 40};
constexpr Rgb kStart{255, 255, 255};
constexpr Rgb kGoalDark{20, 20, 20};
constexpr Rgb kRoute{16, 16, 16};
// Stands out against the near-black kHole, where kRoute would hardly show.
constexpr Rgb kRouteAir{250, 250, 250};
constexpr Rgb kText{235, 235, 235};
constexpr Rgb kTextProblem{255, 96, 96};

Rgb fromColor(const eng::Color& c) {
    // Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives
    // 127.5 + 0.5 = 128, while 1.2 is held at 255.
    auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// The colour group the game gives each flower kind in use (0 to 3); other kinds get the
// table's last, unnamed entry.
Rgb flowerColour(StageSetId kind, const std::vector<Game::FlowerData>& recipe) {
    // The stage's own recipe wins over the fixed groups below, and the first entry for the kind
    // decides.
    for (const Game::FlowerData& f : recipe)
        if (std::int32_t(f.m_FlowerId) == std::int32_t(kind))
            return fromColor(Game::FlowerColorTable[std::size_t(f.m_FlowerColor)]);
    constexpr std::array<Game::FlowerColor, 4> groups = {Game::FlowerColor::Red, Game::FlowerColor::Blue,
                                                         Game::FlowerColor::Orange, Game::FlowerColor::Purpule};
    const std::int32_t k = std::int32_t(kind);
    if (k >= 0 && k < 4) return fromColor(Game::FlowerColorTable[std::size_t(groups[std::size_t(k)])]);
    return fromColor(Game::FlowerColorTable[4]);
}

// An opaque RGBA picture, four bytes per pixel, row by row from the top left.
class Canvas {
public:
    Canvas(int w, int h) {
        image_.width = w;
        image_.height = h;
        image_.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
        fill(0, 0, w, h, kBackground);
    }

    // Cuts the rectangle to the image before looping, so one partly or wholly outside is fine and
    // a zero or negative size draws nothing.
    void fill(int x, int y, int w, int h, Rgb c) {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + w, image_.width), y1 = std::min(y + h, image_.height);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) set(px, py, c);
    }

    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        std::uint8_t* p = &image_.rgba[(std::size_t(y) * std::size_t(image_.width) + std::size_t(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }

    void line(int x0, int y0, int x1, int y1, Rgb c) {
        // One step per pixel of the longer axis leaves no gaps in a slanted line. When both ends
        // coincide there are 0 steps, and the test below avoids dividing by zero.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const float t = steps == 0 ? 0.f : float(i) / float(steps);
            set(x0 + int(float(x1 - x0) * t + 0.5f), y0 + int(float(y1 - y0) * t + 0.5f), c);
        }
    }

    // The small built-in font, `scale` pixels per font unit; returns the text's width.
    int text(int x, int y, const std::string& s, Rgb c, int scale = 1) {
        // Overwritten by each call. A quad takes 4 vertices of 16 bytes, so 60000 bytes hold 937
        // quads; the font library stops there and longer text is cut off.
        static std::array<char, 60000> buffer;
        // The font library takes a non-const char pointer, hence the writable, null-terminated
        // copy.
        std::vector<char> str(s.begin(), s.end());
        str.push_back('\0');
        const int quads = stb_easy_font_print(0, 0, str.data(), nullptr, buffer.data(), int(buffer.size()));
        for (int q = 0; q < quads; ++q) {
            // Each quad is an upright rectangle, so the smallest and largest corner give its whole
            // area and fill can draw it.
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (int v = 0; v < 4; ++v) {
                float vx = 0, vy = 0;
                // A vertex starts with x and y as floats, at bytes 0 and 4. Copying them out
                // avoids reading floats through a char buffer's address.
                std::memcpy(&vx, &buffer[std::size_t(q * 4 + v) * 16], sizeof vx);
                std::memcpy(&vy, &buffer[std::size_t(q * 4 + v) * 16 + 4], sizeof vy);
                minX = std::min(minX, vx), maxX = std::max(maxX, vx);
                minY = std::min(minY, vy), maxY = std::max(maxY, vy);
            }
            fill(x + int(minX) * scale, y + int(minY) * scale, int(maxX - minX) * scale, int(maxY - minY) * scale, c);
        }
        return textWidth(s) * scale;
    }

    // Width in font units, before any scale; callers use it to centre text drawn at scale 1.
    static int textWidth(const std::string& s) {
        std::vector<char> str(s.begin(), s.end());
        str.push_back('\0');
        return stb_easy_font_width(str.data());
    }

    // Gives the pixels away, so it must be the last call on a canvas.
    Image take() { return std::move(image_); }

private:
    Image image_;
};

// Paints one course at a time. It keeps a reference to the canvas, which must outlive it, but its
// own copy of the scale.
class MapPainter {
public:
    MapPainter(Canvas& canvas, const MapScale& scale) : c_(canvas), s_(scale) {}

    int courseWidth() const { return 3 * s_.lanePx + 2 * s_.linePx; }

    // Left edge of band b (0 lane 1, 1 line 1, 2 lane 2, 3 line 2, 4 lane 3) and its width.
    int bandX(int b) const { return (b + 1) / 2 * s_.lanePx + b / 2 * s_.linePx; }
    // Even bands are lanes, odd ones lines. With lanePx 8 and linePx 2, band 3 starts at 2 * 8 + 1
    // * 2 = 18 and is 2 wide.
    int bandW(int b) const { return b % 2 == 0 ? s_.lanePx : s_.linePx; }
    int centreX(int b) const { return bandX(b) + bandW(b) / 2; }

    // `bottom` is the pixel row just below the START row.
    void course(const Game::StageReport& report, int left, int bottom) {
        const auto& rows = report.course.rows;
        const int n = int(rows.size());
        // Row z has its top at bottom - (z + 1) * rowPx, which puts START lowest and the goal, the
        // last row, highest. The route comes after all rows, or they would cover it.
        for (int z = 0; z < n; ++z) row(report, rows[std::size_t(z)], z, n - 1, left, bottom - (z + 1) * s_.rowPx);
        route(report, left, bottom);
    }

private:
    // Layers go from back to front: ground, start or goal, gate, walls, then what stands in the
    // lanes. Moving a step changes what hides what. `y` is the row's top pixel.
    void row(const Game::StageReport& report, const CourseRow& r, int z, int goal, int x, int y) {
        const int h = s_.rowPx;
        if (r.overHole) {
            c_.fill(x, y, courseWidth(), h, kHole);
        } else {
            for (int b = 0; b < 5; ++b) c_.fill(x + bandX(b), y, bandW(b), h, b % 2 == 0 ? kFloor : kLine);
        }
        if (z == 0) c_.fill(x, y, courseWidth(), h, kStart);
        if (z == goal) {
            // Cells are as wide as the row is high, but at least 2 pixels; the last one is cut at
            // the course's edge.
            const int cell = std::max(2, h);
            for (int px = 0; px < courseWidth(); px += cell)
                c_.fill(x + px, y, std::min(cell, courseWidth() - px), h, (px / cell) % 2 ? kStart : kGoalDark);
        }
        if (r.gate != StageSetId::Set_None) {
            const int half = courseWidth() / 2;
            // A gate that is neither of the two kinds below keeps the random colour on both
            // halves.
            Rgb left = kGateRandom, right = kGateRandom;
            if (r.gate == StageSetId::Set_PresentGate_LPlus) left = kGateGood, right = kGateBad;
            if (r.gate == StageSetId::Set_PresentGate_RPlus) left = kGateBad, right = kGateGood;
            c_.fill(x, y, half, h, left);
            // Takes the remainder, so an odd width leaves no bare column: 29 splits into 14 and
            // 15.
            c_.fill(x + half, y, courseWidth() - half, h, right);
        }
        for (int line = 0; line < 2; ++line)
            if (r.walls[std::size_t(line)]) c_.fill(x + bandX(1 + 2 * line), y, s_.linePx, h, kWall);
        // Lanes of 6 pixels or more show a strip of floor on either side; narrower ones need their
        // full width to stay readable.
        const int inset = s_.lanePx >= 6 ? 1 : 0;
        const int fh = h >= 4 ? h - 1 : h;  // a gap between flowers of neighbouring rows
        for (int lane = 0; lane < 3; ++lane) {
            const StageSetId what = r.lanes[std::size_t(lane)];
            const int lx = x + bandX(2 * lane) + inset;
            const int lw = s_.lanePx - 2 * inset;
            if (Game::IsFlower(what)) {
                c_.fill(lx, y, lw, fh, flowerColour(what, report.course.recipe));
            } else if (what == StageSetId::Set_Gimmick_Signboard) {
                c_.fill(lx, y, lw, h, kSignboard);
                // Only from 3 pixels up does the stripe leave red both above and below it.
                if (h >= 3) c_.fill(lx + 1, y + h / 2, lw - 2, 1, kSignStripe);
            } else if (what == StageSetId::Set_JumpSet) {
                c_.fill(lx, y, lw, h, kJumpStand);
            }
        }
    }

    void route(const Game::StageReport& report, int x, int bottom) {
        const Game::CourseRoute& r = report.route;
        if (!r.complete) return;
        const int n = int(r.position.size());
        for (int z = 0; z + 1 < n; ++z) {
            // A negative position marks a row without a place on the route, so both segments
            // touching it are left out.
            if (r.position[std::size_t(z)] < 0 || r.position[std::size_t(z + 1)] < 0) continue;
            // The middle of row z: with bottom 100 and rowPx 4, row 0 covers pixels 96 to 99 and
            // y0 is 97.
            const int y0 = bottom - z * s_.rowPx - s_.rowPx / 2 - 1;
            const int y1 = y0 - s_.rowPx;
            // White needs both ends in the air, so the segments of take-off and landing stay dark.
            // `steps` is read with the same index as `position` and must be as long.
            const Rgb colour = r.steps[std::size_t(z)] == RouteStep::Air && r.steps[std::size_t(z + 1)] == RouteStep::Air
                                   ? kRouteAir
                                   : kRoute;
            // Positions are band numbers, so a route can run along a line as well as a lane.
            c_.line(x + centreX(r.position[std::size_t(z)]), y0, x + centreX(r.position[std::size_t(z + 1)]), y1,
                    colour);
        }
    }

    Canvas& c_;
    MapScale s_;
};

struct LegendEntry {
    const char* label;
    Rgb colour;
    Rgb second;  // a second half (gate, goal), or the same colour
};

std::vector<LegendEntry> legendEntries() {
    // With an empty recipe the fixed groups apply, so the one legend follows no single stage's
    // recipe.
    auto flower = [](int k) { return flowerColour(StageSetId(k), {}); };
    return {
        {"red dahlia", flower(0), flower(0)},     {"pink dahlia", flower(1), flower(1)},
        {"yellow dahlia", flower(2), flower(2)},  {"pink gerbera", flower(3), flower(3)},
        {"other flower", flowerColour(StageSetId::Set_Cosmos_Orange, {}), flowerColour(StageSetId::Set_Cosmos_Orange, {})},
        {"wall", kWall, kWall},                   {"signboard", kSignboard, kSignboard},
        {"jump stand", kJumpStand, kJumpStand},   {"jump hole", kHole, kHole},
        {"gate: good | bad half", kGateGood, kGateBad}, {"random gate", kGateRandom, kGateRandom},
        {"start | goal", kStart, kGoalDark},      {"best route (white: in the air)", kRoute, kRouteAir},
    };
}

// The label starts 14 pixels in, which leaves it 156 before it runs into the next entry.
constexpr int kLegendEntryW = 170;
constexpr int kLegendEntryH = 14;

}  // namespace

Image DrawStageMaps(const std::vector<const Game::StageReport*>& reports, const std::vector<int>& numbers,
                    const MapScale& scale) {
    const int margin = 10;
    const int header = 26;
    const int courseW = 3 * scale.lanePx + 2 * scale.linePx;
    // The text above a course does not shrink with the scale, so a narrow course still gets a
    // column of 22 + 10 pixels.
    const int columnW = std::max(courseW, 22) + 10;
    int longest = 0;
    for (const Game::StageReport* r : reports) longest = std::max(longest, int(r->course.rows.size()));

    const int mapsW = margin * 2 + columnW * int(reports.size());
    // At least two legend entries fit side by side, even for one stage or none: 20 + 340 = 360
    // pixels.
    const int width = std::max(mapsW, margin * 2 + 2 * kLegendEntryW);
    const int perRow = std::max(1, (width - 2 * margin) / kLegendEntryW);
    const auto legend = legendEntries();
    // Rounds up: 13 entries at 2 per row need (13 + 1) / 2 = 7 rows.
    const int legendRows = (int(legend.size()) + perRow - 1) / perRow;
    const int mapsH = header + longest * scale.rowPx;
    const int height = margin + mapsH + margin + legendRows * kLegendEntryH + margin;

    Canvas canvas(width, height);
    MapPainter painter(canvas, scale);
    const int bottom = margin + mapsH;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const Game::StageReport& r = *reports[i];
        const int left = margin + columnW * int(i) + (columnW - courseW) / 2;
        // Courses share the bottom edge, so START rows line up and each course's labels sit just
        // above its own top. For the longest, the number lands 14 pixels below the image's edge,
        // inside the header.
        const int top = bottom - int(r.course.rows.size()) * scale.rowPx;
        // A list of numbers shorter than the reports is allowed; the rest are numbered by place,
        // from 1.
        const std::string no = std::to_string(i < numbers.size() ? numbers[i] : int(i) + 1);
        const std::string heart = r.route.complete ? std::to_string(r.route.heart) : "--";
        const Rgb ink = r.ok() ? kText : kTextProblem;
        const int cx = margin + columnW * int(i) + columnW / 2;
        canvas.text(cx - Canvas::textWidth(no) / 2, top - 22, no, ink);
        canvas.text(cx - Canvas::textWidth(heart) / 2, top - 12, heart, ink);
        painter.course(r, left, bottom);
    }

    int ly = bottom + margin;
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const int lx = margin + int(i % std::size_t(perRow)) * kLegendEntryW;
        const int y = ly + int(i / std::size_t(perRow)) * kLegendEntryH;
        // Two halves of 5 pixels form one swatch, which looks plain when both colours are the
        // same.
        canvas.fill(lx, y + 1, 5, 9, legend[i].colour);
        canvas.fill(lx + 5, y + 1, 5, 9, legend[i].second);
        canvas.text(lx + 14, y + 2, legend[i].label, kText);
    }
    return canvas.take();
}

// Expects width * height * 4 bytes with no padding between rows. An empty image or a failed write
// is logged and returns false.
bool WritePng(const Image& image, const std::string& file) {
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        eng::log::error(file + ": the map could not be written");
        return false;
    }
    return true;
}

}  // namespace stagecheck
