#pragma once

#include <mutex>
#include <set>
#include <string>

namespace Platform::Advertise {

// The load failures of one ad format already reported. A failed load is retried every few
// seconds for as long as the game runs: a cause that persists is one line, not one per retry.
// A load that succeeds forgets them, so that a failure after it is reported again. Any thread.
class LoadFailureLog {
public:
    // True the first time the cause comes since the last success.
    bool IsNew(const std::string& cause) {
        std::lock_guard lock(mMutex);
        return mReported.insert(cause).second;
    }
    void Forget() {
        std::lock_guard lock(mMutex);
        mReported.clear();
    }

private:
    std::mutex mMutex;
    std::set<std::string> mReported;
};

}  // namespace Platform::Advertise
