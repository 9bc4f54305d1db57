/*
 * Builds the analytics developer screen in code: a canvas with two event fields, their buttons and
 * a log panel, all wired to one Configuration component. A button press calls that component,
 * which holds the analytics service, both fields and the log text. The screen is open as built;
 * AddConfigurationToggle closes it and creates a separate object that listens for F12. Opening and
 * closing are just the active state of the root object, and the hold on the game's shortcuts
 * follows that state.
 */
#include "prefabs/developer/ConfigurationScreen.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/developer/Configuration.h"
#include "sdk/overlay/BannerStrip.h"

namespace Prefabs::Developer {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// ---- Look -----------------------------------------------------------------------------------

constexpr Color Backdrop{0.03f, 0.04f, 0.08f, 0.94f};
constexpr Color FieldColor{0.16f, 0.18f, 0.27f, 1.0f};
constexpr Color ButtonColor{0.25f, 0.52f, 0.86f, 1.0f};
constexpr Color CloseColor{0.62f, 0.24f, 0.28f, 1.0f};
constexpr Color LogColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color PlaceholderColor{1.0f, 1.0f, 1.0f, 0.35f};

// ---- Layout (reference pixels, from the top) ------------------------------------------------

constexpr Vector2 CanvasReference{540.0f, 960.0f};
// Above every window and popup of the game.
constexpr int SortingOrder = 5000;
constexpr float Margin = 20.0f;
constexpr float RowHeight = 56.0f;
constexpr float RowGap = 14.0f;
constexpr float ButtonWidth = 120.0f;
constexpr float TitleTop = 18.0f;
constexpr float FirstRowTop = 78.0f;
// Leaves room for three rows: 78 + 3 * (56 + 14) + 6 = 294. A fourth row needs a larger factor
// here, or the log would cover it.
constexpr float LogTop = FirstRowTop + 3 * (RowHeight + RowGap) + 6.0f;
constexpr float TextSize = 24.0f;
constexpr float FieldTextSize = 19.0f;
constexpr float LogTextSize = 15.0f;

const char* const LogExample = "level_up(level: $number, mode: demo)";
const char* const TrackExample = "install(channel: local)";

GameObject* Element(const char* name, GameObject& parent) {
    auto* object = GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    return object;
}

// A rectangle hung from the top edge, x from the left.
void PlaceFromTop(GameObject& object, float left, float top, float width, float height) {
    auto& rect = Engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    // Anchor and pivot are both the top left corner and y grows upwards, hence the minus: a top of
    // 78 becomes y = -78.
    rect.SetAnchoredPosition({left, -top});
}

Engine::Text* AddText(GameObject& parent, const char* name,
                      const std::shared_ptr<Engine::Font>& font, const std::string& text,
                      float size, Engine::TextAnchor alignment) {
    auto* object = Element(name, parent);
    Engine::EnsureRectTransform(*object).Stretch(10, 0, 10, 0);
    auto* label = object->AddComponent<Engine::Text>();
    label->SetFont(font);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetText(text);
    // Lets presses pass through the text to the image of the field or button behind it.
    label->SetRaycastTarget(false);
    return label;
}

Engine::InputField* AddField(GameObject& parent, const char* name,
                             const std::shared_ptr<Engine::Font>& font, float top,
                             const char* text) {
    auto* object = Element(name, parent);
    // The three margins are the left edge, the gap before the button and the right edge: 540 - 60
    // - 120 = 360, so the field spans 20 to 380 and its button 400 to 520.
    PlaceFromTop(*object, Margin, top, CanvasReference.x - 3 * Margin - ButtonWidth, RowHeight);
    object->AddComponent<Engine::Image>()->SetColor(FieldColor);
    auto* label = AddText(*object, "Text", font, "", FieldTextSize, Engine::TextAnchor::MiddleLeft);
    // Typed text is shown as it is, so markup in an event stays visible and can be edited.
    label->SetRichText(false);
    label->SetWordWrap(false);
    auto* placeholder = AddText(*object, "Placeholder", font, "name(key: value, ...)",
                                FieldTextSize, Engine::TextAnchor::MiddleLeft);
    placeholder->SetColor(PlaceholderColor);
    auto* field = object->AddComponent<Engine::InputField>();
    // The label and placeholder are attached before the first text is set, so the field already
    // has a label to show it in.
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->SetText(text);
    return field;
}

void AddButton(GameObject& parent, const char* name, const std::shared_ptr<Engine::Font>& font,
               const char* caption, float left, float top, float width, Color color,
               std::function<void()> onClick) {
    auto* object = Element(name, parent);
    PlaceFromTop(*object, left, top, width, RowHeight);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    AddText(*object, "Label", font, caption, TextSize, Engine::TextAnchor::MiddleCenter);
    auto* button = object->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->OnClick().AddListener(std::move(onClick));
}

// Flips the screen's active state once per press of F12. It must sit on an object other than the
// screen: a closed screen is inactive and gets no updates, so a toggle on it could close the
// screen but not open it again. It keeps a reference, so the screen has to outlive it.
class ConfigurationToggle : public Engine::Behaviour {
public:
    explicit ConfigurationToggle(GameObject& screen) : mScreen(screen) {}

protected:
    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::F12)) {
            mScreen.SetActive(!mScreen.ActiveSelf());
        }
    }

