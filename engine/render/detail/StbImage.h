#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::StbImage {

// PNG in and out through stb_image. Pixels are RGBA8 with rows bottom to top.
bool Load(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
          std::string& error);
// The same from a PNG file's bytes, into stb_image's own buffer with the rows turned over where
// they lie: no second copy of the image is made. Null with a filled error when the bytes cannot
// be decoded; the buffer goes back through Free.
std::uint8_t* Decode(std::string_view png, int& width, int& height, std::string& error);
void Free(std::uint8_t* rgba);
// Only the size, from the file's header: nothing is decoded.
bool ReadSize(std::string_view png, int& width, int& height, std::string& error);
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace Engine::StbImage
