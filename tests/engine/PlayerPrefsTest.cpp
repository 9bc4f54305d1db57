/*
 * Checks that saved preferences survive restarts, damaged files, unusable directories and writers
 * killed in mid-write. A store loads its file in the constructor and writes on Flush, so a test
 * prepares the file first, builds a store over the directory and often builds a second one to see
 * what a next start would read. The captured log is part of the contract: a problem is reported
 * once, with the right level and reason. The fixture gives each test a fresh directory and undoes
 * the settings shared by the process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/ReadOnlyDirectory.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Engine::PreferenceStore;

// Reads in binary, so contents can be compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return std::move(contents).str();
}

// Replaces what was there. The stream closes at the end of the statement, so a store built next
// sees all the bytes.
void WriteFile(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { Engine::Log::SetConsoleOutput(false); }
    ~PlayerPrefsTest() override {
        // The console switch, the written listener and the process store outlive a test, so all
        // three are put back here. The body runs before the members go, so the directory still
        // exists while the store is reset.
        Engine::Log::SetConsoleOutput(true);
        Engine::PlayerPrefs::SetWrittenListener({});
        Engine::PlayerPrefs::Reset();
    }

    fs::path File() const { return mDirectory.Path() / "prefs.json"; }

    Support::TempDirectory mDirectory;
    Engine::LogCapture mLog;
};

TEST_F(PlayerPrefsTest, EveryKindOfValueSurvivesARestart) {
    {
        PreferenceStore store(mDirectory.Path());
        store.SetInt("Min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("Max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("Tenth", 0.1f);
        store.SetFloat("Huge", std::numeric_limits<float>::max());
        // JSON has no number for NaN or infinity, so these two need a written form of their own.
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("-Inf", -std::numeric_limits<float>::infinity());
        store.SetString("Json", R"({"Name":"ScoreMax","Value":1200})");
        store.SetString("Empty", "");
        // Quotes, two-byte UTF-8 and control characters, in a key as well as a value: each has to
        // come back unchanged through the JSON escapes.
        store.SetString("key with \"quotes\" and \xC3\xA9", "caf\xC3\xA9\n\t\x01");
        // The key changes its kind from integer to text; only the later value may be left, or the
        // file would hold the key twice.
        store.SetInt("Replaced", 5);
        store.SetString("Replaced", "now text");
        store.SetInt("Deleted", 1);
        store.DeleteKey("Deleted");
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(mDirectory.Path());
    EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("Max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("Huge"), std::numeric_limits<float>::max());
    // NaN is not equal to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(store.GetFloat("NaN")));
    EXPECT_EQ(store.GetFloat("-Inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("Json"), R"({"Name":"ScoreMax","Value":1200})");
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("key with \"quotes\" and \xC3\xA9"), "caf\xC3\xA9\n\t\x01");
    EXPECT_EQ(store.GetString("Replaced"), "now text");
    EXPECT_EQ(store.GetInt("Replaced", -1), -1);  // another kind of value gives the default
    EXPECT_FALSE(store.HasKey("Deleted"));
    // Ten keys: the eight set once under plain names, the one with quotes, and Replaced, which
    // counts once. Deleted is gone.
    EXPECT_EQ(store.Values().size(), 10u);
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PlayerPrefsTest, FirstStartIsQuietAndWritesOnlyOnceSomethingChanged) {
    PreferenceStore store(mDirectory.Path() / "new" / "nested");
    ASSERT_TRUE(store.File());
    EXPECT_TRUE(fs::is_directory(mDirectory.Path() / "new" / "nested"));
    EXPECT_FALSE(store.HasKey("ScoreMax"));
    EXPECT_EQ(store.GetString("ScoreMax", "fallback"), "fallback");
    // Success here means that nothing was left to write; the file is still not created.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(*store.File()));
    store.SetInt("IsSoundEnabled", 0);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(fs::exists(*store.File()));
    EXPECT_EQ(mLog.Lines().size(), 0u);
    // Only the file itself is left: no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(store.File()->parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(PlayerPrefsTest, DeleteAllIsSavedToo) {
    {
        PreferenceStore store(mDirectory.Path());
        store.SetInt("A", 1);
        ASSERT_TRUE(store.Flush());
        // The file already holds A at this point. If emptying the store did not count as a change,
        // the next flush would write nothing and A would be back at the next start.
        store.DeleteAll();
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(PreferenceStore(mDirectory.Path()).Values().empty());
}

TEST_F(PlayerPrefsTest, ALeftoverTemporaryFileDoesNotMatter) {
    {
        PreferenceStore store(mDirectory.Path());
        store.SetInt("Kept", 7);
        ASSERT_TRUE(store.Flush());
    }
    // Cut off in the middle of a key, as a write that broke off would leave it. The store must
    // load prefs.json and pay no heed to this one.
    WriteFile(mDirectory.Path() / "prefs.json.tmp", "{\"version\":1,\"ints\":{\"Kep");
    PreferenceStore store(mDirectory.Path());
    EXPECT_EQ(store.GetInt("Kept"), 7);
    store.SetInt("Kept", 8);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(mDirectory.Path()).GetInt("Kept"), 8);
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

struct DamagedCase {
    const char* name;
    std::string contents;
    const char* problem;  // a fragment of the logged reason
};

// The fixed seed gives the same 4096 bytes on every run, so the reason expected in the log stays
// the same.
std::string RandomBytes() {
    std::mt19937 random(7);
    std::string bytes(4096, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

class PlayerPrefsDamageTest : public PlayerPrefsTest,
                              public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PlayerPrefsDamageTest, StartsWithDefaultsKeepsTheCopyAndSaysSoOnce) {
    // Has to be there before the store is built, since the constructor does the loading, the
    // setting aside and the logging.
    WriteFile(File(), GetParam().contents);
    {
        PreferenceStore store(mDirectory.Path());
        EXPECT_TRUE(store.Values().empty());
        const auto lines = mLog.Lines();
        ASSERT_EQ(lines.size(), 1u);
        const auto& line = lines[0];
        EXPECT_EQ(line.level, Engine::LogLevel::Error);
        EXPECT_NE(line.message.find(File().string()), std::string::npos) << line.message;
        EXPECT_NE(line.message.find(GetParam().problem), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("prefs.json.damaged"), std::string::npos) << line.message;
        EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged"), GetParam().contents);
        // The game goes on and saves again, beside the kept copy.
        store.SetInt("ScoreMax", 1);
        EXPECT_TRUE(store.Flush());
    }
    // A third line of defence is not needed: the file written after the damage loads like any
    // other, and the count below shows that it adds no line to the log.
    EXPECT_EQ(PreferenceStore(mDirectory.Path()).GetInt("ScoreMax"), 1);
    EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged"), GetParam().contents);
    EXPECT_EQ(mLog.Lines().size(), 1u);
}

// Each case pairs a damaged file with a part of the reason logged for it. Huge is 9 MiB of spaces,
// over the limit of 8 MiB, and DeeplyNested opens 200000 arrays, which must end in a reported
// error and not in an exhausted stack.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamageTest,
    ::testing::Values(DamagedCase{"Empty", "", "unexpected end of input"},
                      DamagedCase{"Truncated", "{\"version\":1,\"ints\":{\"ScoreMax\":12",
                                  "unexpected end of input"},
                      DamagedCase{"RandomBytes", RandomBytes(), "syntax error"},
                      DamagedCase{"NotAnObject", "[1,2,3]", "not a JSON object"},
                      DamagedCase{"NoVersion", R"({"ints":{}})", "no version"},
                      DamagedCase{"NewerVersion", R"({"version":2,"ints":{}})", "version 2"},
                      DamagedCase{"Huge", std::string(9u << 20, ' '), "more than the 8 MiB"},
                      DamagedCase{"DeeplyNested", std::string(200000, '['), "nested deeper"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of which one value is damaged: that value is left out (or mended), every other one
// loads, the damage is one warning, and a copy of the file as it was is kept before any write.
struct DamagedValueCase {
    const char* name;
    std::string contents;                           // holds "Kept": 7 in "ints" besides the damage
    const char* problem;                            // a fragment of the warning
    const char* key;                                // the damaged key
    std::optional<Engine::PreferenceValue> mended;  // what it loads as; none: left out
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const DamagedValueCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class PlayerPrefsDamagedValueTest : public PlayerPrefsTest,
                                    public ::testing::WithParamInterface<DamagedValueCase> {};

TEST_P(PlayerPrefsDamagedValueTest, LoadsEveryOtherValueKeepsACopyAndWarnsOnce) {
    WriteFile(File(), GetParam().contents);
    {
        PreferenceStore store(mDirectory.Path());
        EXPECT_EQ(store.GetInt("Kept"), 7);
        EXPECT_EQ(store.GetString("Name"), "Ann");
        // Find tells a value that was left out (null) from one that was mended, which a getter
        // with a default could not.
        const auto* value = store.Find(GetParam().key);
        if (GetParam().mended) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, *GetParam().mended);
        } else {
            EXPECT_EQ(value, nullptr);
        }
        const auto lines = mLog.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(lines[0].message.find(GetParam().problem), std::string::npos) << lines[0].message;
        EXPECT_NE(lines[0].message.find("prefs.json.damaged"), std::string::npos)
            << lines[0].message;
        EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged"), GetParam().contents);
        // Nothing changed in memory, but the file differs from it: the flush writes.
        EXPECT_TRUE(store.Flush());
    }
    const PreferenceStore next(mDirectory.Path());
    EXPECT_EQ(next.GetInt("Kept"), 7);
    EXPECT_EQ(next.GetString("Name"), "Ann");
    EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged"), GetParam().contents);
    // The flush above replaced the damaged file, so the second start found nothing to set aside
    // and made no second copy.
    EXPECT_FALSE(fs::exists(mDirectory.Path() / "prefs.json.damaged-2")) << "the damage is gone";
    EXPECT_EQ(mLog.Lines().size(), 1u);
}

// The fragments for ints and strings begin with a comma, because each follows a member that is
// already there; the one for floats does not. With ,"A":"12" as ints, that section becomes
// {"Kept":7,"A":"12"}.
std::string WithDamage(const std::string& ints, const std::string& floats,
                       const std::string& strings) {
    return R"({"version":1,"ints":{"Kept":7)" + ints + R"(},"floats":{)" + floats +
           R"(},"strings":{"Name":"Ann")" + strings + "}}";
}

// A value of the wrong kind or out of range is left out: 1099511627776 is 2 to the power of 40,
// and 1e300 is far beyond the largest float. Text is mended instead: a byte that is not UTF-8 or a
// lone surrogate becomes U+FFFD, the bytes EF BF BD, and a raw line break is kept. Of a key stored
// twice the integer stays.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamagedValueTest,
    ::testing::Values(
        DamagedValueCase{"BoolIsAFraction", WithDamage(R"(,"IsSoundEnabled":1.5)", "", ""),
                         "\"ints\" member \"IsSoundEnabled\" is 1.5, expected a 32-bit integer",
                         "IsSoundEnabled", std::nullopt},
        DamagedValueCase{"IntPast2To40", WithDamage(R"(,"A":1099511627776)", "", ""),
                         "expected a 32-bit integer", "A", std::nullopt},
        DamagedValueCase{"IntIsText", WithDamage(R"(,"A":"12")", "", ""),
                         "\"ints\" member \"A\" is \"12\", expected a 32-bit integer", "A",
                         std::nullopt},
        DamagedValueCase{"FloatIsLowerCaseNan", WithDamage("", R"("V":"nan")", ""),
                         "expected a 32-bit float", "V", std::nullopt},
        DamagedValueCase{"FloatTooBig", WithDamage("", R"("V":1e300)", ""),
                         "expected a 32-bit float", "V", std::nullopt},
        DamagedValueCase{"StringIsNumber", WithDamage("", "", R"(,"S":3)"), "expected a string",
                         "S", std::nullopt},
        DamagedValueCase{"SectionIsArray",
                         R"({"version":1,"ints":{"Kept":7},"floats":[1],"strings":{"Name":"Ann"}})",
                         "\"floats\" is not an object", "V", std::nullopt},
        DamagedValueCase{"KeyTwice", WithDamage(R"(,"S":1)", "", R"(,"S":"x")"), "stored twice",
                         "S", Engine::PreferenceValue(std::int32_t{1})},
        DamagedValueCase{"InvalidUtf8InAString", WithDamage("", "", ",\"S\":\"B\xE9o\""),
                         "1 character in its strings was not text", "S",
                         Engine::PreferenceValue(std::string("B\xEF\xBF\xBDo"))},
        DamagedValueCase{"UnpairedSurrogate", WithDamage("", "", R"(,"S":"x\ud800y")"), "not text",
                         "S", Engine::PreferenceValue(std::string("x\xEF\xBF\xBDy"))},
        DamagedValueCase{"RawLineBreak", WithDamage("", "", ",\"S\":\"a\nb\""), "not text", "S",
                         Engine::PreferenceValue(std::string("a\nb"))}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is there but cannot be read may be whole: it is never taken for damage, set
// aside or written over.
TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeitherDamagedNorWrittenOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Following such a link never reaches a file, so opening it fails for every user, root
    // included.
    std::vector<Case> cases = {
        {"a link to itself", [this] { fs::create_symlink(File(), File()); }},
    };
    if (geteuid() != 0) {  // permissions do not stop root
        cases.push_back({"without read permission", [this] {
                             WriteFile(File(), R"({"version":1,"ints":{"ScoreMax":5}})");
                             fs::permissions(File(), fs::perms::none);
                         }});
    }
    for (const auto& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        unreadable.make();
        // Looks at the link itself and does not follow it, which would fail for the link to
        // itself.
        const auto before = fs::symlink_status(File()).type();
        // The log is shared by all cases of the loop, so each one is measured from the count
        // before it.
        const std::size_t earlier = mLog.Lines().size();
        {
            PreferenceStore store(mDirectory.Path());
            EXPECT_TRUE(store.Values().empty());
            // No path means that the store lives in memory: values can be set and read, and Flush
            // reports false.
            EXPECT_FALSE(store.File());
            store.SetInt("ScoreMax", 1);
            EXPECT_FALSE(store.Flush());
            EXPECT_EQ(store.GetInt("ScoreMax"), 1) << "play goes on from memory";
        }
        const auto lines = mLog.Lines();
        ASSERT_EQ(lines.size(), earlier + 1);
        EXPECT_EQ(lines.back().level, Engine::LogLevel::Warning);
        EXPECT_NE(lines.back().message.find("is not written over"), std::string::npos)
            << lines.back().message;
        EXPECT_EQ(fs::symlink_status(File()).type(), before);
        EXPECT_FALSE(fs::exists(fs::symlink_status(mDirectory.Path() / "prefs.json.damaged")));
        // Clears the name for the next case.
        fs::remove(File());
    }
}

TEST_F(PlayerPrefsTest, ADirectoryWhereTheFileShouldBeIsKeptAsideToo) {
    // This makes prefs.json itself a directory, with something inside that has to survive the
    // move.
    fs::create_directories(File() / "inside");
    PreferenceStore store(mDirectory.Path());
    ASSERT_EQ(mLog.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(mLog.CountContaining("it is a directory"), 1u);
    EXPECT_TRUE(fs::is_directory(mDirectory.Path() / "prefs.json.damaged" / "inside"));
    store.SetInt("A", 1);
    EXPECT_TRUE(store.Flush());
}

TEST_F(PlayerPrefsTest, EveryDamagedCopyIsKeptNoneIsOverwritten) {
    // The constructor moves the damaged file away, so each round writes a new one. The first copy
    // has no number and the second starts at -2.
    for (int i = 1; i <= 3; ++i) {
        WriteFile(File(), "damaged " + std::to_string(i));
        PreferenceStore store(mDirectory.Path());
    }
    EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged"), "damaged 1");
    EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged-2"), "damaged 2");
    EXPECT_EQ(ReadFile(mDirectory.Path() / "prefs.json.damaged-3"), "damaged 3");
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 3u);
}

TEST_F(PlayerPrefsTest, WhenNoCopyCanBeKeptTheDamagedFileIsNeverWrittenOver) {
    // Takes all nine names a copy could get, from the plain one to -9, so there is nowhere left to
    // put the damaged file.
    for (const char* suffix : {"", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9"}) {
        WriteFile(mDirectory.Path() / (std::string("prefs.json.damaged") + suffix), "old");
    }
    WriteFile(File(), "{ the only copy");
    PreferenceStore store(mDirectory.Path());
    EXPECT_EQ(mLog.CountContaining("could not be kept aside"), 1u);
    EXPECT_FALSE(store.File());
    store.SetInt("A", 1);
    // Refusing to write is what protects the file: a successful flush would replace the only copy.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("A"), 1);
    EXPECT_EQ(ReadFile(File()), "{ the only copy");
}

TEST_F(PlayerPrefsTest, AnUnusableDirectoryLeavesAStoreInMemory) {
    WriteFile(mDirectory.Path() / "plain-file", "x");
    // A path below a plain file cannot be created as a directory, whatever the permissions are.
    PreferenceStore store(mDirectory.Path() / "plain-file" / "pellucorva");
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(mLog.Lines()[0].message.find("plain-file/pellucorva"), std::string::npos);
    EXPECT_NE(mLog.Lines()[0].message.find("kept in memory"), std::string::npos);
    EXPECT_FALSE(store.File());
    store.SetString("Name", "value");
    EXPECT_EQ(store.GetString("Name"), "value");
    EXPECT_FALSE(store.Flush());
    // The second failure adds no line, since the loss was already announced when the store was
    // built.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(mLog.Lines().size(), 1u);
}

TEST_F(PlayerPrefsTest, AFailedWriteIsReportedOnceAndRetriedLater) {
    const auto directory = mDirectory.Path() / "data";
    PreferenceStore store(directory);
    store.SetInt("Runs", 1);
    // Takes the directory away under a store that is already open and has a change waiting.
    fs::remove_all(directory);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(mLog.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(mLog.CountContaining("[PlayerPrefs.Flush] cannot save " +
                                   (directory / "prefs.json").string()),
              1u);
    EXPECT_EQ(store.GetInt("Runs"), 1);
    fs::create_directories(directory);
    // The failed flushes have left the change pending, so this one writes it without a new SetInt.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(directory).GetInt("Runs"), 1);
}

TEST_F(PlayerPrefsTest, TheProcessStoreIsMemoryOnlyUntilOpened) {
    Engine::PlayerPrefs::SetInt("Early", 1);
    // False, because without an opened directory there is no file to write to.
    EXPECT_FALSE(Engine::PlayerPrefs::Flush());
    Engine::PlayerPrefs::Open(mDirectory.Path());
    // Open puts the stored state in place of the one in memory; values set before it are not
    // carried over.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Early"));
    Engine::PlayerPrefs::SetFloat("Volume", 0.25f);
    EXPECT_TRUE(Engine::PlayerPrefs::Flush());
    // Forgets what is in memory, so the value read after the next Open can only come from the
    // file.
    Engine::PlayerPrefs::Reset();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Volume"));
    Engine::PlayerPrefs::Open(mDirectory.Path());
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("Volume"), 0.25f);
}

TEST(DataDirectoryTest, GivenThenXdgThenHome) {
    // Stands in for the environment: it answers for the two names asked about, with null for a
    // variable that is not set.
    const auto lookup = [](const char* xdg, const char* home) {
        return [=](const char* name) -> const char* {
            return std::string_view(name) == "XDG_DATA_HOME" ? xdg
                   : std::string_view(name) == "HOME"        ? home
                                                             : nullptr;
        };
    };
    using Engine::ResolveDataDirectory;
    // A given directory wins over the environment and may be relative. XDG_DATA_HOME counts only
    // when it is an absolute path; an empty or relative one falls through to HOME, and with
    // neither there is no directory at all.
    EXPECT_EQ(ResolveDataDirectory(fs::path("rel/dir"), lookup("/x", "/h")), fs::path("rel/dir"));
    EXPECT_EQ(ResolveDataDirectory(std::nullopt, lookup("/x", "/h")), fs::path("/x/pellucorva"));
    EXPECT_EQ(ResolveDataDirectory(std::nullopt, lookup("", "/h")),
              fs::path("/h/.local/share/pellucorva"));
    EXPECT_EQ(ResolveDataDirectory(std::nullopt, lookup("relative", "/h")),
              fs::path("/h/.local/share/pellucorva"));
    EXPECT_EQ(ResolveDataDirectory(std::nullopt, lookup(nullptr, nullptr)), std::nullopt);
}

TEST_F(PlayerPrefsTest, TemporariesOfDeadWritersGoThoseOfLiveOnesStay) {
    // A writer that ran and is gone: a child that has been waited for.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) {
        // _exit skips the exit handlers and the stream buffers copied from the test program, which
        // must run or be written only once.
        _exit(0);
    }
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    // The parent of the test program stands for a live writer.
    const pid_t alive = getppid();
    const auto temporary = [this](long pid) {
        return Engine::PreferenceFile::TemporaryFor(File(), pid);
    };
    for (const long pid : {static_cast<long>(dead), static_cast<long>(alive)}) {
        WriteFile(temporary(pid), "{\"version\":1,\"ints\":{\"Kep");
    }
    // The name begins like a temporary file but does not end in a process number, so it must stay.
    WriteFile(mDirectory.Path() / "prefs.json.tmp.notes", "not a writer's");
    PreferenceStore store(mDirectory.Path());
    EXPECT_FALSE(fs::exists(temporary(dead)));
    EXPECT_TRUE(fs::exists(temporary(alive)));
    EXPECT_TRUE(fs::exists(mDirectory.Path() / "prefs.json.tmp.notes"));
    store.SetInt("A", 1);
    EXPECT_TRUE(store.Flush());
    // After a successful flush this process's own temporary file must be gone as well.
    EXPECT_FALSE(fs::exists(temporary(getpid())));
    EXPECT_EQ(mLog.Lines().size(), 0u);
}

TEST_F(PlayerPrefsTest, AFifoOrADeviceInThePlaceOfTheFileIsSetAsideNotWaitedOn) {
    for (const char* kind : {"fifo", "device"}) {
        SCOPED_TRACE(kind);
        if (std::string_view(kind) == "fifo") {
            ASSERT_EQ(mkfifo(File().c_str(), 0644), 0);
        } else {
            // Reading from this device has no end, so the store has to look at the kind of file
            // before it reads.
            fs::create_symlink("/dev/zero", File());
        }
        // Before the check, opening the FIFO waited for a writer for ever: a child runs it so
        // that such a failure ends in a time-out rather than a hung test.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ends a stuck child by a signal after 10 s, which WIFEXITED below then reports as not
            // exited.
            alarm(10);
            PreferenceStore store(mDirectory.Path());
            // The child's checks would not reach the parent's results, so it answers through its
            // exit code: 0 when the store has a usable path and no values.
            _exit(store.File() && store.Values().empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(fs::exists(fs::symlink_status(File())));
        // Frees the name, so that the next kind is also set aside under the plain one.
        fs::remove(mDirectory.Path() / "prefs.json.damaged");
    }
}

TEST_F(PlayerPrefsTest, AReadOnlyDirectoryLoadsWhatItHoldsKeepsChangesInMemoryAndWarnsOnce) {
    const auto directory = mDirectory.Path() / "data";
    {
        PreferenceStore store(directory);
        store.SetInt("ScoreMax", 1200);
        ASSERT_TRUE(store.Flush());
    }
    const std::string saved = ReadFile(directory / "prefs.json");
    // Locked only after the first store has saved, so there is something to load.
    const Support::ReadOnlyDirectory readOnly(directory);
    // Some users, root among them, and some file systems ignore the permission; the test would
    // then check nothing.
    if (readOnly.Writable()) {
        GTEST_SKIP() << "this file system lets every write through";
    }
    PreferenceStore store(directory);
    EXPECT_EQ(store.GetInt("ScoreMax"), 1200);
    store.SetInt("ScoreMax", 1500);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("ScoreMax"), 1500);
    EXPECT_EQ(ReadFile(directory / "prefs.json"), saved);
    // One warning covers the load and both failed flushes.
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(mLog.CountContaining("changes will not outlive this run"), 1u);
}

TEST_F(PlayerPrefsTest, WhatTheWriterWritesTheReaderReads) {
    constexpr std::size_t Limit = Engine::PreferenceFile::MaxSize;
    PreferenceStore store(mDirectory.Path());
    store.SetString("Small", "kept");
    ASSERT_TRUE(store.Flush());
    // Around the limit: the value alone fits, the file around it may not. A file too large
    // is not written; the one before it stays.
    std::size_t savedSize = 0;
    // The JSON around the value takes more than 20 bytes but fewer than 200, so only the first
    // size fits. The other two are refused, and each time the file must still hold the value of
    // the first.
    for (const std::size_t size : {Limit - 200, Limit - 20, Limit}) {
        SCOPED_TRACE(size);
        store.SetString("Large", std::string(size, 'x'));
        if (store.Flush()) {
            savedSize = size;
        }
        const auto read = Engine::PreferenceFile::Read(File());
        ASSERT_EQ(read.status, Engine::PreferenceFile::ReadStatus::Loaded) << read.problem;
        // Compared with the last size that was really saved, so a refused write must not have cut
        // or replaced the file.
        EXPECT_EQ(std::get<std::string>(read.values.at("Large")).size(), savedSize);
        EXPECT_EQ(std::get<std::string>(read.values.at("Small")), "kept");
    }
    EXPECT_EQ(savedSize, Limit - 200);
    // Two refused flushes, one message.
    EXPECT_EQ(mLog.CountContaining("more than the 8 MiB a preference file may hold"), 1u);
}

// What a writer stores in round n: the three keys must always agree.
std::string Payload(int round) {
    // Length and letter both follow from the round: round 1 gives 7919 times b, round 8 gives
    // 63352 % 60000 = 3352 times i. A file mixed from two neighbouring rounds would therefore not
    // match.
    return std::string(static_cast<std::size_t>(round * 7919 % 60000),
                       static_cast<char>('a' + round % 26));
}

[[noreturn]] void WriteUntilKilled(const fs::path& directory) {
    PreferenceStore store(directory);
    // Goes on from the last round on disk, so the numbers keep rising from one child to the next;
    // with no file it starts from 0.
    int round = store.GetInt("Round");
    // A child that is not killed ends by itself after 10 s and does not write for ever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++round;
        store.SetInt("Round", round);
        store.SetString("Payload", Payload(round));
        store.SetFloat("Check", static_cast<float>(round));
        store.Flush();
    }
    _exit(0);
}

TEST_F(PlayerPrefsTest, AWriterKilledAtAnyMomentLeavesOneWholeState) {
    std::mt19937 random(2024);
    int lastRound = 0;
    int kills = 0;
    // The wait before the kill is 0.5 to about 2.5 ms at first and grows to at most about 32 ms at
    // the last attempt.
    for (int attempt = 0; attempt < 60; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteUntilKilled(mDirectory.Path());
        }
        // Later attempts wait longer, so that some kills land after whole writes even on a slow
        // disk.
        usleep(500 + random() % (2000 + 500 * static_cast<unsigned>(attempt)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Counts the children that really died by the signal; the 60 expected at the end show that
        // none had left earlier.
        kills += WIFSIGNALED(status) ? 1 : 0;

        const auto read = Engine::PreferenceFile::Read(File());
        // No file is fine only while no round has been seen on disk; from then on it must stay.
        if (read.status == Engine::PreferenceFile::ReadStatus::Missing) {
            EXPECT_EQ(lastRound, 0) << "the file vanished after round " << lastRound;
            continue;
        }
        ASSERT_EQ(read.status, Engine::PreferenceFile::ReadStatus::Loaded) << read.problem;
        const auto& values = read.values;
        const int round = std::get<std::int32_t>(values.at("Round"));
        EXPECT_EQ(std::get<float>(values.at("Check")), static_cast<float>(round));
        EXPECT_EQ(std::get<std::string>(values.at("Payload")), Payload(round));
        // A kill may lose the round being written but must not bring back a state older than one
        // already read.
        EXPECT_GE(round, lastRound);
        lastRound = round;
    }
    EXPECT_EQ(kills, 60);
    EXPECT_GT(lastRound, 0);
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace

// The browser build copies the file to lasting storage on this notice: it must come after each
// write that reached the file, and only then.
TEST_F(PlayerPrefsTest, TheWrittenNoticeFollowsEveryWriteThatReachedTheFileAndNothingElse) {
    int notices = 0;
    Engine::PlayerPrefs::SetWrittenListener([&notices] { ++notices; });
    const auto directory = mDirectory.Path() / "data";
    // The listener is set for the process, so it also hears of writes by a store built directly.
    PreferenceStore store(directory);
    EXPECT_TRUE(store.Flush());  // nothing changed: nothing written
    EXPECT_EQ(notices, 0);
    store.SetInt("IsSoundEnabled", 0);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(notices, 1);
    store.SetInt("IsSoundEnabled", 1);
    fs::remove_all(directory);
    EXPECT_FALSE(store.Flush());  // failed: no notice
    EXPECT_EQ(notices, 1);
    fs::create_directories(directory);
    // Writes the change that the failed flush left pending, and so brings the second notice.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(notices, 2);
    // The listener refers to a local of this test, so it is removed before that goes out of scope.
    Engine::PlayerPrefs::SetWrittenListener({});
    store.SetInt("IsSoundEnabled", 0);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(notices, 2);
}
