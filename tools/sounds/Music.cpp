#include "tools/sounds/Sounds.h"

namespace Sounds {
namespace {

using namespace Synth;

constexpr int Rate = 48000;

// ---- the band ----------------------------------------------------------------------------------

// A loop being written: the dry mix, and what goes to the reverb.
struct Loop {
    Loop(double bpm, int bars)
        : beat(60.0 / bpm),
          dry(Rate, static_cast<std::size_t>(std::llround(60.0 / bpm * 4 * bars * Rate)), true),
          send(Rate, dry.Frames(), true) {}

    double beat;
    Stereo dry;
    Stereo send;

    double Seconds() const { return dry.Seconds(dry.Frames()); }

    // One sample of a note at time `at` seconds from the loop's start.
    void Add(double at, double value, double pan, double reverb) {
        const std::int64_t frame = std::llround(at * Rate);
        dry.Add(frame, value, pan);
        send.Add(frame, value * reverb, pan);
    }
};

// A struck bar: partials with their own decays, a little click at the strike.
struct Partial {
    double ratio;
    double level;
    double decay;
};

void Struck(Loop& loop, Random& random, double start, double midi, double velocity, double pan,
            const std::vector<Partial>& partials, double length, double reverb) {
    const double frequency = NoteHz(midi);
    const auto frames = static_cast<std::size_t>(length * Rate);
    // The mallet's knock, dulled so that a run of notes does not tick.
    OnePole click;
    click.SetLowpass(2500.0, Rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Rate;
        double value = 0.0;
        for (const auto& partial : partials) {
            if (frequency * partial.ratio < 16000.0) {
                value += partial.level * std::sin(TwoPi * frequency * partial.ratio * t) *
                         Pluck(t, 0.003, partial.decay);
            }
        }
        if (t < 0.006) {
            value += 0.08 * click.Lowpass(random.Bipolar()) * (1.0 - t / 0.006);
        }
        // Fade the last bit so the note ends on silence however long it rang.
        value *= std::min(1.0, (length - t) / 0.05);
        loop.Add(start + t, velocity * value, pan, reverb);
    }
}

void Kalimba(Loop& loop, Random& random, double start, double midi, double velocity, double pan) {
    Struck(loop, random, start, midi, 0.11 * velocity, pan,
           {{1.0, 1.0, 0.75}, {4.95, 0.22, 0.07}, {9.2, 0.08, 0.025}}, 1.8, 0.45);
}

void Marimba(Loop& loop, Random& random, double start, double midi, double velocity, double pan) {
    Struck(loop, random, start, midi, 0.16 * velocity, pan,
           {{1.0, 1.0, 0.5}, {3.93, 0.3, 0.09}, {9.2, 0.06, 0.03}}, 1.4, 0.25);
}

// Soft sustained chord: three slightly detuned voices per note, spread across the field.
void Pad(Loop& loop, double start, double length, const std::vector<int>& notes, double level) {
    constexpr double Detune[] = {-0.07, 0.0, 0.06};  // semitones
    constexpr double Pans[] = {-0.55, 0.0, 0.55};
    const auto frames = static_cast<std::size_t>(length * Rate);
    for (const int note : notes) {
        for (int v = 0; v < 3; ++v) {
            const double frequency = NoteHz(note + Detune[v]);
            OnePole filter;
            filter.SetLowpass(1400.0, Rate);
            for (std::size_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / Rate;
                const double value = filter.Lowpass(SoftTriangle(TwoPi * frequency * t));
                loop.Add(start + t, level * value * Swell(t, length, 1.4, 1.6), Pans[v], 0.6);
            }
        }
    }
}

// Breathy flute: a nearly pure tone with a touch of noise and a late, slow vibrato.
void Flute(Loop& loop, Random& random, double start, double length, double midi, double velocity,
           double pan) {
    const double frequency = NoteHz(midi);
    Biquad breath;
    breath.Set(Biquad::Kind::Bandpass, frequency * 2.0, 3.0, Rate);
    double phase = 0.0;
    const auto frames = static_cast<std::size_t>(length * Rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double vibrato =
            1.0 + 0.005 * std::sin(TwoPi * 4.8 * t) * std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
        phase += TwoPi * frequency * vibrato / Rate;
        const double tone =
            std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.05 * std::sin(3.0 * phase);
        const double value = tone + 0.35 * breath.Process(random.Bipolar());
        loop.Add(start + t, 0.07 * velocity * value * Swell(t, length, 0.14, 0.35), pan, 0.7);
    }
}

// A hand drum: a tuned thump that drops in pitch, with the slap of the palm on top.
void HandDrum(Loop& loop, Random& random, double start, double pitch, double velocity, double pan) {
    Biquad slap;
    slap.Set(Biquad::Kind::Bandpass, 1400.0, 1.2, Rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.6 * Rate); ++i) {
        const double t = static_cast<double>(i) / Rate;
        phase += TwoPi * pitch * (1.0 + 0.8 * std::exp(-t / 0.025)) / Rate;
        const double body = std::sin(phase) * Pluck(t, 0.002, 0.18);
        const double skin = slap.Process(random.Bipolar()) * Pluck(t, 0.001, 0.012);
        loop.Add(start + t, velocity * (0.3 * body + 0.12 * skin) * std::min(1.0, (0.6 - t) / 0.05),
                 pan, 0.2);
    }
}

void Shaker(Loop& loop, Random& random, double start, double velocity, double pan) {
    Biquad filter;
    filter.Set(Biquad::Kind::Highpass, 6000.0, 0.7, Rate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.07 * Rate); ++i) {
        const double t = static_cast<double>(i) / Rate;
        loop.Add(start + t,
                 0.05 * velocity * filter.Process(random.Bipolar()) * Swell(t, 0.07, 0.012, 0.05),
                 pan, 0.1);
    }
}

