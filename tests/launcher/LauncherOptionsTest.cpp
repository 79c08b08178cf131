// The command line: every value outside its range, every unreadable value and every missing
// one is refused with the option and what it takes; sound lines read as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/LauncherOptions.h"

namespace {

using Launcher::ParseOptions;

// Builds the argument list a main function would get: the program name goes in front and counts,
// so Parse({"--stage", "0"}) passes a count of 3 and Parse({}) a count of 1. The vector is taken
// by value, so the insert leaves the caller's list alone. No null pointer follows the last
// argument, so the parser has to stop by the count.
Launcher::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "petalway");
    return ParseOptions(int(args.size()), args.data());
}

// One refused line, without the program name, and its whole error text; the comparison is for
// equality, so a change of wording breaks the case.
struct BadLine {
    std::vector<const char*> args;
    std::string error;
};

// Two forms of error are told apart. A value that is there but refused is quoted after its option;
// a missing one gives the "needs" form. A following word such as --headless counts as missing,
// while -5 is read as a value and refused for its range.
TEST(LauncherOptions, BadValuesAreRefusedNamingTheOptionAndItsRange) {
    // The tails shared by the quoted form. Each case puts the option and the value as typed in
    // front, so an empty value leaves "--stage : " with nothing before the colon.
    const std::string stage = "a stage is a whole number from 1 to 99";
    const std::string frames = "a frame count is a whole number from 1 to 10000000";
    const std::string size = "a size is WxH, each a whole number from 1 to 16384";
    // The numbers sit next to the limits (0 and 100 for 1 to 99, 16385 for 16384) or far past
    // them: 999999999999 is too big for 32 bits and 99999999999999999999999 for 64, so neither may
    // wrap round into the range.
    const std::vector<BadLine> cases = {
        {{"--stage", "0"}, "--stage 0: " + stage},
        {{"--stage", "-5"}, "--stage -5: " + stage},
        {{"--stage", "abc"}, "--stage abc: " + stage},
        {{"--stage", "999999999999"}, "--stage 999999999999: " + stage},
        {{"--stage", "99999999999999999999999"}, "--stage 99999999999999999999999: " + stage},
        {{"--stage", "100"}, "--stage 100: " + stage},
        {{"--stage", "5.0"}, "--stage 5.0: " + stage},
        {{"--stage", "+5"}, "--stage +5: " + stage},
        {{"--stage", ""}, "--stage : " + stage},
        {{"--stage"}, "--stage needs a whole number from 1 to 99"},
        {{"--stage", "--headless"}, "--stage needs a whole number from 1 to 99"},
        {{"--frames", "abc"}, "--frames abc: " + frames},
        {{"--frames", "99999999999"}, "--frames 99999999999: " + frames},
        {{"--frames", "0"}, "--frames 0: " + frames},
        {{"--frames"}, "--frames needs a whole number from 1 to 10000000"},
        {{"--size", "-5x-5"}, "--size -5x-5: " + size},
        {{"--size", "0x0"}, "--size 0x0: " + size},
        {{"--size", "big"}, "--size big: " + size},
        {{"--size", "540x"}, "--size 540x: " + size},
        {{"--size", "540x960x2"}, "--size 540x960x2: " + size},
        {{"--size", "16385x960"}, "--size 16385x960: " + size},
        {{"--size"}, "--size needs WxH, each a whole number from 1 to 16384"},
        {{"--msaa", "17"}, "--msaa 17: a sample count is a whole number from 0 to 16"},
        {{"--msaa", "-1"}, "--msaa -1: a sample count is a whole number from 0 to 16"},
        {{"--render-scale", "2"}, "--render-scale 2: a scale is a number from 0.1 to 1"},
        {{"--render-scale", "0.05"}, "--render-scale 0.05: a scale is a number from 0.1 to 1"},
        {{"--render-scale", "half"}, "--render-scale half: a scale is a number from 0.1 to 1"},
        {{"--render-scale", "0.5x"}, "--render-scale 0.5x: a scale is a number from 0.1 to 1"},
        {{"--render-scale"}, "--render-scale needs a scale from 0.1 to 1"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay"}, "--replay needs a file name"},
        {{"--replay", "--headless"}, "--replay needs a file name"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--headless", "--bogus"}, "unknown option --bogus (petalway --help lists the options)"},
        {{"stage"}, "unknown option stage (petalway --help lists the options)"},
        // The first fault is the one named.
        {{"--stage", "0", "--frames", "abc"}, "--stage 0: " + stage},
    };
    for (const BadLine& c : cases) {
        std::string line;
        // Joined only for the failure message, to tell which case broke; the loop goes on to the
        // remaining cases after a failure.
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(Parse(c.args).error, c.error) << line;
    }
}

TEST(LauncherOptions, SoundLinesReadAsWritten) {
    // The values stand on the limits themselves, which must be accepted: 99, 10000000 and 16384 at
    // the top, 1 and 0 at the bottom. Switches without a value stand between options that take
    // one, so a switch that swallowed the next word would show.
    const auto parsed = Parse({"--headless", "--stage", "99", "--frames", "10000000", "--size", "1x16384", "--msaa", "0",
                               "--render-scale", "0.5", "--autoplay", "--record", "run.touches", "--debug", "--scene", "DbgMainMenu"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Launcher::Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.stage, 99);
    EXPECT_EQ(o.frames, 10000000);
    EXPECT_EQ(o.width, 1);
    EXPECT_EQ(o.height, 16384);
    EXPECT_EQ(o.msaa, 0);
    EXPECT_FLOAT_EQ(o.renderScale, 0.5f);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.record, "run.touches");
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.scene, "DbgMainMenu");

    // Without options, three defaults lie outside what can be typed: stage 0, frames -1 and scale
    // 0 are all refused as values, so each can only mean that the option was not given.
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.options.stage, 0) << "no --stage: the saved stage";
    EXPECT_EQ(defaults.options.frames, -1);
    EXPECT_EQ(defaults.options.width, 540);
    EXPECT_EQ(defaults.options.height, 960);
    EXPECT_FALSE(defaults.options.debug);
    EXPECT_EQ(defaults.options.renderScale, 0.f) << "no --render-scale: by the pixel budget";
}

}  // namespace
