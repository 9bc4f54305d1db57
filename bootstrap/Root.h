#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Future.h"
#include "prefabs/game/GameScene.h"

namespace Frame {
class Container;
class Storage;
}  // namespace Frame
namespace Game::Menus {
class RoutingMessageAdapter;
}

namespace Game {

// The composition root: one component of the game scene. When it starts it builds the
// container, registers every shared parameter (bootstrap/SharedParameters.h), service, window
// and router, then initialises them in a fixed order, loads the saved state, builds the board
// and shows the home window.
// A step that fails ends the start-up there, with an error line.
class Root : public Engine::Behaviour {
public:
    // The routers' keys.
    static constexpr std::string_view MenusRouter = "Menus";
    static constexpr std::string_view PopupsRouter = "Popups";
    // Seconds of frame time the start-up waits for the analytics service; then it goes on as
    // after a failed start, without remote values.
    static constexpr float AnalyticsWaitLimit = 10.0f;

    explicit Root(const Prefabs::Main::GameScene& scene);
    Root(const Root&) = delete;
    ~Root() override;

    // Null until the start-up has begun.
    const std::shared_ptr<Frame::Container>& GetContainer() const { return mContainer; }
    // Whether every start-up step ran.
    bool IsStarted() const { return mIsStarted; }
    // Why the start-up stopped ("Level: no board to play on"); empty while it runs or once it
    // has run to its end.
    const std::string& StartFailure() const { return mStartFailure; }
    // The start-up steps that ran to their end, in order.
    const std::vector<std::string>& Steps() const { return mSteps; }

    // Called with each start-up step's name before the step runs; an error it raises ends the
    // start-up there, as the step's own would.
    std::function<void(std::string_view)> OnStep;

    // The shared parameters, and the storage of the persisted ones with the leaderboard, the era
    // and the pending rewards (whose services the container must hold when it loads). Apart,
    // they read a whole saved file as the game does.
    static void RegisterParameters(Frame::Container& container);
    static void RegisterStorage(Frame::Container& container);

protected:
    void Start() override;
    // Lets the storage save what changed, at most a second late.
    void Update() override;

private:
    // The steps after the analytics wait, when the service answers or the wait runs out.
    void FinishStartUp();
    // Runs start-up steps; a step that throws ends the start-up with one error line.
    bool Guarded(const std::function<void()>& steps);
    void Register(Frame::Container& container);
    void RegisterServices(Frame::Container& container);
    // The sound switch and the platform's services, after the windows.
    void RegisterPlatform(Frame::Container& container);
    void RunStep(std::string_view name, const std::function<void()>& step);
    // The steps after the analytics wait, in one go.
    void StartUp(Frame::Container& container);

    Prefabs::Main::GameScene mScene;
    std::shared_ptr<Frame::Container> mContainer;
    std::shared_ptr<Frame::Storage> mStorage;
    // The message service's adapter; the service refers to it.
    std::unique_ptr<Menus::RoutingMessageAdapter> mMessageAdapter;
    bool mIsStarted = false;
    std::vector<std::string> mSteps;
    // The step running, named in the error line if it fails.
    std::string mFailedStep;
    std::string mStartFailure;
    // The start-up waits for the analytics service at most AnalyticsWaitLimit of frame time.
    bool mIsWaitingForAnalytics = false;
    float mAnalyticsWaited = 0.0f;
};

// Builds the game scene into the current (empty) scene and puts the root on it; the start-up
// runs in the first frame.
Root* BuildGame();

}  // namespace Game
