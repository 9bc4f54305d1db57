/*
 * Holds the plain values that describe ad outcomes, the banner's place and a rewarded-video
 * notice. The numbers differ between the enums: Error is 2, 1 and 0 in turn, so convert by name
 * and not by number.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Platform::Advertise {

enum class RewardedStatuses : std::int32_t { Reward = 0, Cancel = 1, Error = 2 };
enum class InterstitialStatuses : std::int32_t { Success = 0, Error = 1 };
enum class BannerPosition : std::int32_t { None = 0, Top = 1, Bottom = 2 };
enum class RewardInfoType : std::int32_t { Error = 0, Closed = 1, Reward = 2 };

// One rewarded-video notice of the mediation SDK.
class RewardInfo {
public:
    // Leaves the amount at 0 and both strings empty.
    explicit RewardInfo(RewardInfoType type) : Type(type) {}
    RewardInfo(float amount, std::string name, std::string placement)
        : Type(RewardInfoType::Reward),
          Amout(amount),
          Name(std::move(name)),
          Placement(std::move(placement)) {}

    RewardInfoType Type;
    float Amout = 0.0f;
    std::string Name;
    std::string Placement;
};

}  // namespace Platform::Advertise
