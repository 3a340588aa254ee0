#pragma once

#include <atomic>
#include <cstdint>

/** Parameter values on their way to the audio thread. Any thread publishes a value (a store
    and a mark, never a lock or an allocation); the audio thread takes what was published at
    the start of a block and applies it. Several changes of one parameter between two blocks
    arrive as its last value.

    A batch (a program or state load) lands whole: while one is in progress nothing is taken,
    and a take that a batch overlaps gives everything back for a later block. */
class PublishedParameters
{
public:
    static constexpr int capacity = 512;

    /** Any thread. slot is 0 to capacity - 1. */
    void publish (int slot, float value) noexcept
    {
        values[slot].store (value, std::memory_order_release);
        marks[slot / 64].fetch_or (std::uint64_t { 1 } << (slot % 64), std::memory_order_release);
    }

    /** Any thread: the changes published from here to endBatch are taken together. */
    void beginBatch() noexcept
    {
        ++batchesInProgress;
        ++batchEdges;
    }

    void endBatch() noexcept
    {
        ++batchEdges;
        --batchesInProgress;
    }

    /** Holds a batch open for its lifetime. */
    struct Batch
    {
        explicit Batch (PublishedParameters& p) noexcept : owner (p) { owner.beginBatch(); }
        ~Batch() { owner.endBatch(); }
        Batch (const Batch&) = delete;
        Batch& operator= (const Batch&) = delete;
        PublishedParameters& owner;
    };

    /** The one taking thread: calls apply (slot, value) for every slot published since the last
        take, in slot order, and returns true; or, while a batch is in progress or when one began
        during the take, applies nothing, leaves everything published and returns false. */
    template <typename Apply>
    bool take (Apply&& apply) noexcept
    {
        if (batchesInProgress.load() != 0)
            return false;

        const auto edges = batchEdges.load();
        std::uint64_t taken[numWords];

        for (int w = 0; w < numWords; ++w)
        {
            taken[w] = marks[w].load (std::memory_order_relaxed) != 0 ? marks[w].exchange (0, std::memory_order_acq_rel) : 0;

            for (auto bits = taken[w]; bits != 0; bits &= bits - 1)
            {
                const int slot = w * 64 + countTrailingZeros (bits);
                snapshot[slot] = values[slot].load (std::memory_order_acquire);
            }
        }

        // A value read above that a batch wrote makes the batch's first edge visible here.
        if (batchesInProgress.load() != 0 || batchEdges.load() != edges)
        {
            for (int w = 0; w < numWords; ++w)
                if (taken[w] != 0)
                    marks[w].fetch_or (taken[w], std::memory_order_release);

            return false;
        }

        for (int w = 0; w < numWords; ++w)
            for (auto bits = taken[w]; bits != 0; bits &= bits - 1)
            {
                const int slot = w * 64 + countTrailingZeros (bits);
                apply (slot, snapshot[slot]);
            }

        return true;
    }

private:
    static constexpr int numWords = capacity / 64;

    static int countTrailingZeros (std::uint64_t bits) noexcept { return __builtin_ctzll (bits); }

    std::atomic<float> values[capacity] {};
    std::atomic<std::uint64_t> marks[numWords] {};
    std::atomic<int> batchesInProgress { 0 };
    std::atomic<std::uint32_t> batchEdges { 0 }; // counts every begin and end of a batch
    float snapshot[capacity] {};                   // the taking thread's own
};
