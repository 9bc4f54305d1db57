/*
 * Loads assets by path below a root folder, directly and in the background. The fixture fills a
 * temporary folder, points the process-wide root at it and puts the old root back at the end. A
 * failed load is a null pointer, whether the path is missing, is a folder, has no loader or holds
 * another type than the one asked for.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace {

// An asset root of its own with a few files; the previous root comes back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    // The previous root is read in the initialiser list, before SetRoot in the body replaces it.
    ResourcesTest() : mPrevious(Engine::Resources::Root()) {
        Write("PlayerNames.txt", "Ada\nGrace\n");
        Write("Config/remote.json", "{\"is_banner_enabled\":true}");
        Write("Sounds/Click.xyz", "RIFF");
        Write("Sounds/Tone.clip", "CLIP");
        Engine::Resources::SetRoot(mRoot.Path());
    }
    // Runs before the members are destroyed, so the root no longer names the temporary folder when
    // that folder goes away.
    ~ResourcesTest() override { Engine::Resources::SetRoot(mPrevious); }

    void Write(const std::string& relative, const std::string& text) {
        const auto path = mRoot.Path() / relative;
        // Opening a stream does not create folders, so nested paths such as "Config/remote.json"
        // need this first. The unnamed stream below closes at once, which leaves the text on disk
        // for the next load.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Support::TempDirectory mRoot;
    std::filesystem::path mPrevious;
};

struct TextCase {
    const char* path;
    const char* text;  // null: nothing loads
};

TEST_F(ResourcesTest, LoadsTextByPathWithOrWithoutExtension) {
    const std::vector<TextCase> cases = {
        {"PlayerNames", "Ada\nGrace\n"},
        {"PlayerNames.txt", "Ada\nGrace\n"},
        {"Config/remote", "{\"is_banner_enabled\":true}"},
        {"Missing", nullptr},
        {"Config", nullptr},        // a folder
        {"Sounds/Click", nullptr},  // a kind nobody loads
        {"Sounds/Click.xyz", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        const auto text = Engine::Resources::Load<Engine::TextAsset>(test.path);
        if (test.text == nullptr) {
            EXPECT_EQ(text, nullptr);
            // The untyped load has to fail as well, which shows that nothing was loaded rather
            // than something of the wrong type.
            EXPECT_EQ(Engine::Resources::Load(test.path), nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Text(), test.text);
            // The name is the path as it was asked for: with ".txt" if the caller gave it, without
            // if not.
            EXPECT_EQ(text->Name(), test.path);
        }
    }
}

TEST_F(ResourcesTest, RegisteredKindLoadsByItsExtension) {
    struct Clip : Engine::Resource {
        Clip(std::string name, std::size_t size) : Resource(std::move(name)), bytes(size) {}
        std::size_t bytes;
    };
    // An extension of this test's own, so that no real kind is replaced.
    Engine::Resources::RegisterLoader(".clip", [](std::string name, std::string bytes) {
        return std::make_shared<Clip>(std::move(name), bytes.size());
    });
    const auto clip = Engine::Resources::Load<Clip>("Sounds/Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->bytes, 4u);
    // The wrong kind asked for is none, not a crash.
    EXPECT_EQ(Engine::Resources::Load<Engine::TextAsset>("Sounds/Tone"), nullptr);
}

// Adds nothing to the fixture, but gives the threaded test a suite name that can be filtered on
// its own.
class ResourcesThreadsTest : public ResourcesTest {};

// Eight requests alternate between a file that exists and one that does not. Asset waits for its
// load, so IsDone must be true right after it, for failed loads too.
TEST_F(ResourcesThreadsTest, AsyncLoadFinishesOnAWorkerAndAssetWaitsForIt) {
    std::vector<Engine::ResourceRequest> requests;
    for (int i = 0; i < 8; ++i) {
        requests.push_back(Engine::Resources::LoadAsync(i % 2 == 0 ? "PlayerNames" : "Missing"));
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto asset = requests[i].Asset();
        EXPECT_TRUE(requests[i].IsDone());
        if (i % 2 == 0) {
            const auto text = std::dynamic_pointer_cast<Engine::TextAsset>(asset);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Text(), "Ada\nGrace\n");
        } else {
            EXPECT_EQ(asset, nullptr);
        }
    }
    // A request dropped while its load runs waits for it rather than leave it dangling.
    Engine::Resources::LoadAsync("PlayerNames");
}

}  // namespace
