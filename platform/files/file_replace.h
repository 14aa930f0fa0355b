#pragma once
#include <windows.h>
#include <cstddef>
#include <string_view>

// What may stand at the path before the new content takes its place.
enum class ReplaceTarget {
    anyFile,  // an old file is replaced, a missing one created
    newFile,  // the path must be free: ERROR_FILE_EXISTS when a file appeared there
};

// Gives the file at path exactly these bytes in one step: they go to a temporary file in the same
// folder ("~vm….tmp", a name no listing of day files matches), are flushed, and that file then
// takes the old one's place. Returns ERROR_SUCCESS or the Win32 error of the step that failed;
// on failure the old file is as it was and no temporary file is left. A read-only target gives
// ERROR_ACCESS_DENIED, and so does one that another program holds open without sharing.
DWORD ReplaceWholeFile(const wchar_t *path, const void *bytes, size_t size,
                       ReplaceTarget target = ReplaceTarget::anyFile);

// The same in steps, for content written piece by piece: BeginReplacement checks the target
// and makes the empty temporary file beside it (temporary holds MAX_PATH characters); the
// caller writes and closes it; FinishReplacement puts it in the target's place when writeError
// is ERROR_SUCCESS, and otherwise, or when that fails, removes it and leaves the old file.
DWORD BeginReplacement(const wchar_t *path, wchar_t *temporary,
                       ReplaceTarget target = ReplaceTarget::anyFile);
DWORD FinishReplacement(const wchar_t *temporary, const wchar_t *path, DWORD writeError,
                        ReplaceTarget target = ReplaceTarget::anyFile);

// The prefix of the temporary files ReplaceWholeFile and BeginReplacement make.
inline constexpr wchar_t kReplacementPrefix[] = L"~vm";

// Whether a file name is that of a replacement's temporary file: the prefix, one to four
// hexadecimal digits and ".tmp", in any letter case.
bool IsReplacementTemporaryName(std::wstring_view name, std::wstring_view prefix = kReplacementPrefix);

// Removes from folder the temporary files of replacements whose program was ended mid-write:
// names as above, last written before this process started, and held open by no program. A
// link of that name is never followed. Nothing else is touched; returns how many were removed.
int RemoveLeftoverReplacements(const wchar_t *folder);

// Tests only: the writes of every later replacement fail with ERROR_DISK_FULL once this many
// bytes of it were written; SIZE_MAX turns the failure off again.
void SetReplaceWriteLimit(size_t bytes);
