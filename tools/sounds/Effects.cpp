/*
 * Synthesizes the short effects from oscillators and seeded noise, with no recordings as input.
 * Each recipe sizes a buffer, adds its layers into it with +=, sets the peak with Normalize and
 * returns the Stereo inside. Normalizing comes last, so the levels given to layers only set their
 * balance against each other. Each recipe seeds its own Random and shares no state with the
 * others, but within a recipe the order of draws matters: one extra draw changes all the noise
 * after it.
 */
#include "tools/sounds/Sounds.h"

namespace Sounds {
namespace {

using namespace Synth;

// Effects are mono and short; 22.05 kHz holds everything they have and keeps the files small.
constexpr int Rate = 22050;

// Wraps a Stereo so that recipes can index it like a plain array; writes reach the left side only.
// The frame count is truncated, so 0.09 s gives 1984 frames rather than 1984.5.
struct Mono {
    explicit Mono(double seconds) : sound(Rate, static_cast<std::size_t>(seconds * Rate), false) {}

    double Time(std::size_t i) const { return sound.Seconds(i); }
    std::size_t Frames() const { return sound.Frames(); }
    double& operator[](std::size_t i) { return sound.left[i]; }

    Stereo sound;
};

// A bell-like note: inharmonic partials that fade out faster the higher they are.
void Bell(Mono& out, double start, double frequency, double level) {
    constexpr double Ratios[] = {1.0, 2.0, 3.01, 4.23};
    constexpr double Levels[] = {1.0, 0.45, 0.2, 0.18};
    constexpr double Decays[] = {0.45, 0.28, 0.16, 0.09};
    for (std::size_t i = out.sound.Frame(start); i < out.Frames(); ++i) {
        const double t = out.Time(i) - start;
        double value = 0.0;
        for (int p = 0; p < 4; ++p) {
            const double f = frequency * Ratios[p];
            // Partials near or above half the sample rate would fold back as false low tones, so
            // the limit is 9922.5 Hz. A 2400 Hz note keeps its third partial (7224 Hz) but loses
            // the fourth (10152 Hz).
            if (f < Rate * 0.45) {
                value += Levels[p] * std::sin(TwoPi * f * t) * Pluck(t, 0.002, Decays[p]);
            }
        }
        out[i] += level * value;
    }
}

// Tiny high glints scattered over the first part of a sound.
void Sparkle(Mono& out, Random& random, int count, double from, double to, double level) {
    for (int n = 0; n < count; ++n) {
        const double start = random.Range(from, to);
        const double frequency = random.Range(3500.0, 6500.0);
        const double gain = level * random.Range(0.4, 1.0);
        for (std::size_t i = out.sound.Frame(start); i < out.Frames(); ++i) {
            const double t = out.Time(i) - start;
            // Nearly five times the 0.025 decay: too little is left to be worth computing.
            if (t > 0.12) {
                break;
            }
            out[i] += gain * std::sin(TwoPi * frequency * t) * Pluck(t, 0.001, 0.025);
        }
    }
}

// A brass-like voice: harmonics that open up with the envelope, and a gentle vibrato.
void Brass(Mono& out, double start, double length, double frequency, double level) {
    double phase = 0.0;
    for (std::size_t i = out.sound.Frame(start); i < out.Frames(); ++i) {
        const double t = out.Time(i) - start;
        if (t > length) {
            break;
        }
        const double envelope = Swell(t, length, 0.03, std::min(0.25, length * 0.5));
        // Vibrato deepens over 0.4 s, so a 0.18 s note gets less than half of it while a held
        // chord reaches full depth.
        const double vibrato = 1.0 + 0.004 * std::sin(TwoPi * 5.2 * t) * std::min(1.0, t / 0.4);
        // Phase is summed sample by sample because the frequency keeps moving; multiplying the
        // current frequency by t would bend the pitch wrongly.
        phase += TwoPi * frequency * vibrato / Rate;
        double value = 0.0;
        for (int h = 1; h <= 8; ++h) {
            if (frequency * h > Rate * 0.45) {
                break;
            }
            // Higher harmonics follow the envelope more steeply: at envelope 0.25 the first is
            // scaled by 0.5 and the eighth by about 0.004, so the tone starts dull and brightens
            // as it swells.
            const double brightness = std::pow(envelope, 0.5 * h);
            value += brightness * std::sin(h * phase) / h;
        }
        out[i] += level * envelope * value;
    }
}

// Noise through a band-pass whose centre glides from one frequency to another.
void SweptNoise(Mono& out, Random& random, double from, double to, double q, double attack,
                double release, double level) {
    Biquad filter;
    // Time of the last frame, so the glide lands exactly on `to`. The buffer needs at least two
    // frames, or the division by length below breaks down.
    const double length = out.Time(out.Frames() - 1);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = out.Time(i);
        // Equal times cover equal ratios, so both ends must be positive. From 2600 to 450 Hz the
        // halfway point is about 1082 Hz, not 1525.
        const double centre = from * std::pow(to / from, t / length);
        filter.Set(Biquad::Kind::Bandpass, centre, q, Rate);
        out[i] += level * Swell(t, length, attack, release) * filter.Process(random.Bipolar());
    }
}

Stereo Slide() {
    Mono out(0.34);
    Random random(0x511DE);
    // Paper brushing across wood: grainy band-passed noise that rises and settles...
    Biquad filter;
    double grain = 1.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = out.Time(i);
        // A new loudness about every 5 ms gives the grain; frame 0 draws at once, replacing the
        // initial 1.0.
        if (i % 110 == 0) {
            grain = random.Range(0.55, 1.0);
        }
        // The centre goes from 700 Hz to 2200 at 0.15 s and back by 0.3 s. Without the clamp the
        // sine would turn negative and pull it down to about 90 Hz by the end.
        filter.Set(Biquad::Kind::Bandpass, 700.0 + 1500.0 * std::sin(Pi * std::min(1.0, t / 0.3)),
                   1.1, Rate);
        out[i] += 0.9 * grain * Swell(t, 0.3, 0.07, 0.2) * filter.Process(random.Bipolar());
    }
    // ...and comes to rest with a soft tap.
    double phase = 0.0;
    for (std::size_t i = out.sound.Frame(0.2); i < out.Frames(); ++i) {
        const double t = out.Time(i) - 0.2;
        phase += TwoPi * (130.0 - 40.0 * std::min(1.0, t / 0.05)) / Rate;
        out[i] += 0.35 * std::sin(phase) * Pluck(t, 0.003, 0.04);
    }
    out.sound.Normalize(0.55);
    return out.sound;
}

