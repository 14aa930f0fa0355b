#pragma once
#include <cstdio>

// The rows of the benchmarks' figures table, which the benchmark script gathers from every
// benchmark's output: each figure beside its floor measured in the same run.

inline void PrintTableHeading()
{
    std::printf("\n| What | Measured | Floor, in the same run | Ratio | Target |\n|---|---|---|---|---|\n");
}

// A figure in milliseconds against its floor; target is the ratio asked for.
inline void PrintRatioRow(const char *what, double ms, const char *floor, double floorMs,
                          double ratio, double target)
{
    std::printf("| %s | %.1f ms | %s %.1f ms | %.2f | <= %.2f |\n", what, ms, floor, floorMs,
                ratio, target);
}

// A figure with a target of its own, in milliseconds.
inline void PrintLimitRow(const char *what, double ms, double limitMs)
{
    std::printf("| %s | %.1f ms | - | - | <= %.0f ms |\n", what, ms, limitMs);
}
