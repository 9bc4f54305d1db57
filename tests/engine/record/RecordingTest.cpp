/*
 * Checks that a recorded run can be written as lines of text, read back and played again with the
 * same outcome. The first tests build a Recording in memory and hand its text, or damaged text, to
 * Parse, which gives either a Recording or a ReadError. The last one goes through the backends: a
 * RecordingBackend writes a headless run into a string stream, and a ReplayBackend feeds the
 * parsed result to a second Runtime. Input, Time and Screen are shared static state, so they are
 * put back to known values before each run.
 */
#include "engine/record/Recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/record/RecordingBackend.h"
#include "engine/record/ReplayBackend.h"
#include "engine/scene/Scene.h"

namespace Engine::Record {
namespace {

// The seed is the largest 32-bit unsigned number, and the prefs hold an integer, a float and a
// string outside ASCII. The delta and the screen size are also what RecordedRunTest runs with, and
// its replay is held to them.
Header SomeHeader() {
    Header header;
    header.seed = 4294967295u;
    header.delta = 0.05f;
    header.screen = {540, 960};
    header.start = *DateTime::FromCivil(2026, 3, 1, 12, 30);
    header.prefs = {{"Score", 12}, {"Volume", 0.5f}, {"Name", std::string("Åsa")}};
    header.settings = {{"autoplay", true}};
    return header;
}

// Builds a whole file in the order Parse demands: the header, a line for each frame, the end line,
// each closed by a newline.
std::string Lines(const Recording& recording) {
    std::string text = HeaderLine(recording.header) + "\n";
    for (const auto& frame : recording.frames) {
        text += FrameLine(frame) + "\n";
    }
    return text + EndLine(recording.end) + "\n";
}

// "(read)" stands for success, so a test expecting an error fails readably when damaged text is
// accepted.
std::string ErrorOf(std::string_view text) {
    const auto parsed = Parse(text);
    const auto* error = std::get_if<ReadError>(&parsed);
    return error == nullptr ? "(read)" : error->message;
}

TEST(RecordingTest, EveryKindOfEntryReadsBackAsItWasWritten) {
    Recording recording{SomeHeader(), {}, {9, "{\"frames\":9}"}};
    recording.frames.push_back(
        {1,
         0.0166667f,
         {InputEvent(MouseMoveEvent{{270.25f, 0.1f}}), InputEvent(MouseButtonEvent{2, true}),
          InputEvent(TouchEvent{7, TouchPhase::Canceled, {-3.5f, 1e6f}}),
          InputEvent(KeyEvent{KeyCode::M, false}), InputEvent(TextInputEvent{"ü\"\n"}),
          InputEvent(MouseWheelEvent{-1.5f}), Entry(Runtime::Notice::Unfocused),
          Entry(Runtime::Notice::Resumed), Entry(ScreenSize{1080, 2340})},
         std::nullopt});
    // Frames 2 to 8 have no line, as frame numbers need only rise. The checksum has its top bit
    // set, so it would not fit a signed 64-bit integer.
    recording.frames.push_back({9, std::nullopt, {}, 0xfedcba9876543210ull});
    const std::string text = Lines(recording);
    const auto parsed = Parse(text);
    ASSERT_TRUE(std::holds_alternative<Recording>(parsed)) << ErrorOf(text);
    const auto& read = std::get<Recording>(parsed);
    // Writing the result again compares every entry at once. The direct checks below are needed as
    // well: a value dropped while writing would be missing from both texts alike.
    EXPECT_EQ(Lines(read), text);
    EXPECT_EQ(read.header.seed, 4294967295u);
    EXPECT_EQ(read.header.delta, 0.05f);
    EXPECT_EQ(read.frames[0].delta, 0.0166667f);
    EXPECT_EQ(read.header.prefs, recording.header.prefs);
    EXPECT_EQ(read.frames[1].checksum, 0xfedcba9876543210ull);
    const auto& touch = std::get<TouchEvent>(std::get<InputEvent>(read.frames[0].entries[2]));
    EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    EXPECT_EQ(touch.position.y, 1e6f);
    EXPECT_EQ(read.end.exitLine, "{\"frames\":9}");
}

struct DamagedCase {
    std::string name;
    std::string text;
    std::string message;
};

class RecordingDamageTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(RecordingDamageTest, IsOneLineNamingWhereItIsWrong) {
    EXPECT_EQ(ErrorOf(GetParam().text), GetParam().message);
}

const std::string Head = HeaderLine(SomeHeader()) + "\n";
// Room for the small frame numbers in the cases, while frame 121 is one too many; that is reported
// at the end line, not at the frame.
const std::string End = "{\"end\":120,\"exit\":\"{}\"}\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RecordingDamageTest,
    testing::Values(
        DamagedCase{"Empty", "", "the file is empty"},
        DamagedCase{"CutShort", Head + "{\"f\":3,\"in\":[{\"move\":[1,",
                    "line 2: the file ends inside a line (cut short?)"},
        DamagedCase{"NoEnd", Head + "{\"f\":3,\"check\":\"0000000000000001\"}\n",
                    "the file has no end line (the recorded run did not finish?)"},
        DamagedCase{"OtherVersion", "{\"version\":2,\"seed\":1}\n" + End,
                    "line 1: it is a recording of version 2; this build replays version 1"},
        DamagedCase{"NoHeader", "{\"f\":1}\n" + End,
                    "line 1: the first line is no recording's header (it has no \"version\")"},
        DamagedCase{"NotJson", Head + "{\"f\":1,\n" + End,
                    "line 2: not JSON: parse error at line 1, column 8: syntax error while parsing "
                    "object key - unexpected end "
                    "of input; expected string literal"},
        DamagedCase{"FramesOutOfOrder", Head + "{\"f\":5}\n{\"f\":5}\n" + End,
                    "line 3: \"f\" is not a frame after 5"},
        DamagedCase{"FramePastTheEnd", Head + "{\"f\":121}\n" + End,
                    "line 3: \"end\" is not a frame count of at least 121"},
        DamagedCase{"MoreAfterTheEnd", Head + End + "{\"f\":200}\n",
                    "line 3: there is more after the end line"},
        DamagedCase{"UnknownKey", Head + "{\"f\":1,\"key\":[\"Q\",true]}\n" + End,
                    "line 2: \"key\" is no part of a frame"},
        // One line, whatever the key holds.
        DamagedCase{"KeyOverLines", Head + "{\"f\":1,\"a\\nb\":0}\n" + End,
                    "line 2: \"a\\x0ab\" is no part of a frame"},
        DamagedCase{"UnknownInput", Head + "{\"f\":1,\"in\":[{\"key\":[\"Q\",true]}]}\n" + End,
                    "line 2: \"in\" holds {\"key\":[\"Q\",true]}, which is no input"},
        DamagedCase{"ShortDelta", Head + "{\"f\":1,\"dt\":0.00001}\n" + End,
                    "line 2: \"dt\" is not a frame delta from 0.0001 to 0.25"},
        DamagedCase{"BadChecksum", Head + "{\"f\":60,\"check\":\"12\"}\n" + End,
                    "line 2: \"check\" is not 16 hexadecimal digits"},
        DamagedCase{"HugeTouch",
                    Head + "{\"f\":1,\"in\":[{\"touch\":[1,\"began\",1e300,0]}]}\n" + End,
                    "line 2: \"in\" holds {\"touch\":[1,\"began\",1e+300,0]}, which is no input"},
        DamagedCase{"NoDeltaAnywhere",
                    "{\"version\":1,\"seed\":1,\"dt\":null,\"screen\":[2,2],\"start\":\"2026-01-"
                    "01T00:00:00\",\"prefs\":{\"version\":1},\"settings\":{}}\n{\"f\":1,\"dt\":0."
                    "1}\n{\"end\":2,\"exit\":\"\"}\n",
                    "frame 2 has no delta, and the header gives none"}),
    [](const auto& info) { return info.param.name; });

// The backends: what a recorded run's frames handed the game, a replay hands it again, frame
// by frame, and a checksum that comes out otherwise names its frame.
class RecordedRunTest : public testing::Test {
protected:
    // The size equals the header's screen, so the change at frame 50 is the only one to be
    // recorded.
    void SetUp() override {
        Input::Reset();
        Time::Reset();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Input::Reset();
        Scene::Clear();
    }
};

struct Seen {
    std::int64_t frame;
    std::string what;
};

// Turns an event into the line a recording holds for it, so events of different types compare as
// strings. Frame number, delta and checksum are the same each time, which leaves only the event to
// differ.
std::string Describe(const InputEvent& event) {
    Recording one{SomeHeader(), {{1, std::nullopt, {Entry(event)}, std::nullopt}}, {1, ""}};
    return FrameLine(one.frames[0]);
}

TEST_F(RecordedRunTest, AReplayHandsTheGameWhatTheRecordedFramesDidAndCatchesADifference) {
    std::ostringstream file;
    std::vector<Seen> recorded;
    {
        // Runs at the header's delta, so frames need none of their own and uneventful ones leave
        // no line in the file.
        HeadlessBackend inner(0.05f);
        RecordingBackend recorder(inner, file, SomeHeader(), [] { return 7ull; });
        Runtime runtime(recorder);
        for (std::int64_t frame = 1; frame <= 130; ++frame) {
            if (frame % 40 == 0) {
                inner.Inject(MouseMoveEvent{{static_cast<float>(frame), 2.0f}});
                inner.Inject(KeyEvent{KeyCode::U, true});
            }
            if (frame % 40 == 0) {
                recorded.push_back(
                    {frame, Describe(MouseMoveEvent{{static_cast<float>(frame), 2.0f}})});
                recorded.push_back({frame, Describe(KeyEvent{KeyCode::U, true})});
            }
            // Set directly and not injected as input, yet the replay must show it: width 540 up to
            // frame 49, 960 from frame 50 on.
            if (frame == 50) {
                Screen::SetSize(960, 540);
            }
            ASSERT_TRUE(runtime.Tick());
        }
        EXPECT_TRUE(recorder.Finish(130, "{\"frames\":130}"));
    }
    ASSERT_EQ(recorded.size(), 6u);
    const auto parsed = Parse(file.str());
    ASSERT_TRUE(std::holds_alternative<Recording>(parsed)) << ErrorOf(file.str());
    const auto& recording = std::get<Recording>(parsed);
    // Frames 40, 80 and 120 with input, 50 with the new size, 60 and 120 with a checksum.
    EXPECT_EQ(recording.frames.size(), 5u);

    // Plays until the recorded frame count or the first divergence, and returns the diverging
    // frame if there is one. The 1 by 1 screen and the inner delta of 0.25 differ from the
    // recording, so the sizes and deltas checked in the loop can only come from the player.
    const auto replay = [&recording](std::uint64_t checksum, std::vector<Seen>& seen) {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(1, 1);
        HeadlessBackend inner(0.25f);
        ReplayBackend player(inner, recording, [checksum] { return checksum; });
        Runtime runtime(player);
        Input::SetObserver([&seen](const InputEvent& event) {
            seen.push_back({Time::FrameCount(), Describe(event)});
        });
        std::optional<std::int64_t> diverged;
        std::int64_t frame = 0;
        while (frame < recording.end.frames && !diverged) {
            ++frame;
            EXPECT_TRUE(runtime.Tick());
            EXPECT_EQ(Time::UnscaledDeltaTime(), 0.05f);
            EXPECT_EQ(Screen::Width(), frame < 50 ? 540 : 960);
            diverged = player.DivergedAt();
        }
        // The observer refers to the caller's list, so it is taken off before that list can go.
        Input::SetObserver({});
        // "Now" is the recorded start moved on by the frames, however fast they ran.
        const double elapsed =
            std::chrono::duration<double>(LocalClock::Now() - SomeHeader().start).count();
        EXPECT_NEAR(elapsed, 0.05 * static_cast<double>(frame), 1e-3);
        return diverged;
    };
    std::vector<Seen> same;
    EXPECT_EQ(replay(7, same), std::nullopt);
    ASSERT_EQ(same.size(), recorded.size());
    for (std::size_t i = 0; i < same.size(); ++i) {
        EXPECT_EQ(same[i].frame, recorded[i].frame);
        EXPECT_EQ(same[i].what, recorded[i].what);
    }
    std::vector<Seen> other;
    // The recorder's function answered 7. The first checksum in the file belongs to frame 60, the
    // earliest point where an 8 can be noticed.
    EXPECT_EQ(replay(8, other), 60);
}

}  // namespace
}  // namespace Engine::Record