Stereo Click() {
    Mono out(0.09);
    Random random(0xC11C);
    OnePole tick;
    tick.SetLowpass(3000.0, Rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = out.Time(i);
        phase += TwoPi * (900.0 + 500.0 * std::exp(-t / 0.008)) / Rate;
        out[i] += std::sin(phase) * Pluck(t, 0.0015, 0.017);
        out[i] += 0.25 * tick.Highpass(random.Bipolar()) * Pluck(t, 0.0005, 0.003);
    }
    out.sound.Normalize(0.45);
    return out.sound;
}

Stereo Merge() {
    Mono out(0.9);
    Random random(0x3E26E);
    Bell(out, 0.0, NoteHz(88), 0.7);   // E6
    // Seven semitones up while the first note still rings, so the two are heard as one rising
    // fifth.
    Bell(out, 0.07, NoteHz(95), 0.8);  // B6
    Bell(out, 0.07, NoteHz(83), 0.3);  // B5 beneath, for body
    Sparkle(out, random, 9, 0.05, 0.35, 0.12);
    out.sound.Normalize(0.7);
    return out.sound;
}

Stereo Win() {
    Mono out(2.6);
    Random random(0x3171);
    // C5 E5 G5 up, then the whole C major chord held under a high C.
    Brass(out, 0.00, 0.18, NoteHz(72), 0.5);
    Brass(out, 0.13, 0.18, NoteHz(76), 0.5);
    Brass(out, 0.26, 0.18, NoteHz(79), 0.5);
    for (const int note : {72, 76, 79}) {
        Brass(out, 0.42, 1.7, NoteHz(note), 0.3);
    }
    // The chord stops at 2.12 s, leaving almost half a second of buffer for the reverb to die
    // away.
    Brass(out, 0.42, 1.7, NoteHz(84), 0.45);
    Bell(out, 0.42, NoteHz(96), 0.25);
    Sparkle(out, random, 14, 0.45, 1.6, 0.08);
    Reverb reverb(Rate, 0.8, 0.35);
    // Must follow every dry layer, since a layer added later would get no reverb. The result is
    // kept apart, so mixing it in below does not feed back.
    const Stereo wet = reverb.Process(out.sound);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        out[i] += 0.6 * wet.left[i];
    }
    out.sound.Normalize(0.7);
    return out.sound;
}

