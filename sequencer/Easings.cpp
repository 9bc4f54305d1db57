/*
 * Computes eased values between a start and an end. The public curves bend the progress value with
 * a unit curve and blend the two ends by the result, while the lookup at the bottom turns an Ease
 * into a pointer to one of them. The functions keep no state, so they can be called in any order.
 * Progress is meant to run from 0 to 1, and most curves do not clamp it.
 */
#include "sequencer/Easings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Frame {
namespace {

// ---- unit curves: [0, 1] onto [0, 1] ---------------------------------------------------------

constexpr float Pi = 3.14159265358979323846f;
// With this value the Back curve dips about 10% of the whole change below the start, near progress
// 0.42.
constexpr float BackOvershoot = 1.70158f;
// The in-out Back curve stretches the overshoot so that each half overshoots as much.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Length of one full swing, measured in progress: the wave repeats every 0.3.
constexpr float ElasticPeriod = 0.3f;
// A quarter period: with an amplitude equal to the whole change the sine starts at zero.
constexpr float ElasticPhase = ElasticPeriod / 4.0f;

// The curve value is deliberately not limited to [0, 1]: Back, Elastic and Spring depend on
// passing the ends. From 10 to 20, a curve of -0.1 gives 9.
float Lerp(float start, float end, float curve) {
    return start + (end - start) * curve;
}

float Power(float t, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int n) {
    return Power(t, n);
}

// The In curve turned by half a turn, so it starts fast and ends slowly: at t = 0.5 with n = 2 it
// gives 0.75 where InPower gives 0.25.
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}

// Two half-size copies that meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float InOutPower(float t, int n) {
    if (t < 0.5f) {
        return 0.5f * Power(2.0f * t, n);
    }
    return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

// Four parabolas joined where the curve touches 1. Scale is Width squared, so the first one
// reaches 1 exactly at t = 1 / Width, about 0.364; changing one constant without the other breaks
// the joins.
float OutBounce(float t) {
    constexpr float Scale = 7.5625f;
    constexpr float Width = 2.75f;
    if (t < 1.0f / Width) {
        return Scale * t * t;
    }
    if (t < 2.0f / Width) {
        // Moves t to the middle of this arc, where the curve is lowest at 0.75. At either edge the
        // offset is 0.5 / Width, which adds 0.25 and brings it back to 1. The later arcs work the
        // same way with shallower dips.
        t -= 1.5f / Width;
        return Scale * t * t + 0.75f;
    }
    if (t < 2.5f / Width) {
        t -= 2.25f / Width;
        return Scale * t * t + 0.9375f;
    }
    t -= 2.625f / Width;
    return Scale * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// The decaying sine of the Elastic curves, for t in [0, 1] after the wave has started.
float ElasticWave(float t) {
    // At t = 0 the phase makes the sine -1, so adding 1 starts the curve at 0. At t = 1 the wave
    // is still about 0.0005, which is why the callers pin the end.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - ElasticPhase) * (2.0f * Pi) / ElasticPeriod);
}

}  // namespace

// ---- public curves -------------------------------------------------------------------------

float Easings::EaseInQuad(float start, float end, float value) {
    return Lerp(start, end, InPower(value, 2));
}
float Easings::EaseOutQuad(float start, float end, float value) {
    return Lerp(start, end, OutPower(value, 2));
}
float Easings::EaseInOutQuad(float start, float end, float value) {
    return Lerp(start, end, InOutPower(value, 2));
}
float Easings::EaseInCubic(float start, float end, float value) {
    return Lerp(start, end, InPower(value, 3));
}
float Easings::EaseOutCubic(float start, float end, float value) {
    return Lerp(start, end, OutPower(value, 3));
}
float Easings::EaseInOutCubic(float start, float end, float value) {
    return Lerp(start, end, InOutPower(value, 3));
}
float Easings::EaseInQuart(float start, float end, float value) {
    return Lerp(start, end, InPower(value, 4));
}
float Easings::EaseOutQuart(float start, float end, float value) {
    return Lerp(start, end, OutPower(value, 4));
}
float Easings::EaseInOutQuart(float start, float end, float value) {
    return Lerp(start, end, InOutPower(value, 4));
}
float Easings::EaseInQuint(float start, float end, float value) {
    return Lerp(start, end, InPower(value, 5));
}
float Easings::EaseOutQuint(float start, float end, float value) {
    return Lerp(start, end, OutPower(value, 5));
}
float Easings::EaseInOutQuint(float start, float end, float value) {
    return Lerp(start, end, InOutPower(value, 5));
}

