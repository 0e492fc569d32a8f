#pragma once

// Counting the set bits of a mask (cards of a suit, seats dealt in) on the room's hot paths.

#include <bit>
#include <cstdint>

namespace room::poker {

// The number of set bits. On x86 a build that may not assume the processor's bit-count
// instruction turns std::popcount into a call of a library routine; there a few shifts and adds
// do it inline. Where the instruction may be used (or on other processors, whose compilers
// expand std::popcount inline), std::popcount compiles to it.
constexpr int bitCount(std::uint32_t v)
{
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__)
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return int((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
#else
    return std::popcount(v);
#endif
}

static_assert(bitCount(0) == 0 && bitCount(1) == 1 && bitCount(0x1F00u) == 5 && bitCount(0xFFFFFFFFu) == 32
              && bitCount(0x80000001u) == 2);

} // namespace room::poker
