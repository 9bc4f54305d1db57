/*
 * Sets up a test screen for two ad paths and reports what each request came to. BuildAds creates
 * the camera, canvas and labels, then passes two of the labels to a director component, whose
 * Build creates the ad services and the buttons. Build has to run before Start and Update, which
 * use those services without checking them. A button that shows a full-screen ad starts a
 * coroutine, which prints a line, waits for the ad and prints its result, while Update rewrites
 * the readiness text. Scripted presses go through the same buttons, so they take the same path as
 * a player's.
 */
#include "demos/AdsDemo.h"

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Future.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/signals/Parameter.h"
#include "framework/utils/TaskExtensions.h"
#include "platform/advertise/AdMediator.h"
#include "platform/advertise/AdmobAdvertise.h"
#include "platform/advertise/IronSourceManagerBanner.h"
#include "platform/advertise/IronSourceManagerInterstitial.h"
#include "platform/advertise/IronSourceManagerRewarded.h"
#include "sdk/adnetwork/Network.h"
#include "sdk/mediation/Mediation.h"

namespace Demos {
namespace {

using Engine::Tasks::Future;
using Platform::Advertise::InterstitialStatuses;
using Platform::Advertise::RewardedStatuses;
using Platform::Advertise::RewardInfo;
using Platform::Advertise::RewardInfoType;

// ---- Look and layout (reference pixels)
// ----------------------------------------------------------

constexpr Engine::Color Background{0.10f, 0.08f, 0.16f, 1.0f};
constexpr Engine::Color MediatorColor{0.25f, 0.55f, 0.85f, 1.0f};
constexpr Engine::Color WrapperColor{0.55f, 0.40f, 0.80f, 1.0f};
constexpr Engine::Vector2 Reference{540.0f, 960.0f};
constexpr Engine::Vector2 ButtonSize{236.0f, 64.0f};
// Distance from a side of the screen to the centre of its column. The centres lie at 128 and 540 -
// 128 = 412, so buttons 236 wide leave 284 - 236 = 48 free between the columns.
constexpr float ColumnX = 128.0f;
// From the centre to a column's centre.
constexpr float ColumnGap = Reference.x * 0.5f - ColumnX;
constexpr float FirstRowY = 250.0f;
// Buttons are 64 high, so a step of 76 leaves 12 between rows. The lowest row in use, row 4, lies
// 250 + 4 * 76 = 554 below the top.
constexpr float RowStep = 76.0f;
constexpr std::size_t OutcomeLines = 6;

std::string Name(RewardedStatuses status) {
    switch (status) {
        case RewardedStatuses::Reward:
            return "Reward";
        case RewardedStatuses::Cancel:
            return "Cancel";
        case RewardedStatuses::Error:
            return "Error";
    }
    // Reached only by a value outside the cases above. A new status needs its own case, or it
    // prints as a question mark.
    return "?";
}

std::string Name(InterstitialStatuses status) {
    return status == InterstitialStatuses::Success ? "Success" : "Error";
}

// Keeps the order of the list: Reward then Closed gives "[Reward, Closed]", and an empty list
// gives "[]". The text starts with the bracket, so a size above 1 means that an entry is already
// there and a comma is due.
std::string Names(const std::vector<RewardInfo>& infos) {
    std::string text = "[";
    for (const auto& info : infos) {
        text += text.size() > 1 ? ", " : "";
        text += info.Type == RewardInfoType::Reward   ? "Reward"
                : info.Type == RewardInfoType::Closed ? "Closed"
                                                      : "Error";
    }
    return text + "]";
}

// ---- The director
// ---------------------------------------------------------------------------------

class AdsDirector final : public Engine::Behaviour {
public:
    AdsDirector(Platform::Advertise::AdsSettings settings, Engine::Text* outcomes,
                Engine::Text* state)
        : mSettings(std::move(settings)), mOutcomes(outcomes), mState(state) {}
    AdsDirector(const AdsDirector&) = default;

    void Build(Engine::GameObject& canvas);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Button* AddButton(Engine::GameObject& canvas, const std::string& label, float x,
                              int row, Engine::Color color, std::function<void()> onClick);
    void Print(const std::string& line);

