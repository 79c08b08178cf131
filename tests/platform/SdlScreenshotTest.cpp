// Screenshots make their file only: a folder that is not there is an error, never created.
#include "engine/platform/sdl/SdlScreenshot.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessFileSystem.h"

namespace {

TEST(SdlScreenshotTest, WritesTheFileButMakesNoMissingFolder) {
    eng::HeadlessFileSystem scratch;
    const std::filesystem::path dir = scratch.folder();
    eng::sdl::Pixels pixels;
    pixels.width = pixels.height = 2;
    // Four bytes a pixel: 16 bytes of 255, an opaque white square.
    pixels.rgba.assign(2 * 2 * 4, 255);

    eng::LogCapture log;
    const std::string missing = (dir / "not" / "there" / "shot.png").string();
    EXPECT_FALSE(eng::sdl::writePng(missing, pixels));
    EXPECT_TRUE(log.contains("screenshot: cannot write " + missing + ": the folder " + (dir / "not" / "there").string() +
                             " does not exist"));
    // Two folders are missing from the path; looking for the outer one covers both, as "there"
    // could not exist without it.
    EXPECT_FALSE(std::filesystem::exists(dir / "not"));

    // The same pixels written into a folder that exists show that the refusal above came from the
    // path, not from the picture.
    const std::string here = (dir / "shot.png").string();
    EXPECT_TRUE(eng::sdl::writePng(here, pixels));
    EXPECT_GT(std::filesystem::file_size(here), 0u);
}

}  // namespace
