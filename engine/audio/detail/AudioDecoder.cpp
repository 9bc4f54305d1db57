/*
 * Turns the bytes of a sound file into interleaved float samples, brings such samples to another
 * rate, and writes them back out as a WAV file. Decode picks a decoder by the first four bytes,
 * and the decoder fills a PcmBuffer or returns false with a reason in error. Resample builds a new
 * buffer from a decoded one, weighing input frames with a windowed-sinc table. That table is the
 * one piece of state that outlives a call: it is built on first use and only read afterwards.
 */
#include "engine/audio/detail/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine::AudioDecoder {
namespace {

// ---- little-endian reading -------------------------------------------------------------------

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
    // The casts to unsigned char matter: where char is signed, a byte such as 0xFF would widen to
    // -1 and set all the high bits. Callers make sure that at + 1 is inside bytes.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) |
           (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

void WriteU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void WriteU32(std::string& out, std::uint32_t value) {
    WriteU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    WriteU16(out, static_cast<std::uint16_t>(value >> 16));
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// ---- resampling kernel -----------------------------------------------------------------------

// Zero crossings of the sinc on each side, and table steps between two of them.
constexpr int KernelZeros = 16;
constexpr int KernelSteps = 256;

// The Blackman-windowed sinc over u in [0, KernelZeros] (u in zero crossings).
std::vector<float> MakeKernel() {
    // Entries 0 to 4096 are filled. KernelAt reads index + 1, which for u just under 16 is entry
    // 4096, so the interpolation stays inside the table.
    std::vector<float> table(KernelZeros * KernelSteps + 2, 0.0f);
    for (int i = 0; i <= KernelZeros * KernelSteps; ++i) {
        const double u = static_cast<double>(i) / KernelSteps;
        // At the centre the formula would be 0 / 0; its limit is 1.
        const double sinc = i == 0 ? 1.0 : std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
        const double w = u / KernelZeros;  // 0 at the centre, 1 at the edge
        // The window is 0.42 + 0.5 + 0.08 = 1 at the centre and 0.42 - 0.5 + 0.08 = 0 at the edge,
        // so the cut at KernelZeros makes no jump.
        const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * w) +
                              0.08 * std::cos(2.0 * std::numbers::pi * w);
        table[static_cast<std::size_t>(i)] = static_cast<float>(sinc * window);
    }
    return table;
}

const std::vector<float>& Kernel() {
    // A function-local static is initialised once even when several threads arrive together.
    static const std::vector<float> kernel = MakeKernel();
    return kernel;
}

// Interpolates linearly between table entries; the kernel is symmetric, so the sign of u is
// dropped. For u = 1.501, position is 384.256: entry 384 plus 0.256 of the way to entry 385.
float KernelAt(const std::vector<float>& kernel, double u) {
    u = std::abs(u);
    if (u >= KernelZeros) {
        return 0.0f;
    }
    const double position = u * KernelSteps;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return kernel[index] + (kernel[index + 1] - kernel[index]) * fraction;
}

}  // namespace

// Walks the chunks until the first data chunk, skipping ids it does not know. pcm is written only
// once everything has been checked, so a failure leaves it untouched.
bool DecodeWav(std::string_view bytes, PcmBuffer& pcm, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap, and
        // every read inside the chunk relies on this check.
        if (size > bytes.size() - body) {
            error = "the \"" + std::string(id) + "\" chunk runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "the format chunk is too short";
                return false;
            }
            std::uint16_t format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = ReadU32(bytes, body + 4);
            bits = ReadU16(bytes, body + 14);
            // The extensible form keeps the real format in the first two bytes of its GUID.
            if (format == FormatExtensible && size >= 26) {
                format = ReadU16(bytes, body + 24);
            }
            if (format != FormatPcm) {
                error = "format " + std::to_string(format) + " is not integer PCM";
                return false;
            }
            if (bits != 16) {
                error = std::to_string(bits) + "-bit samples (only 16-bit PCM is read)";
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = std::to_string(channels) + " channels (only mono or stereo)";
                return false;
            }
            if (rate < static_cast<std::uint32_t>(MinSampleRate) ||
                rate > static_cast<std::uint32_t>(MaxSampleRate)) {
                error = "sample rate " + std::to_string(rate) + " Hz is out of range";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
            // haveFormat means channels is 1 or 2, so this never divides by zero.
            if (size % frameBytes != 0) {
                error = "the data chunk does not hold whole sample frames";
                return false;
            }
            pcm.channels = channels;
            pcm.sampleRate = static_cast<int>(rate);
            pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                // The cast to a signed type restores negative values: 0x8000 becomes -32768 and
                // then exactly -1, while 0x7FFF ends just below 1.
                const auto value = static_cast<std::int16_t>(ReadU16(bytes, body + i * 2));
                pcm.samples[i] = static_cast<float>(value) / 32768.0f;
            }
            return true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool Decode(std::string_view bytes, PcmBuffer& pcm, std::string& error) {
    // substr shortens itself on a view of fewer than four bytes, so tiny or empty input falls
    // through to the errors below.
    if (bytes.substr(0, 4) == "RIFF") {
        return DecodeWav(bytes, pcm, error);
    }
    if (bytes.substr(0, 4) == "OggS") {
        return DecodeOgg(bytes, pcm, error);
    }
    error = bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
    return false;
}

PcmBuffer Resample(const PcmBuffer& pcm, int sampleRate) {
    if (pcm.sampleRate == sampleRate || pcm.channels <= 0 || pcm.sampleRate <= 0) {
        PcmBuffer copy = pcm;
        copy.sampleRate = sampleRate;
        return copy;
    }
    const auto& kernel = Kernel();
    const std::size_t inFrames = pcm.Frames();
    const auto channels = static_cast<std::size_t>(pcm.channels);
    // From 96000 to 48000 Hz, step is 2, cutoff 0.485 and halfWidth about 33 input frames; from
    // 24000 to 48000 Hz they are 0.5, 1 and 16.
    const double step = static_cast<double>(pcm.sampleRate) / sampleRate;  // input per output
    // Going down, the cutoff follows the new Nyquist frequency, a little below it.
    const double cutoff = step > 1.0 ? 0.97 / step : 1.0;
    const double halfWidth = KernelZeros / cutoff;  // in input samples
    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(inFrames) * sampleRate / pcm.sampleRate));

