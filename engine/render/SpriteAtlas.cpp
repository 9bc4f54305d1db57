/*
 * Builds a set of named sprites that share one texture, from a JSON index with its image or from
 * entries handed in directly. Load reads the file, ParseIndex turns it into entries, and the
 * texture is loaded before AddEntries, which needs its size to check and flip the rectangles;
 * Create joins at that last step. Trouble with the whole source is logged and leaves an atlas
 * without sprites, while a bad entry costs only itself. Callers therefore get an atlas either way
 * and find out at lookup what is missing.
 */
#include "engine/render/SpriteAtlas.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/prefs/Json.h"  // the JSON parser with its depth guard
#include "engine/resources/RegularFile.h"

namespace Engine {
namespace {

using JsonValue = nlohmann::json;

void Report(const std::string& source, const std::string& problem) {
    Log::Error("[SpriteAtlas.Load] " + source + ": " + problem);
}

std::string FormatRect(const Rect& rect) {
    std::ostringstream text;
    text << "[" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "]";
    return text.str();
}

// Numbers that fit a float; anything else (text, 1e300, a wrong count) is refused.
bool ReadNumbers(const JsonValue& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        const double number = value[i].get<double>();
        // Checked while still a double, because converting a value beyond the float range is
        // undefined. Earlier elements may already be written when this fails, so callers use the
        // output only on success.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
            return false;
        }
        out[i] = static_cast<float>(number);
    }
    return true;
}

// One entry of the index; false with a reason when it cannot be used.
bool ParseEntry(const std::string& name, const JsonValue& value, SpriteAtlas::Entry& entry,
                std::string& problem) {
    entry.name = name;
    if (!value.is_object()) {
        problem = "is not an object";
        return false;
    }
    float rect[4];
    // The key is tested first because looking up a missing key in a constant JSON object is not
    // allowed.
    if (!value.contains("rect") || !ReadNumbers(value["rect"], 4, rect)) {
        problem = "needs \"rect\": [x, y, width, height]";
        return false;
    }
    entry.rect = {rect[0], rect[1], rect[2], rect[3]};
    // Pivot and pixels per unit are optional; without them the entry keeps its defaults. If
    // present but malformed, they reject the entry.
    if (value.contains("pivot")) {
        float pivot[2];
        if (!ReadNumbers(value["pivot"], 2, pivot)) {
            problem = "\"pivot\" must be [x, y]";
            return false;
        }
        entry.pivot = {pivot[0], pivot[1]};
    }
    if (value.contains("pixelsPerUnit")) {
        float pixelsPerUnit = 0.0f;
        // Wraps the single value in a one-element array, so it passes the same type and range
        // checks as the other numbers.
        if (!ReadNumbers(JsonValue::array({value["pixelsPerUnit"]}), 1, &pixelsPerUnit) ||
            pixelsPerUnit <= 0.0f) {
            problem = "\"pixelsPerUnit\" must be a positive number";
            return false;
        }
        entry.pixelsPerUnit = pixelsPerUnit;
    }
    return true;
}

}  // namespace

// Gives no value when the index as a whole is unusable. A faulty sprite is reported and left out,
// and the rest are still returned; whether rectangles fit the image is checked later, in
// AddEntries.
std::optional<SpriteAtlas::Index> SpriteAtlas::ParseIndex(std::string_view text,
                                                          const std::string& source) {
    auto parsed = Engine::Json::Parse(text);
    if (std::holds_alternative<Engine::Json::ParseError>(parsed)) {
        Report(source, "not valid JSON");
        return std::nullopt;
    }
    // Refers into the parsed result, which has to stay alive until the loop below is done.
    const JsonValue& index = std::get<JsonValue>(parsed);
    if (!index.is_object() || !index.contains("image") || !index["image"].is_string()) {
        Report(source, "needs \"image\": the PNG file beside the index");
        return std::nullopt;
    }
    if (!index.contains("sprites") || !index["sprites"].is_object()) {
        Report(source, "needs \"sprites\": an object of named entries");
        return std::nullopt;
    }
    Index result;
    result.image = index["image"].get<std::string>();
    for (const auto& [name, value] : index["sprites"].items()) {
        Entry entry;
        std::string problem;
        if (ParseEntry(name, value, entry, problem)) {
            result.entries.push_back(std::move(entry));
        } else {
            Report(source, "sprite " + Quote(name) + " " + problem);
        }
    }
    return result;
}

