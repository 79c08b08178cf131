// Compares two pictures of the same size by their luminance's structural similarity (SSIM,
// 7x7 windows, the usual constants for 8-bit values):
//   ssim before.png after.png [diff.png]
// prints the whole-frame mean and the worst 32x32 block's mean with its place (pixels from
// the top left). With a third file, writes where they differ (darker: less alike).
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Both pictures are decoded and reduced to one brightness value per pixel, then each 7x7 window
// that fits is scored into a map with one entry per pixel. The frame mean is summed while the map
// is filled; the block search and the optional picture then read the finished map. The sizes must
// match because one index addresses both brightness arrays. The scores do not affect the exit
// code.
struct Luma {
    int width = 0, height = 0;
    std::vector<double> y;
};

bool load(const char* path, Luma& out) {
    int channels = 0;
    // Asking for 3 channels makes stb convert grey or alpha files to RGB, so the i * 3 indexing
    // below holds; channels receives the file's own count.
    unsigned char* data = stbi_load(path, &out.width, &out.height, &channels, 3);
    if (!data) {
        std::fprintf(stderr, "ssim: %s could not be read\n", path);
        return false;
    }
    out.y.resize(std::size_t(out.width) * std::size_t(out.height));
    for (std::size_t i = 0; i < out.y.size(); ++i)
        out.y[i] = 0.299 * data[i * 3] + 0.587 * data[i * 3 + 1] + 0.114 * data[i * 3 + 2];
    stbi_image_free(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ssim before.png after.png [diff.png]\n");
        return 2;
    }
    Luma a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "ssim: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
        return 2;
    }
    const int w = a.width, h = a.height, r = 3;
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    // SSIM of each 7x7 window, kept at its centre pixel; windows lie wholly inside.
    std::vector<double> map(std::size_t(w) * std::size_t(h), 1.0);
    // Marks pixels that have a window. The 3-pixel border keeps its 1.0 in map, so it comes out
    // white in the picture, and must not raise the block means.
    std::vector<char> has(map.size(), 0);
    double sum = 0;
    long count = 0;
    for (int y = r; y < h - r; ++y)
        for (int x = r; x < w - r; ++x) {
            double ma = 0, mb = 0, saa = 0, sbb = 0, sab = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const std::size_t i = std::size_t(y + dy) * std::size_t(w) + std::size_t(x + dx);
                    ma += a.y[i];
                    mb += b.y[i];
                    saa += a.y[i] * a.y[i];
                    sbb += b.y[i] * b.y[i];
                    sab += a.y[i] * b.y[i];
                }
            const double n = 49;
            ma /= n;
            mb /= n;
            const double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
            // c1 and c2 keep the divisor above zero for black or flat windows. Flat 0 against flat
            // 255 gives 6.5025 / 65031.5025, about 0.0001.
            const double s = ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            map[std::size_t(y) * std::size_t(w) + std::size_t(x)] = s;
            has[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 1;
            sum += s;
            ++count;
        }
    double worst = 2;
    int worstX = 0, worstY = 0;
    // Whole blocks only: at width 100 bx stops at 64, so windows centred further right than column
    // 95 count in the frame mean alone.
    for (int by = 0; by + 32 <= h; by += 32)
        for (int bx = 0; bx + 32 <= w; bx += 32) {
            double s = 0;
            int n = 0;
            for (int y = by; y < by + 32; ++y)
                for (int x = bx; x < bx + 32; ++x)
                    if (has[std::size_t(y) * std::size_t(w) + std::size_t(x)]) {
                        s += map[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                        ++n;
                    }
            // Border blocks have fewer than 1024 scores: in a 64x64 picture the top left one has
            // 29 * 29 = 841. On a tie the earlier block stays.
            if (n > 0 && s / n < worst) {
                worst = s / n;
                worstX = bx;
                worstY = by;
            }
        }
    std::printf("ssim %.4f worst_block %.4f at %d,%d\n", count ? sum / double(count) : 1.0, worst, worstX, worstY);
    if (argc > 3) {
        std::vector<unsigned char> out(map.size());
        // SSIM drops below 0 when windows vary in opposite directions, hence the clamp before the
        // cast; 0.5 becomes 127.
        for (std::size_t i = 0; i < map.size(); ++i) out[i] = (unsigned char)(std::clamp(map[i], 0.0, 1.0) * 255);
        stbi_write_png(argv[3], w, h, 1, out.data(), w);
    }
    return 0;
}