float Easings::EaseInSine(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::cos(value * Pi / 2.0f));
}
float Easings::EaseOutSine(float start, float end, float value) {
    return Lerp(start, end, std::sin(value * Pi / 2.0f));
}
float Easings::EaseInOutSine(float start, float end, float value) {
    return Lerp(start, end, 0.5f * (1.0f - std::cos(value * Pi)));
}

// 2^(10 (t - 1)) never quite reaches 0, so the ends are pinned.
float Easings::EaseInExpo(float start, float end, float value) {
    if (value <= 0.0f) {
        return start;
    }
    // Needs no pin at the top, since 2^0 is exactly 1; at 0 the formula alone would give about
    // 0.001.
    return Lerp(start, end, std::pow(2.0f, 10.0f * (value - 1.0f)));
}
float Easings::EaseOutExpo(float start, float end, float value) {
    if (value >= 1.0f) {
        return end;
    }
    return Lerp(start, end, 1.0f - std::pow(2.0f, -10.0f * value));
}
float Easings::EaseInOutExpo(float start, float end, float value) {
    if (value <= 0.0f) {
        return start;
    }
    if (value >= 1.0f) {
        return end;
    }
    // Both halves give 0.5 at the midpoint, so the switch leaves no jump.
    if (value < 0.5f) {
        return Lerp(start, end, 0.5f * std::pow(2.0f, 20.0f * value - 10.0f));
    }
    return Lerp(start, end, 1.0f - 0.5f * std::pow(2.0f, -20.0f * value + 10.0f));
}

float Easings::EaseInCirc(float start, float end, float value) {
    // Progress must stay within [-1, 1], or the root of a negative number gives NaN. For example,
    // 0.6 gives 1 - 0.8 = 0.2.
    return Lerp(start, end, 1.0f - std::sqrt(1.0f - value * value));
}
float Easings::EaseOutCirc(float start, float end, float value) {
    const float t = value - 1.0f;
    return Lerp(start, end, std::sqrt(1.0f - t * t));
}
float Easings::EaseInOutCirc(float start, float end, float value) {
    const float t = 2.0f * value;
    if (t < 1.0f) {
        return Lerp(start, end, 0.5f * (1.0f - std::sqrt(1.0f - t * t)));
    }
    // Shifts the second half to [-1, 0], so the root rises from 0 to 1 and the curve from 0.5 to
    // 1.
    const float u = t - 2.0f;
    return Lerp(start, end, 0.5f * (std::sqrt(1.0f - u * u) + 1.0f));
}

float Easings::Linear(float start, float end, float value) {
    return Lerp(start, end, value);
}

float Easings::Spring(float start, float end, float value) {
    // The clamp also keeps the base of the fractional power below from going negative, which would
    // give NaN.
    const float t = std::clamp(value, 0.0f, 1.0f);
    // The sine term fades out as t nears 1, so the curve ends exactly on 1 after passing it: at t
    // = 0.5 it is already about 1.05.
    const float curve =
        (t + std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f)) *
        (1.0f + 1.2f * (1.0f - t));
    return Lerp(start, end, curve);
}

float Easings::EaseInBounce(float start, float end, float value) {
    return Lerp(start, end, InBounce(value));
}
float Easings::EaseOutBounce(float start, float end, float value) {
    return Lerp(start, end, OutBounce(value));
}
float Easings::EaseInOutBounce(float start, float end, float value) {
    // InBounce(1) and OutBounce(0) both put the curve at 0.5 here, so the halves join.
    if (value < 0.5f) {
        return Lerp(start, end, 0.5f * InBounce(2.0f * value));
    }
    return Lerp(start, end, 0.5f * OutBounce(2.0f * value - 1.0f) + 0.5f);
}