// A little bird: two to four quick rising chirps with a warble.
void Bird(Loop& loop, Random& random, double start, double pan) {
    const double base = random.Range(2300.0, 3600.0);
    const int chirps = 2 + random.Below(3);
    double at = start;
    for (int c = 0; c < chirps; ++c) {
        const double length = random.Range(0.06, 0.12);
        const double rise = random.Range(1.25, 1.6);
        double phase = 0.0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(length * Rate); ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double frequency = base * (1.0 + (rise - 1.0) * t / length) *
                                     (1.0 + 0.03 * std::sin(TwoPi * 38.0 * t));
            phase += TwoPi * frequency / Rate;
            loop.Add(at + t, 0.035 * std::sin(phase) * Swell(t, length, 0.01, 0.04), pan, 0.5);
        }
        at += length + random.Range(0.04, 0.09);
    }
}

// A frog's croak: a burst of buzzy pulses through a throaty band-pass.
void Frog(Loop& loop, Random& random, double start, double pan) {
    const double pulseRate = random.Range(18.0, 26.0);
    const double length = random.Range(0.2, 0.35);
    Biquad throat;
    throat.Set(Biquad::Kind::Bandpass, random.Range(380.0, 620.0), 2.5, Rate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * Rate); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double pulse = std::exp(-std::fmod(t, 1.0 / pulseRate) / 0.012);
        double buzz = 0.0;
        for (int h = 1; h <= 6; ++h) {
            buzz += std::sin(TwoPi * 150.0 * h * t) / h;
        }
        loop.Add(start + t, 0.12 * throat.Process(pulse * buzz) * Swell(t, length, 0.03, 0.06), pan,
                 0.3);
    }
}

