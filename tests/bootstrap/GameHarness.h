#pragma once

// The real start-up, headless, at a fixed delta, in a temporary data directory, played with
// injected pointer input. Header only: the level's tests use it too.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Fields.h"
#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "level/Level.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/ItemFactory.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDirectory.h"

namespace GameSupport {

class GameTest : public Support::EngineTest {
protected:
    // Large enough for the slides to play over a few frames, small enough to be quick.
    static constexpr float Delta = 1.0f / 30.0f;

    explicit GameTest(float delta = Delta) : mPreviousRoot(Engine::Resources::Root()) {
        SetFrameDelta(delta);
        Engine::Screen::SetSize(540, 960);
        Engine::Resources::SetRoot(Support::AssetDirectory());
        Engine::PlayerPrefs::Open(mData.Path());
    }
    ~GameTest() override {
        Engine::PlayerPrefs::Reset();
        Engine::Resources::SetRoot(mPreviousRoot);
    }

    // Builds the scene and runs the start-up in the first frame. Unless asked for, the player
    // has had every milestone reward already, so that no reward window stops the game.
    void Boot(bool withRewards = false) {
        mRoot = Game::BuildGame();
        Step(1);
        ASSERT_TRUE(mRoot->IsStarted()) << (Errors().empty() ? "" : Errors().front());
        if (!withRewards) {
            Parameter<std::int64_t>("RewardScore")->SetValue(LastScoreThreshold);
            Parameter<std::int64_t>("RewardArtifact")->SetValue(LastArtifactLevel);
            Parameter<std::int64_t>("RewardRecord")->SetValue(NoRecordLeft);
        }
    }
    static constexpr std::int64_t LastScoreThreshold = 13000;
    static constexpr std::int64_t LastArtifactLevel = 11;
    static constexpr std::int64_t NoRecordLeft = std::int64_t{1} << 40;

    Frame::Container& Container() { return *mRoot->GetContainer(); }
    Game::Mechanics::Level& Level() { return *Container().Resolve<Game::Mechanics::Level>(); }
    Game::Mechanics::Field& Board() { return Level().GetFields()->Primary(); }
    const Game::Mechanics::LevelTimings& Timings() { return Level().Timings; }
    // The frames of a span of game time, rounded down.
    static int Frames(float seconds) { return static_cast<int>(seconds / Delta); }
    template <class T>
    std::shared_ptr<Frame::Signals::Parameter<T>> Parameter(std::string_view name) {
        return Container().Resolve<Frame::Signals::Parameter<T>>(name);
    }
    template <class T>
    std::shared_ptr<Frame::Signals::Parameter<T>> Parameter(
        const Game::SharedParameters::Key<T>& key) {
        return Game::SharedParameters::Resolve(Container(), key);
    }

    // Steps until moves are allowed again (at most limit frames); false on time-out.
    bool Settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (Level().IsMoveAllowed()) {
                return true;
            }
            Step(1);
        }
        return Level().IsMoveAllowed();
    }

    // Starts a game as the first launch does and waits until it can be played.
    void StartGame() {
        Level().PlayAnimated(Engine::Vector2{270.0f, 480.0f});
        // The board has appeared and the boosters are on 2.6 s after the start.
        Step(static_cast<int>(3.0f / Delta));
        ASSERT_TRUE(Settle());
    }

    // Replaces the board with the given levels (rows from the top, as the board fakes write).
    void SetBoard(const std::vector<std::string>& rows) {
        auto& fields = *Level().GetFields();
        fields.Delete();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int y = static_cast<int>(rows.size() - 1 - row);
            for (std::size_t x = 0; x < rows[row].size(); ++x) {
                const char c = rows[row][x];
                if (c == '.') {
                    continue;
                }
                auto* item = fields.Primary().CreateItem({static_cast<int>(x), y});
                item->SetLevel(c <= '9' ? c - '0' : c - 'a' + 10);
            }
        }
    }

    std::vector<std::string> Levels() {
        std::vector<std::string> rows;
        for (int y = 3; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 4; ++x) {
                const auto* item = Board().GetItem(x, y);
                row += item == nullptr ? '.' : "0123456789ab"[item->Level()];
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A swipe with the mouse from the centre of the screen, over a few frames.
    void Swipe(Game::Mechanics::Directions direction) {
        const Engine::Vector2 start{static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                    static_cast<float>(Engine::Screen::Height()) * 0.5f};
        Engine::Vector2 step{};
        switch (direction) {
            case Game::Mechanics::Directions::Left:
                step = {-40.0f, 0.0f};
                break;
            case Game::Mechanics::Directions::Right:
                step = {40.0f, 0.0f};
                break;
            case Game::Mechanics::Directions::Top:
                step = {0.0f, 40.0f};
                break;
            default:
                step = {0.0f, -40.0f};
                break;
        }
        MouseDown(start);
        Step(1);
        for (int i = 1; i <= 4; ++i) {
            MouseMove(start + step * static_cast<float>(i));
            Step(1);
        }
        MouseUp(start + step * 4.0f);
        Step(1);
    }

    // A tap (press and release) on the cell's centre.
    void Tap(Game::Mechanics::Position cell) {
        const auto world = Level().Grid->GetCellPosition(cell);
        const auto screen = Engine::Camera::Main()->WorldToScreenPoint(world).XY();
        MouseDown(screen);
        Step(1);
        MouseUp(screen);
        Step(1);
    }

    Game::Root* RootObject() { return mRoot; }
    // Where this game keeps its prefs.json.
    const std::filesystem::path& DataDirectory() const { return mData.Path(); }
    std::size_t LiveItems() { return Level().GetItemFactory()->LiveCount(); }

    // Every line logged while the test runs, from any thread.
    Engine::LogCapture Log;
    std::vector<std::string> Errors() const { return Support::ErrorLines(Log); }
    // The texts of the lines that start with prefix, less the prefix, in order.
    std::vector<std::string> LinesAfter(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const Engine::LogLine& line : Log.Lines()) {
            if (line.message.starts_with(prefix)) {
                found.push_back(line.message.substr(prefix.size()));
            }
        }
        return found;
    }

    const std::filesystem::path& DataPath() const { return mData.Path(); }

private:
    Support::TempDirectory mData;
    std::filesystem::path mPreviousRoot;
    Game::Root* mRoot = nullptr;
};

}  // namespace GameSupport
