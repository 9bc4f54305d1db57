/*
 * Turns the text of a metrics file into a Metrics value, or into one line saying what is wrong.
 * Parse checks the page name, then the four line figures, then the glyph rows in file order, and
 * returns at the first problem, so a caller never receives a half-filled result. Numbers pass
 * through ReadNumber, which tests the range as a double before narrowing to float.
 */
#include "engine/ui/detail/BakedGlyphs.h"

#include <cmath>

#include "engine/prefs/Json.h"  // the JSON parser with its depth guard

namespace Engine::BakedGlyphs {
namespace {

using JsonValue = nlohmann::json;

constexpr std::size_t GlyphColumns = 8;
// The last Unicode code point, 1114111, lies below 2^24, so a float holds each whole code point
// exactly.
constexpr double MaxCodepoint = 0x10FFFF;
// Far beyond any page; keeps every figure exact in a float.
constexpr double MaxPixels = 1 << 16;

// Leaves out untouched on failure. The finiteness test is needed because NaN would pass both range
// comparisons.
bool ReadNumber(const JsonValue& value, double low, double high, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadGlyph(const JsonValue& value, Glyph& glyph) {
    if (!value.is_array() || value.size() != GlyphColumns) {
        return false;
    }
    float codepoint = 0.0f;
    float figures[GlyphColumns - 1];
    if (!ReadNumber(value[0], 0.0, MaxCodepoint, codepoint) || codepoint != std::floor(codepoint)) {
        return false;
    }
    for (std::size_t i = 0; i < GlyphColumns - 1; ++i) {
        // Position and size in the page are counts of pixels; the rest may lie either side.
        const double low = i < 4 ? 0.0 : -MaxPixels;
        if (!ReadNumber(value[i + 1], low, MaxPixels, figures[i])) {
            return false;
        }
    }
    // The glyph is written only once all eight columns have passed.
    glyph.codepoint = static_cast<char32_t>(codepoint);
    glyph.pixels = {figures[0], figures[1], figures[2], figures[3]};
    glyph.corner = {figures[4], figures[5]};
    glyph.advance = figures[6];
    return true;
}

}  // namespace

std::variant<Metrics, std::string> Parse(std::string_view text) {
    auto parsed = Json::Parse(text);
    if (const auto* error = std::get_if<Json::ParseError>(&parsed)) {
        return "not valid JSON: " + error->message;
    }
    const JsonValue& root = std::get<JsonValue>(parsed);
    if (!root.is_object() || !root.contains("page") || !root["page"].is_string()) {
        return std::string("needs \"page\": the name of the glyphs' sprite in the atlas");
    }
    Metrics metrics;
    metrics.page = root["page"].get<std::string>();
    // Asks contains first, because the const operator[] of nlohmann::json must not be given a
    // missing key.
    const auto field = [&root](const char* name, double low, double high, float& out) {
        return root.contains(name) && ReadNumber(root[name], low, high, out);
    };
    if (!field("pixelHeight", 1.0, MaxPixels, metrics.pixelHeight) ||
        !field("ascent", -MaxPixels, MaxPixels, metrics.ascent) ||
        !field("descent", -MaxPixels, MaxPixels, metrics.descent) ||
        !field("lineGap", -MaxPixels, MaxPixels, metrics.lineGap)) {
        return std::string(
            "needs \"pixelHeight\" (positive), \"ascent\", \"descent\" and \"lineGap\" as numbers");
    }
    if (!root.contains("glyphs") || !root["glyphs"].is_array()) {
        return std::string("needs \"glyphs\": a list of glyphs");
    }
    for (const JsonValue& entry : root["glyphs"]) {
        Glyph glyph;
        if (!ReadGlyph(entry, glyph)) {
            // The count of glyphs accepted so far is the failing row's index from 0: a bad third
            // row is reported as "glyph 2".
            return "glyph " + std::to_string(metrics.glyphs.size()) +
                   " is not [codepoint, x, y, width, height, left, bottom, advance] in range";
        }
        metrics.glyphs.push_back(glyph);
    }
    return metrics;
}

}  // namespace Engine::BakedGlyphs
