// Figures for the diary's key hash: the median time of making one and of checking a typed key
// against it, at the iteration count in use, for a short key and for the longest one. Run:  device-run <prefix> key_hash_bench.exe
#include "key_hash.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 21;

template <typename Step>
double MedianMs(Step step)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (!step())
            return -1;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int wmain()
{
    const std::wstring keys[] = {L"ひみつのカギ2002", std::wstring(kMaxKeyLength, L'鍵')};
    printf("PBKDF2-HMAC-SHA256, %lu iterations, median of %d runs\n", kKeyHashIterations, kRuns);
    for (const std::wstring &key : keys) {
        wchar_t field[520];
        double hash = MedianMs([&] { return HashKey(key.c_str(), field, std::size(field)); });
        double check = MedianMs([&] { return KeyMatches(field, key.c_str()); });
        if (hash < 0 || check < 0) {
            printf("the platform's PBKDF2 failed\n");
            return 1;
        }
        printf("  key of %3zu characters: make %.1f ms, check %.1f ms\n", key.size(), hash, check);
    }
    return 0;
}
