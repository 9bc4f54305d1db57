#include "framework/Container.h"

#include <cxxabi.h>

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#ifdef _LIBCPP_VERSION
// libc++abi (the browser build's) has the same entry point but keeps it out of <cxxabi.h>.
namespace __cxxabiv1 {
class __class_type_info;
extern "C" void* __dynamic_cast(const void* object, const __class_type_info* source,
                                const __class_type_info* target, std::ptrdiff_t hint);
}  // namespace __cxxabiv1
#endif

namespace Frame {

void* Container::DynamicCast(const void* object, const std::type_info& source,
                             const std::type_info& target) {
    // The runtime's own dynamic_cast entry (the Itanium C++ ABI that GCC, Clang and Emscripten
    // share): what the compiler emits for dynamic_cast<Target*>(source), with both types known
    // only here. -1: no hint about where the target lies in the object. A class's type_info
    // is the ABI's __class_type_info at the same address.
    using abi::__class_type_info;
    return abi::__dynamic_cast(object, reinterpret_cast<const __class_type_info*>(&source),
                               reinterpret_cast<const __class_type_info*>(&target), -1);
}

Container& Container::Add(std::string key, std::shared_ptr<IResolver> resolver) {
    Engine::MainThread::Expect();
    // A second registration replaces the first silently; a queued resolver stays alive until
    // its wiring step is done.
    if (!mResolvers.contains(key)) {
        mKeys.push_back(key);
    }
    mResolvers.insert_or_assign(std::move(key), std::move(resolver));
    return *this;
}

Container::Instance Container::Resolve(std::string_view name) {
    return ResolveFound(name).instance;
}

Container::Found Container::ResolveFound(std::string_view name) {
    Engine::MainThread::Expect();
    const auto entry = mResolvers.find(name);
    if (entry == mResolvers.end()) {
        Engine::Log::Warning("Can't resolve " + std::string(name));
        return {};
    }
    const bool outermost = mResolveQueue.empty();
    if (mResolveLocker.contains(name)) {
        throw CircularReference(std::string(name));
    }
    std::shared_ptr<IResolver> resolver = entry->second;
    Found found{resolver, nullptr};
    try {
        mResolveLocker.emplace(name);
        mResolveQueue.push_back(resolver);
        found.instance = resolver->Create();
        // Only this key: the set is then exactly the chain of creations still open, so a cycle
        // is caught even after a nested creation finished in between (clearing the whole set
        // would let such a cycle run the factory again, recursing or making a second instance).
        mResolveLocker.erase(mResolveLocker.find(name));
        if (outermost) {
            while (!mResolveQueue.empty()) {
                auto next = std::move(mResolveQueue.front());
                mResolveQueue.pop_front();
                next->Resolve();
            }
        }
    } catch (...) {
        if (const auto open = mResolveLocker.find(name); open != mResolveLocker.end()) {
            mResolveLocker.erase(open);
        }
        // A failed outermost request leaves nothing half-open behind, or every later request
        // would count as nested and never be wired.
        if (outermost) {
            mResolveLocker.clear();
            mResolveQueue.clear();
        }
        throw;
    }
    return found;
}

}  // namespace Frame
