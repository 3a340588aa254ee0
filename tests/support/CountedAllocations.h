#pragma once

// Every allocation of a test program that links this passes through it: operator new in all
// its forms, and malloc, calloc, realloc, aligned_alloc and posix_memalign called from the
// program's own code and the libraries it builds (the link wraps them). A scope on one thread
// counts that thread's allocations, refuses them as a machine out of memory would, or calls a
// function at each of them; other threads allocate as usual.

namespace allocations
{
/** Counts the allocations made on this thread while it lives. */
class Counted
{
public:
    Counted();
    ~Counted();
    Counted (const Counted&) = delete;
    Counted& operator= (const Counted&) = delete;

    int count() const;
};

/** Every allocation on this thread fails while it lives (operator new throws std::bad_alloc,
    malloc returns null). */
class Refused
{
public:
    Refused();
    ~Refused();
    Refused (const Refused&) = delete;
    Refused& operator= (const Refused&) = delete;
};

/** Calls observer at each allocation on this thread while it lives, before the allocation;
    what the observer allocates itself is not observed. */
class Observed
{
public:
    explicit Observed (void (*observer)());
    ~Observed();
    Observed (const Observed&) = delete;
    Observed& operator= (const Observed&) = delete;
};
} // namespace allocations
