#pragma once

#include <string>

#include "tools/art/Raster.h"

namespace Art {

// Carved title lettering in the display face: the text centred on the image at the given cap
// height, a dark outline, a drop shadow and a fill painted over the letters.
void Letter(Image& image, const std::string& text, Vec centre, float pixelHeight, const Paint& fill,
            Rgba outline, float outlineWidth);

}  // namespace Art
