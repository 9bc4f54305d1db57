#pragma once

// The few building blocks the sound generator makes everything from: a seeded random source,
// oscillators, envelopes, filters, a small reverb, and a stereo buffer that wraps around so
// that music loops without a seam. Everything is plain arithmetic on doubles: the same build
// gives the same files.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace Synth {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// ---- randomness --------------------------------------------------------------------------------

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : mState(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    int Below(int count) { return static_cast<int>(Uniform() * count); }
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    bool Chance(double probability) { return Uniform() < probability; }

private:
    std::uint64_t mState;
};

// ---- pitches and shapes ------------------------------------------------------------------------

inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A soft triangle-like tone from its first odd harmonics (no aliasing at any pitch we use).
inline double SoftTriangle(double phase) {
    return std::sin(phase) - std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0;
}

// Attack, then exponential decay with time constant tau; t in seconds.
inline double Pluck(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    const double rise = t < attack ? t / attack : 1.0;
    return rise * std::exp(-std::max(0.0, t - attack) / tau);
}

// Linear attack, hold, linear release over a note of length `length` seconds.
inline double Swell(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    const double in = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double out = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
    // Smoothstep of both edges: no corners, so no clicks.
    const auto smooth = [](double x) { return x * x * (3.0 - 2.0 * x); };
    return smooth(std::clamp(in, 0.0, 1.0)) * smooth(std::clamp(out, 0.0, 1.0));
}

// ---- filters -----------------------------------------------------------------------------------

class OnePole {
public:
    void SetLowpass(double cutoff, double rate) { mA = 1.0 - std::exp(-TwoPi * cutoff / rate); }
    double Lowpass(double x) { return mY += mA * (x - mY); }
    double Highpass(double x) { return x - Lowpass(x); }

private:
    double mA = 1.0;
    double mY = 0.0;
};

// The usual second-order sections (bilinear transform of the analogue prototypes).
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };

    void Set(Kind kind, double frequency, double q, double rate) {
        const double w = TwoPi * std::clamp(frequency, 10.0, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case Kind::Lowpass:
                b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
                break;
            case Kind::Highpass:
                b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
                break;
            case Kind::Bandpass:
                b0 = alpha, b1 = 0.0, b2 = -alpha;
                break;
        }
        const double a0 = 1.0 + alpha;
        mB0 = b0 / a0, mB1 = b1 / a0, mB2 = b2 / a0;
        mA1 = -2.0 * c / a0, mA2 = (1.0 - alpha) / a0;
    }

    double Process(double x) {
        const double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
        mX2 = mX1, mX1 = x, mY2 = mY1, mY1 = y;
        return y;
    }

private:
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// ---- buffers -----------------------------------------------------------------------------------

// Stereo at one rate. Writes past the end wrap to the start when the buffer is a loop, and are
// dropped otherwise.
struct Stereo {
    Stereo(int rate, std::size_t frames, bool loop)
        : rate(rate), loop(loop), left(frames, 0.0), right(frames, 0.0) {}

    int rate;
    bool loop;
    std::vector<double> left;
    std::vector<double> right;

    std::size_t Frames() const { return left.size(); }
    double Seconds(std::size_t frame) const { return static_cast<double>(frame) / rate; }
    std::size_t Frame(double seconds) const {
        return static_cast<std::size_t>(std::llround(seconds * rate));
    }

    // pan from -1 (left) to 1 (right), equal power.
    void Add(std::int64_t frame, double value, double pan) {
        const auto frames = static_cast<std::int64_t>(Frames());
        if (frame < 0 || frame >= frames) {
            if (!loop) {
                return;
            }
            frame = ((frame % frames) + frames) % frames;
        }
        if (pan != mPan) {
            // Notes add sample by sample at one pan: the gains are worked out once per note.
            const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Pi / 4.0;
            mPan = pan, mLeftGain = std::cos(angle), mRightGain = std::sin(angle);
        }
        left[static_cast<std::size_t>(frame)] += value * mLeftGain;
        right[static_cast<std::size_t>(frame)] += value * mRightGain;
    }

    void Mix(const Stereo& other, double gain) {
        for (std::size_t i = 0; i < Frames(); ++i) {
            left[i] += other.left[i] * gain;
            right[i] += other.right[i] * gain;
        }
    }

    double Peak() const {
        double peak = 0.0;
        for (std::size_t i = 0; i < Frames(); ++i) {
            peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
        }
        return peak;
    }

    void Normalize(double peak) {
        const double current = Peak();
        if (current <= 0.0) {
            return;
        }
        for (std::size_t i = 0; i < Frames(); ++i) {
            left[i] *= peak / current;
            right[i] *= peak / current;
        }
    }

private:
    double mPan = 0.0;
    double mLeftGain = std::cos(Pi / 4.0);
    double mRightGain = std::sin(Pi / 4.0);
};

// A small Schroeder reverb: parallel combs with damping, then allpasses, per channel with the
// right side's delays spread a little for width.
class Reverb {
public:
    Reverb(int rate, double size, double damping);
    // The wet signal of input. For a loop, the input runs through twice and the second pass is
    // kept, so the tail of the end rings on into the start.
    Stereo Process(const Stereo& input);

private:
    struct Line {
        std::vector<double> buffer;
        std::size_t at = 0;
        double store = 0.0;
    };
    struct Channel {
        std::vector<Line> combs;
        std::vector<Line> allpasses;
    };
    double Run(Channel& channel, double x);

    double mFeedback;
    double mDamping;
    Channel mLeft;
    Channel mRight;
};

// Mono, 16-bit PCM WAV bytes of left (or of both sides, as stereo).
std::string EncodeWav(const Stereo& sound, bool stereo);

}  // namespace Synth
