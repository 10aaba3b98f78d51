// The hot loops are built twice on x86-64, for the baseline and for AVX2
// (twice as wide), and the machine's own picks one when the game starts.
#pragma once

#if defined(__x86_64__) && defined(__ELF__)
#define WIDE_WHERE_THE_MACHINE_HAS_IT __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_WHERE_THE_MACHINE_HAS_IT
#endif
