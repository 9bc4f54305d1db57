/*
 * Converts whole numbers of any length from and to decimal text and orders them. A value is a sign
 * and a list of base LimbBase limbs, least significant first, so 12345678901 is held as 345678901,
 * 12. Zero has no limbs and is not negative, and the top limb is never zero; the constructor and
 * Parse both establish this form, and ToString and the comparison rely on it.
 */
#include "engine/core/BigInteger.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

BigInteger::BigInteger(std::int64_t value) : mNegative(value < 0) {
    // Unsigned, so that the most negative value has a magnitude too.
    std::uint64_t magnitude =
        mNegative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Zero skips the loop and so ends with no limbs.
    while (magnitude > 0) {
        mLimbs.push_back(static_cast<std::uint32_t>(magnitude % LimbBase));
        magnitude /= LimbBase;
    }
}

// Accepts outer whitespace, one optional sign and then digits only. An empty text, a lone sign or
// a space after the sign gives nullopt.
std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    BigInteger result;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        result.mNegative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Nine digits per limb, taken from the right.
    for (std::size_t end = text.size(); end > 0;) {
        // The leftmost group may be shorter: "1234567890" gives 234567890 and then 1. Nine digits
        // fit in 32 bits, and they make a valid limb only while LimbBase is 10^9.
        const std::size_t begin = end >= 9 ? end - 9 : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = begin; i < end; ++i) {
            limb = limb * 10 + static_cast<std::uint32_t>(text[i] - '0');
        }
        result.mLimbs.push_back(limb);
        end = begin;
    }
    // Leading zeros in the text can leave zero limbs on top. They must go, because the comparison
    // takes more limbs to mean a larger magnitude.
    while (!result.mLimbs.empty() && result.mLimbs.back() == 0) {
        result.mLimbs.pop_back();
    }
    // "-0" becomes plain zero; with the sign kept, it would compare as less than zero.
    if (result.mLimbs.empty()) {
        result.mNegative = false;
    }
    return result;
}

std::string BigInteger::ToString() const {
    if (mLimbs.empty()) {
        return "0";
    }
    std::string text = mNegative ? "-" : "";
    text += std::to_string(mLimbs.back());
    // Every limb below the top one is padded to nine digits, or its inner zeros would be lost:
    // limbs 7, 5 print as 5000000007, not 57.
    for (auto limb = mLimbs.rbegin() + 1; limb != mLimbs.rend(); ++limb) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%09u", static_cast<unsigned>(*limb));
        text += digits;
    }
    return text;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.mNegative != b.mNegative) {
        return a.mNegative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    auto magnitude = std::strong_ordering::equal;
    if (a.mLimbs.size() != b.mLimbs.size()) {
        magnitude = a.mLimbs.size() <=> b.mLimbs.size();
    } else {
        // Most significant limb first (not every standard library we build with has
        // lexicographical_compare_three_way).
        const auto [left, right] =
            std::mismatch(a.mLimbs.rbegin(), a.mLimbs.rend(), b.mLimbs.rbegin());
        // Reaching the end means that all limbs match. The sizes are equal here, so mismatch
        // cannot run past the second number.
        if (left != a.mLimbs.rend()) {
            magnitude = *left <=> *right;
        }
    }
    // Between two negatives the larger magnitude is the smaller number: for -5 and -3 the
    // magnitude is greater, and comparing 0 with it turns that into less.
    if (a.mNegative) {
        return 0 <=> magnitude;
    }
    return magnitude;
}

}  // namespace Engine
