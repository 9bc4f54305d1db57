/*
 * Runs the real game and lays a canvas with four shop buttons over it. A press goes to ShopOpener,
 * which asks the game's popup router for the shop of that kind. The same component opens the
 * requested first shop once the game has started, and from then on copies the game's shop-shown
 * flag onto the buttons in each update. Until the start it leaves the game's container alone.
 */
#include "demos/ShopDemo.h"

#include <utility>

#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "framework/Container.h"
#include "prefabs/ui/UIAtlas.h"
#include "prefabs/ui/UIKit.h"
#include "screens/UIShop.h"
#include "windows/routing/IRouter.h"

namespace Demos {
namespace {

using Game::BuildGame;
using Game::Root;
namespace Menus = Game::Menus;
namespace SharedParameters = Game::SharedParameters;

using Menus::PurchaseTypes;

// Above the home screen, below nothing that matters: the bar hides while a shop is up.
constexpr int BarOrder = 250;
constexpr Engine::Vector2 BarPosition{0.0f, 120.0f};
constexpr Engine::Vector2 ButtonSize{124.0f, 56.0f};
// Measured from centre to centre: 6 units remain between buttons 124 wide, and the four span 514
// of the row's 540.
constexpr float ButtonSpacing = 130.0f;

// Opens the shop of a kind, and keeps the bar out of the shop's way.
class ShopOpener final : public Engine::Behaviour {
public:
    ShopOpener(Root& root, Engine::GameObject& bar, std::optional<PurchaseTypes> openAtStart)
        : mRoot(&root), mBar(&bar), mPending(openAtStart) {}
    ShopOpener(const ShopOpener&) = default;

    // A press before the start is dropped, not queued; only the kind passed at construction waits
    // for it.
    void Open(PurchaseTypes kind) {
        if (!mRoot->IsStarted()) {
            return;
        }
        mRoot->GetContainer()
            ->Resolve<Frame::Routing::IRouter>(Root::PopupsRouter)
            ->Show<Menus::UIShop>(kind)
            ->Run();
    }

protected:
    void Update() override {
        if (!mRoot->IsStarted()) {
            return;
        }
        if (mPending) {
            // Emptying mPending before the call makes this a one-time opening; otherwise each
            // later update would show another shop.
            Open(*std::exchange(mPending, std::nullopt));
        }
        const bool isShopShown =
            SharedParameters::Resolve(*mRoot->GetContainer(), SharedParameters::IsShopShown)
                ->Value();
        // Only the row's children are switched. The object that carries this component stays
        // active, so that Update can bring the buttons back when the flag clears.
        for (std::size_t i = 0; i < mBar->ChildCount(); ++i) {
            mBar->Child(i)->SetActive(!isShopShown);
        }
    }

private:
    Root* mRoot;
    Engine::GameObject* mBar;
    std::optional<PurchaseTypes> mPending;
};

}  // namespace

Root* BuildShopDemo(std::optional<PurchaseTypes> openAtStart) {
    Root* root = BuildGame();
    namespace UI = Prefabs::UI;
    auto* bar = Engine::GameObject::Create("ShopDemo");
    auto* canvas = bar->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(Engine::Camera::Main());
    canvas->SetSortingOrder(BarOrder);
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({540.0f, 960.0f});
    auto* row = UI::AddElement(*bar, "Buttons", {{0.5f, 0.0f}, BarPosition, {540.0f, 60.0f}});
    auto* opener = bar->AddComponent<ShopOpener>(*root, *row, openAtStart);
    const auto atlas = UI::Atlas();
    const std::pair<const char*, PurchaseTypes> kinds[] = {{"Undo", PurchaseTypes::Undo},
                                                           {"Destroy", PurchaseTypes::Destroy},
                                                           {"Upgrade", PurchaseTypes::Upgrade},
                                                           {"Continue", PurchaseTypes::Continue}};
    // The four centres lie evenly around the middle of the row: -195, -65, 65 and 195.
    float x = -1.5f * ButtonSpacing;
    for (const auto& [name, kind] : kinds) {
        auto* face = UI::AddImage(*row, name, *atlas, "UI_ButtonSecondary",
                                  {{0.5f, 0.5f}, {x, 0.0f}, ButtonSize});
        UI::AddLabel(face->GetGameObject(), "Text", name, 22.0f, UI::Ink);
        // The listener keeps its own copy of kind, as the array ends with this function.
        UI::MakeButton(*face)->OnClick().AddListener([opener, kind = kind] { opener->Open(kind); });
        x += ButtonSpacing;
    }
    return root;
}

}  // namespace Demos
