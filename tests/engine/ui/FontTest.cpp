/*
 * Damages copies of a shipped font in chosen places, writes each to a temporary file and checks
 * that loading it returns null with a one-line error naming the problem. The helpers find a table
 * through the font's directory and overwrite big-endian numbers in it, so each case breaks one
 * field and leaves the rest intact.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDirectory.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read once and kept constant; the cases change copies of it.
const Bytes& Shipped() {
    static const Bytes bytes =
        ReadBytes(std::filesystem::path(PELLUCORVA_ASSET_DIR) / "fonts" / "DejaVuSans.ttf");
    return bytes;
}

// Font files store numbers with the highest byte first: 00 01 00 00 reads as 65536. The caller
// must make sure that four bytes follow the position.
std::uint32_t U32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// Where the directory record of a table lies.
std::size_t Record(const Bytes& bytes, const char* tag) {
    // The table count is a 16-bit number at byte 4. The records follow the 12-byte header, 16
    // bytes each with the tag in the first four, so the third record starts at 12 + 32 = 44.
    const std::size_t count = std::size_t{bytes[4]} << 8 | bytes[5];
    for (std::size_t i = 0; i < count; ++i) {
        if (std::string(bytes.begin() + 12 + 16 * i, bytes.begin() + 16 + 16 * i) == tag) {
            return 12 + 16 * i;
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

struct HostileFont {
    const char* name;
    Bytes bytes;
    const char* problem;  // a fragment of the error
};

std::vector<HostileFont> HostileFonts() {
    const Bytes& font = Shipped();
    std::vector<HostileFont> cases;
    // 0 and 11 bytes fall short of the 12-byte header; the longer cuts keep the header but lose
    // table data, down to a single missing byte at the end.
    for (const std::size_t size : {std::size_t{0}, std::size_t{11}, std::size_t{100},
                                   std::size_t{1000}, font.size() / 2, font.size() - 1}) {
        cases.push_back({"truncated", Bytes(font.begin(), font.begin() + static_cast<long>(size)),
                         size < 12 ? "shorter than a font header" : "past the end of the file"});
    }
    Bytes glyf = font;
    // In a directory record the table's offset lies at byte 8 and its length at byte 12, which the
    // next case shortens.
    SetU32(glyf, Record(glyf, "glyf") + 8, 0xfffffff0u);
    cases.push_back({"table offset past the end", glyf, "\"glyf\" runs past the end"});
    Bytes loca = font;
    SetU32(loca, Record(loca, "loca") + 12, 8);
    cases.push_back({"short glyph index", loca, "\"loca\" table is too short"});
    Bytes cmap = font;
    const std::size_t cmapAt = U32(cmap, Record(cmap, "cmap") + 8);
    SetU32(cmap, cmapAt + 8, 0x7ffffff0u);  // the first subtable's offset
    cases.push_back({"character map far away", cmap, "character map"});
    Bytes collection = font;
    SetU32(collection, 0, 0x74746366);
    cases.push_back({"collection", collection, "font collection"});
    // A glyph of the shipped subset whose box was cut to below its outline: the rasterizer
    // asserts on it, and a release build draws from edges out of order.
    cases.push_back(
        {"outline outside its box",
         ReadBytes(Support::SourceTree() / "tests/engine/ui/data/outline-outside-its-box.ttf"),
         "its outline leaves its box"});
    return cases;
}

TEST(FontTest, AHostileFileIsOneClearErrorNeverACrash) {
    std::string error;
    // The untouched font must load first; otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_NE(
        Engine::Font::Load(std::string(PELLUCORVA_ASSET_DIR) + "/fonts/DejaVuSans.ttf", error),
        nullptr)
        << error;
    Support::TempDirectory directory;
    for (const auto& hostile : HostileFonts()) {
        SCOPED_TRACE(std::string(hostile.name) + ", " + std::to_string(hostile.bytes.size()) +
                     " bytes");
        const auto path = (directory.Path() / "font.ttf").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(hostile.bytes.data()),
                   static_cast<std::streamsize>(hostile.bytes.size()));
        // Cleared so that the text left by the previous case cannot satisfy the check for this
        // one.
        error.clear();
        EXPECT_EQ(Engine::Font::Load(path, error), nullptr);
        EXPECT_NE(error.find(hostile.problem), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
