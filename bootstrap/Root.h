#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "scene/game/GameScene.h"

namespace Frame {
class Container;
class Storage;
}  // namespace Frame

namespace Game {

// The composition root: one component of the game scene. When it starts it builds the
// container, registers every shared parameter, service, window and router, then initialises
// them in a fixed order, loads the saved state, builds the board and shows the home window.
// A step that fails ends the start-up there, with an error line.
class Root : public Engine::Behaviour {
public:
    static constexpr std::string_view IsSoundEnabledField = "IsSoundEnabled";
    static constexpr std::string_view IsBannerEnabledField = "IsBannerEnabled";
    static constexpr std::string_view IsInterstitialEnabledField = "IsInterstitialEnabled";
    static constexpr std::string_view ItemLevelMaxField = "ItemLevelMax";
    static constexpr std::string_view RoundNumberField = "RoundNumber";
    static constexpr std::string_view BoosterUndoCountField = "BoosterUndoCount";
    static constexpr std::string_view BoosterDestroyCountField = "BoosterDestroyCount";
    static constexpr std::string_view BoosterUpgradeCountField = "BoosterUpgradeCount";
    static constexpr std::string_view ScoreField = "Score";
    static constexpr std::string_view LeaderBoardStateField = "LeaderBoardState";

    explicit Root(const Scenes::Main::GameScene& scene) : mScene(scene) {}
    Root(const Root&) = delete;

    // Null until the start-up has begun.
    const std::shared_ptr<Frame::Container>& GetContainer() const { return mContainer; }
    // Whether every start-up step ran.
    bool IsStarted() const { return mIsStarted; }

protected:
    void Start() override;
    // Lets the storage save what changed, at most a second late.
    void Update() override;

private:
    void Register(Frame::Container& container);
    void StartUp(Frame::Container& container);

    Scenes::Main::GameScene mScene;
    std::shared_ptr<Frame::Container> mContainer;
    std::shared_ptr<Frame::Storage> mStorage;
    bool mIsStarted = false;
};

// Builds the game scene into the current (empty) scene and puts the root on it; the start-up
// runs in the first frame.
Root* BuildGame();

}  // namespace Game
