#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/CommandLine.h"
#include "engine/backends/Backend.h"
#include "engine/record/Recording.h"

namespace Engine::Record {
class RecordingBackend;
class ReplayBackend;
}  // namespace Engine::Record

namespace Game {
class Root;
}

namespace App {

// What --record and --replay add to a run; a run with neither goes on as if it were not there.
class Session {
public:
    // A replay that goes otherwise than its recording ends with this status.
    static constexpr int DivergedExitCode = 3;

    struct Failure {
        std::string message;  // one line, without the program's name
        int status = 2;
    };

    // Before anything runs. --replay reads its recording, writes its starting persisted values
    // into a fresh data directory and takes the run's settings from it into options; --record
    // opens its file.
    static std::variant<std::unique_ptr<Session>, Failure> Prepare(Options& options);
    ~Session();

    bool IsReplay() const { return mRecording.has_value(); }
    // Whether full-screen ads are watched and closed by a viewer: as recorded, for a replay.
    bool AdViewer(bool live) const;
    // Once the preferences are open and the screen has its size: the backend the runtime is to
    // drive, whose frames all last fixedDelta when there is one. The game's checksum reads root
    // as it is when asked.
    Engine::Backend& Drive(Engine::Backend& inner, const Options& options, std::uint32_t seed,
                           std::optional<float> fixedDelta, const Game::Root* const& root);
    // True once the replay went otherwise than its recording.
    bool HasDiverged() const;
    // After the last frame: the exit status, after one error line when the run failed.
    int Finish(std::int64_t frames, const std::string& exitLine);
    // The recording as it stands, ended as if the run ended now unless it has; empty without
    // --record.
    std::string RecordingSoFar(std::int64_t frames, const std::string& exitLine);

private:
    Session() = default;
    static std::optional<Failure> ReadyReplay(Session& session, Options& options);

    bool mAdViewer = false;
    // --record
    std::string mRecordFile;
    std::ofstream mOut;
    std::unique_ptr<Engine::Record::RecordingBackend> mRecorder;
    bool mFinished = false;
    // --replay
    std::string mReplayFile;
    std::optional<Engine::Record::Recording> mRecording;
    std::optional<std::filesystem::path> mScratch;
    std::unique_ptr<Engine::Record::ReplayBackend> mPlayer;
};

}  // namespace App
