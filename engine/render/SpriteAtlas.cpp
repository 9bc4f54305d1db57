#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// nlohmann::json parses the atlas index.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

void Report(const std::string& source, const std::string& problem) {
    Log::Error("[SpriteAtlas.Load] " + source + ": " + problem);
}

std::string FormatRect(const Rect& rect) {
    std::ostringstream text;
    text << "[" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "]";
    return text.str();
}

bool ReadNumbers(const Json& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

// One entry of the index; false with a reason when it cannot be used.
bool ParseEntry(const std::string& name, const Json& value, SpriteAtlas::Entry& entry,
                std::string& problem) {
    entry.name = name;
    if (!value.is_object()) {
        problem = "is not an object";
        return false;
    }
    float rect[4];
    if (!value.contains("rect") || !ReadNumbers(value["rect"], 4, rect)) {
        problem = "needs \"rect\": [x, y, width, height]";
        return false;
    }
    entry.rect = {rect[0], rect[1], rect[2], rect[3]};
    if (value.contains("pivot")) {
        float pivot[2];
        if (!ReadNumbers(value["pivot"], 2, pivot)) {
            problem = "\"pivot\" must be [x, y]";
            return false;
        }
        entry.pivot = {pivot[0], pivot[1]};
    }
    if (value.contains("pixelsPerUnit")) {
        if (!value["pixelsPerUnit"].is_number() || value["pixelsPerUnit"].get<float>() <= 0.0f) {
            problem = "\"pixelsPerUnit\" must be a positive number";
            return false;
        }
        entry.pixelsPerUnit = value["pixelsPerUnit"].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = jsonPath;
    std::ifstream file(jsonPath);
    if (!file) {
        Report(jsonPath, "cannot open the file");
        return atlas;
    }
    Json index = Json::parse(file, nullptr, false);
    if (index.is_discarded()) {
        Report(jsonPath, "not valid JSON");
        return atlas;
    }
    if (!index.is_object() || !index.contains("image") || !index["image"].is_string()) {
        Report(jsonPath, "needs \"image\": the PNG file beside the index");
        return atlas;
    }
    const auto imagePath =
        (std::filesystem::path(jsonPath).parent_path() / index["image"].get<std::string>())
            .string();
    std::string error;
    atlas->mTexture = Texture::LoadPng(imagePath, error);
    if (atlas->mTexture == nullptr) {
        Report(jsonPath, "image \"" + imagePath + "\": " + error);
        return atlas;
    }
    if (!index.contains("sprites") || !index["sprites"].is_object()) {
        Report(jsonPath, "needs \"sprites\": an object of named entries");
        return atlas;
    }
    std::vector<Entry> entries;
    for (const auto& [name, value] : index["sprites"].items()) {
        Entry entry;
        std::string problem;
        if (ParseEntry(name, value, entry, problem)) {
            entries.push_back(std::move(entry));
        } else {
            Report(jsonPath, "sprite \"" + name + "\" " + problem);
        }
    }
    atlas->AddEntries(entries);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::string name, std::shared_ptr<Texture> texture,
                                                 const std::vector<Entry>& entries) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = std::move(name);
    atlas->mTexture = std::move(texture);
    if (atlas->mTexture == nullptr) {
        Report(atlas->mName, "no texture");
        return atlas;
    }
    atlas->AddEntries(entries);
    return atlas;
}

void SpriteAtlas::AddEntries(const std::vector<Entry>& entries) {
    const auto width = static_cast<float>(mTexture->Width());
    const auto height = static_cast<float>(mTexture->Height());
    for (const auto& entry : entries) {
        const Rect& r = entry.rect;
        if (!(r.width > 0.0f && r.height > 0.0f && r.x >= 0.0f && r.y >= 0.0f &&
              r.x + r.width <= width && r.y + r.height <= height)) {
            Report(mName, "sprite \"" + entry.name + "\" rectangle " + FormatRect(r) +
                              " lies outside the " + std::to_string(mTexture->Width()) + "x" +
                              std::to_string(mTexture->Height()) + " image");
            continue;
        }
        if (mSprites.contains(entry.name)) {
            Report(mName, "sprite \"" + entry.name + "\" is listed twice; the first one is kept");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry.name;
        sprite->texture = mTexture;
        // The index counts from the top; textures from the bottom.
        sprite->rect = {r.x, height - r.y - r.height, r.width, r.height};
        sprite->pivot = entry.pivot;
        sprite->pixelsPerUnit = entry.pixelsPerUnit;
        mSprites.emplace(entry.name, std::move(sprite));
    }
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = mSprites.find(std::string(name));
    return found != mSprites.end() ? found->second : nullptr;
}

}  // namespace Engine
