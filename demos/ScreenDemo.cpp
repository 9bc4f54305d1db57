#include "demos/ScreenDemo.h"

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/Container.h"
#include "level/Level.h"
#include "screens/UIContinue.h"
#include "screens/UILeaderboard.h"
#include "screens/UIReward.h"
#include "screens/UIWin.h"
#include "services/score/ScoreService.h"
#include "windows/routing/IRouter.h"

namespace Demos {
namespace {

using Game::BuildGame;
using Game::Root;
namespace Mechanics = Game::Mechanics;
namespace Menus = Game::Menus;
namespace SharedParameters = Game::SharedParameters;

using SharedParameters::Resolve;
namespace Shared = SharedParameters;

// The final score and best relic of the demo's game.
constexpr std::int64_t WinScore = 1234;
constexpr std::int64_t WinItemLevel = 6;

// Waits for the start-up, the generated opponents and (but for the leaderboard) a
// playable board, then opens the demo's screen once.
class ScreenOpener final : public Engine::Behaviour {
public:
    ScreenOpener(Root& root, std::string demo) : mRoot(&root), mDemo(std::move(demo)) {}
    ScreenOpener(const ScreenOpener&) = default;

protected:
    void Update() override {
        if (mIsDone || !mRoot->IsStarted()) {
            return;
        }
        auto& container = *mRoot->GetContainer();
        const auto scores = container.Resolve<Platform::Score::ScoreService>();
        if (scores->ScoreList().empty()) {
            return;  // the names are still loading
        }
        const auto popups = container.Resolve<Frame::Routing::IRouter>(Root::PopupsRouter);
        const auto level = container.Resolve<Mechanics::Level>();
        // The crown is pressed once the win screen is up.
        if (mDemo == "win:leaderboard" && mWin != nullptr) {
            if (mWin->IsAppeared()) {
                mWin->ClickCrown();
                mIsDone = true;
            }
            return;
        }
        if (mDemo != "leaderboard" && !(level->IsPlaying() && level->IsMoveAllowed())) {
            return;
        }
        if (scores->GetExist() == nullptr) {
            scores->SetScore(Resolve(container, Shared::ScoreMax)->Value());
        }
        if (mDemo == "reward") {
            popups->Show<Menus::UIReward>(Menus::UIReward::Data::CreateScore(50, 2, 1, 1, 0))
                ->Run();
        } else if (mDemo == "continue") {
            popups->Show<Menus::UIContinue>()->Run();
        } else if (mDemo.starts_with("win")) {
            // The game ends as the level ends it, with this score and relic: home with the win
            // screen over it. Its milestones were rewarded while it was played.
            Resolve(container, Shared::RewardScore)->SetValue(WinScore);
            Resolve(container, Shared::RewardRecord)->SetValue(WinScore);
            Resolve(container, Shared::RewardArtifact)->SetValue(WinItemLevel);
            Resolve(container, Shared::Score)->SetValue(WinScore);
            Resolve(container, Shared::ItemLevel)->SetValue(WinItemLevel);
            level->StopAnimated();
            mWin = container.Resolve<Menus::UIWin>().get();
            mIsDone = mDemo == "win";
            return;
        } else {
            popups->Show<Menus::UILeaderboard>()->Run();
        }
        mIsDone = true;
    }

private:
    Root* mRoot;
    std::string mDemo;
    Menus::UIWin* mWin = nullptr;
    bool mIsDone = false;
};

}  // namespace

Root* BuildScreenDemo(std::string_view demo) {
    if (demo != "leaderboard" && demo != "reward" && demo != "continue" && demo != "win" &&
        demo != "win:leaderboard") {
        return nullptr;
    }
    Root* root = BuildGame();
    Engine::GameObject::Create("ScreenDemo")->AddComponent<ScreenOpener>(*root, std::string(demo));
    return root;
}

}  // namespace Demos
