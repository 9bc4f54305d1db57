#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A whole number of any size, for values that outgrow 64 bits. It reads and writes decimal text
// and compares; that is all the game asks of it.
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(std::int64_t value);  // NOLINT: converts like the built-in integers

    // Optional spaces, an optional sign, one or more decimal digits, optional spaces.
    static std::optional<BigInteger> Parse(std::string_view text);
    std::string ToString() const;

    bool IsNegative() const { return mNegative; }
    bool IsZero() const { return mLimbs.empty(); }

    friend bool operator==(const BigInteger&, const BigInteger&) = default;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

private:
    static constexpr std::uint32_t LimbBase = 1'000'000'000;

    // Base 10^9, lowest limb first, no leading zero limbs; zero has none and is never negative.
    std::vector<std::uint32_t> mLimbs;
    bool mNegative = false;
};

}  // namespace Engine
