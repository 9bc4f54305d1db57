// The binary under SIGTERM, SIGINT and SIGHUP (a closed terminal): whatever the mode, it saves,
// prints its exit line and exits 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/detail/PreferenceFile.h"
#include "tests/support/ProcStatus.h"
#include "tests/support/TempDirectory.h"

namespace {

// One way of running the binary and the signal that stops it; mode is only a label for failure
// messages.
struct StoppedRun {
    const char* mode;
    std::vector<std::string> arguments;
    int signal;
};

// Each run has its own data directory, so runs going on at the same time do not write to the same
// preferences.
struct Child {
    pid_t pid = -1;
    int output = -1;  // read end of its standard output
    Support::TempDirectory data;
};

// Fills an out-parameter because gtest's ASSERT macros can only be used in functions that return
// void.
void Start(const StoppedRun& run, Child& child) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::vector<std::string> words = {PELLUCORVA_BINARY, "--seed", "3"};
    words.insert(words.end(), run.arguments.begin(), run.arguments.end());
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        setenv("XDG_DATA_HOME", child.data.Path().c_str(), 1);
        // A window without a display: SDL's offscreen driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // execv wants mutable pointers and a null at the end. They point into words, which is not
        // changed after this.
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves without running the exit handlers copied from
        // the test process.
        _exit(127);
    }
    // The parent must drop its write end, or ReadAll would never see the end of the output. Doing
    // so before the next fork also keeps later children from inheriting it.
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    return text;
}

// Asks `done` every 20 ms until it says yes or the time-out has passed; whether it said yes.
template <class Done>
bool PollUntil(Done done, std::chrono::seconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The child's wait status, or none when it did not end within the time-out (it is killed then).
std::optional<int> WaitFor(pid_t pid, std::chrono::seconds timeout) {
    int status = 0;
    if (PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeout)) {
        return status;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Whether the process catches all three stop signals yet: before it does, a signal kills it.
bool CatchesStopSignals(pid_t pid) {
    const auto mask =
        Support::ProcStatusField("/proc/" + std::to_string(pid) + "/status", "SigCgt");
    if (!mask) {
        return false;
    }
    const unsigned long long caught = std::stoull(*mask, nullptr, 16);
    const auto bit = [](int signal) { return 1ull << (signal - 1); };
    const unsigned long long wanted = bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP);
    return (caught & wanted) == wanted;
}

TEST(StopSignalTest, EveryRunSavesReportsAndExitsZero) {
    const std::vector<std::string> forever = {"--frames", "100000000"};
    // Opened for reading, a named pipe would wait for a writer for ever, deaf to the signal.
    const Support::TempDirectory pipes;
    const std::string pipe = (pipes.Path() / "settings.json").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::vector<StoppedRun> runs = {
        {"headless", {"--headless"}, SIGTERM},
        {"headless", {"--headless"}, SIGINT},
        {"headless with a screenshot",
         {"--headless", "--frames", "100000000", "--screenshot", "stopped.png"},
         SIGTERM},
        {"headless with a screenshot",
         {"--headless", "--frames", "100000000", "--screenshot", "stopped.png"},
         SIGINT},
        {"headless", {"--headless"}, SIGHUP},
        {"window", forever, SIGTERM},
        {"window", forever, SIGINT},
        {"window", forever, SIGHUP},
        {"headless with a named pipe for ad settings", {"--headless", "--ads", pipe}, SIGTERM},
        {"headless with a named pipe for remote configuration",
         {"--headless", "--remote-config", pipe},
         SIGTERM},
    };
    std::vector<Child> children(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Start(runs[i], children[i]);
    }
    // Long enough for frames to run on a quiet machine; a loaded one is waited for below.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const pid_t pid = children[i].pid;
        if (!PollUntil([pid] { return CatchesStopSignals(pid); }, std::chrono::seconds(120))) {
            ADD_FAILURE() << runs[i].mode << " never began to catch the stop signals";
            for (auto& child : children) {
                kill(child.pid, SIGKILL);
                waitpid(child.pid, nullptr, 0);
            }
            return;
        }
        ASSERT_EQ(kill(children[i].pid, runs[i].signal), 0);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string what =
            std::string(runs[i].mode) + " with " + sigabbrev_np(runs[i].signal);
        const std::string output = ReadAll(children[i].output);
        const auto status = WaitFor(children[i].pid, std::chrono::seconds(20));
        ASSERT_TRUE(status.has_value()) << what << " did not end";
        EXPECT_TRUE(WIFEXITED(*status)) << what << " died of signal " << WTERMSIG(*status);
        EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 0) << what;
        EXPECT_EQ(output.rfind("{\"frames\":", 0), 0u) << what << ": " << output;
        const auto saved =
            Engine::PreferenceFile::Read(children[i].data.Path() / "pellucorva" / "prefs.json");
        EXPECT_EQ(saved.status, Engine::PreferenceFile::ReadStatus::Loaded) << what;
    }
}

}  // namespace
