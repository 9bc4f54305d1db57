/*
 * Counts heap allocations by replacing global operator new and delete with versions over malloc
 * and free; the count only grows, so the cost of a stretch of code is the difference between two
 * Allocations() reads.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {
namespace {

std::atomic<std::size_t> gAllocations{0};

void* CountedAllocate(std::size_t size) {
    // Relaxed is enough because the counter orders no other memory access. A request that then
    // fails is counted too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for out of memory.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::size_t Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace Bench
void* operator new(std::size_t size) {
    if (void* memory = Bench::CountedAllocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = Bench::CountedAllocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Bench::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Bench::CountedAllocate(size);
}
// free matches the malloc in CountedAllocate; the two have to change together.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
