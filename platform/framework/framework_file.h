#pragma once
#include <windows.h>
#include "framework_string.h"
#include "framework_time.h"

// What GetStatus reads and SetStatus writes of a file.
struct CFileStatus {
    CTime m_ctime;           // creation
    CTime m_mtime;           // last write
    CTime m_atime;           // last access
    ULONGLONG m_size = 0;
    DWORD m_attribute = 0;   // FILE_ATTRIBUTE_... word
};

// A file opened by path; closed when the object goes. Results are returned, never thrown.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,    // no sharing (also the default)
        shareDenyWrite = 0x0020,    // others may read
        shareDenyNone = 0x0040,     // others may read and write
        modeCreate = 0x1000,        // create, or truncate an existing file
    };

    CFile() = default;
    ~CFile();
    CFile(const CFile &) = delete;
    CFile &operator=(const CFile &) = delete;

    BOOL Open(const wchar_t *path, UINT flags);   // FALSE when it cannot be opened
    UINT Read(void *buffer, UINT count);          // bytes read; 0 at the end or on failure
    BOOL Write(const void *buffer, UINT count);   // FALSE unless all bytes were written
    void Close();
    BOOL IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE GetHandle() const { return handle; }

    static BOOL GetStatus(const wchar_t *path, CFileStatus &status);
    // Sets the three times of the file (those that are not 0) and then its attributes.
    static BOOL SetStatus(const wchar_t *path, const CFileStatus &status);
    static BOOL Remove(const wchar_t *path);

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};
