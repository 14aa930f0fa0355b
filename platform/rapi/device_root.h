#pragma once
#include <string>

// The host folder that stands for the device's drive, from the layer's setting; empty when the
// setting is missing or names no existing folder.
std::wstring ReadDeviceRoot();
// Points the setting at a host folder.
bool WriteDeviceRoot(const std::wstring &root);

// The host path of a device path under root. Fails for a path that would leave the root (a ".."
// part), names a drive or stream (":"), or is too long for the host.
bool MapDevicePath(const std::wstring &root, const std::wstring &devicePath,
                   std::wstring *hostPath);
