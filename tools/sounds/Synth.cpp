/*
 * Makes the wet reverb signal of a stereo buffer and packs buffers into WAV bytes. Process sends
 * each frame through Run, once per side, where parallel combs are summed and the sum then passes
 * the allpasses in series. The delay lines are sized for the constructor's rate and hold all the
 * echo state, which carries over from frame to frame and from one Process call to the next.
 * EncodeWav is separate and builds its bytes from the small writers.
 */
#include "tools/sounds/Synth.h"

namespace Synth {
namespace {

// Delays in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr int CombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int AllpassDelays[] = {556, 441, 341, 225};
constexpr int StereoSpread = 23;

// Rescales a 44.1 kHz delay to rate: 1116 samples become 1215 at 48000. At least one sample is
// kept, because Run takes positions modulo the buffer size.
std::vector<double> Delay(int samples, int rate) {
    const auto scaled =
        static_cast<std::size_t>(std::max(1L, std::lround(samples * rate / 44100.0)));
    return std::vector<double>(scaled, 0.0);
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void WriteU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void WriteU32(std::string& out, std::uint32_t value) {
    WriteU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    WriteU16(out, static_cast<std::uint16_t>(value >> 16));
}

void WriteSample(std::string& out, double value) {
    // Without the clamp a value beyond full scale would wrap to the opposite sign in 16 bits; 1.5
    // is written as 32767.
    const double clamped = std::clamp(value, -1.0, 1.0);
    WriteU16(out,
             static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
}

}  // namespace

Reverb::Reverb(int rate, double size, double damping) : mFeedback(size), mDamping(damping) {
    for (const int delay : CombDelays) {
        mLeft.combs.push_back({Delay(delay, rate)});
        mRight.combs.push_back({Delay(delay + StereoSpread, rate)});
    }
    for (const int delay : AllpassDelays) {
        mLeft.allpasses.push_back({Delay(delay, rate)});
        mRight.allpasses.push_back({Delay(delay + StereoSpread, rate)});
    }
}

double Reverb::Run(Channel& channel, double x) {
    double sum = 0.0;
    for (auto& comb : channel.combs) {
        // Read before the slot is overwritten, so the echo is exactly one buffer length old.
        const double out = comb.buffer[comb.at];
        // A one-pole lowpass inside the feedback loop: the higher the damping, the faster the high
        // frequencies die away.
        comb.store = out * (1.0 - mDamping) + comb.store * mDamping;
        comb.buffer[comb.at] = x + comb.store * mFeedback;
        comb.at = (comb.at + 1) % comb.buffer.size();
        sum += out;
    }
    for (auto& allpass : channel.allpasses) {
        const double delayed = allpass.buffer[allpass.at];
        allpass.buffer[allpass.at] = sum + delayed * 0.5;
        allpass.at = (allpass.at + 1) % allpass.buffer.size();
        // Uses sum as it was before this stage. A lone 1 leaves as -1 at once, then as 1, 0.5,
        // 0.25, one buffer length apart.
        sum = delayed - sum;
    }
    return sum / static_cast<double>(channel.combs.size());
}

Stereo Reverb::Process(const Stereo& input) {
    Stereo wet(input.rate, input.Frames(), input.loop);
    const int passes = input.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < input.Frames(); ++i) {
            const double mono = 0.5 * (input.left[i] + input.right[i]);
            // Works out as 0.75 of the own side plus 0.25 of the other, which narrows the input
            // but keeps its direction.
            wet.left[i] = Run(mLeft, 0.5 * (input.left[i] + mono));
            wet.right[i] = Run(mRight, 0.5 * (input.right[i] + mono));
        }
    }
    return wet;
}

std::string EncodeWav(const Stereo& sound, bool stereo) {
    const std::uint16_t channels = stereo ? 2 : 1;
    const auto dataBytes = static_cast<std::uint32_t>(sound.Frames() * channels * 2);
    std::string out;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 gives 36.
    WriteU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    WriteU32(out, 16);
    WriteU16(out, 1);
    WriteU16(out, channels);
    WriteU32(out, static_cast<std::uint32_t>(sound.rate));
    WriteU32(out, static_cast<std::uint32_t>(sound.rate) * channels * 2);
    WriteU16(out, static_cast<std::uint16_t>(channels * 2));
    WriteU16(out, 16);
    out += "data";
    WriteU32(out, dataBytes);
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        WriteSample(out, sound.left[i]);
        if (stereo) {
            WriteSample(out, sound.right[i]);
        }
    }
    return out;
}

}  // namespace Synth
