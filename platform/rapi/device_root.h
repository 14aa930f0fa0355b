#pragma once
#include <string>

// The host folder that stands for the device's drive, from the layer's setting, as a full path;
// empty when the setting is missing or names no existing folder.
std::wstring ReadDeviceRoot();
// Points the setting at a host folder.
bool WriteDeviceRoot(const std::wstring &root);

// Device paths hold at most this many characters, whatever the length of the root's host path.
inline constexpr size_t kLongestDevicePath = 259;

// Whether a path part names one of the host's devices (CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9), with or without an extension.
bool IsHostDeviceName(const std::wstring &part);

// The host path of a device path under root, in the host's long-path form so that every device
// path fits. Refuses, without touching anything, a path that would leave the root (a ".." part),
// names a drive or stream (":"), names a host device, or is longer than kLongestDevicePath.
bool MapDevicePath(const std::wstring &root, const std::wstring &devicePath,
                   std::wstring *hostPath);

// Where a host path really leads once links are followed: the location of an existing file or
// folder, empty when it cannot be opened.
std::wstring ResolvedLocation(const std::wstring &hostPath);
// Whether a resolved location is the resolved root or lies inside it.
bool LocationInside(const std::wstring &resolvedRoot, const std::wstring &location);
