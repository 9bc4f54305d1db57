/*
 * Checks that plain structs turn into JSON text and back through ToJson and FromJsonOverwrite. The
 * record structs here list their members in a static JsonMembers tuple, and they nest through
 * struct, optional and vector members. The tests pin the exact bytes written, then the round trip,
 * then what an overwrite leaves alone, and last the message a bad text gives while the record
 * stays as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/JsonRecord.h"
#include "tests/support/LeaderBoardRecords.h"

namespace {

using Engine::Json::Member;

struct ScoreEntry {
    std::string Name;
    std::int64_t Value = 0;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Name", &ScoreEntry::Name),
                               Member("Value", &ScoreEntry::Value));
    }
};

// The key in the text is the string given to Member, here in lower case, so an EraState holding 5
// is read from {"Start":{"value":5}}.
struct Ticks {
    std::int64_t value = 0;
    static constexpr auto JsonMembers() { return std::make_tuple(Member("value", &Ticks::value)); }
};

struct EraState {
    Ticks Start;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Start", &EraState::Start));
    }
};

struct EraEntry {
    std::string Name;
    std::optional<EraState> Value;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Name", &EraEntry::Name), Member("Value", &EraEntry::Value));
    }
};

using Board = Support::LeaderBoardState;

struct BoardEntry {
    std::string Name;
    std::optional<Board> Value;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Name", &BoardEntry::Name),
                               Member("Value", &BoardEntry::Value));
    }
};

// Declared out of alphabetical order, with every kind of member.
struct Mixed {
    bool Zeta = false;
    float Alpha = 0.0f;
    double Middle = 0.0;
    std::uint8_t Small = 0;
    std::optional<std::int32_t> Maybe;
    std::vector<std::string> Words;
    // Members are written in tuple order, not sorted: the expected text begins with Zeta and goes
    // on to Alpha. Reordering these entries breaks the byte comparison.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Zeta", &Mixed::Zeta), Member("Alpha", &Mixed::Alpha),
                               Member("Middle", &Mixed::Middle), Member("Small", &Mixed::Small),
                               Member("Maybe", &Mixed::Maybe), Member("Words", &Mixed::Words));
    }
};

TEST(JsonRecordTest, WritesTheStoredFormsByteForByte) {
    EXPECT_EQ(Engine::Json::ToJson(ScoreEntry{"ScoreMax", 1200}),
              R"({"Name":"ScoreMax","Value":1200})");
    // Both ends of the 64-bit range must come out digit for digit. A detour through double would
    // lose digits, as double holds every integer exactly only up to 2^53.
    EXPECT_EQ(Engine::Json::ToJson(ScoreEntry{"X", std::numeric_limits<std::int64_t>::max()}),
              R"({"Name":"X","Value":9223372036854775807})");
    EXPECT_EQ(Engine::Json::ToJson(ScoreEntry{"X", std::numeric_limits<std::int64_t>::min()}),
              R"({"Name":"X","Value":-9223372036854775808})");
    EXPECT_EQ(
        Engine::Json::ToJson(EraEntry{"LimitedOfferEra", EraState{Ticks{638448068961234567}}}),
        R"({"Name":"LimitedOfferEra","Value":{"Start":{"value":638448068961234567}}})");
    const BoardEntry board{"LeaderBoardState",
                           Board{{{1, "p-7", "Mira", 5000}, {2, "me", "You", 1200}}, "me"}};
    EXPECT_EQ(
        Engine::Json::ToJson(board),
        R"({"Name":"LeaderBoardState","Value":{"Records":[{"Place":1,"PlayerId":"p-7","Name":"Mira","Score":5000},)"
        R"({"Place":2,"PlayerId":"me","Name":"You","Score":1200}],"PlayerId":"me"}})");
    // An empty optional is written as null rather than left out, a quote inside a string is
    // escaped, and the two UTF-8 bytes of the accented letter pass through unchanged.
    EXPECT_EQ(Engine::Json::ToJson(Mixed{true, 0.5f, -2.25, 7, std::nullopt, {"a\"b", "\xC3\xA9"}}),
              "{\"Zeta\":true,\"Alpha\":0.5,\"Middle\":-2.25,\"Small\":7,\"Maybe\":null,"
              "\"Words\":[\"a\\\"b\",\"\xC3\xA9\"]}");
}

TEST(JsonRecordTest, EveryFormReadsBackToTheSameRecord) {
    // 0.1f has no exact binary form and 1e-300 is far below the range of float, so exact equality
    // after the trip needs enough digits for each type. 255 is the top of uint8_t, and the words
    // include an empty string and a line break.
    const Mixed original{true, 0.1f, 1e-300, 255, -4, {"x", "", "line\nbreak"}};
    Mixed copy;
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(Engine::Json::ToJson(original), copy));
    EXPECT_EQ(copy.Zeta, original.Zeta);
    EXPECT_EQ(copy.Alpha, original.Alpha);
    EXPECT_EQ(copy.Middle, original.Middle);
    EXPECT_EQ(copy.Small, original.Small);
    EXPECT_EQ(copy.Maybe, original.Maybe);
    EXPECT_EQ(copy.Words, original.Words);

    const BoardEntry board{"LeaderBoardState", Board{{{3, "id", "N", -1}}, "id"}};
    BoardEntry readBoard;
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(Engine::Json::ToJson(board), readBoard));
    // Nested records are compared through their text, which covers every listed member without an
    // equality operator.
    EXPECT_EQ(Engine::Json::ToJson(readBoard), Engine::Json::ToJson(board));
}

TEST(JsonRecordTest, OverwriteKeepsWhatTheTextLacksAndIgnoresWhatTheRecordLacks) {
    Mixed record{true, 1.0f, 2.0, 3, 4, {"old", "words"}};
    // Zeta and Alpha are absent and keep their values. Words is replaced, not appended to, and
    // null empties Maybe, which held 4.
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(
        R"({"Small":9,"Unknown":[1,2],"Words":["new"],"Maybe":null})", record));
    EXPECT_TRUE(record.Zeta);
    EXPECT_EQ(record.Alpha, 1.0f);
    EXPECT_EQ(record.Small, 9);
    EXPECT_FALSE(record.Maybe);
    EXPECT_EQ(record.Words, std::vector<std::string>{"new"});

    EraEntry era{"LimitedOfferEra", std::nullopt};
    // Value starts empty, so the reader has to create the EraState before it can fill in Start.
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(R"({"Value":{"Start":{"value":5}}})", era));
    ASSERT_TRUE(era.Value);
    EXPECT_EQ(era.Value->Start.value, 5);
    EXPECT_EQ(era.Name, "LimitedOfferEra");
}

struct BadText {
    const char* text;
    const char* error;  // a fragment of the message
};

class JsonRecordErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonRecordErrorTest, LeavesTheRecordAsItWasAndSaysWhy) {
    BoardEntry record{"LeaderBoardState", Board{{{1, "a", "A", 10}}, "a"}};
    // Some of the bad texts hold a valid Name "Other" ahead of the fault. A reader that stored
    // members as it met them would change the record, and the comparison of the two texts would
    // show it.
    const std::string before = Engine::Json::ToJson(record);
    std::string error;
    EXPECT_FALSE(Engine::Json::FromJsonOverwrite(GetParam().text, record, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    // The message has to fit on one log line, even for an input that holds line breaks itself,
    // such as the one starting with byte 0x89.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(Engine::Json::ToJson(record), before);
}

// Messages name the path to the faulty member, with array positions counted from zero: Records[1]
// is the second record. 2147483648 and 9223372036854775808 are each one past the largest signed
// 32-bit and 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    BadTexts, JsonRecordErrorTest,
    ::testing::Values(
        BadText{"", "unexpected end of input"},
        BadText{R"({"Name":"Other","Value":{"Records":[)", "unexpected end of input"},
        BadText{"\x89PNG\r\n\x1a\n", "syntax error"},
        BadText{"[1,2]", "the document: expected an object"},
        BadText{R"({"Name":"Other","Value":7})", "Value: expected an object"},
        BadText{R"({"Name":5})", "Name: expected a string"},
        BadText{R"({"Name":"Other","Value":{"Records":[{"Place":1},{"Score":"big"}]}})",
                "Value.Records[1].Score: expected an integer"},
        BadText{R"({"Value":{"Records":[{"Place":2147483648}]}})",
                "Value.Records[0].Place: expected an integer from -2147483648 to 2147483647"},
        BadText{R"({"Value":{"Records":[{"Score":9223372036854775808}]}})",
                "Score: expected an integer"},
        BadText{R"({"Value":{"Records":[{"Score":1.5}]}})", "Score: expected an integer"},
        BadText{R"({"Value":{"Records":{}}})", "Value.Records: expected an array"},
        BadText{"{\"Name\":\"\xFF\"}", "ill-formed UTF-8"}));

TEST(JsonRecordTest, RefusesDeepNestingWithoutRecursingIntoIt) {
    // A parser that called itself for each of the 100000 levels could run out of stack, so the
    // depth has to be refused before that.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    ScoreEntry record{"ScoreMax", 3};
    std::string error;
    EXPECT_FALSE(Engine::Json::FromJsonOverwrite(deep, record, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // Brackets inside strings are text, not nesting.
    const std::string text = R"({"Name":")" + std::string(1000, '[') + R"(","Value":4})";
    EXPECT_TRUE(Engine::Json::FromJsonOverwrite(text, record, &error)) << error;
    EXPECT_EQ(record.Value, 4);
}

TEST(JsonRecordTest, InvalidUtf8IsReplacedWhenWritingInsteadOfThrowing) {
    const ScoreEntry record{"bad\xFFname", 1};
    const std::string json = Engine::Json::ToJson(record);
    // Byte 0xFF cannot occur in UTF-8. Writing puts U+FFFD in its place, which is the bytes EF BF
    // BD, whereas reading such a byte is an error.
    EXPECT_EQ(json, "{\"Name\":\"bad\xEF\xBF\xBDname\",\"Value\":1}");
}

}  // namespace
