#pragma once
#include <windows.h>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// What one side's file held: size, last-write time (UTC) and a hash of its bytes.
struct FileState {
    bool present = false;
    uint64_t size = 0;
    FILETIME written{};
    uint64_t hash = 0;
};

// What both sides held for one name when a pass left them in step.
struct RecordEntry {
    FileState pc;
    FileState device;
};

// A 64-bit hash of the bytes (FNV-1a): tells a file whose time alone moved from one rewritten.
uint64_t HashOfBytes(std::string_view bytes);
// Both present with the same size and the same time to the second, or both missing.
bool SameSizeAndTime(const FileState &a, const FileState &b);

// The record of the last pass between one PC folder and one device folder: for each name the
// two sides held in step when a pass ended, what each held. It is kept as one file beside the
// state file, named after the two folders, and replaced whole at the end of every pass; a
// record that is missing, damaged or of other folders reads as none.
class PassRecord {
public:
    PassRecord(const std::wstring &recordFolder, const std::wstring &pcFolder,
               const std::wstring &deviceFolder);

    // False, with nothing recorded, when there is no usable record.
    bool Load();
    // ERROR_SUCCESS or the error of the write; the old record stays on failure.
    DWORD Save() const;
    // Whether an entry was set or removed since the record was read: one that is the same need
    // not be written again.
    bool Changed() const { return changed; }

    const RecordEntry *Find(const std::wstring &name) const;
    void Set(const std::wstring &name, const RecordEntry &entry);
    void Remove(const std::wstring &name);
    const std::map<std::wstring, RecordEntry> &Entries() const { return entries; }
    const std::wstring &Path() const { return path; }

private:
    std::string Text() const;
    bool Read(std::string_view text);

    std::wstring path;
    std::wstring pcFolder;
    std::wstring deviceFolder;
    std::map<std::wstring, RecordEntry> entries;
    bool changed = false;
};
