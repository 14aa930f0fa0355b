#pragma once
// Where the probe program writes the command line it read.
inline constexpr wchar_t kProbeOutput[] = L"C:\\tests\\framework-probe.txt";