// Wind in the leaves and a far-off stream: filtered noise whose level breathes a whole number
// of times per loop. Filters run over the loop twice so their state meets itself at the seam.
void Ambience(Loop& loop, Random& random, int breaths, double level) {
    const std::size_t frames = loop.dry.Frames();
    std::vector<double> noiseLeft(frames), noiseRight(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        noiseLeft[i] = random.Bipolar();
        noiseRight[i] = random.Bipolar();
    }
    Biquad left, right, hissLeft, hissRight;
    left.Set(Biquad::Kind::Lowpass, 500.0, 0.7, Rate);
    right.Set(Biquad::Kind::Lowpass, 520.0, 0.7, Rate);
    hissLeft.Set(Biquad::Kind::Bandpass, 4200.0, 4.0, Rate);
    hissRight.Set(Biquad::Kind::Bandpass, 4700.0, 4.0, Rate);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double a = left.Process(noiseLeft[i]);
            const double b = right.Process(noiseRight[i]);
            const double c = hissLeft.Process(noiseLeft[(i + frames / 2) % frames]);
            const double d = hissRight.Process(noiseRight[(i + frames / 3) % frames]);
            if (pass == 0) {
                continue;
            }
            const double x = static_cast<double>(i) / static_cast<double>(frames);
            const double swell = 0.65 + 0.35 * std::sin(TwoPi * breaths * x);
            const double insects = 0.5 + 0.5 * std::sin(TwoPi * (breaths + 2) * x + 1.0);
            loop.dry.left[i] += level * (swell * a + 0.25 * insects * c);
            loop.dry.right[i] += level * (swell * b + 0.25 * insects * d);
        }
    }
}

// The mix: dry plus reverb, to a calm peak level.
Stereo Master(Loop& loop, double wet) {
    Reverb reverb(Rate, 0.86, 0.4);
    const Stereo tail = reverb.Process(loop.send);
    loop.dry.Mix(tail, wet);
    loop.dry.Normalize(0.5);
    return loop.dry;
}

// ---- the tracks --------------------------------------------------------------------------------

struct Chord {
    int bass;
    std::vector<int> pad;
};

// A walk over a scale, preferring small steps, within [low, high].
class Melody {
public:
    Melody(std::vector<int> scale, int start) : mScale(std::move(scale)), mIndex(start) {}

    int Next(Random& random, int low, int high) {
        static constexpr int Steps[] = {-2, -1, -1, 1, 1, 2, 0, -3, 3};
        for (int attempt = 0; attempt < 16; ++attempt) {
            const int index = mIndex + Steps[random.Below(9)];
            if (index >= 0 && index < static_cast<int>(mScale.size()) && mScale[index] >= low &&
                mScale[index] <= high) {
                mIndex = index;
                break;
            }
        }
        return mScale[static_cast<std::size_t>(mIndex)];
    }

private:
    std::vector<int> mScale;
    int mIndex;
};

// A minor pentatonic at 90 bpm: kalimba over a pad, marimba bass, hand drums and shaker.
Stereo Jungle2() {
    Random random(0x1A2B2);
    Loop loop(90.0, 12);
    const double bar = loop.beat * 4;
    const std::vector<Chord> chords = {
        {45, {57, 60, 64, 67}},  // Am7
        {41, {53, 57, 60, 64}},  // Fmaj7
        {48, {55, 60, 64, 71}},  // Cmaj7
        {43, {55, 59, 62, 64}},  // G6
        {45, {57, 60, 64, 67}},  // Am7
        {38, {53, 57, 60, 62}},  // Dm7
    };
    Melody melody({57, 60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84}, 6);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double start = static_cast<double>(c) * 2 * bar;
        // The pad swells over its two bars and overlaps the next chord a little.
        Pad(loop, start - 0.4, 2 * bar + 0.8, chords[c].pad, 0.016);
        for (int b = 0; b < 2; ++b) {
            const double barStart = start + b * bar;
            const int root = chords[c].bass;
            Marimba(loop, random, barStart, root, 0.9, -0.1);
            Marimba(loop, random, barStart + 2 * loop.beat, root + 7, 0.6, 0.1);
            Marimba(loop, random, barStart + 3.5 * loop.beat, root + 12, 0.45, 0.0);
            HandDrum(loop, random, barStart, 95.0, 0.9, -0.2);
            HandDrum(loop, random, barStart + 1.5 * loop.beat, 180.0, 0.45, 0.35);
            HandDrum(loop, random, barStart + 2.5 * loop.beat, 95.0, 0.6, -0.2);
            HandDrum(loop, random, barStart + 3.0 * loop.beat, 180.0, 0.4, 0.35);
            for (int e = 0; e < 8; ++e) {
                Shaker(loop, random, barStart + e * loop.beat / 2, e % 2 == 0 ? 0.9 : 0.5, 0.45);
            }
            // The tune breathes: the second bar of each chord ends in a rest.
            const int slots = b == 0 ? 8 : 5;
            for (int e = 0; e < slots; ++e) {
                if (e == 0 || random.Chance(0.45)) {
                    const double at = barStart + e * loop.beat / 2;
                    Kalimba(loop, random, at, melody.Next(random, 64, 84), random.Range(0.55, 0.95),
                            random.Range(-0.4, 0.4));
                }
            }
        }
    }
    for (int n = 0; n < 9; ++n) {
        Bird(loop, random, random.Range(0.0, loop.Seconds()), random.Range(-0.9, 0.9));
    }
    Ambience(loop, random, 3, 0.05);
    return Master(loop, 0.4);
}

