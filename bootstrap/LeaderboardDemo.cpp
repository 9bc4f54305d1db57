/*
 * Builds the normal game and adds a helper object that checks on each update whether the start-up
 * is done and the score list has entries, then opens the leaderboard popup a single time. The
 * helper works through Root's container, so the game itself needs no special case for it.
 */
#include "bootstrap/LeaderboardDemo.h"

#include "bootstrap/Root.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "screens/UILeaderboard.h"
#include "services/score/ScoreService.h"
#include "windows/routing/IRouter.h"

namespace Game {
namespace {

// Waits for the start-up and for the generated opponents, then opens the leaderboard once.
class LeaderboardOpener final : public Engine::Behaviour {
public:
    explicit LeaderboardOpener(Root& root) : mRoot(&root) {}
    LeaderboardOpener(const LeaderboardOpener&) = default;

protected:
    void Update() override {
        if (mIsOpen || !mRoot->IsStarted()) {
            return;
        }
        // Reached only after IsStarted(), which Root sets once its start-up steps have run, so the
        // services below are initialised.
        auto& container = *mRoot->GetContainer();
        const auto scores = container.Resolve<Platform::Score::ScoreService>();
        if (scores->ScoreList().empty()) {
            return;  // the names are still loading
        }
        // Set before the work below, so that a throw from it is not repeated on every update.
        mIsOpen = true;
        if (scores->GetExist() == nullptr) {
            scores->SetScore(
                container.Resolve<Frame::Signals::Parameter<std::int64_t>>(Root::ScoreMaxField)
                    ->Value());
        }
        container.Resolve<Frame::Routing::IRouter>(Root::PopupsRouter)
            ->Show<Menus::UILeaderboard>()
            ->Run();
    }

private:
    Root* mRoot;
    bool mIsOpen = false;
};

}  // namespace

Root* BuildLeaderboardDemo() {
    Root* root = BuildGame();
    Engine::GameObject::Create("LeaderboardDemo")->AddComponent<LeaderboardOpener>(*root);
    return root;
}

}  // namespace Game