// Does not return null: after a failure the atlas has its name but no sprites, and the reason is
// in the log.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = jsonPath;
    const auto text = RegularFile::Read(jsonPath, RegularFile::AssetMaxSize);
    if (const auto* problem = std::get_if<RegularFile::Problem>(&text)) {
        Report(jsonPath, problem->message);
        return atlas;
    }
    const auto index = ParseIndex(std::get<std::string>(text), jsonPath);
    if (!index) {
        return atlas;
    }
    // The image path is relative to the index, not to the working directory: "ui/icons.json"
    // naming "icons.png" gives "ui/icons.png".
    const auto imagePath = (std::filesystem::path(jsonPath).parent_path() / index->image).string();
    std::string error;
    atlas->mTexture = Texture::LoadPng(imagePath, error);
    if (atlas->mTexture == nullptr) {
        Report(jsonPath, "image " + Quote(imagePath) + ": " + error);
        return atlas;
    }
    atlas->AddEntries(index->entries);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::string name, std::shared_ptr<Texture> texture,
                                                 const std::vector<Entry>& entries) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = std::move(name);
    atlas->mTexture = std::move(texture);
    // AddEntries reads the size from the texture, so it must not run without one.
    if (atlas->mTexture == nullptr) {
        Report(atlas->mName, "no texture");
        return atlas;
    }
    atlas->AddEntries(entries);
    return atlas;
}

// Needs the texture to be set. Rectangles arrive with y counted down from the image's top edge and
// are stored with y up.
void SpriteAtlas::AddEntries(const std::vector<Entry>& entries) {
    const auto width = static_cast<float>(mTexture->Width());
    const auto height = static_cast<float>(mTexture->Height());
    for (const auto& entry : entries) {
        const Rect& r = entry.rect;
        // Written as a negated list of conditions so that NaN is refused too, since comparisons
        // with it are false. A rectangle may touch the image's edge: x 96 with width 32 fits an
        // image 128 wide.
        if (!(r.width > 0.0f && r.height > 0.0f && r.x >= 0.0f && r.y >= 0.0f &&
              r.x + r.width <= width && r.y + r.height <= height)) {
            Report(mName, "sprite " + Quote(entry.name) + " rectangle " + FormatRect(r) +
                              " lies outside the " + std::to_string(mTexture->Width()) + "x" +
                              std::to_string(mTexture->Height()) + " image");
            continue;
        }
        // Comes after the rectangle check, so a rejected entry does not take the name from a later
        // one that fits.
        if (mSprites.contains(entry.name)) {
            Report(mName,
                   "sprite " + Quote(entry.name) + " is listed twice; the first one is kept");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry.name;
        // Each sprite shares ownership of the texture, so a sprite still in use keeps it alive
        // after the atlas is gone.
        sprite->texture = mTexture;
        // The index counts from the top; textures from the bottom.
        sprite->rect = {r.x, height - r.y - r.height, r.width, r.height};
        sprite->pivot = entry.pivot;
        sprite->pixelsPerUnit = entry.pixelsPerUnit;
        mSprites.emplace(entry.name, std::move(sprite));
    }
}

// Gives null for an unknown name without logging, for callers to whom a missing sprite is no
// error.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = mSprites.find(std::string(name));
    return found != mSprites.end() ? found->second : nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSpriteOrReport(std::string_view name,
                                                             std::string_view what) const {
    auto sprite = GetSprite(name);
    // Inserting succeeds only the first time, so a name looked up every frame is logged once per
    // atlas. Only the name counts: a second miss with a different description stays silent.
    if (sprite == nullptr && mReportedMisses.emplace(name).second) {
        Log::Error(std::string(what) + " not found '" + std::string(name) + "'!");
    }
    return sprite;
}

}  // namespace Engine
