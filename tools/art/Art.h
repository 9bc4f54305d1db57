#pragma once

#include <string>
#include <vector>

#include "tools/art/Raster.h"

namespace Art {

// One sprite of the atlas: its picture and where its pivot lies (0.5, 0.5 is the centre, y up).
struct Sprite {
    std::string name;
    Image image;
    Vec pivot{0.5f, 0.5f};
};

// The twelve relics Items_000 … Items_011 and their glows Items_Glow_00 … Items_Glow_11.
void AddRelics(std::vector<Sprite>& sprites);
// Light_Circle_*, Vortex_* and Big_Glow_*: white, tinted by the particles.
void AddParticles(std::vector<Sprite>& sprites);
// Cells, rocks, plants, lights, glints and the backdrop.
void AddBoard(std::vector<Sprite>& sprites);
// The interface kit every window shares: panels, buttons, booster icons, the sound switch, the
// header, the message bubble and the tutorial's pieces, all named UI_*.
void AddUI(std::vector<Sprite>& sprites);

// The glyph pages of the game's two faces (Font_DejaVuSans, Font_DejaVuSerif-Bold) for the
// interface atlas, and their metrics files (Glyphs-<face>.json) written into directory; false
// with a reason when a font cannot be read or a file written.
bool AddGlyphs(std::vector<Sprite>& sprites, const std::string& directory, std::string& error);

// Packs the sprites into one image; false with a reason when they do not fit or cannot be
// written.
bool WriteAtlas(const std::vector<Sprite>& sprites, const std::string& directory,
                const std::string& name, int width, int height, std::string& error);

// The web app's icons, icon-192.png and icon-512.png, drawn from the highest relic.
bool WriteIcons(const std::string& directory, std::string& error);

}  // namespace Art
