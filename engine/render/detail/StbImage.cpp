/*
 * Reads and writes PNG images as RGBA8 pixels whose first row is the bottom one, while stb works
 * top row first. Load, Decode and WritePng each turn the rows over at that boundary, so callers
 * see one orientation. Load copies stb's buffer into a vector and releases it, whereas Decode
 * hands the buffer itself to the caller, who gives it back through Free. Failures come back as
 * false or null with a message, preferring stb's own reason on the reading side.
 */
#include "engine/render/detail/StbImage.h"

#include <cerrno>
#include <climits>
#include <cstring>

// The single translation unit that holds stb_image and stb_image_write.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace Engine::StbImage {

namespace {

std::string FailureReason(const char* fallback) {
    return stbi_failure_reason() != nullptr ? stbi_failure_reason() : fallback;
}

// stb's flip switch is process-wide; rows are turned over here instead, so loads may run on any
// thread.
void FlipRows(unsigned char* data, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> spare(row);
    // The indices close in on the middle: with height 5, rows 0 and 4 swap, then 1 and 3, and row
    // 2 stays. A height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = data + row * static_cast<std::size_t>(top);
        unsigned char* b = data + row * static_cast<std::size_t>(bottom);
        std::memcpy(spare.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, spare.data(), row);
    }
}

// Takes over data: it is freed here after the copy, so the caller must not touch it again.
void TakeFlipped(unsigned char* data, int width, int height, std::vector<std::uint8_t>& rgba) {
    FlipRows(data, width, height);
    rgba.assign(data,
                data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
}

bool FitsAnInt(std::string_view bytes, std::string& error) {
    // stb takes the length as an int, so a larger size would be mangled by the casts in Decode and
    // ReadSize.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the image is too large";
        return false;
    }
    return true;
}

}  // namespace

bool Load(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
          std::string& error) {
    int channels = 0;
    // The last argument makes stb expand every image to four channels, which the row size in
    // FlipRows relies on; channels only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = FailureReason("cannot read the image");
        return false;
    }
    TakeFlipped(data, width, height, rgba);
    return true;
}

std::uint8_t* Decode(std::string_view png, int& width, int& height, std::string& error) {
    if (!FitsAnInt(png, error)) {
        return nullptr;
    }
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = FailureReason("cannot decode the image");
        return nullptr;
    }
    FlipRows(data, width, height);
    return data;
}

void Free(std::uint8_t* rgba) {
    stbi_image_free(rgba);
}

bool ReadSize(std::string_view png, int& width, int& height, std::string& error) {
    if (!FitsAnInt(png, error)) {
        return false;
    }
    int channels = 0;
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels) == 0) {
        error = FailureReason("not a PNG image");
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "the image has no pixels";
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(rgba.size());
    // With height 3, source row 0 lands in row 2 and row 2 in row 0. rgba must hold at least width
    // * height * 4 bytes.
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + row * static_cast<std::size_t>(height - 1 - y),
                    rgba.data() + row * static_cast<std::size_t>(y), row);
    }
    // Successful calls do not reset errno, so an old value could otherwise be reported as the
    // cause of this failure.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)) ==
        0) {
        error = errno != 0 ? std::strerror(errno) : "cannot write the image";
        return false;
    }
    return true;
}

}  // namespace Engine::StbImage
