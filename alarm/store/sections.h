#pragma once
#include "record.h"

#include <windows.h>
#include <string>
#include <vector>

// Sections of the profile read and written whole, under the profile root key. Reading never
// creates a section: one that is not there has no entries.

// The entries of each named section, in the order of the names. Every registry call waits for
// the registry's own round trip, so many sections are read side by side.
std::vector<std::vector<StoredEntry>> ReadSections(HKEY root, const std::vector<std::wstring> &names);
std::vector<StoredEntry> ReadSection(HKEY root, const std::wstring &name);

// How many sections the profile holds: no family is longer.
size_t SectionCount(HKEY root);

// Gives the section exactly these of the named entries: the others among the names are deleted,
// entries of other names are left alone. False when the registry refused a change.
bool WriteSectionEntries(HKEY root, const std::wstring &section,
                         const std::vector<StoredEntry> &entries,
                         const std::vector<const wchar_t *> &names);

// The profile root of the application for as long as the object lives; null without a profile.
class ProfileRoot {
public:
    explicit ProfileRoot(HKEY key) : key(key) {}
    ~ProfileRoot();
    ProfileRoot(const ProfileRoot &) = delete;
    ProfileRoot &operator=(const ProfileRoot &) = delete;
    HKEY Get() const { return key; }

private:
    HKEY key;
};
