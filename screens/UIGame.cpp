/*
 * Binds the game screen to the shared parameters and turns button clicks into level calls, paid
 * from a stored count or by a rewarded video. A click changes a count, and the bindings made in
 * OnInitialize redraw the text and icons from it. Undo is applied in one call, whereas Destroy and
 * Upgrade share one path, RunExclusive then ApplyBooster, which stays open until the level reports
 * that a cell was chosen or the choice given up. Each way out of that path has to call Done on the
 * transaction.
 */
#include "screens/UIGame.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Format.h"
#include "framework/Message.h"
#include "framework/signals/BindingExtensions.h"
#include "framework/signals/ParameterProcessor.h"
#include "framework/utils/TaskExtensions.h"
#include "level/Level.h"
#include "platform/advertise/AdMediator.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/sound/SoundType.h"
#include "platform/sound/SoundsPlayer.h"
#include "screens/AdFlow.h"
#include "screens/UITutorial.h"
#include "sequencer/Act.h"
#include "windows/animations/AnimatorSequencer.h"

namespace Game::Menus {
namespace {

using Frame::Signals::BindingContexts;
using Platform::Advertise::RewardedStatuses;
using Statuses = Services::AnalyticsIntegration::RewardStatuses;

constexpr const char* BlinkState = "Play";

void Blink(Engine::Animator* animator) {
    animator->Play(BlinkState);
}

// Shows the count, or the video mark instead of a 0.
void ShowCount(Engine::Text* text, Engine::Image* play, std::int64_t count) {
    const bool isZero = count == 0;
    text->GetGameObject().SetActive(!isZero);
    play->GetGameObject().SetActive(isZero);
    if (!isZero) {
        text->SetText(std::to_string(count));
    }
}

}  // namespace

void UIGame::OnInitialize(const std::any& value) {
    static_cast<void>(value);
    // A best score of 0 is the test for a first game, so a player who has not scored yet still
    // gets the tutorial.
    if (ScoreMax->Value() == 0) {
        UITutorial->Initialize(TutorialService, AdMediator, IsTutorialActive);
        UITutorial->Show();
        Analytics->OnTutorialComplete();
    }

    mBinding = std::make_shared<Frame::Signals::Bindings>();
    mBinding->Add(Frame::Signals::Bind(Score, [this](const std::int64_t& score) {
        TextScore->SetText(Utils::Extensions::Format(score));
        if (score > 0) {
            Blink(ScoreBlink);
        }
    }));
    // A button is wanted while its booster is usable and nothing else has the screen; the
    // shop's flag is watched but does not decide.
    const auto follow = [this](const IParameter<bool>& isUsable,
                               Frame::Animations::AnimatorSequencer* sequencer) {
        mBinding->Add(
            std::make_shared<Frame::Signals::ParameterProcessor<bool, bool, bool, bool, bool>>(
                isUsable, IsGameOver, IsShopShown, IsCancelUsable, IsTutorialActive,
                [sequencer](bool usable, bool gameOver, bool shopShown, bool cancelUsable,
                            bool tutorialActive) {
                    static_cast<void>(shopShown);
                    // While a Destroy or Upgrade waits for its cell, cancelUsable is true, so even
                    // a usable booster gives false here and its button hides.
                    const bool wanted = usable && !gameOver && !cancelUsable && !tutorialActive;
                    Frame::Act::Run(wanted ? sequencer->Show() : sequencer->Hide());
                }));
    };
    follow(IsUndoUsable, OnUndo);
    follow(IsDestroyUsable, OnDestroy);
    follow(IsUpgradeUsable, OnUpgrade);
    mBinding->Add(
        Frame::Signals::Bind(IsCancelUsable, [this](const bool& usable, BindingContexts context) {
            // The first call only sets the starting look: Cancel is put in its hidden state
            // without running a hide act, whatever the value.
            if (context == BindingContexts::Initialization) {
                OnCancel->Hidden();
                return;
            }
            Frame::Act::Run(usable ? OnCancel->Show() : OnCancel->Hide());
        }));
    mBinding->Add(Frame::Signals::Bind(BoosterUndoCount, [this](const std::int64_t& count) {
        ShowCount(TextUndoCount, IconUndoPlay, count);
    }));
    mBinding->Add(Frame::Signals::Bind(BoosterDestroyCount, [this](const std::int64_t& count) {
        ShowCount(TextDestroyCount, IconDestroyPlay, count);
    }));
    mBinding->Add(Frame::Signals::Bind(BoosterUpgradeCount, [this](const std::int64_t& count) {
        ShowCount(TextUpgradeCount, IconUpgradePlay, count);
    }));
    mInitialized = true;
}

void UIGame::OnDispose() {
    // Null when the screen is disposed of without having been initialised.
    if (mBinding != nullptr) {
        mBinding->Dispose();
    }
}

void UIGame::PlayClick() {
    SoundsPlayer->Play(DefaultNamespace::ToString(DefaultNamespace::SoundType::ButtonClick));
}

void UIGame::ClickUndo() {
    PlayClick();
    Platform::Utils::TaskExtensions::AwaitAsync(Undo());
}

Engine::Tasks::Future<> UIGame::Undo() {
    if (!Level->IsMoveAllowed()) {
        return Engine::Tasks::Future<>::Completed();
    }
    Analytics->OnUndoUse(Statuses::Start);
    // A stored undo is spent only if the level takes it: a count of 2 becomes 1 on success and
    // stays 2 on refusal, with no Free report.
    if (BoosterUndoCount->Value() > 0) {
        if (Level->BoosterUndo(false)) {
            Analytics->OnUndoUse(Statuses::Free);
            Blink(ButtonUndoBlink);
            BoosterUndoCount->SetValue(BoosterUndoCount->Value() - 1);
        }
        return Engine::Tasks::Future<>::Completed();
    }
    Blink(ButtonUndoBlink);
    return AdFlow::WatchForBooster(
        AdMediator, Message,
        [analytics = Analytics](Statuses status) { analytics->OnUndoUse(status); },
        [this](RewardedStatuses status) {
            if (status != RewardedStatuses::Reward) {
                return;
            }
            // The earned undo stays in the count when the level refuses it.
            BoosterUndoCount->SetValue(BoosterUndoCount->Value() + 1);
            // From 0 the reward makes the count 1, and an accepted undo brings it back to 0.
            if (Level->BoosterUndo(false)) {
                Analytics->OnUndoUse(Statuses::AdReward);
                Blink(ButtonUndoBlink);
                BoosterUndoCount->SetValue(BoosterUndoCount->Value() - 1);
            }
        });
}

void UIGame::ClickDestroy() {
    PlayClick();
    if (!Level->IsMoveAllowed()) {
        return;
    }
    // The last field is true, so Start is reported inside the exclusive act, and a Destroy that
    // does not get the slot reports nothing.
    RunExclusive({BoosterDestroyCount, ButtonDestroyBlink, &Mechanics::Level::BoosterDestroy,
                  &Services::AnalyticsIntegration::OnDestroyUse, true});
}

void UIGame::ClickUpgrade() {
    PlayClick();
    if (!Level->IsMoveAllowed()) {
        return;
    }
    // Sent before the exclusive slot is asked for, so also when another booster holds it.
    Analytics->OnUpgradeUse(Statuses::Start);
    RunExclusive({BoosterUpgradeCount, ButtonUpgradeBlink, &Mechanics::Level::BoosterUpgrade,
                  &Services::AnalyticsIntegration::OnUpgradeUse, false});
}

void UIGame::RunExclusive(const CellBooster& booster) {
    auto single = Frame::Act::Single(Frame::Act::Sequence());
    // The transaction lasts until Done is called on its result, which may be many frames later,
    // once a cell is picked or a video has ended. A path that skipped Done would keep the slot
    // taken and block later Destroy and Upgrade clicks.
    Frame::Act::Transaction(
        single, [this, booster](std::shared_ptr<Frame::Act::ITransactionResult> result) {
            Platform::Utils::TaskExtensions::AwaitAsync(ApplyBooster(booster, result));
        });
    Frame::Act::Run(single);
}

// The booster is taken by value and the callbacks copy what they need from it, because they can
// run long after this call has returned.
Engine::Tasks::Future<> UIGame::ApplyBooster(CellBooster booster,
                                             std::shared_ptr<Frame::Act::ITransactionResult> done) {
    const auto report = [analytics = Analytics, booster](Statuses status) {
        ((*analytics).*booster.report)(status);
    };
    const auto count = booster.count;
    // Takes one from the count as it stands when the level calls this, not as it was at the click,
    // and does not go below 0.
    const auto onApplied = [count] {
        if (count->Value() > 0) {
            count->SetValue(count->Value() - 1);
        }
    };
    // The level calls it when the player has chosen a cell or given up.
    const auto finish = [report, blink = booster.blink, done](Statuses applied, Statuses givenUp) {
        // The two statuses depend on how the booster was paid for, and isApplied picks between
        // them. Done comes last, after the report.
        return [report, blink, done, applied, givenUp](bool isApplied) {
            if (isApplied) {
                Blink(blink);
            }
            report(isApplied ? applied : givenUp);
            done->Done();
        };
    };
    if (booster.reportsStart) {
        report(Statuses::Start);
    }
    // With 3 in the count, an applied booster leaves 2 and reports Free; one given up reports
    // FreeCancel.
    if (count->Value() > 0) {
        (Level->*booster.operation)(onApplied, finish(Statuses::Free, Statuses::FreeCancel));
        return Engine::Tasks::Future<>::Completed();
    }
    Blink(booster.blink);
    return AdFlow::WatchForBooster(
        AdMediator, Message, report,
        [level = Level, operation = booster.operation, count, onApplied, finish,
         done](RewardedStatuses status) {
            if (status != RewardedStatuses::Reward) {
                // Without a reward the level is not called, so finish does not run and the
                // transaction must be ended here.
                done->Done();
                return;
            }
            // A booster given up after the video leaves the earned one in the count.
            count->SetValue(count->Value() + 1);
            (level->*operation)(onApplied, finish(Statuses::AdReward, Statuses::AdRewardCancel));
        });
}

void UIGame::ClickCancel() {
    PlayClick();
    // The test is the reverse of the other buttons': a pending choice blocks moves, so while moves
    // are allowed there is nothing to cancel.
    if (Level->IsMoveAllowed()) {
        return;
    }
    Blink(ButtonCancelBlink);
    Level->BoosterCancel();
}

}  // namespace Game::Menus