private:
    GameObject& mScreen;
};

// While the screen is open the keys are its fields', not the game's shortcuts.
class ShortcutsHold : public Engine::Behaviour {
protected:
    // Tied to the active state rather than to the buttons, so closing with F12 and closing with
    // "Close" both release the hold, and each hold is matched by one release.
    void OnEnable() override { Engine::Input::HoldShortcuts(); }
    void OnDisable() override { Engine::Input::ReleaseShortcuts(); }
};

}  // namespace

Platform::Test::Configuration* BuildConfigurationScreen(
    const std::shared_ptr<Engine::Font>& font, Platform::Analytics::AnalyticsService& analytics,
    bool closable) {
    auto* root = GameObject::Create("Configuration");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(CanvasReference);
    // Halfway between fitting the width and fitting the height, so neither alone decides the
    // scale. A 1080 by 1920 screen gets a factor of 2.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);

    root->AddComponent<ShortcutsHold>();
    // Takes every press, so nothing under the screen reacts while it is open.
    auto* backdrop = Element("Backdrop", *root);
    Engine::EnsureRectTransform(*backdrop).Stretch();
    // The first child of the root, so the fields and buttons added later lie above it and still
    // receive their own presses.
    backdrop->AddComponent<Engine::Image>()->SetColor(Backdrop);

    auto* title = Element("Title", *root);
    PlaceFromTop(*title, Margin, TitleTop, CanvasReference.x - 2 * Margin, 44.0f);
    AddText(*title, "Label", font, "<color=#7FC4FF>ANALYTICS</color>  <alpha=#99>developer screen",
            30.0f, Engine::TextAnchor::MiddleLeft);

    auto* configuration = root->AddComponent<Platform::Test::Configuration>();
    // Kept as a plain pointer: the service has to outlive the screen.
    configuration->Analytics = &analytics;
    const float buttonLeft = CanvasReference.x - Margin - ButtonWidth;
    const float secondRow = FirstRowTop + RowHeight + RowGap;
    const float thirdRow = secondRow + RowHeight + RowGap;
    configuration->LogAnalytics = AddField(*root, "LogAnalytics", font, FirstRowTop, LogExample);
    // The handlers capture a plain pointer to the component. The buttons hang under the same root
    // that carries it, so they share its lifetime.
    AddButton(*root, "ButtonLog", font, "Log", buttonLeft, FirstRowTop, ButtonWidth, ButtonColor,
              [configuration] { configuration->AnalyticsLog(); });
    configuration->TrackAnalytics =
        AddField(*root, "TrackAnalytics", font, secondRow, TrackExample);
    AddButton(*root, "ButtonTrack", font, "Track", buttonLeft, secondRow, ButtonWidth, ButtonColor,
              [configuration] { configuration->AnalyticsTrack(); });
    AddButton(*root, "ButtonInit", font, "Init", Margin, thirdRow, ButtonWidth, ButtonColor,
              [configuration] { configuration->AnalyticsInit(); });
    // Without this button nothing built here hides the screen; that suits a screen which has no
    // toggle to bring it back.
    if (closable) {
        AddButton(*root, "ButtonClose", font, "Close", buttonLeft, thirdRow, ButtonWidth,
                  CloseColor, [root] { root->SetActive(false); });
    }

    auto* log = Element("Log", *root);
    auto& logRect = Engine::EnsureRectTransform(*log);
    logRect.SetAnchors({0, 0}, {1, 1});
    // Its newest line stays above the banner.
    logRect.SetOffsetMin({Margin, Margin + Sdk::Overlay::BannerStrip::Height});
    // With the anchors at opposite corners, the offsets are insets from the canvas edges, so the
    // panel takes the height the rows and the banner leave. On a canvas 960 high its top edge is
    // at 960 - 294 = 666 from the bottom.
    logRect.SetOffsetMax({-Margin, -LogTop});
    log->AddComponent<Engine::Image>()->SetColor(LogColor);
    // Text aligned to the bottom grows upwards past the panel once it is too long; the mask cuts
    // it off there, before it reaches the rows.
    log->AddComponent<Engine::RectMask2D>();
    // The newest line sits at the bottom; the oldest leave at the top.
    configuration->LogOutput =
        AddText(*log, "LogOutput", font, "", LogTextSize, Engine::TextAnchor::LowerLeft);
    configuration->LogOutput->SetRichText(true);
    configuration->LogOutput->SetWordWrap(true);
    return configuration;
}

void AddConfigurationToggle(GameObject& screen) {
    // Closing the screen here also ends the shortcut hold that began when it was built. The
    // toggle's object has no parent, so the screen's state doesn't affect it.
    screen.SetActive(false);
    GameObject::Create("ConfigurationToggle")->AddComponent<ConfigurationToggle>(screen);
}

}  // namespace Prefabs::Developer
