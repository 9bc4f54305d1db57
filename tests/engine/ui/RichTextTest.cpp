/*
 * Parses marked-up strings and compares the result character by character: code point, colour and
 * size scale. One parameterised test runs over a table of cases, and two plain tests cover parsing
 * with tags switched off and the decoding of broken UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/detail/RichText.h"

namespace {

using Engine::Color;

// One character as it should come out; sizeScale is a factor on the font size passed to Parse.
struct Expected {
    char32_t codepoint;
    Color color;
    float sizeScale;
};

struct RichCase {
    // Also becomes the test's name through the lambda at the end of the table, so it must be
    // unique and hold no spaces or punctuation.
    const char* name;
    const char* text;
    std::vector<Expected> chars;
};

constexpr Color White{1, 1, 1, 1};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, GivesEveryCharacterTheStyleOfItsTags) {
    const auto styled = Engine::RichText::Parse(GetParam().text, true, 40.0f);
    // Stops the test on a length mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(styled.size(), GetParam().chars.size());
    for (std::size_t i = 0; i < styled.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = GetParam().chars[i];
        EXPECT_EQ(styled[i].codepoint, e.codepoint);
        EXPECT_NEAR(styled[i].color.r, e.color.r, 1e-3);
        EXPECT_NEAR(styled[i].color.g, e.color.g, 1e-3);
        EXPECT_NEAR(styled[i].color.b, e.color.b, 1e-3);
        EXPECT_NEAR(styled[i].color.a, e.color.a, 1e-3);
        EXPECT_NEAR(styled[i].sizeScale, e.sizeScale, 1e-4);
    }
}

const Color Green55{0x55 / 255.0f, 0xB9 / 255.0f, 0x50 / 255.0f, 1};

// Percent sizes refer to the font size and do not multiply: 75% inside 90% gives 0.75, and closing
// it returns to 0.9. An absolute size is divided by the 40 given to Parse, so 20 gives 0.5. A tag
// that cannot be read comes out letter by letter, brackets included.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"Plain", "ab", {{U'a', White, 1}, {U'b', White, 1}}},
        RichCase{"ColourRunsToTheEnd",
                 "1 <color=#55B950>U",
                 {{U'1', White, 1}, {U' ', White, 1}, {U'U', Green55, 1}}},
        RichCase{"ColourWithAlphaAndClose",
                 "<color=#ff000080>a</color>b",
                 {{U'a', {1, 0, 0, 128 / 255.0f}, 1}, {U'b', White, 1}}},
        RichCase{"AlphaAppliesToWhatFollows",
                 "a<alpha=#33>b",
                 {{U'a', White, 1}, {U'b', {1, 1, 1, 0x33 / 255.0f}, 1}}},
        RichCase{"SizesNestAndClose",
                 "<size=90%>U<size=75%>\nU</size>x</size>y",
                 {{U'U', White, 0.9f},
                  {U'\n', White, 0.75f},
                  {U'U', White, 0.75f},
                  {U'x', White, 0.9f},
                  {U'y', White, 1}}},
        RichCase{"AbsoluteSizeIsRelativeToTheFontSize", "<size=20>a", {{U'a', White, 0.5f}}},
        RichCase{"LineBreakTag", "a<br>b", {{U'a', White, 1}, {U'\n', White, 1}, {U'b', White, 1}}},
        RichCase{"MalformedTagsStayAsText",
                 "<color=red>a<size=%>",
                 {{U'<', White, 1}, {U'c', White, 1}, {U'o', White, 1}, {U'l', White, 1},
                  {U'o', White, 1}, {U'r', White, 1}, {U'=', White, 1}, {U'r', White, 1},
                  {U'e', White, 1}, {U'd', White, 1}, {U'>', White, 1}, {U'a', White, 1},
                  {U'<', White, 1}, {U's', White, 1}, {U'i', White, 1}, {U'z', White, 1},
                  {U'e', White, 1}, {U'=', White, 1}, {U'%', White, 1}, {U'>', White, 1}}},
        RichCase{"UnclosedBracket", "a<b", {{U'a', White, 1}, {U'<', White, 1}, {U'b', White, 1}}},
        RichCase{"Utf8", "\xC3\xA9\xE2\x80\xA6", {{U'\u00E9', White, 1}, {U'\u2026', White, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextPlainTest, WithoutRichTextTagsAreText) {
    const auto styled = Engine::RichText::Parse("<b>", false, 40.0f);
    ASSERT_EQ(styled.size(), 3u);
    EXPECT_EQ(styled[0].codepoint, U'<');
}

// A lead byte with its continuation missing gives one replacement character. In the second string
// 0xE2 is cut short by 0x28, which is then decoded in its own right as a bracket, and the stray
// 0xA1 gives a second replacement.
TEST(RichTextPlainTest, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(Engine::RichText::DecodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
    EXPECT_EQ(Engine::RichText::DecodeUtf8("\xE2\x28\xA1"),
              (std::u32string{U'\uFFFD', U'(', U'\uFFFD'}));
}

}  // namespace
