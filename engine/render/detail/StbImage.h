#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::StbImage {

// PNG in and out through stb_image. Pixels are RGBA8 with rows bottom to top.
bool Load(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
          std::string& error);
// The same from a PNG file's bytes.
bool Decode(std::string_view png, int& width, int& height, std::vector<std::uint8_t>& rgba,
            std::string& error);
// Only the size, from the file's header: nothing is decoded.
bool ReadSize(std::string_view png, int& width, int& height, std::string& error);
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace Engine::StbImage
