/*
 * Lets a routing test build windows on real engine objects and read back what happened to them as
 * a list of texts. The fixture's window factory binds each window and its optional animator to one
 * journal, and their callbacks append to it with the current frame number. A test starts a
 * transition, steps frames until a condition holds, then compares the journal's texts or frames
 * with what it expects. Binding must come right after a component is added, because the animator
 * writes to its journal without a null check.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"
#include "windows/animations/WindowAnimator.h"
#include "windows/routing/Window.h"

namespace RoutingSupport {

// What happened, in which frame.
struct Entry {
    std::int64_t frame;
    std::string text;
};

// Entries stay in the order of the calls, so comparing the whole list also checks the order of the
// callbacks.
class Journal {
public:
    void Add(std::string text) {
        mEntries.push_back({Engine::Time::FrameCount(), std::move(text)});
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& entry : mEntries) {
            texts.push_back(entry.text);
        }
        return texts;
    }
    // The frame of the first entry with this text, or -1.
    std::int64_t FrameOf(const std::string& text) const {
        // The earliest match wins: a text noted in frames 3 and 7 gives 3. Clear the journal
        // between phases when the same text can come again.
        for (const auto& entry : mEntries) {
            if (entry.text == text) {
                return entry.frame;
            }
        }
        return -1;
    }
    void Clear() { mEntries.clear(); }

private:
    std::vector<Entry> mEntries;
};

// "-" for no data, else the int or text it holds.
inline std::string Describe(const std::any& value) {
    if (!value.has_value()) {
        return "-";
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it
    // matches exact types only. An int 4 becomes "4", but a long or a string literal stored as
    // const char* ends up as "?", so tests wrap their texts in std::string.
    if (const int* number = std::any_cast<int>(&value)) {
        return std::to_string(*number);
    }
    if (const std::string* text = std::any_cast<std::string>(&value)) {
        return *text;
    }
    return "?";
}

// A window that writes every callback into the journal as "<name>.<callback>".
class TestWindow : public Frame::Routing::Window {
public:
    void Bind(Journal& journal, std::string name) {
        mJournal = &journal;
        mName = std::move(name);
    }
    const std::string& Name() const { return mName; }

    void OnInitialize(const std::any& value) override {
        Note("OnInitialize(" + Describe(value) + ")");
    }
    void OnAppearing() override { Note("OnAppearing"); }
    void OnAppeared() override { Note("OnAppeared"); }
    void OnDisappearing() override { Note("OnDisappearing"); }
    void OnDisappeared() override { Note("OnDisappeared"); }
    void OnDispose() override { Note("OnDispose"); }

private:
    void Note(const std::string& what) {
        // Callbacks that arrive before Bind are dropped rather than noted without a name.
        if (mJournal != nullptr) {
            mJournal->Add(mName + "." + what);
        }
    }

    // Not owned; the journal must outlive the window's last callback.
    Journal* mJournal = nullptr;
    std::string mName;
};

// Distinct types, as the game's screens are.
class HomeWindow : public TestWindow {};
class GameWindow : public TestWindow {};
class WinWindow : public TestWindow {};
class ShopWindow : public TestWindow {};
// Derives from ShopWindow, so a lookup by dynamic type for the base would also accept this one.
class SpecialShopWindow : public ShopWindow {};

// An animator whose show and hide each last a fixed time, noting their start and end.
class ScriptedAnimator : public Frame::Animations::WindowAnimator {
public:
    void Bind(Journal& journal, std::string name, float seconds) {
        mJournal = &journal;
        mName = std::move(name);
        mSeconds = seconds;
    }

    std::shared_ptr<Frame::IAct> Show() override { return Play("Show"); }
    std::shared_ptr<Frame::IAct> Hide() override { return Play("Hide"); }
    // Needs Bind first, as there is no null check here, unlike in TestWindow.
    void Shown() override { mJournal->Add(mName + ".Shown"); }
    void Hidden() override { mJournal->Add(mName + ".Hidden"); }

private:
    // Builds a new act on each call: a start mark, the delay, an end mark. Bound as "Home.anim"
    // with 0.25 s, Show gives "Home.anim.Show+" and later "Home.anim.Show-". The actions capture
    // the text by copy, because the argument is gone once Play returns, but they capture this by
    // pointer, so the animator must outlive the act.
    std::shared_ptr<Frame::IAct> Play(const std::string& what) {
        using Frame::Act;
        auto sequence = Act::Sequence();
        Act::Action(sequence, [this, what] { mJournal->Add(mName + "." + what + "+"); });
        Act::Delay(sequence, mSeconds);
        Act::Action(sequence, [this, what] { mJournal->Add(mName + "." + what + "-"); });
        return sequence;
    }

    Journal* mJournal = nullptr;
    std::string mName;
    float mSeconds = 0.0f;
};

// Describes the object tree MakeWindow builds. Tests name only the fields they change, as in
// {.animation = -1.0f}.
struct WindowShape {
    // The root canvas's order, then the nested canvases' and the particle renderers'.
    int rootOrder = 0;
    std::vector<int> canvasOrders{};
    std::vector<int> particleOrders{};
    // When false, rootOrder is ignored.
    bool rootCanvas = true;
    // Seconds of the show/hide animation; negative for none.
    float animation = 0.25f;
};

// Frames of 1/8 s, exact in binary.
class RoutingTest : public Support::EngineTest {
protected:
    // The default animation of 0.25 s adds up after exactly two such frames, with no rounding that
    // could shift an end by a frame.
    static constexpr float Delta = 0.125f;

    RoutingTest() { SetFrameDelta(Delta); }

    // Builds the root object with its window, then one child object for each nested canvas,
    // particle renderer and the animator. The names are numbered from the root's, such as
    // "Home.canvas0".
    template <class W>
    W* MakeWindow(const std::string& name, const WindowShape& shape = {}) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        if (shape.rootCanvas) {
            root->AddComponent<Engine::Canvas>()->SetSortingOrder(shape.rootOrder);
        }
        W* window = root->AddComponent<W>();
        window->Bind(mJournal, name);
        for (std::size_t i = 0; i < shape.canvasOrders.size(); ++i) {
            auto* child = Engine::GameObject::Create(name + ".canvas" + std::to_string(i), root);
            child->AddComponent<Engine::Canvas>()->SetSortingOrder(shape.canvasOrders[i]);
        }
        for (std::size_t i = 0; i < shape.particleOrders.size(); ++i) {
            auto* child = Engine::GameObject::Create(name + ".particles" + std::to_string(i), root);
            child->AddComponent<Engine::ParticleSystem>();
            child->AddComponent<Engine::ParticleSystemRenderer>()->SetSortingOrder(
                shape.particleOrders[i]);
        }
        // Zero still gives an animator, one whose act has no length; only a negative value leaves
        // the window without.
        if (shape.animation >= 0.0f) {
            auto* animatorObject = Engine::GameObject::Create(name + ".animator", root);
            auto* animator = animatorObject->AddComponent<ScriptedAnimator>();
            animator->Bind(mJournal, name + ".anim", shape.animation);
            // One animator serves both directions, so its journal texts tell show from hide by the
            // method's name.
            window->SetOnShow(animator);
            window->SetOnHide(animator);
        }
        return window;
    }

    Engine::Camera* MakeCamera() {
        return Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    }

    // Steps until done() holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        // The condition is checked before each step, so no frame passes if it already holds. It is
        // asked once more on return, so it must have no side effects. The default limit of 200
        // frames is 25 s of game time.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }

    // The counter Journal::Add stamps with, so the result can be compared with FrameOf.
    static std::int64_t Now() { return Engine::Time::FrameCount(); }

    // The sorting orders of the window's canvases (root first) and then of its particle renderers.
    static std::vector<int> Orders(const Frame::Routing::Window& window) {
        // Both groups land in one flat list. A window made with rootOrder 0, canvasOrders {2, 5}
        // and particleOrders {3} is expected as {0, 2, 5, 3}; without a root canvas the leading 0
        // is absent.
        std::vector<int> orders;
        for (const auto* canvas :
             window.GetGameObject().GetComponentsInChildren<Engine::Canvas>(true)) {
            orders.push_back(canvas->SortingOrder());
        }
        for (const auto* particles :
             window.GetGameObject().GetComponentsInChildren<Engine::ParticleSystemRenderer>(true)) {
            orders.push_back(particles->SortingOrder());
        }
        return orders;
    }

    // Google Test constructs a new fixture for each test, so every test starts with an empty
    // journal.
    Journal mJournal;
};

using Texts = std::vector<std::string>;

}  // namespace RoutingSupport
