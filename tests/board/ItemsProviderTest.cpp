#include "board/ItemsProvider.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Game::Providers::ItemModel;
using Game::Providers::ItemsProvider;

// The names and sprites themselves are content: the shipped atlas test finds every sprite the
// catalogue names. What the items' animations rely on is checked here.
TEST(ItemsProviderTest, TwelveLevelsEachFadingInFromTheGlowOfTheLevelBelow) {
    const ItemsProvider provider;
    const auto& items = provider.Provide();
    ASSERT_EQ(items.size(), 12u);
    std::set<std::string> names;
    for (std::size_t level = 0; level < items.size(); ++level) {
        SCOPED_TRACE(level);
        const ItemModel& item = items[level];
        const ItemModel& below = items[level == 0 ? 0 : level - 1];
        EXPECT_EQ(item.GlowPrev, below.Glow);
        EXPECT_EQ(item.GlowColorPrev, below.GlowColor);
        EXPECT_EQ(item.ParticleColor, item.GlowColor);
        // A merge scores one per relic, whatever its level.
        EXPECT_EQ(item.Score, 1);
        EXPECT_FALSE(item.Name.empty());
        names.insert(item.Name);
    }
    EXPECT_EQ(names.size(), items.size()) << "each relic has a name of its own";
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
