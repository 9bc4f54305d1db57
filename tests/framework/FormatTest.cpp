/*
 * Checks that a score is padded to eight digits with the padding zeros wrapped in a dimming alpha
 * tag, while negative scores are padded without a tag.
 */
#include "framework/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(FormatTest, LeadingZerosOfEightDigitsAreDimmed) {
    struct Case {
        std::int64_t score;
        std::string text;
    };
    // Only padding is dimmed: the zeros inside 1000 stay bright, and a score of nine digits is not
    // cut.
    const std::vector<Case> cases = {
        {0, "<alpha=#66>00000000<alpha=#FF>"},
        {7, "<alpha=#66>0000000<alpha=#FF>7"},
        {1234, "<alpha=#66>0000<alpha=#FF>1234"},
        {1000, "<alpha=#66>0000<alpha=#FF>1000"},
        {12345678, "12345678"},
        {123456789, "123456789"},
        {-5, "-00000005"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Game::Utils::Extensions::Format(test.score), test.text) << test.score;
    }
}

}  // namespace
