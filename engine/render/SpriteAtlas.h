#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Sprite.h"

namespace Engine {

// Named sprites cut from one texture. On disk: a PNG and a JSON index beside it,
//   {"image": "items.png",
//    "sprites": {"relic": {"rect": [x, y, width, height], "pivot": [0.5, 0.5],
//                          "pixelsPerUnit": 100}}}
// where rect counts pixels from the image's top-left corner, as image editors show them;
// pivot and pixelsPerUnit are optional. A bad entry is reported on the error log with the file
// and the entry's name and left out; the good ones stay usable.
class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        // Pixels from the top-left corner of the image.
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
    };

    // What an index names: its image, and the entries that read well.
    struct Index {
        std::string image;
        std::vector<Entry> entries;
    };

    // Never null: a file that cannot be used at all gives an empty atlas and an error line.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& jsonPath);
    // The index's text; each bad entry is an error line naming source and is left out, an index
    // that cannot be used at all is one error line and none.
    static std::optional<Index> ParseIndex(std::string_view text, const std::string& source);
    // An atlas over a texture made in code; entries are checked as when loading. source names
    // the atlas in error lines.
    static std::shared_ptr<SpriteAtlas> Create(std::string name, std::shared_ptr<Texture> texture,
                                               const std::vector<Entry>& entries);

    const std::string& Name() const { return mName; }
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    // As GetSprite, for art that should be there: the first miss of each name is one error line,
    // "<what> not found '<name>'!"; later misses of it are quiet (they come every frame).
    std::shared_ptr<const Sprite> GetSpriteOrReport(std::string_view name,
                                                    std::string_view what) const;
    std::size_t SpriteCount() const { return mSprites.size(); }
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }

private:
    void AddEntries(const std::vector<Entry>& entries);

    std::string mName;
    std::shared_ptr<Texture> mTexture;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> mSprites;
    mutable std::unordered_set<std::string> mReportedMisses;
};

}  // namespace Engine
