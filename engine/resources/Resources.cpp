/*
 * Turns a path under the asset root into a Resource by picking a loader by extension and handing
 * it the file's bytes. Root and loaders live in one registry behind a mutex; each load works from
 * a copy taken on the calling thread. Load runs LoadFrom directly, while LoadAsync runs the same
 * function on a worker that stores its result in a block shared by all copies of the request.
 * Loaders may therefore run off the main thread and must protect anything they share.
 */
#include "engine/resources/Resources.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/resources/RegularFile.h"

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    // Relative, so it depends on the working directory until SetRoot replaces it.
    std::filesystem::path root = "assets";
    // Searched in order when a path comes without its extension.
    std::vector<std::pair<std::string, Resources::Loader>> loaders;
};

std::shared_ptr<Resource> LoadText(std::string name, std::string bytes) {
    return std::make_shared<TextAsset>(std::move(name), std::move(bytes));
}

Registry& GetRegistry() {
    // Never destroyed, so that a load during static destruction still finds it.
    static Registry* registry = [] {
        auto* made = new Registry;
        for (const char* extension : {".txt", ".json", ".csv", ".xml", ".yaml", ".bytes"}) {
            made->loaders.emplace_back(extension, LoadText);
        }
        return made;
    }();
    return *registry;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreachable path plain false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

// The root and loaders as they stand now, so that a worker never reads the shared registry.
struct Snapshot {
    std::filesystem::path root;
    std::vector<std::pair<std::string, Resources::Loader>> loaders;
};

Snapshot TakeSnapshot() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return {registry.root, registry.loaders};
}

std::shared_ptr<Resource> LoadFrom(const Snapshot& snapshot, const std::string& name) {
    const Resources::Loader* loader = nullptr;
    std::filesystem::path file = snapshot.root / name;
    // An existing file is matched by its own extension only; if no loader knows it, the result is
    // null and no longer names are tried.
    if (IsFile(file)) {
        const std::string extension = file.extension().string();
        for (const auto& [known, candidate] : snapshot.loaders) {
            if (known == extension) {
                loader = &candidate;
                break;
            }
        }
    } else {
        // Registration order decides between candidates: with both "PlayerNames.txt" and
        // "PlayerNames.json" present, "PlayerNames" finds the .txt file.
        for (const auto& [known, candidate] : snapshot.loaders) {
            std::filesystem::path withExtension = snapshot.root / (name + known);
            if (IsFile(withExtension)) {
                file = std::move(withExtension);
                loader = &candidate;
                break;
            }
        }
    }
    if (loader == nullptr) {
        return nullptr;
    }
    auto bytes = RegularFile::Read(file, RegularFile::AssetMaxSize);
    if (const auto* problem = std::get_if<RegularFile::Problem>(&bytes)) {
        Log::Error("[Resources.Load] Can't read " + file.string() + ": " + problem->message);
        return nullptr;
    }
    // The loader gets the name as requested, so a resource asked for without its extension keeps
    // that short name.
    return (*loader)(name, std::move(std::get<std::string>(bytes)));
}

}  // namespace

struct ResourceRequest::Shared {
    // Destroying a thread that is still joinable would end the process, and the worker still
    // writes to the members below.
    ~Shared() {
        if (worker.joinable()) {
            worker.join();
        }
    }

    mutable std::mutex mutex;
    bool done = false;
    std::shared_ptr<Resource> result;
    // Joined by the main thread only (Asset or the last copy going away).
    mutable std::thread worker;
};

bool ResourceRequest::IsDone() const {
    std::lock_guard lock(mShared->mutex);
    return mShared->done;
}

std::shared_ptr<Resource> ResourceRequest::Asset() const {
    Engine::MainThread::Expect();
    // Join before taking the mutex: the worker needs it to store its result, so waiting while
    // holding it would deadlock. A second call finds nothing to join and returns the same
    // resource.
    if (mShared->worker.joinable()) {
        mShared->worker.join();
    }
    std::lock_guard lock(mShared->mutex);
    return mShared->result;
}

void Resources::SetRoot(std::filesystem::path root) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.root = std::move(root);
}

std::filesystem::path Resources::Root() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.root;
}

void Resources::RegisterLoader(std::string extension, Loader loader) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto& [known, existing] : registry.loaders) {
        // Replacing in place keeps the extension's position in the search order.
        if (known == extension) {
            existing = std::move(loader);
            return;
        }
    }
    registry.loaders.emplace_back(std::move(extension), std::move(loader));
}

std::shared_ptr<Resource> Resources::Load(std::string_view path) {
    Engine::MainThread::Expect();
    return LoadFrom(TakeSnapshot(), std::string(path));
}

ResourceRequest Resources::LoadAsync(std::string_view path) {
    Engine::MainThread::Expect();
    auto shared = std::make_shared<ResourceRequest::Shared>();
    // The worker holds a raw pointer, not a shared one: if it owned the last reference, the
    // destructor would run on the worker and try to join itself. The snapshot is taken here, so a
    // later SetRoot does not affect this load.
    auto work = [raw = shared.get(), snapshot = TakeSnapshot(), name = std::string(path)] {
        auto result = LoadFrom(snapshot, name);
        std::lock_guard lock(raw->mutex);
        raw->result = std::move(result);
        raw->done = true;
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No worker threads in this browser build: the load is done before the request returns.
    work();
#else
    // The worker only touches the shared block, which joins it before it is freed.
    shared->worker = std::thread(std::move(work));
#endif
    return ResourceRequest(std::move(shared));
}

}  // namespace Engine
