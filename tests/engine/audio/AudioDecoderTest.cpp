/*
 * Checks the audio decoders and the resampler on signals made in memory and on small Ogg files
 * from the source tree. WAV bytes come mostly from EncodeWav and are then cut, patched or extended
 * to provoke refusals; a decoder reports failure by returning false with a reason in its error
 * string. Lossy or resampled output is judged by the amplitude measured at one frequency, away
 * from the edges, as its samples cannot be compared one by one.
 */
#include "engine/audio/detail/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/SourceTree.h"

namespace {

using Engine::PcmBuffer;
namespace Decoder = Engine::AudioDecoder;

struct Format {
    int rate;
    int channels;
};

class WavRoundTripTest : public ::testing::TestWithParam<Format> {};

TEST_P(WavRoundTripTest, DecodesWhatWasEncoded) {
    const auto [rate, channels] = GetParam();
    const PcmBuffer original = AudioSignals::Sine(rate, channels, 0.05, 440.0, 0.9f);
    PcmBuffer decoded;
    std::string error;
    ASSERT_TRUE(Decoder::DecodeWav(Decoder::EncodeWav(original), decoded, error)) << error;
    EXPECT_EQ(decoded.sampleRate, rate);
    EXPECT_EQ(decoded.channels, channels);
    ASSERT_EQ(decoded.samples.size(), original.samples.size());
    for (std::size_t i = 0; i < original.samples.size(); ++i) {
        // The tolerance is two steps of 1/32768, which leaves room for rounding to 16-bit samples.
        ASSERT_NEAR(decoded.samples[i], original.samples[i], 1.0 / 16384) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, WavRoundTripTest,
                         ::testing::Values(Format{8000, 1}, Format{22050, 1}, Format{22050, 2},
                                           Format{44100, 2}, Format{48000, 1}, Format{96000, 2}));

// A WAV header with the given fields, and data bytes after it.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                std::uint16_t bits, const std::string& data) {
    // The plain header is 44 bytes, little-endian: the format tag sits at byte 20, the bits per
    // sample at 34 and the data size at 40. Only these are patched; channels and rate go in
    // through the encoder.
    PcmBuffer pcm;
    pcm.channels = channels;
    pcm.sampleRate = static_cast<int>(rate);
    std::string bytes = Decoder::EncodeWav(pcm);  // header only: no samples
    bytes[20] = static_cast<char>(format & 0xFF);
    bytes[21] = static_cast<char>(format >> 8);
    bytes[34] = static_cast<char>(bits);
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) {
        bytes[40 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    return bytes + data;
}

struct Damaged {
    const char* what;
    std::string bytes;
    const char* reason;  // a fragment of the error
};

TEST(WavDecoderTest, RefusesWhatItCannotReadWithAReason) {
    const std::string good = Decoder::EncodeWav(AudioSignals::Sine(22050, 1, 0.01, 440.0));
    // The cuts follow from the layout: RIFF header 12 bytes, chunk header 8, format 16. Thirty
    // bytes end inside the format chunk, 36 right after it, so no data chunk follows. Half a frame
    // is 2 bytes where two 16-bit channels need 4.
    const std::vector<Damaged> cases = {
        {"empty", "", "not a RIFF WAVE"},
        {"another format", "RIFF0000AVI LIST", "not a RIFF WAVE"},
        {"header cut short", good.substr(0, 30), "chunk runs past the end"},
        {"data cut short", good.substr(0, good.size() - 10), "chunk runs past the end"},
        {"8-bit samples", Wav(1, 1, 22050, 8, "ab"), "8-bit"},
        {"float samples", Wav(3, 1, 22050, 32, "abcd"), "not integer PCM"},
        {"three channels", Wav(1, 3, 22050, 16, "abcdef"), "3 channels"},
        {"absurd rate", Wav(1, 1, 1000000, 16, "ab"), "out of range"},
        {"half a frame", Wav(1, 2, 22050, 16, "ab"), "whole sample frames"},
        {"no data", good.substr(0, 36), "no data chunk"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        PcmBuffer pcm;
        std::string error;
        EXPECT_FALSE(Decoder::DecodeWav(test.bytes, pcm, error));
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }
}

// The unknown chunk goes in at byte 36, where the format chunk ends. Its size field says 3, but it
// fills 8 + 3 + 1 = 12 bytes; a decoder that skipped only the stated 3 would look for the data
// chunk one byte too early. The string is given its length because it holds zero bytes.
TEST(WavDecoderTest, SkipsUnknownChunksAndReadsTheExtensibleForm) {
    const PcmBuffer original = AudioSignals::Sine(44100, 2, 0.01, 1000.0);
    std::string bytes = Decoder::EncodeWav(original);
    // A "LIST" chunk of odd length (so with a pad byte) between the format and the data.
    bytes.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(Decoder::DecodeWav(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.Frames(), original.Frames());

    // The extensible form keeps the real format in the first bytes of its sub-format GUID.
    std::string fmt;
    // Appends a little-endian field. Beyond four bytes it writes zeros, because shifting a 32-bit
    // value by 32 or more is undefined; that allows put(0, 14) for the rest of the GUID.
    const auto put = [&fmt](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            fmt.push_back(i < 4 ? static_cast<char>((value >> (8 * i)) & 0xFF) : '\0');
        }
    };
    // First the 16 bytes of a plain format chunk: tag, channels, rate, bytes per second (22050 × 2
    // = 44100), frame size and bits. Then 24 more: extension size, valid bits, speaker mask and
    // the GUID, whose leading 1 means integer PCM.
    put(0xFFFE, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    put(22, 2), put(16, 2), put(4, 4), put(1, 2), put(0, 14);
    ASSERT_EQ(fmt.size(), 40u);
    // Size 0x28 is the 40 bytes of fmt. The RIFF size stays 0 and must not matter to the decoder;
    // two data bytes make one mono 16-bit frame.
    const std::string file = std::string("RIFF\0\0\0\0WAVEfmt \x28\0\0\0", 20) + fmt +
                             std::string("data\x02\0\0\0\x01\x02", 10);
    ASSERT_TRUE(Decoder::DecodeWav(file, pcm, error)) << error;
    EXPECT_EQ(pcm.Frames(), 1u);
}

TEST(AudioDecoderTest, TellsFormatsApartByTheirSignature) {
    PcmBuffer pcm;
    std::string error;
    EXPECT_TRUE(
        Decoder::Decode(Decoder::EncodeWav(AudioSignals::Sine(8000, 1, 0.01, 440.0)), pcm, error));
    // The opening bytes choose the decoder, so a broken Ogg stream must fail with an Ogg error,
    // not as an unknown format.
    EXPECT_FALSE(Decoder::Decode("OggS but nothing more", pcm, error));
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << error;
    EXPECT_FALSE(Decoder::Decode("ID3\x04 an mp3", pcm, error));
    EXPECT_NE(error.find("neither"), std::string::npos) << error;
}

struct ResampleCase {
    int from;
    double frequency;
    double amplitude;  // expected after conversion to 48 kHz
};

class ResampleTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(ResampleTest, KeepsTonesBelowTheNewNyquistAndRemovesTheRest) {
    const auto [from, frequency, expected] = GetParam();
    const PcmBuffer input = AudioSignals::Sine(from, 1, 0.5, frequency, 0.5f);
    const PcmBuffer output = Decoder::Resample(input, 48000);
    EXPECT_EQ(output.sampleRate, 48000);
    EXPECT_EQ(output.channels, 1);
    // Half a second gives 24000 frames at 48 kHz from each rate tested, such as 11025 × 48000 /
    // 22050.
    EXPECT_EQ(
        output.Frames(),
        static_cast<std::size_t>(std::llround(static_cast<double>(input.Frames()) * 48000 / from)));
    // Away from the edges, where the kernel runs out of input.
    const double amplitude = AudioSignals::Amplitude(output.samples, 1, 0, 48000, frequency, 2400,
                                                     output.Frames() - 2400);
    EXPECT_NEAR(amplitude, expected, 0.01) << frequency << " Hz from " << from << " Hz";
}

// Sampled at 48 kHz, tones of 30 kHz and 18 kHz look alike, so measuring at the input frequency
// also catches a tone that folded back.
INSTANTIATE_TEST_SUITE_P(Rates, ResampleTest,
                         ::testing::Values(ResampleCase{22050, 1000.0, 0.5},
                                           ResampleCase{22050, 9000.0, 0.5},
                                           ResampleCase{44100, 15000.0, 0.5},
                                           ResampleCase{8000, 440.0, 0.5},
                                           ResampleCase{96000, 5000.0, 0.5},
                                           // Above 24 kHz: would fold back to 18 kHz.
                                           ResampleCase{96000, 30000.0, 0.0}));

TEST(ResampleTest, StereoChannelsStayApart) {
    const PcmBuffer input = AudioSignals::Sine(32000, 2, 0.25, 500.0);  // 500 Hz left, 1 kHz right
    const PcmBuffer output = Decoder::Resample(input, 48000);
    const std::size_t end = output.Frames() - 2000;
    // Each channel is measured at its own tone and at its neighbour's: swapped or leaking channels
    // would raise the second figure.
    EXPECT_NEAR(AudioSignals::Amplitude(output.samples, 2, 0, 48000, 500.0, 2000, end), 0.5, 0.01);
    EXPECT_NEAR(AudioSignals::Amplitude(output.samples, 2, 0, 48000, 1000.0, 2000, end), 0.0, 0.01);
    EXPECT_NEAR(AudioSignals::Amplitude(output.samples, 2, 1, 48000, 1000.0, 2000, end), 0.5, 0.01);
    EXPECT_NEAR(AudioSignals::Amplitude(output.samples, 2, 1, 48000, 500.0, 2000, end), 0.0, 0.01);
}

}  // namespace

namespace {

// Sines encoded by tools/sounds/generate.sh: channel c at frequency × (c + 1), amplitude 0.5.
std::string ReadSignal(const std::string& name) {
    const auto path = Support::SourceTree() / "tests" / "engine" / "audio" / "data" / name;
    // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened yields
    // an empty string, which the callers assert against.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct OggSignal {
    const char* file;
    int rate;
    int channels;
    double frequency;
};

class OggDecoderTest : public ::testing::TestWithParam<OggSignal> {};

TEST_P(OggDecoderTest, DecodesTheEncodedSignal) {
    const auto [file, rate, channels, frequency] = GetParam();
    const std::string bytes = ReadSignal(file);
    ASSERT_FALSE(bytes.empty()) << file;
    PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(Decoder::Decode(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.sampleRate, rate);
    EXPECT_EQ(pcm.channels, channels);
    // Half a second, to the sample: the stream's end is trimmed to the encoder's input.
    EXPECT_EQ(pcm.Frames(), static_cast<std::size_t>(rate / 2));
    const std::size_t begin = pcm.Frames() / 10, end = pcm.Frames() - pcm.Frames() / 10;
    for (int c = 0; c < channels; ++c) {
        SCOPED_TRACE(c);
        // With two channels at 500 Hz, channel 0 carries 500 and its neighbour 1000; for channel 1
        // it is the reverse.
        const double own = frequency * (c + 1);
        const double other = frequency * (2 - c);
        EXPECT_NEAR(AudioSignals::Amplitude(pcm.samples, channels, c, rate, own, begin, end), 0.5,
                    0.02);
        if (channels == 2) {
            EXPECT_LT(AudioSignals::Amplitude(pcm.samples, channels, c, rate, other, begin, end),
                      0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, OggDecoderTest,
                         ::testing::Values(OggSignal{"sine-mono-44100.ogg", 44100, 1, 440.0},
                                           OggSignal{"sine-stereo-48000.ogg", 48000, 2, 500.0}));

TEST(OggDecoderTest, DamagedStreamsFailOrComeOutShortNeverCrash) {
    const std::string bytes = ReadSignal("sine-stereo-48000.ogg");
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> damaged;
    // The cuts range from the bare four-byte page signature to a stream that lacks just its last
    // 50 bytes.
    for (const std::size_t cut :
         {std::size_t{4}, std::size_t{60}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 50}) {
        damaged.push_back(bytes.substr(0, cut));
    }
    for (const std::size_t at : {std::size_t{30}, std::size_t{200}, bytes.size() / 2}) {
        std::string scrambled = bytes;
        for (std::size_t i = at; i < std::min(bytes.size(), at + 64); ++i) {
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
        }
        damaged.push_back(std::move(scrambled));
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        PcmBuffer pcm;
        std::string error;
        // Either outcome is accepted, under conditions: a success yields no more than the
        // undamaged 24000 frames, a failure gives a reason.
        if (Decoder::DecodeOgg(damaged[i], pcm, error)) {
            EXPECT_LE(pcm.Frames(), 24000u);
            EXPECT_EQ(pcm.channels, 2);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
