/*
 * Checks the register of files that come after the start: paths are expected, asked about with or
 * without their extension, and reported as arrived one by one or all at once. The register is
 * reached through static calls, so each test begins with its own Expect.
 */
#include "engine/resources/LateAssets.h"

#include <gtest/gtest.h>

namespace {

using Engine::LateAssets;

TEST(LateAssetsTest, AnExpectedPathIsPendingWithOrWithoutItsExtensionUntilItArrives) {
    // The second name has a dot inside it, so only the last extension may be dropped:
    // "Music/Theme.v2" is pending, "Music/Theme" is not.
    LateAssets::Expect({"Sounds/Jungle2.ogg", "Music/Theme.v2.ogg"});
    struct Case {
        const char* path;
        bool pending;
    };
    for (const Case& test :
         {Case{"Sounds/Jungle2.ogg", true}, Case{"Sounds/Jungle2", true},
          Case{"Music/Theme.v2", true}, Case{"Music/Theme", false}, Case{"Sounds/Jungle", false},
          Case{"Sounds/Jungle2.wav", false}, Case{"Sounds/win", false}}) {
        EXPECT_EQ(LateAssets::IsPending(test.path), test.pending) << test.path;
    }
    const auto arrival = LateAssets::Arrival();
    EXPECT_FALSE(arrival.IsCompleted());
    // Without a path, the call marks everything expected as arrived, and the handle taken before
    // it completes too.
    LateAssets::Arrived();
    EXPECT_TRUE(arrival.IsCompleted());
    EXPECT_FALSE(LateAssets::IsPending("Sounds/Jungle2"));
    EXPECT_TRUE(LateAssets::Arrival().IsCompleted());
}

TEST(LateAssetsTest, EachArrivesOnItsOwnAndTheArrivalWaitsForTheLast) {
    LateAssets::Expect({"Sounds/win.ogg", "Sounds/Jungle2.ogg"});
    const auto arrival = LateAssets::Arrival();
    LateAssets::Arrived("Sounds/win.ogg");
    EXPECT_FALSE(LateAssets::IsPending("Sounds/win"));
    EXPECT_TRUE(LateAssets::IsPending("Sounds/Jungle2"));
    EXPECT_FALSE(arrival.IsCompleted());
    LateAssets::Arrived("Sounds/Jungle2.ogg");
    EXPECT_TRUE(arrival.IsCompleted());
}

TEST(LateAssetsTest, NothingExpectedMeansNothingWaits) {
    LateAssets::Expect({});
    EXPECT_FALSE(LateAssets::IsPending("Sounds/Jungle2"));
    EXPECT_TRUE(LateAssets::Arrival().IsCompleted());
}

}  // namespace
