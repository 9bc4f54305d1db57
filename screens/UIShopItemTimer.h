#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Game::Menus {

// A countdown display driven by a controller: the day, hour, minute and second fields (or the
// seconds alone), a progress fill and blinking separators. It counts down by the frame time
// while its object is active and its controller is not paused; when it passes zero it tells the
// controller once, forgets it and stays at zero. Any view field may be absent.
class UIShopItemTimer final : public Engine::Behaviour {
public:
    // What a countdown follows: its length, whether it holds, and what its end does.
    class Controller {
    public:
        virtual ~Controller() = default;

        Engine::TimeSpan Remains() const { return mRemains; }
        bool IsPaused() const { return mIsPaused; }
        // One digit for the short countdowns (nine seconds or less), two otherwise.
        bool UseShortFormat() const { return mUseShortFormat; }

        virtual void OnFinished() = 0;
        virtual void Pause() = 0;
        virtual void Unpause() = 0;

    protected:
        explicit Controller(Engine::TimeSpan remains);

        bool mIsPaused = false;

    private:
        Engine::TimeSpan mRemains;
        bool mUseShortFormat;
    };

    // Runs to its end and cannot be held; its end does nothing.
    class ContiniousController final : public Controller {
    public:
        explicit ContiniousController(Engine::TimeSpan remains) : Controller(remains) {}

        void OnFinished() override {}
        void Pause() override {}
        void Unpause() override {}
    };

    // Can be held (while a video plays); its end runs the callback.
    class PausableController final : public Controller {
    public:
        PausableController(Engine::TimeSpan remains, std::function<void()> onFinished)
            : Controller(remains), mOnFinished(std::move(onFinished)) {}

        void OnFinished() override;
        void Pause() override { mIsPaused = true; }
        void Unpause() override { mIsPaused = false; }

    private:
        std::function<void()> mOnFinished;
    };

    Engine::Text* TextDays = nullptr;
    Engine::Text* TextHours = nullptr;
    Engine::Text* TextMinutes = nullptr;
    Engine::Text* TextSeconds = nullptr;
    Engine::Image* Progress = nullptr;
    // The separators between the fields.
    std::vector<Engine::GameObject*> Dots;

    UIShopItemTimer() = default;
    UIShopItemTimer(const UIShopItemTimer& other) = default;

    // Restarts the countdown from the controller's Remains; null shows zero.
    void Initialize(std::shared_ptr<Controller> controller);
    // Shows the time left, then counts down by deltaTime (what the per-frame update does).
    void Tick(float deltaTime);

    double RemainsSeconds() const { return mRemains; }

    static void SetText(Engine::Text* control, const std::string& text);
    void ShowDots(bool isShown);
    static void SetProgress(Engine::Image* image, float progress);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<Controller> mController;
    double mRemains = 0.0;
    double mRemainsInitial = 0.0;
    bool mUseShortFormat = false;
};

}  // namespace Game::Menus