    PcmBuffer out;
    out.channels = pcm.channels;
    out.sampleRate = sampleRate;
    out.samples.assign(outFrames * channels, 0.0f);
    std::vector<float> weights;
    for (std::size_t n = 0; n < outFrames; ++n) {
        const double t = static_cast<double>(n) * step;
        // Signed, because near the start the window reaches before frame 0: with t = 0 and
        // halfWidth 16, first is -15. The clamps below make frames outside the input count as
        // silence.
        const auto first = static_cast<std::int64_t>(std::floor(t - halfWidth)) + 1;
        const auto last = static_cast<std::int64_t>(std::floor(t + halfWidth));
        const std::int64_t begin = std::max<std::int64_t>(first, 0);
        const std::int64_t end =
            std::min<std::int64_t>(last, static_cast<std::int64_t>(inFrames) - 1);
        float* target = &out.samples[n * channels];
        for (std::int64_t i = begin; i <= end; ++i) {
            // Scaling by cutoff keeps the level: a lower cutoff widens the kernel over more input
            // frames, and at 0.485 their sum would otherwise come out about twice as loud.
            const float weight = static_cast<float>(cutoff) *
                                 KernelAt(kernel, (t - static_cast<double>(i)) * cutoff);
            const float* source = &pcm.samples[static_cast<std::size_t>(i) * channels];
            for (std::size_t c = 0; c < channels; ++c) {
                target[c] += source[c] * weight;
            }
        }
    }
    return out;
}

std::string EncodeWav(const PcmBuffer& pcm) {
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own eight bytes: the 44-byte header less 8 is 36.
    WriteU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    WriteU32(out, 16);
    WriteU16(out, FormatPcm);
    WriteU16(out, channels);
    WriteU32(out, static_cast<std::uint32_t>(pcm.sampleRate));
    // Bytes per second, then bytes per frame: 192000 and 4 for 48 kHz stereo.
    WriteU32(out, static_cast<std::uint32_t>(pcm.sampleRate) * channels * 2);
    WriteU16(out, static_cast<std::uint16_t>(channels * 2));
    WriteU16(out, 16);
    out += "data";
    WriteU32(out, dataBytes);
    for (const float sample : pcm.samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within 16 bits, where 32768 would not fit. DecodeWav divides
        // by 32768, so 1 reads back slightly lower, while 0.5 is rounded to 16384 and returns
        // exactly.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        WriteU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace Engine::AudioDecoder
