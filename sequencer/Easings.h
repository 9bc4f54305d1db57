/*
 * Names 32 easing curves by number and declares one static function for each, all with the same
 * signature. A caller turns an Ease into a Function pointer through GetEasingFunction, or calls a
 * curve directly by name. The class keeps no state, so the order of calls does not matter.
 */
#pragma once

#include <cstdint>

namespace Frame {

// Easing curves f(start, end, value): value runs over [0, 1] and the result from start to end.
class Easings {
public:
    // Values 0 to 31, in this order; scene content stores them as numbers.
    enum class Ease : std::int32_t {
        // Append new curves at the end: an insertion or a reorder shifts the later numbers, and
        // stored content would then select other curves.
        EaseInQuad,
        EaseOutQuad,
        EaseInOutQuad,
        EaseInCubic,
        EaseOutCubic,
        EaseInOutCubic,
        EaseInQuart,
        EaseOutQuart,
        EaseInOutQuart,
        EaseInQuint,
        EaseOutQuint,
        EaseInOutQuint,
        EaseInSine,
        EaseOutSine,
        EaseInOutSine,
        EaseInExpo,
        EaseOutExpo,
        EaseInOutExpo,
        EaseInCirc,
        EaseOutCirc,
        EaseInOutCirc,
        // Seven families of three come before this one, so Linear is 21. Linear and Spring have no
        // In, Out and InOut forms, so the next family starts at 23 and dividing a number by three
        // no longer finds its family.
        Linear,
        Spring,
        EaseInBounce,
        EaseOutBounce,
        EaseInOutBounce,
        EaseInBack,
        EaseOutBack,
        EaseInOutBack,
        EaseInElastic,
        EaseOutElastic,
        EaseInOutElastic,
    };
    // One more than the last member, EaseInOutElastic, which is 31. The compiler does not tie the
    // two together, so raise this with each added member. A stored number n names a curve when 0
    // <= n < EaseCount.
    static constexpr std::int32_t EaseCount = 32;

    using Function = float (*)(float start, float end, float value);

    Easings() = delete;

    // An unknown member is logged and eases linearly.
    static Function GetEasingFunction(Ease ease);

    // The parameters must keep matching Function, or the curve can no longer be returned as one.
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float Linear(float start, float end, float value);
    // Overshoots end and settles back; value is clamped to [0, 1].
    static float Spring(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
};

}  // namespace Frame