    Future<> MediatorRewarded();
    Future<> MediatorInterstitial();
    Future<> WrapperRewarded();
    Future<> WrapperInterstitial();

    Platform::Advertise::AdsSettings mSettings;
    // Both labels sit under the canvas and are only borrowed here. They must outlast the director,
    // which writes to them without a null check.
    Engine::Text* mOutcomes;
    Engine::Text* mState;
    std::deque<std::string> mLines;

    // The network is shared with the AdMob service behind the mediator, and the mediation object
    // with the three wrapper components.
    std::shared_ptr<Sdk::AdNetwork::Network> mNetwork;
    std::shared_ptr<Game::Services::AdMediator> mMediator;
    std::shared_ptr<Sdk::Mediation::Mediation> mMediation;
    // Null until Build adds them to the "IronSource" object. Update reads the interstitial and
    // rewarded ones on every call.
    Platform::Advertise::IronSourceManagerBanner* mBanner = nullptr;
    Platform::Advertise::IronSourceManagerInterstitial* mInterstitial = nullptr;
    Platform::Advertise::IronSourceManagerRewarded* mRewarded = nullptr;
    // What the banner buttons last asked for, not what the SDK reports as visible.
    bool mWrapperBannerShown = false;

    // Without a player the demo presses its own buttons, at these times.
    std::vector<std::pair<float, Engine::Button*>> mScript;
    // Sum of unscaled frame times, so a changed time scale does not shift the scripted presses.
    float mClock = 0.0f;
};

// Creates the mediator's side first, then the wrappers, then a button for each action. The click
// handlers reach the services through this director when pressed, so they need it to stay alive.
void AdsDirector::Build(Engine::GameObject& canvas) {
    mNetwork = std::make_shared<Sdk::AdNetwork::Network>(mSettings.network);
    Platform::Advertise::AdmobAdvertise::Configuration configuration;
    configuration.AdUnitIdBanner = mSettings.units.banner;
    configuration.AdUnitIdInterstitial = mSettings.units.interstitial;
    configuration.AdUnitIdRewarded = mSettings.units.rewarded;
    configuration.IsTargetedForFamilies = true;
    configuration.DebugDeviceId = mSettings.units.testDevice;
    mMediator = std::make_shared<Game::Services::AdMediator>();
    mMediator->AdvertiseService =
        std::make_shared<Platform::Advertise::AdmobAdvertise>(configuration, mNetwork);
    // Both switches start on. The parameters have to exist before the first Update, which reads
    // the banner one for the state text.
    mMediator->IsBannerEnabled = std::make_shared<Frame::Signals::Parameter<bool>>(true);
    mMediator->IsInterstitialEnabled = std::make_shared<Frame::Signals::Parameter<bool>>(true);

    mMediation = std::make_shared<Sdk::Mediation::Mediation>(mSettings.mediation);
    auto* wrappers = Engine::GameObject::Create("IronSource");
    mBanner = wrappers->AddComponent<Platform::Advertise::IronSourceManagerBanner>(mMediation);
    mInterstitial =
        wrappers->AddComponent<Platform::Advertise::IronSourceManagerInterstitial>(mMediation);
    mRewarded = wrappers->AddComponent<Platform::Advertise::IronSourceManagerRewarded>(mMediation);
    mBanner->Init(Platform::Advertise::BannerPosition::Top,
                  [this] { Print("wrapper banner: clicked"); });

    const float left = ColumnX;
    const float right = Reference.x - ColumnX;
    auto* rewarded = AddButton(canvas, "Rewarded video", left, 0, MediatorColor, [this] {
        Platform::Utils::TaskExtensions::AwaitAsync(MediatorRewarded());
    });
    auto* interstitial = AddButton(canvas, "Interstitial", left, 1, MediatorColor, [this] {
        Platform::Utils::TaskExtensions::AwaitAsync(MediatorInterstitial());
    });
    // Prints no outcome line: the next Update shows the new value as "on" or "off" in the state
    // text.
    auto* bannerSwitch = AddButton(canvas, "Banner switch", left, 2, MediatorColor, [this] {
        mMediator->IsBannerEnabled->SetValue(!mMediator->IsBannerEnabled->Value());
    });
    AddButton(canvas, "Interstitial switch", left, 3, MediatorColor, [this] {
        mMediator->IsInterstitialEnabled->SetValue(!mMediator->IsInterstitialEnabled->Value());
        Print(std::string("mediator interstitials ") +
              (mMediator->IsInterstitialEnabled->Value() ? "on" : "off"));
    });
    auto* load = AddButton(canvas, "Load interstitial", right, 0, WrapperColor,
                           [this] { mInterstitial->Load(); });
    auto* show = AddButton(canvas, "Show interstitial", right, 1, WrapperColor, [this] {
        Platform::Utils::TaskExtensions::AwaitAsync(WrapperInterstitial());
    });
    auto* video = AddButton(canvas, "Rewarded video", right, 2, WrapperColor, [this] {
        Platform::Utils::TaskExtensions::AwaitAsync(WrapperRewarded());
    });
    // Loading counts as showing, so the next press of "Banner: show / hide" hides the banner.
    // Without a load first, that button's first press calls Show.
    auto* bannerLoad = AddButton(canvas, "Banner: load", right, 3, WrapperColor, [this] {
        mBanner->Load();
        mWrapperBannerShown = true;
    });
    AddButton(canvas, "Banner: show / hide", right, 4, WrapperColor, [this] {
        mWrapperBannerShown = !mWrapperBannerShown;
        if (mWrapperBannerShown) {
            mBanner->Show();
        } else {
            mBanner->Hide();
        }
    });
    // Times are in seconds on mClock and must ascend, because Update looks only at the front
    // entry. The wrapper interstitial is loaded at 11.5 and shown at 19, which leaves it 7.5
    // seconds to arrive. Without viewerActs the script stays empty and nothing is pressed.
    if (mSettings.network.viewerActs) {
        mScript = {{1.5f, rewarded}, {8.0f, interstitial}, {11.5f, load},        {12.0f, video},
                   {19.0f, show},    {22.5f, bannerLoad},  {24.0f, bannerSwitch}};
    }
}

// Anchors the button to the canvas's top left corner, where y grows upwards, so rows further down
// get more negative values: row 2 lies at -250 - 76 * 2 = -402. The returned pointer is what the
// script presses.
Engine::Button* AdsDirector::AddButton(Engine::GameObject& canvas, const std::string& label,
                                       float x, int row, Engine::Color color,
                                       std::function<void()> onClick) {
    auto* object = Engine::GameObject::Create(label, &canvas);
    auto& rect = Engine::EnsureRectTransform(*object);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta(ButtonSize);
    rect.SetAnchoredPosition({x, -FirstRowY - RowStep * static_cast<float>(row)});
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    auto* textObject = Engine::GameObject::Create("Label", object);
    Engine::EnsureRectTransform(*textObject).Stretch();
    auto* text = textObject->AddComponent<Engine::Text>();
    text->SetFontSize(26.0f);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The label covers the whole button; with raycasts off, it does not take the pointer from the
    // image beneath it.
    text->SetRaycastTarget(false);
    text->SetText(label);
    auto* button = object->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->OnClick().AddListener(std::move(onClick));
    return button;
}

void AdsDirector::Start() {
    mMediator->Initialize();
    mMediation->Start();
    Print("ready: press a button");
}

void AdsDirector::Update() {
    mClock += Engine::Time::UnscaledDeltaTime();
    // A loop rather than a single test, so that a long frame skips no press: if the clock jumps
    // from 11.4 to 12.1, both the load at 11.5 and the video at 12.0 are pressed, in that order.
    // Each entry is erased once pressed, so it fires once.
    while (!mScript.empty() && mClock >= mScript.front().first) {
        mScript.front().second->OnPointerClick();
        mScript.erase(mScript.begin());
    }
    const auto mark = [](bool ready) {
        return ready ? std::string("<color=#7FE08A>ready</color>")
                     : std::string("<color=#FFFFFF80>loading</color>");
    };
    // The first line of the text is the mediator's state and the second the wrappers'. Readiness
    // is asked afresh on every call, so nothing has to report a finished load to this screen.
    mState->SetText("<size=80%>video " + mark(mMediator->RewardedCanShow()) + "  interstitial " +
                    mark(mMediator->InterstitialCanShow()) + "  banner " +
                    (mMediator->IsBannerEnabled->Value() ? "on" : "off") + "\nvideo " +
                    mark(mRewarded->CanShow()) + "  interstitial " +
                    mark(mInterstitial->CanShow()));
}

// Logs the line and rebuilds the whole label from the latest six. One line is added per call, so
// removing one is enough to keep the limit: the seventh pushes out the first.
void AdsDirector::Print(const std::string& line) {
    Engine::Log::Debug("[AdsDemo] " + line);
    mLines.push_back(line);
    if (mLines.size() > OutcomeLines) {
        mLines.pop_front();
    }
    std::string text;
    for (const auto& each : mLines) {
        text += each + "\n";
    }
    mOutcomes->SetText(text);
}

// Runs up to the co_await, then resumes once the mediator has a status. The second line uses this
// director again, so it must still exist when the ad ends. Other buttons can be pressed in
// between, so lines of different requests may interleave.
Future<> AdsDirector::MediatorRewarded() {
    Print("mediator rewarded: asked");
    const RewardedStatuses status = co_await mMediator->RewardedShow();
    Print("mediator rewarded: <color=#FFD27F>" + Name(status) + "</color>");
}

Future<> AdsDirector::MediatorInterstitial() {
    Print("mediator interstitial: asked");
    const InterstitialStatuses status = co_await mMediator->InterstitialShow();
    Print("mediator interstitial: <color=#FFD27F>" + Name(status) + "</color>");
}

// Unlike the mediator, which gives one status, the wrapper returns a list of infos, so the printed
// result can hold several entries.
Future<> AdsDirector::WrapperRewarded() {
    Print("wrapper rewarded: asked");
    const std::vector<RewardInfo> infos = co_await mRewarded->Show();
    Print("wrapper rewarded: <color=#FFD27F>" + Names(infos) + "</color>");
}

Future<> AdsDirector::WrapperInterstitial() {
    Print("wrapper interstitial: asked");
    const bool shown = co_await mInterstitial->Show();
    Print(std::string("wrapper interstitial: <color=#FFD27F>") + (shown ? "true" : "false") +
          "</color>");
}

// Makes a label that spans the canvas's width less 40, so 500 at the reference width. The pivot is
// on the upper edge, so top is the distance from the canvas's top to the label's top.
Engine::Text* AddLabel(Engine::GameObject& canvas, const char* name, float top, float height,
                       float size) {
    auto* object = Engine::GameObject::Create(name, &canvas);
    auto& rect = Engine::EnsureRectTransform(*object);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-40.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
    auto* text = object->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(Engine::TextAnchor::UpperCenter);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

void BuildAds(Platform::Advertise::AdsSettings settings) {
    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Background);

    auto* canvasObject = Engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(Reference);
    canvas->SetMatchWidthOrHeight(0.5f);

    AddLabel(*canvasObject, "Title", 100.0f, 50.0f, 34.0f)->SetText("<color=#FFD27F>ADS</color>");
    // Both tuples must deduce to the same type, since the braced list becomes one
    // std::initializer_list.
    for (const auto& [name, x, text] :
         {std::tuple{"Mediator", -ColumnGap, "<color=#7FB0F0>through the mediator</color>"},
          std::tuple{"Wrappers", ColumnGap, "<color=#B79CF0>through the wrappers</color>"}}) {
        auto* label = AddLabel(*canvasObject, name, 175.0f, 30.0f, 20.0f);
        label->SetText(text);
        // Narrows the full-width label to 540 - 300 = 240 and moves it sideways. With ColumnGap =
        // 270 - 128 = 142, the centres come to 128 and 412, over the two button columns at the
        // reference width.
        Engine::EnsureRectTransform(label->GetGameObject()).SetSizeDelta({-300.0f, 30.0f});
        Engine::EnsureRectTransform(label->GetGameObject()).SetAnchoredPosition({x, -175.0f});
    }
    auto* state = AddLabel(*canvasObject, "State", 620.0f, 60.0f, 22.0f);
    auto* outcomes = AddLabel(*canvasObject, "Outcomes", 690.0f, 180.0f, 22.0f);
    auto* director = Engine::GameObject::Create("AdsDemo")->AddComponent<AdsDirector>(
        std::move(settings), outcomes, state);
    director->Build(*canvasObject);
}

}  // namespace Demos
