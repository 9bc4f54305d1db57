/*
 * Pins the item catalogue to a literal table: one test compares the entries field by field, the
 * other checks that repeated calls give the same list and that colour channels are byte values
 * divided by 255. The index in the list is the item's level, so reordering entries changes what a
 * level looks like.
 */
#include "board/ItemsProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::Providers::ItemModel;
using Game::Providers::ItemsProvider;

// One expected entry. glowPrev and glowColorPrev repeat the glow and colour of the row before;
// level 0 has none before it and repeats its own. Level 5, for example, has Items_Glow_05 in Red,
// with Items_Glow_04 in Blue as its previous pair.
struct Row {
    const char* sprite;
    const char* glow;
    const char* glowPrev;
    Engine::Color glowColor;
    Engine::Color glowColorPrev;
    char particles;
    const char* name;
};

TEST(ItemsProviderTest, TwelveEntriesExactlyAsCatalogued) {
    const auto O = ItemsProvider::Orange;
    const auto G = ItemsProvider::Green;
    const auto B = ItemsProvider::Blue;
    const auto R = ItemsProvider::Red;
    const auto F = ItemsProvider::Fuxia;
    const auto Y = ItemsProvider::Gold;
    const std::vector<Row> rows = {
        {"Items_000", "Items_Glow_00", "Items_Glow_00", O, O, 'A', "Lunar Ore"},
        {"Items_001", "Items_Glow_01", "Items_Glow_00", O, O, 'B', "Enchanted Copper"},
        {"Items_002", "Items_Glow_02", "Items_Glow_01", G, O, 'C', "Dragon's Eye"},
        {"Items_003", "Items_Glow_03", "Items_Glow_02", G, G, 'D', "Receptacle of Jungle Spirit"},
        {"Items_004", "Items_Glow_04", "Items_Glow_03", B, G, 'A', "Silver Tear"},
        {"Items_005", "Items_Glow_05", "Items_Glow_04", R, B, 'B', "Fiery Light"},
        {"Items_006", "Items_Glow_06", "Items_Glow_05", F, R, 'C', "Stone of Desolation"},
        {"Items_007", "Items_Glow_07", "Items_Glow_06", F, F, 'D', "Seal of Time"},
        {"Items_008", "Items_Glow_08", "Items_Glow_07", Y, F, 'A', "Key of the Ancients"},
        {"Items_009", "Items_Glow_09", "Items_Glow_08", B, Y, 'B', "Heart of the Elements"},
        {"Items_010", "Items_Glow_10", "Items_Glow_09", G, B, 'C', "Emerald of Wisdom"},
        {"Items_011", "Items_Glow_11", "Items_Glow_10", R, G, 'D', "Axis of Total Unity"},
    };
    struct Particles {
        const char* light;
        const char* vortex;
        const char* star;
    };
    // Four particle sets serve twelve levels in the rotation A, B, C, D, so level 6 takes C.
    const Particles sets[] = {{"Light_Circle_7", "Vortex_4", "Big_Glow_1"},
                              {"Light_Circle_9", "Vortex_19", "Big_Glow_4"},
                              {"Light_Circle_22", "Vortex_14", "Big_Glow_5"},
                              {"Light_Circle_21", "Vortex_3", "Big_Glow_9"}};

    const ItemsProvider provider;
    const auto& items = provider.Provide();
    // Stops here on a size mismatch, since the loop indexes items by the number of rows.
    ASSERT_EQ(items.size(), rows.size());
    for (std::size_t level = 0; level < rows.size(); ++level) {
        SCOPED_TRACE(level);
        const Row& row = rows[level];
        const ItemModel& item = items[level];
        EXPECT_EQ(item.Sprite, row.sprite);
        EXPECT_EQ(item.Score, 1);
        EXPECT_EQ(item.Glow, row.glow);
        EXPECT_EQ(item.GlowPrev, row.glowPrev);
        EXPECT_EQ(item.GlowColor, row.glowColor);
        EXPECT_EQ(item.GlowColorPrev, row.glowColorPrev);
        EXPECT_EQ(item.ParticleColor, row.glowColor);
        // 'C' - 'A' is 2, the third set; a letter outside A to D would read past the array.
        const Particles& set = sets[row.particles - 'A'];
        EXPECT_EQ(item.ParticleLight, set.light);
        EXPECT_EQ(item.ParticleVortex, set.vortex);
        EXPECT_EQ(item.ParticleStar, set.star);
        EXPECT_EQ(item.Name, row.name);
        EXPECT_EQ(item.Description, "");
    }
}

TEST(ItemsProviderTest, ProvideHandsOutTheSameListAndColoursAreBytesOver255) {
    const ItemsProvider provider;
    // Equal addresses mean the call returns a reference to one stored list, not a fresh copy.
    EXPECT_EQ(&provider.Provide(), &provider.Provide());
    EXPECT_EQ(provider.Provide()[4].GlowColor,
              (Engine::Color{6.0f / 255.0f, 54.0f / 255.0f, 238.0f / 255.0f, 1.0f}));
    EXPECT_EQ(ItemsProvider::Gold,
              (Engine::Color{241.0f / 255.0f, 215.0f / 255.0f, 11.0f / 255.0f, 1.0f}));
    EXPECT_EQ(ItemsProvider::Red.g, 4.0f / 255.0f);
}

}  // namespace
