/*
 * Sends every heap allocation on a thread through admit(), which runs the thread's observer,
 * counts the allocation and decides whether it fails. It decides from thread-local flags that the
 * allocations scopes set in their constructors and clear in their destructors. The C allocators
 * reach this code as __wrap_ symbols and pass on to the __real_ ones. Operator new goes through
 * malloc or posix_memalign and throws std::bad_alloc when refused.
 */
#include "support/CountedAllocations.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C"
{
void* __real_malloc (std::size_t size);
void* __real_calloc (std::size_t count, std::size_t size);
void* __real_realloc (void* p, std::size_t size);
void* __real_aligned_alloc (std::size_t alignment, std::size_t size);
int __real_posix_memalign (void** p, std::size_t alignment, std::size_t size);
}

namespace
{
thread_local bool counting = false;
thread_local int counted = 0;
thread_local bool refusing = false;
thread_local void (*observer)() = nullptr;
thread_local bool observing = false;

/** Notes one allocation on this thread; false when it must fail. */
bool admit() noexcept
{
    // The observing flag stops allocations made inside the observer from calling it again.
    if (observer != nullptr && ! observing)
    {
        observing = true;
        observer();
        observing = false;
    }

    // The observer's own allocations are not counted, so count() sees only the code under test.
    if (counting && ! observing)
        ++counted;

    // The observer's allocations succeed even while a Refused scope is active.
    return ! refusing || observing;
}

void* allocate (std::size_t size)
{
    // A zero size asks for one byte, so new of zero bytes still gets a distinct non-null pointer;
    // a null from malloc throws just as a refusal does.
    if (admit())
        if (void* p = __real_malloc (size == 0 ? 1 : size))
            return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    void* p = nullptr;

    // A nonzero return from posix_memalign means failure and leaves p unset.
    if (admit() && __real_posix_memalign (&p, (std::size_t) alignment, size == 0 ? 1 : size) == 0)
        return p;

    throw std::bad_alloc();
}
} // namespace

namespace allocations
{
// Each new Counted resets the thread's tally to zero.
Counted::Counted() { counted = 0; counting = true; }
Counted::~Counted() { counting = false; }
int Counted::count() const { return counted; }

Refused::Refused() { refusing = true; }
Refused::~Refused() { refusing = false; }

Observed::Observed (void (*newObserver)()) { observer = newObserver; }
Observed::~Observed() { observer = nullptr; }
} // namespace allocations

extern "C"
{
// A refusal keeps each C function's own failure contract: null from the allocators, and ENOMEM
// from posix_memalign; a refused realloc leaves p untouched.
void* __wrap_malloc (std::size_t size) { return admit() ? __real_malloc (size) : nullptr; }
void* __wrap_calloc (std::size_t count, std::size_t size) { return admit() ? __real_calloc (count, size) : nullptr; }
void* __wrap_realloc (void* p, std::size_t size) { return admit() ? __real_realloc (p, size) : nullptr; }
void* __wrap_aligned_alloc (std::size_t alignment, std::size_t size) { return admit() ? __real_aligned_alloc (alignment, size) : nullptr; }
int __wrap_posix_memalign (void** p, std::size_t alignment, std::size_t size) { return admit() ? __real_posix_memalign (p, alignment, size) : ENOMEM; }
}

// allocate calls __real_malloc directly, so each new is admitted once and not again through
// __wrap_malloc.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (const std::bad_alloc&) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (const std::bad_alloc&) { return nullptr; }
}
// Both paths take memory from the C allocator, so every form of delete frees it with std::free,
// which is neither admitted nor counted.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