Stereo Undo() {
    Mono out(0.5);
    Random random(0x0DD0);
    // A whoosh that gathers and then is gone, falling in pitch: time running backwards.
    SweptNoise(out, random, 2600.0, 450.0, 1.6, 0.32, 0.12, 1.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = out.Time(i);
        // Falls from 900 to 500 Hz over this buffer. The line would reach zero at 1.125 s, so a
        // much longer sound needs another slope.
        phase += TwoPi * (900.0 - 800.0 * t) / Rate;
        out[i] += 0.12 * std::sin(phase) * Swell(t, 0.48, 0.3, 0.12);
    }
    out.sound.Normalize(0.5);
    return out.sound;
}

Stereo Upgrade() {
    Mono out(1.0);
    Random random(0x0B6AD);
    // A glide up two octaves, with a pentatonic run ringing on top.
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = out.Time(i);
        // 330 Hz at the start, 660 at 0.3 s, 1320 from 0.6 s on. The run's last note, E6, sits at
        // almost the same pitch.
        const double frequency = 330.0 * std::pow(4.0, std::min(1.0, t / 0.6));
        phase += TwoPi * frequency / Rate;
        out[i] += 0.35 * SoftTriangle(phase) * Swell(t, 0.75, 0.05, 0.3);
    }
    const int run[] = {76, 79, 81, 83, 88};
    for (int n = 0; n < 5; ++n) {
        Bell(out, 0.1 + 0.11 * n, NoteHz(run[n]), 0.25 + 0.05 * n);
    }
    Sparkle(out, random, 8, 0.5, 0.8, 0.1);
    out.sound.Normalize(0.65);
    return out.sound;
}

Stereo Destroy() {
    Mono out(0.95);
    Random random(0xDE57);
    // A dull knock, then stone breaking up: many small grains, densest at first.
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = out.Time(i);
        phase += TwoPi * (55.0 + 45.0 * std::exp(-t / 0.04)) / Rate;
        out[i] += 0.8 * std::sin(phase) * Pluck(t, 0.002, 0.11);
    }
    for (int n = 0; n < 80; ++n) {
        const double u = random.Uniform();
        // Squaring crowds the grains toward the start: u = 0.5 gives 0.21 s, so about half fall in
        // the first quarter of the span. The same u lowers the gain, down to a fifth for the
        // latest.
        const double start = 0.85 * u * u;
        const double length = random.Range(0.008, 0.03);
        const double gain = 0.9 * random.Range(0.3, 1.0) * (1.0 - 0.8 * u);
        // A fresh filter per grain keeps the ringing of one out of the next.
        Biquad filter;
        filter.Set(Biquad::Kind::Bandpass, random.Range(250.0, 2200.0), 2.0, Rate);
        for (std::size_t i = out.sound.Frame(start); i < out.Frames(); ++i) {
            const double t = out.Time(i) - start;
            // Up to 0.12 s per grain, so one starting near 0.85 s can outlast the buffer; the loop
            // bound then cuts it.
            if (t > length * 4.0) {
                break;
            }
            out[i] += gain * filter.Process(random.Bipolar()) * Pluck(t, 0.0008, length);
        }
    }
    out.sound.Normalize(0.7);
    return out.sound;
}

}  // namespace

// Each call renders everything again. Entries can be reordered or added without changing the
// samples of the others.
std::vector<Effect> Effects() {
    return {
        {"newspaper_drop_table_03", Slide()},
        {"playful_reveal_mute_hit_02", Click()},
        {"success_playful_25", Merge()},
        {"win", Win()},
        {"undo", Undo()},
        {"upgrade", Upgrade()},
        {"destroy", Destroy()},
    };
}

}  // namespace Sounds
