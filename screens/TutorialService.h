#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/TypeName.h"
#include "presentation/input/InputController.h"

namespace Engine {
class CanvasGroup;
}
namespace Frame {
class IAct;
}
namespace Game::Menus {
class UITutorial;
}

namespace Game::Services {

// The steps of the first-play tutorial, played by UITutorial: raise "IsTutorialActive", show
// the overlay, the phrases in order, hide the overlay, lower the flag.
class TutorialService {
public:
    static constexpr Frame::TypeName<TutorialService> ShortName{"TutorialService"};

    class Step {
    public:
        virtual ~Step() = default;
        void Initialize(Menus::UITutorial& tutorial) { Tutorial = &tutorial; }
        virtual std::shared_ptr<Frame::IAct> CreateAct() = 0;

    protected:
        Menus::UITutorial* Tutorial = nullptr;
    };

    class Start final : public Step {
    public:
        std::shared_ptr<Frame::IAct> CreateAct() override;
    };

    class Show final : public Step {
    public:
        std::shared_ptr<Frame::IAct> CreateAct() override;
    };

    class Hide final : public Step {
    public:
        std::shared_ptr<Frame::IAct> CreateAct() override;
    };

    class Finish final : public Step {
    public:
        std::shared_ptr<Frame::IAct> CreateAct() override;
    };

    // One phrase: shown until its delay has run out or the player touches the screen. The
    // countdown is kept, so playing the phrase again goes on from where it stopped.
    class Phrase final : public Step {
    public:
        Phrase(std::string phrase, float delay, bool showFinger)
            : mPhrase(std::move(phrase)), mDelay(delay), mShowFinger(showFinger) {}

        std::shared_ptr<Frame::IAct> CreateAct() override;

        const std::string& Text() const { return mPhrase; }
        float Delay() const { return mDelay; }
        bool ShowsFinger() const { return mShowFinger; }

    private:
        // The per-frame wait; true once the phrase is done.
        bool Wait();

        std::string mPhrase;
        float mDelay;
        bool mShowFinger;
        Engine::CanvasGroup* mFingerAlpha = nullptr;
        // Only watches for a touch; the board still gets it.
        Frame::Behaviours::InputController mInput;
    };

    // The phrases of the game's tutorial, in order.
    static std::vector<std::shared_ptr<Step>> GamePhrases();

    // steps are the phrases; the service puts Start and Show before them and Hide and Finish
    // after.
    explicit TutorialService(std::vector<std::shared_ptr<Step>> steps);

    const std::vector<std::shared_ptr<Step>>& Steps() const { return mSteps; }

private:
    std::vector<std::shared_ptr<Step>> mSteps;
};

}  // namespace Game::Services
