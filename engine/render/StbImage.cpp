/*
 * Reads and writes PNG files through stb and turns the row order over on the way, because PNG rows
 * run top to bottom and the callers' buffers bottom to top.
 */
#include "engine/render/StbImage.h"

#include <cerrno>
#include <cstring>

// The single translation unit that holds stb_image and stb_image_write.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace Engine::StbImage {

bool Load(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
          std::string& error) {
    int channels = 0;
    // stb's flip switch is process-wide; rows are flipped here instead, so loads may run on
    // any thread.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "cannot read the image";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // With a height of 3, file row 0 lands in buffer row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(height - 1 - y),
                    data + row * static_cast<std::size_t>(y), row);
    }
    stbi_image_free(data);
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The caller's pixels are const, so the flip goes into a copy. The loop reads by width and
    // height, so rgba must hold width * height * 4 bytes.
    std::vector<std::uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + row * static_cast<std::size_t>(height - 1 - y),
                    rgba.data() + row * static_cast<std::size_t>(y), row);
    }
    // Cleared first, so that a value left by some earlier call is not reported as the reason this
    // write failed.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)) ==
        0) {
        error = errno != 0 ? std::strerror(errno) : "cannot write the image";
        return false;
    }
    return true;
}

}  // namespace Engine::StbImage
