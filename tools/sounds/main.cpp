// Writes the game's sound effects, its music loops (as WAV, for the encoder) and the decoder
// tests' signals into a folder. tools/sounds/generate.sh turns them into the shipped files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sounds/Sounds.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// Sines the decoder tests know the shape of: channel c at frequency × (c + 1), amplitude 0.5.
Synth::Stereo TestSine(int rate, double seconds, double frequency) {
    Synth::Stereo sound(rate, static_cast<std::size_t>(seconds * rate), false);
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        const double t = sound.Seconds(i);
        sound.left[i] = 0.5 * std::sin(Synth::TwoPi * frequency * t);
        sound.right[i] = 0.5 * std::sin(Synth::TwoPi * 2.0 * frequency * t);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pellucorva_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    bool ok = true;
    for (const auto& effect : Sounds::Effects()) {
        ok = ok &&
             Write(out / "effects" / (effect.name + ".wav"), Synth::EncodeWav(effect.sound, false));
    }
    for (const auto& track : Sounds::Music()) {
        ok =
            ok && Write(out / "music" / (track.name + ".wav"), Synth::EncodeWav(track.sound, true));
    }
    ok = ok && Write(out / "signals" / "sine-mono-44100.wav",
                     Synth::EncodeWav(TestSine(44100, 0.5, 440.0), false));
    ok = ok && Write(out / "signals" / "sine-stereo-48000.wav",
                     Synth::EncodeWav(TestSine(48000, 0.5, 500.0), true));
    if (!ok) {
        std::fprintf(stderr, "pellucorva_sounds: cannot write into %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
