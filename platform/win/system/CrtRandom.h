// The C runtime's random numbers of the platform the code came from: a
// linear congruential generator whose sequence is part of what players see
// (card shuffles, chip scatter). One state for the whole program, seeded
// with 1 at start. Named apart from the C library's rand and srand.
#pragma once

constexpr int CRT_RAND_MAX = 0x7FFF;

// seed = seed * 214013 + 2531011; result = (seed >> 16) & 0x7FFF.
int CrtRand();
void CrtSrand(unsigned seed);
