#pragma once

// Eras are driven by an act of the sequencer, which sits one layer above the framework: this
// header is the framework's one dependency on it, and only those who use an era include it.

#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/prefs/JsonRecord.h"
#include "framework/IDisposable.h"
#include "framework/detail/JsonDateTime.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/Parameter.h"
#include "sequencer/Act.h"

namespace Frame {

namespace EraDetail {

inline double Seconds(Engine::TimeSpan span) {
    return static_cast<double>(span.count()) /
           static_cast<double>(Engine::DateTime::TicksPerSecond);
}

inline Engine::TimeSpan FromSeconds(double seconds) {
    return Engine::TimeSpan(
        std::llround(seconds * static_cast<double>(Engine::DateTime::TicksPerSecond)));
}

// Lets a Bindings group stop an act.
class ActBinding final : public IDisposable {
public:
    explicit ActBinding(std::shared_ptr<IActDisposable> handle) : mHandle(std::move(handle)) {}
    void Dispose() override { mHandle->Dispose(); }

private:
    std::shared_ptr<IActDisposable> mHandle;
};

}  // namespace EraDetail

// An endless cycle of phases laid on the calendar from Start. Every frame it works out from the
// local clock which phase is current, how long it has run and how long it still runs, and
// publishes a new ProgressInfo through Progress. Main thread only.
template <class T>
class Era {
public:
    struct Info {
        Info(T identifier, Engine::TimeSpan length)
            : Identifier(std::move(identifier)), Length(length) {}
        T Identifier;
        Engine::TimeSpan Length;
    };

    // Where the clock stands. Records compare by identity: every update is a new one.
    struct ProgressInfo {
        ProgressInfo(Engine::TimeSpan passed, typename Era::Info info)
            : Info(std::move(info)),
              Passed(passed),
              Remains(Info.Length - passed),
              Progress(static_cast<float>(EraDetail::Seconds(passed) /
                                          EraDetail::Seconds(Info.Length))) {}

        typename Era::Info Info;
        Engine::TimeSpan Passed;
        Engine::TimeSpan Remains;
        float Progress;
    };

    // The persisted form: {"Start":{"value":ticks}}.
    struct State {
        State() = default;
        explicit State(Engine::DateTime start) : Start(start) {}

        JsonDateTime Start;

        bool operator==(const State&) const = default;

        static constexpr auto JsonMembers() {
            return std::make_tuple(Engine::Json::Member("Start", &State::Start));
        }
    };

    using ProgressParameter = Signals::Parameter<std::shared_ptr<ProgressInfo>>;

    explicit Era(std::vector<Info> infos)
        : mInfos(std::move(infos)), mProgress(std::make_shared<ProgressParameter>()) {
        double length = 0.0;
        for ([[maybe_unused]] const auto& info : mInfos) {
            assert(info.Length > Engine::TimeSpan::zero() && "every phase lasts");
            length += EraDetail::Seconds(info.Length);
        }
        mLengthSeconds = length;
        // The act outlives nothing it can reach: a destroyed era leaves it a dead reference.
        auto sequence = Act::Sequence();
        Act::Update(sequence, [self = std::weak_ptr<Era*>(mSelf)] {
            if (const auto era = self.lock()) {
                (*era)->UpdateProgress();
            }
            return false;
        });
        Binding.Add(std::make_shared<EraDetail::ActBinding>(Act::Run(sequence)));
    }

    ~Era() {
        mSelf.reset();
        Binding.Dispose();
    }

    Era(const Era&) = delete;
    Era& operator=(const Era&) = delete;

    void Initialize(Engine::DateTime start) { Start = start; }

    // An era that was never given a start begins now.
    State GetState() {
        if (Start == Engine::DateTime::MinValue()) {
            Start = Engine::LocalClock::Now();
        }
        return State(Start);
    }

    void SetState(const State& state) { Start = state.Start; }

    void UpdateProgress() {
        const double elapsed = EraDetail::Seconds(Engine::LocalClock::Now() - Start);
        const double position = std::fmod(elapsed, mLengthSeconds);
        double phaseStart = 0.0;
        for (const auto& info : mInfos) {
            const double phaseEnd = phaseStart + EraDetail::Seconds(info.Length);
            // A position on a border belongs to the earlier phase.
            if (phaseStart <= position && position <= phaseEnd) {
                mProgress->SetValue(std::make_shared<ProgressInfo>(
                    EraDetail::FromSeconds(position - phaseStart), info));
                return;
            }
            phaseStart = phaseEnd;
        }
        // Nothing matched: the clock stands before Start. The last progress stays.
    }

    const std::vector<Info>& Infos() const { return mInfos; }
    Engine::TimeSpan Length() const { return EraDetail::FromSeconds(mLengthSeconds); }
    const std::shared_ptr<ProgressParameter>& Progress() const { return mProgress; }

    // Holds the handle of the per-frame act.
    Signals::Bindings Binding;
    // The start of the first cycle; the minimum date until initialised.
    Engine::DateTime Start = Engine::DateTime::MinValue();

private:
    std::shared_ptr<Era*> mSelf = std::make_shared<Era*>(this);
    std::vector<Info> mInfos;
    double mLengthSeconds = 0.0;
    std::shared_ptr<ProgressParameter> mProgress;
};

}  // namespace Frame