// D dorian at 75 bpm: a slow flute over marimba arpeggios, frogs and birds.
Stereo Jungle3() {
    Random random(0x1A2B3);
    Loop loop(75.0, 8);
    const double bar = loop.beat * 4;
    const std::vector<Chord> chords = {
        {38, {53, 57, 60, 64}},  // Dm9 (without its root)
        {43, {55, 59, 62, 65}},  // G7
        {41, {53, 57, 60, 64}},  // Fmaj7
        {45, {55, 60, 64, 69}},  // Am7
    };
    Melody melody({62, 64, 65, 67, 69, 72, 74, 76, 77, 79, 81}, 5);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double start = static_cast<double>(c) * 2 * bar;
        Pad(loop, start - 0.5, 2 * bar + 1.0, chords[c].pad, 0.014);
        const auto& tones = chords[c].pad;
        for (int b = 0; b < 2; ++b) {
            const double barStart = start + b * bar;
            Marimba(loop, random, barStart, chords[c].bass, 0.85, 0.0);
            Marimba(loop, random, barStart + 2.5 * loop.beat, chords[c].bass + 7, 0.5, 0.0);
            // Up and down the chord in eighths, softly.
            constexpr int Order[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int e = 0; e < 8; ++e) {
                Marimba(loop, random, barStart + e * loop.beat / 2, tones[Order[e]] + 12,
                        random.Range(0.22, 0.34), e % 2 == 0 ? -0.35 : 0.35);
            }
            HandDrum(loop, random, barStart, 85.0, 0.7, -0.15);
            HandDrum(loop, random, barStart + 2.75 * loop.beat, 160.0, 0.3, 0.3);
            for (int q = 0; q < 4; ++q) {
                Shaker(loop, random, barStart + (q + 0.5) * loop.beat, 0.55, -0.4);
            }
        }
        // Two or three long flute notes per chord, then a breath.
        double at = start + random.Range(0.0, 0.5) * loop.beat;
        const double end = start + 2 * bar - loop.beat;
        while (at < end) {
            const double length = loop.beat * (1.0 + random.Below(3));
            Flute(loop, random, at, std::min(length, end - at + 0.5), melody.Next(random, 69, 81),
                  random.Range(0.7, 1.0), random.Range(-0.2, 0.2));
            at += length + loop.beat * 0.5 * random.Below(2);
        }
    }
    for (int n = 0; n < 7; ++n) {
        Bird(loop, random, random.Range(0.0, loop.Seconds()), random.Range(-0.9, 0.9));
    }
    for (int n = 0; n < 6; ++n) {
        Frog(loop, random, random.Range(0.0, loop.Seconds()), random.Range(-0.8, 0.8));
    }
    Ambience(loop, random, 2, 0.06);
    return Master(loop, 0.45);
}

}  // namespace

std::vector<Track> Music() {
    return {{"Jungle2", Jungle2()}, {"Jungle3", Jungle3()}};
}

}  // namespace Sounds
