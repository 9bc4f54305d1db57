#include "engine/tasks/Worker.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define PELLUCORVA_WORKER_THREADS 1
#endif

namespace Engine::Tasks {
namespace {

struct Entry {
    double due = 0.0;
    std::uint64_t sequence = 0;
    Work work;
};

// The sequence breaks ties: of two entries due at 1.5, number 3 runs before number 4.
bool Earlier(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
}

// One value per thread, so in a threaded build the main thread sees null here even while a worker
// is busy.
thread_local const void* tRunningWorker = nullptr;

}  // namespace

struct Worker::State {
    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Entry> pending;  // unsorted; small
    std::uint64_t nextSequence = 0;
    double now = 0.0;
    // Work numbered below the cut was posted before the current advance began and may run in it.
    std::uint64_t cut = 0;
    std::uint64_t advancesRequested = 0;
    std::uint64_t advancesDone = 0;
    bool stopping = false;
#ifdef PELLUCORVA_WORKER_THREADS
    std::thread thread;
#endif

    // Called with the lock held.
    bool AnyDue() const {
        return std::any_of(pending.begin(), pending.end(), [this](const Entry& entry) {
            return entry.due <= now && entry.sequence < cut;
        });
    }

    // Takes the earliest entry that may run now, if any. Called with the lock held.
    bool TakeDue(Entry& out) {
        auto best = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            // If nextSequence was 7 when the advance began, entries 0 to 6 qualify. Work they post
            // gets 7 or more and waits for the next advance even with no delay, so work that
            // reposts itself cannot keep RunDue looping.
            if (it->due <= now && it->sequence < cut &&
                (best == pending.end() || Earlier(*it, *best))) {
                best = it;
            }
        }
        if (best == pending.end()) {
            return false;
        }
        out = std::move(*best);
        pending.erase(best);
        return true;
    }

    void RunDue(std::unique_lock<std::mutex>& lock) {
        Entry entry;
        while (TakeDue(entry)) {
            // The mutex is not recursive: work that posts to its own worker would deadlock if the
            // lock were still held.
            lock.unlock();
            tRunningWorker = this;
            try {
                entry.work();
            } catch (const std::exception& error) {
                Log::Error("[Worker." + name + "] " + error.what());
            } catch (...) {
                Log::Error("[Worker." + name + "] unknown exception");
            }
            tRunningWorker = nullptr;
            entry.work = Work();  // destroyed outside the lock: it may post again
            lock.lock();
        }
    }

#ifdef PELLUCORVA_WORKER_THREADS
    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The predicate compares counters, so an advance requested before this thread first
            // waits is not lost.
            wake.wait(lock, [this] { return stopping || advancesDone < advancesRequested; });
            if (stopping) {
                return;
            }
            RunDue(lock);
            advancesDone = advancesRequested;
            idle.notify_all();
        }
    }
#endif
};

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<Worker*> workers;
};

Registry& GetRegistry() {
    static Registry* registry = new Registry;  // never destroyed: workers may outlive statics
    return *registry;
}

}  // namespace

Worker::Worker(std::string name) : mState(std::make_unique<State>()) {
    mState->name = std::move(name);
#ifdef PELLUCORVA_WORKER_THREADS
    mState->thread = std::thread([state = mState.get()] { state->Loop(); });
#endif
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.workers.push_back(this);
}

Worker::~Worker() {
    {
        // Taking the registry lock waits out an advance in progress; once erased, this worker is
        // not reached by later ones.
        auto& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        std::erase(registry.workers, this);
    }
    {
        std::lock_guard lock(mState->mutex);
        mState->stopping = true;
    }
    mState->wake.notify_all();
    mState->idle.notify_all();
#ifdef PELLUCORVA_WORKER_THREADS
    assert(std::this_thread::get_id() != mState->thread.get_id() &&
           "a worker cannot be destroyed by its own work");
    // The thread uses the state through a raw pointer, so it must end before mState is freed.
    mState->thread.join();
#endif
}

void Worker::Post(Work work, double delaySeconds) {
    assert(work && "empty work");
    std::lock_guard lock(mState->mutex);
    // Delays count from the clock as last advanced, and negative ones become zero. With now at 1.0
    // and a delay of 0.5, steps of 0.25 leave the entry waiting at 1.25 and run it at 1.5.
    mState->pending.push_back(
        Entry{mState->now + std::max(0.0, delaySeconds), mState->nextSequence++, std::move(work)});
}

bool Worker::IsRunningWork() const {
    return tRunningWorker == mState.get();
}

const std::string& Worker::Name() const {
    return mState->name;
}

void Worker::AdvanceAll(double seconds) {
    Engine::MainThread::Expect();
    assert(seconds >= 0.0);
    auto& registry = GetRegistry();
    // Held for the whole step so that no worker is destroyed while the main thread waits on it;
    // workers are created and destroyed on the main thread, never from their own work.
    std::lock_guard registryLock(registry.mutex);
    for (Worker* worker : registry.workers) {
        State* state = worker->mState.get();
        std::unique_lock lock(state->mutex);
        state->now += seconds;
        state->cut = state->nextSequence;
        // A worker with nothing due stays asleep: most frames cost it no system call.
        if (!state->AnyDue()) {
            continue;
        }
#ifdef PELLUCORVA_WORKER_THREADS
        const std::uint64_t ticket = ++state->advancesRequested;
        state->wake.notify_one();
        state->idle.wait(
            lock, [state, ticket] { return state->stopping || state->advancesDone >= ticket; });
#else
        state->RunDue(lock);
#endif
    }
}

}  // namespace Engine::Tasks
