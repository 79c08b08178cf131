/*
 * Checks the WAV reader and writer and the loaders built on them. The parser gets byte strings
 * made by WavBytes, first valid ones in several layouts, then files with one specific defect, then
 * truncated and randomly altered ones; the rule throughout is a clip or a non-empty error. The
 * loader tests put such bytes in a temporary assets folder and check that failures end in a null
 * clip and a log line naming the file and the byte offset.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <random>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace {

using test::WavBytes;

// Eight interleaved values in two channels make 4 frames, which last one second at 4 Hz. The
// values include both ends of the 16-bit range, where a sign or byte order mistake would show.
TEST(AudioClipTest, ReadsSixteenBitStereo) {
    WavBytes w;
    w.channels = 2;
    w.sampleRate = 4;
    w.data = WavBytes::pcm16({1, -1, 32767, -32768, 0, 256, -300, 7});
    eng::WavResult r = eng::parseWav(w.build(), "jump");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->name, "jump");
    EXPECT_EQ(r.clip->channels, 2);
    EXPECT_EQ(r.clip->sampleRate, 4);
    EXPECT_EQ(r.clip->bitsPerSample, 16);
    EXPECT_EQ(r.clip->frameCount, 4u);
    EXPECT_DOUBLE_EQ(r.clip->duration(), 1.0);
    EXPECT_EQ(r.clip->samples, (std::vector<std::int16_t>{1, -1, 32767, -32768, 0, 256, -300, 7}));
}

TEST(AudioClipTest, WidensUnsignedEightBitSamples) {
    WavBytes w;
    w.bits = 8;
    w.sampleRate = 2;
    // The explicit length is needed because the first byte is zero, which would end a plain C
    // string at once.
    w.data = std::string("\x00\x80\xFF", 3);  // odd length: the chunk gets a pad byte
    eng::WavResult r = eng::parseWav(w.build(), "tick");
    ASSERT_TRUE(r.clip) << r.error;
    // Each byte is centred on 128 and multiplied by 256: 0 gives -32768, 128 gives 0, and 255
    // gives 127 * 256 = 32512, so the top falls short of 32767.
    EXPECT_EQ(r.clip->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
    EXPECT_EQ(r.clip->bitsPerSample, 8);
    EXPECT_DOUBLE_EQ(r.clip->duration(), 1.5);
}

// Layouts that real writers produce and that must still read.
TEST(AudioClipTest, ToleratesChunkOrderPaddingExtensibleFormatAndWrongRiffSize) {
    std::vector<std::pair<const char*, WavBytes>> layouts;
    WavBytes w;
    w.data = WavBytes::pcm16({10, 20, 30});
    w.before = {{"LIST", "INFOsoft"}, {"junk", "odd"}};
    layouts.push_back({"chunks before fmt, one of odd size", w});
    // Starting again from a default WavBytes keeps each layout to its own peculiarity.
    w = WavBytes();
    w.data = WavBytes::pcm16({10, 20, 30});
    w.dataFirst = true;
    layouts.push_back({"data before fmt", w});
    w = WavBytes();
    w.data = WavBytes::pcm16({10, 20, 30});
    w.format = 0xFFFE;
    w.fmtSize = 40;
    layouts.push_back({"extensible PCM", w});
    w = WavBytes();
    w.data = WavBytes::pcm16({10, 20, 30});
    // The size in the RIFF header must not limit the reading: 0 would hide the chunks and the
    // largest value would point far past the end. The bytes at hand decide.
    w.riffSize = 0;
    layouts.push_back({"RIFF size 0", w});
    w.riffSize = 0xFFFFFFFF;
    layouts.push_back({"RIFF size too large", w});

    for (const auto& [label, layout] : layouts) {
        eng::WavResult r = eng::parseWav(layout.build(), "x");
        ASSERT_TRUE(r.clip) << label << ": " << r.error;
        EXPECT_EQ(r.clip->samples, (std::vector<std::int16_t>{10, 20, 30})) << label;
    }
}

struct Broken {
    // Also becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    std::string bytes;
    const char* error;  // a fragment of the expected error
};
// Test names show the case, not its bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

// The base for the broken files: 52 bytes, with the RIFF header in 0..11, the format chunk in
// 12..35, the data chunk's header in 36..43 and four samples in 44..51. Offsets in the tests below
// rely on this layout.
WavBytes good() {
    WavBytes w;
    w.data = WavBytes::pcm16({1, 2, 3, 4});
    return w;
}

// Each entry changes a good file just enough to trip one check, and names the words expected in
// its error. A new check in the parser that runs earlier could change which error an entry gets.
std::vector<Broken> brokenFiles() {
    std::vector<Broken> out;
    out.push_back({"Empty", "", "not a WAV file"});
    out.push_back({"NotRiff", "RIFX" + good().build().substr(4), "not a WAV file"});
    out.push_back({"NotWave", good().build().replace(8, 4, "AVI "), "not a WAV file"});
    out.push_back({"HeaderOnly", good().build().substr(0, 12), "no \"fmt \" chunk"});
    std::string noData = good().build();
    // Keeps 36 bytes: the RIFF header, the format chunk's 8-byte header and its 16-byte body,
    // ending right where the data chunk would begin.
    out.push_back({"NoData", noData.substr(0, 12 + 8 + 16), "no \"data\" chunk"});
    WavBytes w = good();
    w.fmtSize = 14;
    out.push_back({"ShortFmt", w.build(), "at least 16"});
    w = good();
    w.format = 3;
    w.bits = 32;
    out.push_back({"FloatSamples", w.build(), "not PCM"});
    w = good();
    w.format = 0xFFFE;
    w.fmtSize = 40;
    // Marked as extensible, the format has to be judged by its sub-format; the outer code alone
    // would not show that these are not PCM samples.
    w.subFormat = 3;
    out.push_back({"ExtensibleFloat", w.build(), "not PCM"});
    w = good();
    w.channels = 6;
    out.push_back({"SixChannels", w.build(), "6 channels"});
    w = good();
    w.channels = 0;
    out.push_back({"NoChannels", w.build(), "0 channels"});
    w = good();
    w.bits = 24;
    // 12 bytes are four whole 3-byte frames, so the length is valid and the bit depth is what gets
    // refused.
    w.data = std::string(12, '\0');
    out.push_back({"TwentyFourBits", w.build(), "24 bits"});
    w = good();
    w.sampleRate = 0;
    out.push_back({"NoSampleRate", w.build(), "sample rate 0"});
    w = good();
    // A mono 16-bit frame takes 2 bytes, so 3 contradicts the other fields.
    w.blockAlign = 3;
    out.push_back({"WrongBlockSize", w.build(), "block size 3"});
    w = good();
    // Seven bytes are three and a half 2-byte frames.
    w.data = std::string(7, '\0');
    out.push_back({"PartialFrame", w.build(), "whole number"});
    w = good();
    w.dataSize = 1000;
    out.push_back({"DataSizePastTheEnd", w.build(), "runs past the end"});
    w = good();
    // Guards the bounds check against wrapping: in 32 bits, 44 + 0xFFFFFFFF comes to 43, which
    // would seem to lie inside the file.
    w.dataSize = 0xFFFFFFFF;
    out.push_back({"DataSizeHuge", w.build(), "runs past the end"});
    std::string whole = good().build();
    // Leaves 5 of the 8 sample bytes, while the chunk still declares 8.
    out.push_back({"TruncatedInData", whole.substr(0, whole.size() - 3), "runs past the end"});
    return out;
}

class AudioClipBrokenTest : public ::testing::TestWithParam<Broken> {};

TEST_P(AudioClipBrokenTest, MalformedFileGivesNoClipAndSaysWhy) {
    eng::WavResult r = eng::parseWav(GetParam().bytes, "broken");
    EXPECT_FALSE(r.clip);
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipBrokenTest, ::testing::ValuesIn(brokenFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries each proper prefix, from no bytes to one short of the whole. All must fail because the
// data chunk comes last and has an even length: no optional chunk or pad byte stands at the end
// that could be missing harmlessly.
TEST(AudioClipTest, EveryCutOfAFileFailsCleanly) {
    WavBytes w = good();
    w.before = {{"LIST", "INFO"}};
    std::string whole = w.build();
    // Makes sure the full file is valid, or the failures below would prove nothing about the cuts.
    ASSERT_TRUE(eng::parseWav(whole, "whole").clip);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        eng::WavResult r = eng::parseWav(std::string_view(whole).substr(0, n), "cut");
        EXPECT_FALSE(r.clip) << n << " bytes";
        EXPECT_FALSE(r.error.empty()) << n << " bytes";
    }
}

TEST(AudioClipTest, CorruptedBytesNeverReadOutsideTheFile) {
    WavBytes w = good();
    w.channels = 2;
    w.before = {{"LIST", "INFOabc"}};
    const std::string whole = w.build();
    // A fixed seed repeats the same files in each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = whole;
        int flips = 1 + int(random() % 4);
        // Positions may repeat and a byte may be replaced by its own value, so a changed file can
        // still be valid. That is why both outcomes are accepted below.
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = char(random());
        // A heap copy of exactly the file's size, so that an over-read is caught.
        std::vector<char> exact(bytes.begin(), bytes.end());
        eng::WavResult r = eng::parseWav(std::string_view(exact.data(), exact.size()), "fuzz");
        if (r.clip) {
            // A clip that survives the damage must still be consistent: code that walks frames
            // times channels would otherwise run past the samples.
            EXPECT_EQ(r.clip->samples.size(), r.clip->frameCount * std::size_t(r.clip->channels));
            EXPECT_TRUE(r.clip->channels == 1 || r.clip->channels == 2);
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

// The writer is checked through the reader, with both extremes of the sample range and a rate and
// channel count that must survive the trip.
TEST(AudioClipTest, WrittenClipReadsBack) {
    eng::AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    clip.frameCount = 3;
    clip.samples = {0, 1, -1, 32767, -32768, 12345};
    eng::WavResult r = eng::parseWav(eng::encodeWav(clip), "round");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->samples, clip.samples);
    EXPECT_EQ(r.clip->sampleRate, 22050);
    EXPECT_EQ(r.clip->frameCount, 3u);
}

class AudioLoaderTest : public ::testing::Test {
protected:
    eng::HeadlessFileSystem assets;
    // Creates missing parent folders first, as opening an output stream does not. Binary mode
    // keeps the bytes unchanged, and the stream closes before the function returns.
    void put(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((assets.folder() / path).parent_path());
        std::ofstream(assets.folder() / path, std::ios::binary) << bytes;
    }
};

TEST_F(AudioLoaderTest, LoadsWavResourcesAndReportsBrokenOnesByPath) {
    put("Audio/SE/se_jump.wav", good().build());
    put("Audio/SE/se_broken.wav", good().build().substr(0, 50));  // cut in the samples
    eng::WorldOptions options;
    options.assetsDir = assets.folder().string();
    eng::World world(options);
    eng::registerAudioLoaders(world.resources());

    // Resources are asked for without the extension; the clip's name is the last part of that
    // path, while filePath keeps the real file.
    auto clip = world.resources().load<eng::AudioClip>("Audio/SE/se_jump");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "se_jump");
    EXPECT_EQ(clip->frameCount, 4u);
    EXPECT_NE(clip->filePath.find("se_jump.wav"), std::string::npos);

    eng::LogCapture log;
    EXPECT_FALSE(world.resources().load<eng::AudioClip>("Audio/SE/se_broken"));
    // Byte 36 is where the data chunk's header starts in good(), so the offset names the chunk at
    // fault and not the place of the cut at 50.
    EXPECT_TRUE(log.contains("se_broken.wav: byte 36: \"data\" chunk"));
}

TEST_F(AudioLoaderTest, LoadWavFileNamesThePathOfAMissingOrBrokenFile) {
    // Exactly the 12 header bytes and nothing after, so the search for the format chunk ends at
    // byte 12.
    put("bad.wav", "RIFF....WAVE");
    // A FIFO in place of a sound would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((assets.folder() / "pipe.wav").c_str(), 0600), 0);
    eng::LogCapture log;
    EXPECT_FALSE(eng::loadWavFile((assets.folder() / "missing.wav").string()));
    EXPECT_FALSE(eng::loadWavFile((assets.folder() / "bad.wav").string()));
    EXPECT_FALSE(eng::loadWavFile((assets.folder() / "pipe.wav").string()));
    // One error per call, in the order of the calls, which lets the checks below use fixed
    // indexes. The ASSERT stops the test before a shorter list would be indexed past its end.
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 3u);
    EXPECT_NE(log.texts(eng::LogLevel::Error)[0].find("missing.wav"), std::string::npos);
    EXPECT_NE(log.texts(eng::LogLevel::Error)[1].find("bad.wav: byte 12: no \"fmt \" chunk"), std::string::npos);
    EXPECT_NE(log.texts(eng::LogLevel::Error)[2].find("pipe.wav: a FIFO, not a regular file; refused"), std::string::npos);
}

}  // namespace
