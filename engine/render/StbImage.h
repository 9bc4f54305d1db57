#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::StbImage {

// PNG in and out through stb_image. Pixels are RGBA8 with rows bottom to top.
bool Load(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
          std::string& error);
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace Engine::StbImage
