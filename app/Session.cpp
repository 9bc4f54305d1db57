/*
 * Records a run to a file or replays one, by setting up the run's options and wrapping the backend
 * that drives it. Prepare comes first: it opens the recording for writing, or loads one and turns
 * its header into options and a data directory. Drive then puts a recording or replaying backend
 * around the real one, or returns the real one untouched. Finish closes the run and gives the exit
 * status. For a replay, Prepare has to run before the preferences are opened, because it decides
 * which directory they are read from.
 */
#include "app/Session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "bootstrap/SessionChecksum.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/record/RecordingBackend.h"
#include "engine/record/ReplayBackend.h"
#include "engine/resources/RegularFile.h"
#include "platform/advertise/AdsSettings.h"

namespace App {
namespace {

namespace Record = Engine::Record;
using nlohmann::json;

// A settings file's text as the recorded run read it; null when there was none to read.
json FileText(const std::filesystem::path& file) {
    const auto text = Engine::RegularFile::Read(file, Engine::RegularFile::ConfigMaxSize);
    if (const auto* read = std::get_if<std::string>(&text)) {
        return *read;
    }
    return nullptr;
}

// Where the remote configuration is looked for: the flag's file, or else a fixed name in the
// preferences' directory. The path is empty when there is no such directory, and Drive then
// records null.
std::filesystem::path RemoteConfigFile(const Options& options) {
    if (options.remoteConfig) {
        return *options.remoteConfig;
    }
    const auto& directory = Engine::PlayerPrefs::Store().Directory();
    return directory ? *directory / "remote-config.json" : std::filesystem::path{};
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes the buffered text out before the stream is tested, so that a failed write, such as on
    // a full disk, shows in the result.
    out.flush();
    return static_cast<bool>(out);
}

std::optional<std::filesystem::path> MakeScratchDirectory() {
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    // mkdtemp replaces the six X in place and creates the directory, so it needs a writable
    // buffer, and the final name is read back from it.
    std::string pattern = (base / "pellucorva-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

// The recorded game's own settings, each of the kind it must be.
bool HasSettings(const json& settings) {
    // contains has to come first: indexing a const json object with a missing key is undefined. It
    // is also false for a value that is not an object, so such settings are refused as well.
    const auto textOrNull = [&settings](const char* key) {
        return settings.contains(key) && (settings[key].is_string() || settings[key].is_null());
    };
    const auto flag = [&settings](const char* key) {
        return settings.contains(key) && settings[key].is_boolean();
    };
    return textOrNull("ads") && textOrNull("remote_config") && flag("ad_viewer") &&
           flag("autoplay") && flag("reduced_motion");
}

}  // namespace

// May change options, so the run has to read them afterwards. A Failure has status 1 when a file
// or directory could not be made or written, and the default 2 when the recording or the data
// directory given is unfit.
std::variant<std::unique_ptr<Session>, Session::Failure> Session::Prepare(Options& options) {
    // The constructor is private, which make_unique could not call.
    std::unique_ptr<Session> session(new Session());
    if (options.record) {
        session->mRecordFile = *options.record;
        // An existing file of that name is emptied here, before the first frame, and an unwritable
        // path ends the run before it starts.
        session->mOut.open(*options.record, std::ios::binary | std::ios::trunc);
        if (!session->mOut) {
            return Failure{
                "cannot write the recording " + *options.record + ": " + std::strerror(errno), 1};
        }
    }
    if (options.replay) {
        if (auto failure = ReadyReplay(*session, options)) {
            return *failure;
        }
    }
    return session;
}

std::optional<Session::Failure> Session::ReadyReplay(Session& session, Options& options) {
    const std::string& file = *options.replay;
    session.mReplayFile = file;
    auto read = Record::ReadFile(file);
    if (const auto* error = std::get_if<Record::ReadError>(&read)) {
        return Failure{file + ": " + error->message};
    }
    // From here IsReplay is true. The references to the recording and its settings point into the
    // session, so they stay good while the options are filled in.
    auto& recording = session.mRecording.emplace(std::move(std::get<Record::Recording>(read)));
    const json& settings = recording.header.settings;
    if (!HasSettings(settings)) {
        return Failure{file + ": line 1: the header's \"settings\" are not the game's"};
    }
    session.mScratch = MakeScratchDirectory();
    if (!session.mScratch) {
        return Failure{"cannot make a temporary directory for the replay", 1};
    }
    // The replay starts from the recorded values, never from a player's own progress.
    const std::filesystem::path data = options.dataDirectory
                                           ? std::filesystem::path(*options.dataDirectory)
                                           : *session.mScratch / "data";
    std::error_code error;
    // A new directory passes, and so does an existing empty one. When is_empty itself fails it
    // returns false, so a directory that cannot be read is refused too.
    if (std::filesystem::exists(data, error) && !std::filesystem::is_empty(data, error)) {
        return Failure{"--data-dir " + data.string() +
                       " is not empty; a replay starts from its recording's values in an empty "
                       "or new directory"};
    }
    std::filesystem::create_directories(data, error);
    // written gathers the result of every step, and a failed step keeps the later files from being
    // written; the one check below reports for all of them.
    bool written = !error && WriteText(data / Engine::PreferenceFile::FileName,
                                       Engine::PreferenceFile::Encode(recording.header.prefs));
    // The file gets the name RemoteConfigFile falls back to, since --remote-config is refused with
    // --replay. A recorded null writes no file.
    if (settings["remote_config"].is_string()) {
        written = written && WriteText(data / "remote-config.json",
                                       settings["remote_config"].get<std::string>());
    }
    if (settings["ads"].is_string()) {
        const auto ads = *session.mScratch / "ads.json";
        written = written && WriteText(ads, settings["ads"].get<std::string>());
        options.ads = ads.string();
    }
    if (!written) {
        return Failure{"cannot ready the replay's data directory " + data.string(), 1};
    }
    // Fills in the fields whose flags ParseCommandLine refuses beside --replay, so the rest of the
    // run need not know where they came from.
    options.dataDirectory = data.string();
    options.seed = recording.header.seed;
    options.frameDelta = recording.header.delta;
    options.frames = recording.end.frames;
    options.window =
        Options::WindowSize{recording.header.screen.width, recording.header.screen.height};
    options.autoplay = settings["autoplay"].get<bool>();
    options.reducedMotion = settings["reduced_motion"].get<bool>();
    session.mAdViewer = settings["ad_viewer"].get<bool>();
    return std::nullopt;
}

// The backends go before the scratch directory is removed. A data directory given with --data-dir
// lies outside it and is kept. Defined here because the header only forward-declares the backends,
// and unique_ptr needs their full types to delete them.
Session::~Session() {
    mPlayer.reset();
    mRecorder.reset();
    if (mScratch) {
        std::error_code ignored;
        std::filesystem::remove_all(*mScratch, ignored);
    }
}

bool Session::AdViewer(bool live) const {
    return IsReplay() ? mAdViewer : live;
}

// The session owns the wrapper it returns, so it has to outlive whoever drives that backend, and
// inner has to outlive the wrapper.
Engine::Backend& Session::Drive(Engine::Backend& inner, const Options& options, std::uint32_t seed,
                                std::optional<float> fixedDelta, const Game::Root* const& root) {
    // Captures the caller's pointer by reference, so each checksum sees the root as it is at that
    // moment, even one set after this call. The pointer variable has to outlive the backend.
    const auto checksum = [&root] { return Game::SessionChecksum(root); };
    if (mRecording) {
        mPlayer = std::make_unique<Record::ReplayBackend>(inner, *mRecording, checksum);
        return *mPlayer;
    }
    if (!options.record) {
        return inner;
    }
    // The header is a snapshot of the state at this call, so preferences or a screen size changed
    // earlier are in it, and later changes are not.
    Record::Header header;
    header.seed = seed;
    header.delta = fixedDelta;
    header.screen = {Engine::Screen::Width(), Engine::Screen::Height()};
    header.start = Engine::LocalClock::Now();
    header.prefs = Engine::PlayerPrefs::Store().Values();
    const auto remote = RemoteConfigFile(options);
    header.settings = {
        {"ads", FileText(options.ads ? std::filesystem::path(*options.ads)
                                     : Platform::Advertise::DefaultAdsSettingsPath())},
        {"remote_config", remote.empty() ? json(nullptr) : FileText(remote)},
        {"ad_viewer", AdViewer(options.headless || options.autoplay)},
        {"autoplay", options.autoplay},
        {"reduced_motion", options.reducedMotion}};
    mRecorder =
        std::make_unique<Record::RecordingBackend>(inner, mOut, std::move(header), checksum);
    return *mRecorder;
}

bool Session::HasDiverged() const {
    return mPlayer != nullptr && mPlayer->DivergedAt().has_value();
}

// Reads the recording back from disk, hence the flush first. Before Finish, the end line is added
// only to the returned copy, so the file can go on growing; afterwards the text is returned as it
// is. A failed read gives an empty string.
std::string Session::RecordingSoFar(std::int64_t frames, const std::string& exitLine) {
    if (mRecorder == nullptr) {
        return "";
    }
    mOut.flush();
    const auto text = Engine::RegularFile::Read(mRecordFile, Record::MaxFileSize);
    const auto* read = std::get_if<std::string>(&text);
    if (read == nullptr) {
        return "";
    }
    return mFinished ? *read : *read + Record::EndLine({frames, exitLine}) + "\n";
}

int Session::Finish(std::int64_t frames, const std::string& exitLine) {
    // Tells RecordingSoFar to stop adding an end line of its own.
    mFinished = true;
    if (mRecorder != nullptr && !mRecorder->Finish(frames, exitLine)) {
        std::fprintf(stderr, "pellucorva: cannot write the recording %s in full\n",
                     mRecordFile.c_str());
        return 1;
    }
    if (mPlayer == nullptr) {
        return 0;
    }
    const std::string& file = mReplayFile;
    // A checksum that differed comes first, as it names the frame where the runs parted. The
    // recorded end is compared only when the frame counts match: a replay of 600 recorded frames
    // closed at 200 returns 0 if no checksum differed.
    if (const auto frame = mPlayer->DivergedAt()) {
        std::fprintf(stderr,
                     "pellucorva: %s: the replay differs from the recording at frame %lld (the "
                     "board's checksum)\n",
                     file.c_str(), static_cast<long long>(*frame));
        return DivergedExitCode;
    }
    // A replay the viewer closed early is not checked against the recorded end.
    if (frames == mRecording->end.frames && exitLine != mRecording->end.exitLine) {
        std::fprintf(stderr,
                     "pellucorva: %s: the replay differs from the recording at frame %lld (its "
                     "end: the recording ended with %s)\n",
                     file.c_str(), static_cast<long long>(frames),
                     mRecording->end.exitLine.c_str());
        return DivergedExitCode;
    }
    return 0;
}

}  // namespace App
