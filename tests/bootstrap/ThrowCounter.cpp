// Kept free of headers that declare the runtime's throw entry point (gtest pulls in <cxxabi.h>),
// so that the definition below is the only one this file sees.
#include "tests/bootstrap/ThrowCounter.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace {

std::atomic<std::int64_t> thrown{0};

using Throw = void (*)(void*, std::type_info*, void (*)(void*));

}  // namespace

std::int64_t ThrowCounter::Count() {
    return thrown.load();
}

// Every throw expression in the program calls this; the runtime's own lies behind it.
extern "C" [[noreturn]] void __cxa_throw(void* exception, std::type_info* type,
                                         void (*destructor)(void*)) {
    thrown.fetch_add(1);
    static const auto real = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (real == nullptr) {
        std::abort();
    }
    real(exception, type, destructor);
    std::abort();
}
