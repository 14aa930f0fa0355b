/*
 * Reads and writes whole profile sections as lists of raw registry entries, without interpreting
 * them. A read of many sections is shared out among several threads that draw section numbers from
 * one counter, and the calling thread takes part and then waits for the others. A write goes
 * through a fixed list of names and sets or deletes each one.
 */
#include "sections.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace {

constexpr size_t kReaders = 8;
// Fewer sections than this are read by the caller's thread alone.
constexpr size_t kSectionsPerReader = 16;

// Owns one open section key and closes it at the end of its scope. A failed open or create leaves
// it null, which callers must test before use.
class SectionKey {
public:
    SectionKey(HKEY root, const std::wstring &name, REGSAM access, bool create)
    {
        LSTATUS status = create ? RegCreateKeyExW(root, name.c_str(), 0, nullptr, 0, access,
                                                  nullptr, &key, nullptr)
                                : RegOpenKeyExW(root, name.c_str(), 0, access, &key);
        if (status != ERROR_SUCCESS)
            key = nullptr;
    }
    ~SectionKey()
    {
        if (key)
            RegCloseKey(key);
    }
    SectionKey(const SectionKey &) = delete;
    SectionKey &operator=(const SectionKey &) = delete;
    HKEY Get() const { return key; }

private:
    HKEY key = nullptr;
};

// Shared by the threads of one ReadSections call and kept on that call's stack, so the call may
// not return while a reader still runs.
struct SideBySideRead {
    HKEY root;
    const std::vector<std::wstring> *names;
    std::vector<std::vector<StoredEntry>> *sections;
    std::atomic<size_t> next{0};
};

DWORD WINAPI ReadSomeSections(void *param)
{
    auto *read = static_cast<SideBySideRead *>(param);
    // The atomic increment hands each index to one thread only. Since the results have their full
    // size beforehand, every thread fills different elements and no lock is needed.
    for (size_t i = read->next++; i < read->names->size(); i = read->next++)
        (*read->sections)[i] = ReadSection(read->root, (*read->names)[i]);
    return 0;
}

} // namespace

ProfileRoot::~ProfileRoot()
{
    if (key)
        RegCloseKey(key);
}

// Failure is not reported: a section that cannot be opened gives no entries, and an error part way
// gives those read so far.
std::vector<StoredEntry> ReadSection(HKEY root, const std::wstring &name)
{
    std::vector<StoredEntry> entries;
    SectionKey section(root, name, KEY_QUERY_VALUE, false);
    if (!section.Get())
        return entries;
    std::vector<wchar_t> valueName(256);
    std::vector<uint8_t> data(2048);
    for (DWORD index = 0;;) {
        // Both sizes are set again in every round because the call overwrites them with the
        // lengths it found.
        DWORD nameLength = static_cast<DWORD>(valueName.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        LSTATUS status = RegEnumValueW(section.Get(), index, valueName.data(), &nameLength,
                                       nullptr, &type, data.data(), &dataSize);
        if (status == ERROR_MORE_DATA) {
            DWORD longestName = 0, largestData = 0;
            // If the reported maximum sizes already fit, growing would change nothing and the same
            // index would fail again, so the read stops instead of looping.
            if (RegQueryInfoKeyW(section.Get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &longestName, &largestData, nullptr,
                                 nullptr) != ERROR_SUCCESS ||
                (longestName < valueName.size() && largestData <= data.size()))
                return entries;
            // The reported name length leaves out the terminating null, hence the extra character.
            valueName.resize(std::max<size_t>(valueName.size(), longestName + 1));
            data.resize(std::max<size_t>(data.size(), largestData));
            continue;
        }
        if (status != ERROR_SUCCESS)
            return entries;
        entries.push_back({std::wstring(valueName.data(), nameLength), type,
                           std::vector<uint8_t>(data.begin(), data.begin() + dataSize)});
        ++index;
    }
}

std::vector<std::vector<StoredEntry>> ReadSections(HKEY root, const std::vector<std::wstring> &names)
{
    std::vector<std::vector<StoredEntry>> sections(names.size());
    SideBySideRead read{root, &names, &sections};
    std::vector<HANDLE> readers;
    // 31 names give 1, so the caller reads alone; 32 give 2, the caller and one thread; 128 or
    // more give 8.
    size_t wanted = std::min(kReaders, names.size() / kSectionsPerReader);
    for (size_t i = 1; i < wanted; ++i) {
        if (HANDLE reader = CreateThread(nullptr, 0, ReadSomeSections, &read, 0, nullptr))
            readers.push_back(reader);
    }
    // The caller reads too, so every section is covered even when no thread could be created.
    ReadSomeSections(&read);
    for (HANDLE reader : readers) {
        WaitForSingleObject(reader, INFINITE);
        CloseHandle(reader);
    }
    return sections;
}

size_t SectionCount(HKEY root)
{
    DWORD count = 0;
    if (RegQueryInfoKeyW(root, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return 0;
    return count;
}

bool WriteSectionEntries(HKEY root, const std::wstring &name,
                         const std::vector<StoredEntry> &entries,
                         const std::vector<const wchar_t *> &names)
{
    SectionKey section(root, name, KEY_SET_VALUE, true);
    if (!section.Get())
        return false;
    bool written = true;
    for (const wchar_t *entryName : names) {
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const StoredEntry &e) {
            return _wcsicmp(e.name.c_str(), entryName) == 0;
        });
        LSTATUS status =
            entry == entries.end()
                ? RegDeleteValueW(section.Get(), entryName)
                : RegSetValueExW(section.Get(), entry->name.c_str(), 0, entry->type,
                                 entry->data.data(), static_cast<DWORD>(entry->data.size()));
        // Deleting an entry that was not there is no failure. After a real one the loop still goes
        // on with the remaining names.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            written = false;
    }
    return written;
}
