// The page structure of an Ogg file, apart from the Vorbis decoder: a file cut short decodes
// without complaint up to its last whole packet, so only the pages tell that something is gone.
#include "engine/audio/detail/AudioDecoder.h"

#include <cstdint>

namespace Engine::AudioDecoder {

std::optional<std::string> OggCutShort(std::string_view bytes) {
    constexpr std::size_t HeaderSize = 27;
    constexpr unsigned EndOfStream = 4;
    std::size_t at = 0;
    unsigned lastFlags = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < HeaderSize || bytes.substr(at, 4) != "OggS") {
            return "it ends inside a page";
        }
        lastFlags = static_cast<unsigned char>(bytes[at + 5]);
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at - HeaderSize < segments) {
            return "it ends inside a page";
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += static_cast<unsigned char>(bytes[at + HeaderSize + i]);
        }
        at += HeaderSize + segments;
        if (bytes.size() - at < body) {
            return "it ends inside a page";
        }
        at += body;
    }
    if ((lastFlags & EndOfStream) == 0) {
        return "it ends before its stream does";
    }
    return std::nullopt;
}

}  // namespace Engine::AudioDecoder
