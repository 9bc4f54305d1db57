#pragma once

// A forked child that plays and tells of each frame through a pipe until it is killed: the
// kill tests' machinery. The test waits on the child's reports, never on the clock, to choose
// its moment.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace GameSupport {

template <class Report>
class KilledChild {
public:
    // In the child, play(fd) writes one Report per frame to fd and never returns.
    template <class Play>
    explicit KilledChild(Play play) {
        int reports[2];
        if (pipe(reports) != 0) {
            return;
        }
        fcntl(reports[1], F_SETPIPE_SZ, 1 << 20);
        mChild = fork();
        if (mChild == 0) {
            close(reports[0]);
            play(reports[1]);
        }
        close(reports[1]);
        mReports = reports[0];
    }
    KilledChild(const KilledChild&) = delete;
    ~KilledChild() {
        if (mReports >= 0) {
            close(mReports);
        }
    }

    // Whether the child started.
    bool IsRunning() const { return mChild > 0 && mReports >= 0; }

    // Reads the next report into Told; false when the child has stopped telling.
    bool Next() {
        Report report{};
        if (read(mReports, &report, sizeof report) != sizeof report) {
            return false;
        }
        Told.push_back(report);
        return true;
    }

    // Kills the child a moment into the frame it plays, then reads what it told before it went.
    // False unless it was the kill that ended it.
    bool Kill(std::chrono::microseconds moment) {
        std::this_thread::sleep_for(moment);
        int status = 0;
        if (::kill(mChild, SIGKILL) != 0 || waitpid(mChild, &status, 0) != mChild) {
            return false;
        }
        while (Next()) {
        }
        return WIFSIGNALED(status);
    }

    std::vector<Report> Told;

private:
    pid_t mChild = -1;
    int mReports = -1;
};

}  // namespace GameSupport
