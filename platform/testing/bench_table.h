#pragma once
#include <algorithm>
#include <cstdio>
#include <vector>

// The rows of the benchmarks' figures table, which the benchmark script gathers from every
// benchmark's output: each figure beside its floor measured in the same run.

inline void PrintTableHeading()
{
    std::printf("\n| What | Measured | Floor, in the same run | Ratio per turn: median (min-max) | "
                "Target |\n|---|---|---|---|---|\n");
}

// A figure in milliseconds against its floor, both medians; ratios are those of each turn, in
// which the figure and its floor ran one after the other, so their spread shows how far the
// machine's load moved them. target is the ratio asked for.
inline void PrintRatioRow(const char *what, double ms, const char *floor, double floorMs,
                          std::vector<double> ratios, double target)
{
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    std::printf("| %s | %.1f ms | %s %.1f ms | %.2f (%.2f-%.2f) | <= %.2f |\n", what, ms, floor,
                floorMs, ratios[ratios.size() / 2], ratios.front(), ratios.back(), target);
}

// A figure with a target of its own, in milliseconds.
inline void PrintLimitRow(const char *what, double ms, double limitMs)
{
    std::printf("| %s | %.1f ms | - | - | <= %.0f ms |\n", what, ms, limitMs);
}