float Easings::EaseInBack(float start, float end, float value) {
    const float s = BackOvershoot;
    return Lerp(start, end, value * value * ((s + 1.0f) * value - s));
}
float Easings::EaseOutBack(float start, float end, float value) {
    const float s = BackOvershoot;
    // Running t from -1 to 0 mirrors EaseInBack, so the overshoot of about 10% lies beyond the
    // end, near progress 0.58.
    const float t = value - 1.0f;
    return Lerp(start, end, t * t * ((s + 1.0f) * t + s) + 1.0f);
}
float Easings::EaseInOutBack(float start, float end, float value) {
    const float s = BackInOutOvershoot;
    float t = 2.0f * value;
    if (t < 1.0f) {
        // Halving the curve also halves its overshoot; the stretched constant makes up for that,
        // leaving about 10% of the whole change instead of about 5%.
        return Lerp(start, end, 0.5f * (t * t * ((s + 1.0f) * t - s)));
    }
    t -= 2.0f;
    return Lerp(start, end, 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f));
}

// The Elastic curves pin their ends: the wave itself only comes within 2^-10 of them.
float Easings::EaseInElastic(float start, float end, float value) {
    if (value <= 0.0f) {
        return start;
    }
    if (value >= 1.0f) {
        return end;
    }
    // With t from -1 to 0 the power grows towards 1, so the swings widen until the curve reaches
    // the end. It is the exact mirror of EaseOutElastic.
    const float t = value - 1.0f;
    return Lerp(
        start, end,
        -std::pow(2.0f, 10.0f * t) * std::sin((t - ElasticPhase) * (2.0f * Pi) / ElasticPeriod));
}
float Easings::EaseOutElastic(float start, float end, float value) {
    if (value <= 0.0f) {
        return start;
    }
    if (value >= 1.0f) {
        return end;
    }
    return Lerp(start, end, ElasticWave(value) + 1.0f);
}
float Easings::EaseInOutElastic(float start, float end, float value) {
    if (value <= 0.0f) {
        return start;
    }
    if (value >= 1.0f) {
        return end;
    }
    // The sign of t picks the half: a growing wave before the midpoint, a fading one after it. At
    // t = 0 both formulas give 0.5.
    const float t = 2.0f * value - 1.0f;
    if (t < 0.0f) {
        return Lerp(start, end,
                    -0.5f * std::pow(2.0f, 10.0f * t) *
                        std::sin((t - ElasticPhase) * (2.0f * Pi) / ElasticPeriod));
    }
    return Lerp(start, end, 0.5f * ElasticWave(t) + 1.0f);
}

// ---- lookup --------------------------------------------------------------------------------

Easings::Function Easings::GetEasingFunction(Ease ease) {
    // An entry's position is the numeric value of its Ease, so the order must match the enum.
    // Extra entries fail to compile, but missing ones would silently become null pointers at the
    // end.
    static constexpr std::array<Function, EaseCount> Functions = {
        EaseInQuad,      EaseOutQuad,      EaseInOutQuad, EaseInCubic,    EaseOutCubic,
        EaseInOutCubic,  EaseInQuart,      EaseOutQuart,  EaseInOutQuart, EaseInQuint,
        EaseOutQuint,    EaseInOutQuint,   EaseInSine,    EaseOutSine,    EaseInOutSine,
        EaseInExpo,      EaseOutExpo,      EaseInOutExpo, EaseInCirc,     EaseOutCirc,
        EaseInOutCirc,   Linear,           Spring,        EaseInBounce,   EaseOutBounce,
        EaseInOutBounce, EaseInBack,       EaseOutBack,   EaseInOutBack,  EaseInElastic,
        EaseOutElastic,  EaseInOutElastic,
    };
    const auto index = static_cast<std::int32_t>(ease);
    // An enum can hold a number cast from elsewhere, so the index is checked before the table is
    // read; an unknown value is logged and eased linearly.
    if (index < 0 || index >= EaseCount) {
        Engine::Log::Error("[Easings.GetEasingFunction] Unknown ease " + std::to_string(index));
        return Linear;
    }
    return Functions[static_cast<std::size_t>(index)];
}

}  // namespace Frame
