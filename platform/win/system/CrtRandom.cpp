#include "CrtRandom.h"

#include <atomic>
#include <cstdint>

namespace {

std::atomic<std::uint32_t> g_seed{1};

}

int CrtRand()
{
    // One step of the generator, taken atomically so that threads drawing
    // at once each get a distinct value of the one sequence.
    std::uint32_t seed = g_seed.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        next = seed * 214013u + 2531011u;
    } while (!g_seed.compare_exchange_weak(seed, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void CrtSrand(unsigned seed)
{
    g_seed.store(seed, std::memory_order_relaxed);
}
