/*
 * Saves live values through storage entries into a preference store in a temporary directory, then
 * reads them back as the same run or a later one would. Entry binds a key to a variable by a
 * setter and a getter and counts the setter's calls, which shows whether a load reached the live
 * value at all. One group of tests covers the stored forms, damaged data and skipped writes; a
 * derived fixture binds the game's keys and covers start-up, pausing and the save timer. A later
 * run is played by resetting the preferences, opening the same directory and building a new
 * storage.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BigInteger.h"
#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Era.h"
#include "framework/Pause.h"
#include "framework/ResolvedEntry.h"
#include "framework/Settings.h"
#include "framework/Storage.h"
#include "framework/detail/JsonDateTime.h"
#include "framework/signals/Parameter.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeaderBoardRecords.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace std::chrono_literals;
using Engine::DateTime;
using Engine::PlayerPrefs;
using Engine::TimeSpan;
using Frame::Storage;

using Support::LeaderBoardState;
using Support::LeaderRecord;

using EraState = Frame::Era<bool>::State;

class StorageTest : public Support::EngineTest {
protected:
    // The store must be open on the test's own directory before an entry saves or loads, or the
    // test would work on other preferences.
    StorageTest() {
        Engine::Log::SetConsoleOutput(false);
        PlayerPrefs::Open(mDirectory.Path());
    }
    // Preferences, clock source and console output are shared by the whole process and must not
    // leak into the next test. This body runs before the members are destroyed, so the store is
    // let go while its directory still exists.
    ~StorageTest() override {
        PlayerPrefs::Reset();
        Engine::LocalClock::ResetSource();
        Engine::Log::SetConsoleOutput(true);
    }

    // An entry bound to a live variable; loads are counted per key.
    template <class T>
    std::shared_ptr<Storage::Storagable<T>> Entry(const std::string& name, T& live) {
        // The variable is captured by reference and must outlive the entry; the name is copied.
        // The getter returns a copy of the variable as it is at the time of the save.
        return std::make_shared<Storage::Storagable<T>>(
            name,
            [this, name, &live](const T& value) {
                ++mLoads[name];
                live = value;
            },
            [&live] { return live; });
    }

    std::shared_ptr<Storage> NewStorage() {
        auto storage = std::make_shared<Storage>();
        storage->SetPause(std::make_shared<Frame::Pause>());
        return storage;
    }

    // What a later run would read from the disk.
    Engine::PreferenceStore OnDisk() const { return Engine::PreferenceStore(mDirectory.Path()); }

    Support::TempDirectory mDirectory;
    // Keeps the log lines of the test, so that warnings and errors can be counted.
    Engine::LogCapture mLog;
    // Calls of the setter by key; a key that was never loaded has no entry. Indexing with [] would
    // add one, so absence is checked with count(), empty() or size().
    std::map<std::string, int> mLoads;
};

// Every kind of value the table knows, with values that are not the defaults.
struct Everything {
    std::int32_t Int = -7;
    bool Bool = true;
    float Float = 0.25f;
    // A letter outside ASCII and quotation marks, to show that a plain string is stored without
    // any escaping.
    std::string Text = "caf\xC3\xA9 \"quoted\"";
    // Far beyond 64 bits, so it survives as decimal text alone.
    Engine::BigInteger Big = *Engine::BigInteger::Parse("-123456789012345678901234567890");
    // A leap day with seven decimals, which is one tick of 100 nanoseconds; fewer digits in the
    // stored form would lose the last ones.
    DateTime Date = *DateTime::FromCivil(2024, 2, 29, 12, 34, 56, 1234567);
    // More than a day, so the stored form needs its day part: 26 hours become "1.02".
    TimeSpan Span = std::chrono::duration_cast<TimeSpan>(26h + 3min + 4s + 500ms);
    std::int64_t ScoreMax = 1200;
    EraState Era = EraState(*DateTime::FromCivil(2024, 2, 29, 12, 34, 56, 1234567));
    // The first score does not fit 32 bits.
    LeaderBoardState Board{{{1, "a1", "Ann", 9000000000}, {2, "me", "You", 1200}}, "me"};
};

// The first half checks the exact stored text, the second that a new storage reads it back. A
// 32-bit integer, a bool and a float use the store's own kinds, while text, big numbers, dates and
// spans are bare strings. The 64-bit count, the era and the leaderboard are wrapped in JSON with
// their name.
TEST_F(StorageTest, EveryEncodingIsStoredInItsFormAndReadBack) {
    Everything live;
    {
        auto storage = NewStorage();
        storage->Add(Entry("Int", live.Int));
        storage->Add(Entry("Bool", live.Bool));
        storage->Add(Entry("Float", live.Float));
        storage->Add(Entry("Text", live.Text));
        storage->Add(Entry("Big", live.Big));
        storage->Add(Entry("Date", live.Date));
        storage->Add(Entry("Span", live.Span));
        storage->Add(Entry("ScoreMax", live.ScoreMax));
        storage->Add(Entry("LimitedOfferEra", live.Era));
        storage->Add(Entry("LeaderBoardState", live.Board));
        storage->Save();
    }
    const auto disk = OnDisk();
    EXPECT_EQ(disk.GetInt("Int"), -7);
    EXPECT_EQ(disk.GetInt("Bool"), 1);
    EXPECT_EQ(disk.GetFloat("Float"), 0.25f);
    EXPECT_EQ(disk.GetString("Text"), live.Text);
    EXPECT_EQ(disk.GetString("Big"), "-123456789012345678901234567890");
    EXPECT_EQ(disk.GetString("Date"), "2024-02-29T12:34:56.1234567");
    EXPECT_EQ(disk.GetString("Span"), "1.02:03:04.5000000");
    EXPECT_EQ(disk.GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":1200})");
    // The era is stored by its start alone, as a count of ticks.
    EXPECT_EQ(disk.GetString("LimitedOfferEra"),
              R"({"Name":"LimitedOfferEra","Value":{"Start":{"value":638448068961234567}}})");
    EXPECT_EQ(
        disk.GetString("LeaderBoardState"),
        R"({"Name":"LeaderBoardState","Value":{"Records":[{"Place":1,"PlayerId":"a1","Name":"Ann","Score":9000000000},)"
        R"({"Place":2,"PlayerId":"me","Name":"You","Score":1200}],"PlayerId":"me"}})");

    // A later run: the live values start from their defaults and the storage fills them in.
    PlayerPrefs::Reset();
    PlayerPrefs::Open(mDirectory.Path());
    // Each member differs from the saved one, so a load that did nothing would show.
    Everything loaded{0, false, 0.0f, "", 0, DateTime(), TimeSpan(0), 0, EraState(), {}};
    auto storage = NewStorage();
    storage->Add(Entry("Int", loaded.Int));
    storage->Add(Entry("Bool", loaded.Bool));
    storage->Add(Entry("Float", loaded.Float));
    storage->Add(Entry("Text", loaded.Text));
    storage->Add(Entry("Big", loaded.Big));
    storage->Add(Entry("Date", loaded.Date));
    storage->Add(Entry("Span", loaded.Span));
    storage->Add(Entry("ScoreMax", loaded.ScoreMax));
    storage->Add(Entry("LimitedOfferEra", loaded.Era));
    storage->Add(Entry("LeaderBoardState", loaded.Board));
    storage->Initialize();
    EXPECT_EQ(loaded.Int, live.Int);
    EXPECT_EQ(loaded.Bool, live.Bool);
    EXPECT_EQ(loaded.Float, live.Float);
    EXPECT_EQ(loaded.Text, live.Text);
    EXPECT_EQ(loaded.Big, live.Big);
    EXPECT_EQ(loaded.Date, live.Date);
    EXPECT_EQ(loaded.Span, live.Span);
    EXPECT_EQ(loaded.ScoreMax, live.ScoreMax);
    EXPECT_EQ(loaded.Era.Start.value, live.Era.Start.value);
    EXPECT_EQ(loaded.Board, live.Board);
    // Ten keys were loaded, so no value is right merely because its entry was skipped.
    EXPECT_EQ(mLoads.size(), 10u);
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

// The game's eleven keys, bound to live values the way the composition root binds them.
struct GameState {
    std::int64_t ScoreMax = 0, ItemLevelMax = 0, BoosterUndoCount = 0, BoosterDestroyCount = 0,
                 BoosterUpgradeCount = 0, RewardScore = 0, RewardRecord = 0, RewardArtifact = 0;
    bool IsSoundEnabled = true;
    Frame::Era<bool> LimitedOfferEra{{{true, 48h}, {false, 24h}}};
    LeaderBoardState Board{{{1, "p", "P", 5}}, "p"};
};

class GameStorageTest : public StorageTest {
protected:
    GameStorageTest() {
        // Reads mNow at each call, so a test moves the clock by assigning to it.
        Engine::LocalClock::SetSource([this] { return mNow; });
    }

    // As the composition root builds it: the eleven keys in their order.
    void BuildStorage() {
        mStorage = NewStorage();
        // Built by hand because the live object is the whole era and the stored value just its
        // state, which has to pass through GetState and SetState. It therefore counts its loads
        // itself.
        auto era = std::make_shared<Storage::Storagable<EraState>>(
            "LimitedOfferEra",
            [this](const EraState& state) {
                ++mLoads["LimitedOfferEra"];
                mGame.LimitedOfferEra.SetState(state);
            },
            [this] { return mGame.LimitedOfferEra.GetState(); });
        mStorage->Add(Entry("ScoreMax", mGame.ScoreMax));
        mStorage->Add(Entry("ItemLevelMax", mGame.ItemLevelMax));
        mStorage->Add(Entry("BoosterUndoCount", mGame.BoosterUndoCount));
        mStorage->Add(Entry("BoosterDestroyCount", mGame.BoosterDestroyCount));
        mStorage->Add(Entry("BoosterUpgradeCount", mGame.BoosterUpgradeCount));
        mStorage->Add(Entry("IsSoundEnabled", mGame.IsSoundEnabled));
        mStorage->Add(era);
        mStorage->Add(Entry("LeaderBoardState", mGame.Board));
        mStorage->Add(Entry("RewardScore", mGame.RewardScore));
        mStorage->Add(Entry("RewardRecord", mGame.RewardRecord));
        mStorage->Add(Entry("RewardArtifact", mGame.RewardArtifact));
    }

    // The order matters: the era first takes the current time as its start, then the storage loads
    // and replaces that with the stored start if there is one.
    // ALaterRunContinuesWhereThePauseLeftOff depends on this.
    void StartUp() {
        BuildStorage();
        Step();
        mGame.LimitedOfferEra.Initialize(mNow);
        mStorage->Initialize();
    }

    DateTime mNow = *DateTime::FromCivil(2025, 3, 1, 9);
    GameState mGame;
    std::shared_ptr<Storage> mStorage;
};

// With an empty store no setter is called, so the defaults stay, and starting up writes nothing
// either. The pause then saves all eleven keys, including those still at their defaults.
TEST_F(GameStorageTest, FirstStartLoadsNothingAndTheFirstPauseWritesEveryKeyToDisk) {
    StartUp();
    EXPECT_TRUE(mLoads.empty());
    EXPECT_EQ(mGame.ScoreMax, 0);
    EXPECT_TRUE(mGame.IsSoundEnabled);
    EXPECT_EQ(mGame.LimitedOfferEra.Start, mNow);
    EXPECT_TRUE(PlayerPrefs::Store().Values().empty());

    mGame.ScoreMax = 1200;
    Runtime().NotifyPause(true);
    const auto disk = OnDisk();
    EXPECT_EQ(disk.Values().size(), 11u);
    EXPECT_EQ(disk.GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":1200})");
    EXPECT_EQ(disk.GetInt("IsSoundEnabled"), 1);
    EXPECT_EQ(disk.GetString("LimitedOfferEra"),
              R"({"Name":"LimitedOfferEra","Value":{"Start":{"value":)" +
                  std::to_string(mNow.Ticks()) + "}}}");
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GameStorageTest, ResumingWritesNothing) {
    StartUp();
    mGame.BoosterUndoCount = 3;
    Runtime().NotifyPause(true);
    // A copy, not a reference, so the comparison below is with the values as they were at the
    // pause.
    const auto saved = PlayerPrefs::Store().Values();
    mGame.BoosterUndoCount = 4;
    Runtime().NotifyPause(false);
    Step(2);
    EXPECT_EQ(PlayerPrefs::Store().Values(), saved);
    EXPECT_EQ(OnDisk().GetString("BoosterUndoCount"), R"({"Name":"BoosterUndoCount","Value":3})");
}

TEST_F(GameStorageTest, AChangeIsOnDiskWithinASecondAndOnlyChangesAreWritten) {
    StartUp();
    // Pausing and resuming once puts all the keys on disk, so the file exists and has a write time
    // to compare.
    Runtime().NotifyPause(true);
    Runtime().NotifyPause(false);
    const auto file = mDirectory.Path() / "prefs.json";
    const auto written = [&file] { return std::filesystem::last_write_time(file); };
    // Frames of a quarter second: the change waits for the second to be full, then is saved.
    mGame.ScoreMax = 1200;
    const auto before = written();
    // Three ticks make 0.75 of a second and save nothing; the fourth makes it exactly 1. A quarter
    // has an exact binary form, so no rounding error builds up.
    for (int frame = 0; frame < 3; ++frame) {
        mStorage->Tick(0.25);
        EXPECT_EQ(OnDisk().GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":0})");
    }
    mStorage->Tick(0.25);
    EXPECT_EQ(OnDisk().GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":1200})");
    // Nothing changed since: the next seconds leave the file alone.
    std::filesystem::last_write_time(file, before);
    // The write time was set back by hand, so a write of even the same content would show as a
    // newer time.
    mStorage->Tick(1.0);
    mStorage->Tick(1.0);
    EXPECT_EQ(written(), before);
    // Many changes within one second are one write of the last of them.
    for (int change = 1; change <= 5; ++change) {
        // Five ticks of 0.1 fill half of the second, and the tick of 0.5 after the loop fills the
        // rest.
        mGame.BoosterUndoCount = change;
        mStorage->Tick(0.1);
    }
    EXPECT_EQ(written(), before);
    mStorage->Tick(0.5);
    EXPECT_NE(written(), before);
    EXPECT_EQ(OnDisk().GetString("BoosterUndoCount"), R"({"Name":"BoosterUndoCount","Value":5})");
    // A pause saves at once and starts the second anew.
    mGame.ScoreMax = 1300;
    // The tick of 0.9 and the one of 0.5 after the pause make 1.4 together. Without the restart at
    // the pause, 1400 would be on disk by then.
    mStorage->Tick(0.9);
    Runtime().NotifyPause(true);
    EXPECT_EQ(OnDisk().GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":1300})");
    mGame.ScoreMax = 1400;
    mStorage->Tick(0.5);
    EXPECT_EQ(OnDisk().GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":1300})");
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GameStorageTest, ALaterRunContinuesWhereThePauseLeftOff) {
    StartUp();
    mGame.ScoreMax = 1200;
    mGame.IsSoundEnabled = false;
    mGame.Board.Records.push_back({2, "me", "Me", 1200});
    Runtime().NotifyPause(true);
    const DateTime firstStart = mNow;

    // Stands in for a new process: the store is read from disk again and the live values go back
    // to their defaults.
    PlayerPrefs::Reset();
    PlayerPrefs::Open(mDirectory.Path());
    mGame.ScoreMax = 0;
    mGame.IsSoundEnabled = true;
    mGame.Board = {};
    // Fifty hours later, so the start this run takes for itself differs from the stored one.
    mNow = mNow + 50h;
    // Drops earlier counts, so the eleven below belong to this start-up.
    mLoads.clear();
    StartUp();
    EXPECT_EQ(mLoads.size(), 11u);
    EXPECT_EQ(mGame.ScoreMax, 1200);
    EXPECT_FALSE(mGame.IsSoundEnabled);
    EXPECT_EQ(mGame.Board.Records.size(), 2u);
    // The loaded start replaces the one this run began with.
    EXPECT_EQ(mGame.LimitedOfferEra.Start, firstStart);
}

// An entry made this way looks its parameter up by name on each save and load. Registering a
// second parameter under the name, even after the first was resolved, makes the entry use the
// second.
TEST_F(StorageTest, ResolvedEntriesSaveAndLoadWhatIsRegisteredWhenTheyRun) {
    using Score = Frame::Signals::Parameter<std::int64_t>;
    Frame::Container container;
    auto storage = NewStorage();
    // Made before anything is registered: making it looks nothing up.
    storage->Add(Frame::ParameterEntry<std::int64_t>(container, "ScoreMax"));
    EXPECT_EQ(mLog.Lines().size(), 0u);

    auto first = std::make_shared<Score>(5);
    container.Register<Score>("ScoreMax", [first](Frame::Container&) { return first; });
    container.Resolve("ScoreMax");
    auto second = std::make_shared<Score>(1200);
    container.Register<Score>("ScoreMax", [second](Frame::Container&) { return second; });

    storage->Save();
    EXPECT_EQ(OnDisk().GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":1200})");
    second->SetValue(0);
    storage->Load();
    EXPECT_EQ(second->Value(), 1200);
    // The load went to the second parameter and left the first alone.
    EXPECT_EQ(first->Value(), 5);
}

TEST_F(StorageTest, AnUnchangedValueIsNotCopiedOrWrittenAgainUnlessTheStoreLostIt) {
    LeaderBoardState live{{{1, "a", "Ann", 30}, {2, "me", "Me", 20}}, "me"};
    int copies = 0;
    // The fourth argument compares the last saved value with the live one in place, so the getter,
    // which copies, runs when there is something to write. Before the first save the optional is
    // empty and equals nothing, which forces that save.
    auto entry = std::make_shared<Storage::Storagable<LeaderBoardState>>(
        "LeaderBoardState", [&live](const LeaderBoardState& value) { live = value; },
        [&] {
            ++copies;
            return live;
        },
        [&live](const std::optional<LeaderBoardState>& saved) { return saved == live; });
    const auto stored = [] { return PlayerPrefs::GetString("LeaderBoardState"); };
    entry->Save();
    const std::string first = stored();
    EXPECT_EQ(copies, 1);
    // Text put under the key behind the entry's back shows that an unchanged value is not
    // serialised and written again.
    PlayerPrefs::SetString("LeaderBoardState", "kept");
    entry->Save();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(stored(), "kept");

    // A change deep inside the value, in one row's score, must be noticed too.
    live.Records[1].Score = 40;
    entry->Save();
    EXPECT_EQ(copies, 2);
    EXPECT_NE(stored(), first);
    EXPECT_NE(stored(), "kept");
    // A deleted key and a store opened anew are written again though nothing changed.
    PlayerPrefs::DeleteKey("LeaderBoardState");
    entry->Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("LeaderBoardState"));
    // The new store has no such key, though the entry still remembers the value it last saved.
    PlayerPrefs::Reset();
    entry->Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("LeaderBoardState"));

    // Loaded values count as saved: the next save after start-up writes nothing.
    PlayerPrefs::SetString("LeaderBoardState", stored());
    // Built without the comparison, so the entry has to find out by itself that nothing changed
    // since the load.
    auto loaded = std::make_shared<Storage::Storagable<LeaderBoardState>>(
        "LeaderBoardState", [&live](const LeaderBoardState& value) { live = value; },
        [&] {
            ++copies;
            return live;
        });
    loaded->Load();
    PlayerPrefs::SetString("LeaderBoardState", "kept");
    loaded->Save();
    EXPECT_EQ(stored(), "kept");
}

TEST_F(StorageTest, AStoredBoolIsTrueForAnyNonZeroIntegerAndLoadsEvenWhenUnchanged) {
    const std::pair<std::int32_t, bool> cases[] = {{7, true}, {-1, true}, {1, true}, {0, false}};
    for (const auto& [stored, expected] : cases) {
        PlayerPrefs::SetInt("IsSoundEnabled", stored);
        // Starts as the opposite of what is expected, so the load has to change it.
        bool live = !expected;
        mLoads.clear();
        auto entry = Entry("IsSoundEnabled", live);
        entry->Load();
        EXPECT_EQ(live, expected) << stored;
        entry->Load();
        // The setter runs on the second load as well, although the value is already the same.
        EXPECT_EQ(mLoads["IsSoundEnabled"], 2) << stored;
    }
}

// Four of the five entries are damaged, each in its own way: JSON cut short, a string where an
// integer belongs, text in place of a stored integer, and a member of the wrong type. The first
// three leave their live values untouched. The era still loads, with its start kept, and so does
// the sound entry behind them.
TEST_F(StorageTest, ADamagedEntryIsReportedByNameAndTheEntriesAfterItStillLoad) {
    PlayerPrefs::SetString("ScoreMax", "{\"Name\":\"ScoreMax\",\"Val");
    PlayerPrefs::SetString("ItemLevelMax", R"({"Name":"ItemLevelMax","Value":"12"})");
    PlayerPrefs::SetString("IsSoundEnabled", "no");
    PlayerPrefs::SetString("LimitedOfferEra", R"({"Name":"LimitedOfferEra","Value":{"Start":7}})");
    PlayerPrefs::SetString("RewardScore", R"({"Name":"RewardScore","Value":5})");
    std::int64_t scoreMax = 11, itemLevelMax = 12, rewardScore = 0;
    bool sound = true;
    EraState era(*DateTime::FromCivil(2025, 1, 1));
    auto storage = NewStorage();
    storage->Add(Entry("ScoreMax", scoreMax));
    storage->Add(Entry("ItemLevelMax", itemLevelMax));
    storage->Add(Entry("IsSoundEnabled", sound));
    storage->Add(Entry("LimitedOfferEra", era));
    storage->Add(Entry("RewardScore", rewardScore));
    storage->Initialize();

    EXPECT_EQ(scoreMax, 11);
    EXPECT_EQ(itemLevelMax, 12);
    EXPECT_TRUE(sound);
    // The era's one member keeps what the live era holds.
    EXPECT_EQ(era.Start.value, DateTime::FromCivil(2025, 1, 1)->Ticks());
    EXPECT_EQ(rewardScore, 5);
    // Checked before the [] on the next line, which would add a missing key and change the size.
    EXPECT_EQ(mLoads.size(), 2u);
    EXPECT_EQ(mLoads["LimitedOfferEra"], 1);
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
    // One warning for each damaged entry and no errors, since damaged data must not stop the
    // start-up.
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Warning), 4u);
    for (const char* key :
         {"\"ScoreMax\"", "\"ItemLevelMax\"", "\"IsSoundEnabled\"", "\"LimitedOfferEra\""}) {
        EXPECT_EQ(mLog.CountContaining(std::string("[Storagable.Load] ") + key), 1u) << key;
    }
    EXPECT_EQ(mLog.CountContaining("Value: expected an integer"), 1u);
    EXPECT_EQ(mLog.CountContaining("Value.Start: expected an object; kept its default"), 1u);
}

TEST_F(StorageTest, UnreadableTextFormsFallBackAsTheTableSays) {
    PlayerPrefs::SetString("Big", "12abc");
    PlayerPrefs::SetString("Date", "");
    PlayerPrefs::SetString("Span", "nonsense");
    Engine::BigInteger big = 5;
    DateTime date;
    TimeSpan span = 3h;
    auto bigEntry = Entry("Big", big);
    auto dateEntry = Entry("Date", date);
    auto spanEntry = Entry("Span", span);
    // Set apart from the live 5, so the result shows where the fallback comes from: the entry's
    // own Value, not the live variable.
    bigEntry->Value = 99;
    dateEntry->Value = *DateTime::FromCivil(2000, 1, 1);
    for (const auto& entry : std::initializer_list<std::shared_ptr<Frame::IStoragable>>{
             bigEntry, dateEntry, spanEntry}) {
        entry->Load();
    }
    // Value stays as it was and is handed on; a time span becomes zero.
    EXPECT_EQ(big, 99);
    EXPECT_EQ(date, DateTime::FromCivil(2000, 1, 1));
    EXPECT_EQ(span, TimeSpan::zero());
    EXPECT_EQ(mLoads.size(), 3u);
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
}

// The leaderboard and the era leave their setters uncalled, with a null value and a missing one.
// The count does call its setter, with 0, which replaces the live 3.
TEST_F(StorageTest, ARecordEntryWithoutAValueCallsNobodyAValueEntryLoadsWhatItHas) {
    PlayerPrefs::SetString("LeaderBoardState", R"({"Name":"LeaderBoardState","Value":null})");
    PlayerPrefs::SetString("LimitedOfferEra", R"({"Name":"LimitedOfferEra"})");
    PlayerPrefs::SetString("ScoreMax", R"({"Name":"ScoreMax"})");
    LeaderBoardState board;
    EraState era;
    std::int64_t score = 3;
    Entry("LeaderBoardState", board)->Load();
    Entry("LimitedOfferEra", era)->Load();
    Entry("ScoreMax", score)->Load();
    EXPECT_EQ(mLoads.count("LeaderBoardState"), 0u);
    EXPECT_EQ(mLoads.count("LimitedOfferEra"), 0u);
    EXPECT_EQ(mLoads["ScoreMax"], 1);
    EXPECT_EQ(score, 0);
}

TEST_F(StorageTest, AnOptionalEntryThatHoldsNothingIsNoKeyAndLoadsBackAsWritten) {
    std::optional<LeaderBoardState> live = LeaderBoardState{{{1, "p", "P", 5}}, "p"};
    auto entry = Entry("Game", live);
    entry->Save();
    // Saving a single entry changes the store in memory; the flush brings it to the file that
    // OnDisk reads.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(OnDisk().GetString("Game"),
              R"({"Name":"Game","Value":{"Records":[{"Place":1,"PlayerId":"p","Name":"P",)"
              R"("Score":5}],"PlayerId":"p"}})");
    std::optional<LeaderBoardState> loaded;
    Entry("Game", loaded)->Load();
    EXPECT_EQ(loaded, live);

    // Nothing to keep: the key goes, on disk too, and a later run loads nothing.
    live.reset();
    // An empty optional removes the key instead of writing a null.
    entry->Save();
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(PlayerPrefs::HasKey("Game"));
    EXPECT_FALSE(OnDisk().HasKey("Game"));
    mLoads.clear();
    Entry("Game", loaded)->Load();
    EXPECT_EQ(mLoads.count("Game"), 0u);

    // An older form that holds null loads as nothing.
    PlayerPrefs::SetString("Game", R"({"Name":"Game","Value":null})");
    // Given a value first, so that loading null has something to clear.
    loaded = LeaderBoardState{};
    Entry("Game", loaded)->Load();
    EXPECT_EQ(loaded, std::nullopt);
    EXPECT_TRUE(mLog.Lines().empty());
}

// The store keeps the kind of each value, and an entry does not convert: even 2.0 is refused where
// an integer is expected. The setter is not called, and the warning names both kinds.
TEST_F(StorageTest, AnEntryOfTheWrongKindIsReportedAndSkipped) {
    PlayerPrefs::SetFloat("Count", 2.0f);
    PlayerPrefs::SetInt("Volume", 1);
    PlayerPrefs::SetInt("Name", 1);
    std::int32_t count = 9;
    float volume = 0.5f;
    std::string name = "kept";
    Entry("Count", count)->Load();
    Entry("Volume", volume)->Load();
    Entry("Name", name)->Load();
    EXPECT_EQ(count, 9);
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(mLoads.empty());
    EXPECT_EQ(mLog.CountContaining("\"Count\": holds a float, expected an integer"), 1u);
    EXPECT_EQ(mLog.CountContaining("\"Volume\": holds an integer, expected a float"), 1u);
    EXPECT_EQ(mLog.CountContaining("\"Name\": holds an integer, expected a string"), 1u);
}

TEST_F(StorageTest, TheKeyIsTheTruthWhateverNameTheEntryHoldsInside) {
    // Saved under "Other", the best score would stay 77 for ever while play went on elsewhere.
    PlayerPrefs::SetString("ScoreMax", R"({"Name":"Other","Value":77})");
    std::int64_t value = 0;
    auto entry = Entry("ScoreMax", value);
    entry->Load();
    EXPECT_EQ(value, 77);
    // The name found inside the JSON does not rename the entry, so the next save goes to the same
    // key and writes the right name.
    EXPECT_EQ(entry->Name, "ScoreMax");
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(mLog.CountContaining(
                  "\"ScoreMax\": is named \"Other\" inside; read under its key; loaded what"),
              1u);
    // An unchanged value would not be written again, so the score has to move before the save.
    value = 78;
    entry->Save();
    EXPECT_EQ(PlayerPrefs::GetString("ScoreMax"), R"({"Name":"ScoreMax","Value":78})");
    EXPECT_FALSE(PlayerPrefs::HasKey("Other"));
}

// Of the four stored rows the first is whole, the second and fourth have a score that is no
// integer and get 0, and the third is the bare number 7 and is left out. The player's id, which
// comes after the rows, is still read.
TEST_F(StorageTest, ALeaderboardWithOneBadRowKeepsItsOtherRowsAndThePlayer) {
    PlayerPrefs::SetString("LeaderBoardState",
                           R"({"Name":"LeaderBoardState","Value":{"Records":[)"
                           R"({"Place":0,"PlayerId":"a","Name":"Ann","Score":90},)"
                           R"({"Place":1,"PlayerId":"b","Name":"Bob","Score":"x"},)"
                           R"(7,)"
                           R"({"Place":2,"PlayerId":"me","Name":"Me","Score":true}],)"
                           R"("PlayerId":"me"}})");
    LeaderBoardState board;
    Entry("LeaderBoardState", board)->Load();
    const LeaderBoardState expected{{{0, "a", "Ann", 90}, {1, "b", "Bob", 0}, {2, "me", "Me", 0}},
                                    "me"};
    EXPECT_EQ(board, expected);
    ASSERT_EQ(mLog.Lines().size(), 1u) << "one warning for the entry";
    const std::string line = mLog.Lines()[0].message;
    EXPECT_NE(line.find("Value.Records[1].Score: expected an integer"), std::string::npos) << line;
    EXPECT_NE(line.find("Value.Records[2]: expected an object; left out"), std::string::npos)
        << line;
    // Indexes in the messages count the stored rows, so this row is 3 here although it ends up
    // third, at index 2, in the loaded board.
    EXPECT_NE(line.find("Value.Records[3].Score: expected an integer"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("; loaded what could be read")) << line;
}

TEST_F(StorageTest, SettingsAskForTheFastestFrameRateAndNoScreenSleep) {
    Frame::Settings().Initialize();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 3000);
    EXPECT_EQ(Engine::Application::SleepTimeout(), Engine::Application::NeverSleep);
}

TEST_F(StorageTest, JsonDateTimeCountsTicksAndLogsEachConversion) {
    const DateTime date = *DateTime::FromCivil(1970, 1, 1);
    const Frame::JsonDateTime wrapped = date;
    // Ticks of 100 nanoseconds since the first day of year 1: 719162 days of 864000000000 ticks
    // each.
    EXPECT_EQ(wrapped.value, 621355968000000000);
    // The conversion works in both directions without a cast, and each one logs a line, so the two
    // assignments make the two lines counted below.
    const DateTime back = wrapped;
    EXPECT_EQ(back, date);
    const auto lines = mLog.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "Converted to JDT");
    EXPECT_EQ(lines[1].message, "Converted to time");
    EXPECT_EQ(lines[1].level, Engine::LogLevel::Debug);
    // Now() must ask the replaceable clock, not the system's; the fixture's destructor puts the
    // source back.
    Engine::LocalClock::SetSource([] { return *DateTime::FromCivil(2031, 5, 6); });
    EXPECT_EQ(Frame::JsonDateTime::Now().value, DateTime::FromCivil(2031, 5, 6)->Ticks());
}

}  // namespace
