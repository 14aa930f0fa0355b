#pragma once
#include <windows.h>
#include <deque>
#include <string>
#include <vector>

// Replaces the message box for the lifetime of the object: records every box and answers it
// with the next queued button, or IDOK when none is queued.
class MessageBoxRecorder {
public:
    struct Box {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
        UINT Icon() const { return type & MB_ICONMASK; }
        UINT Buttons() const { return type & MB_TYPEMASK; }
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    void Answer(int button) { answers.push_back(button); }
    const std::vector<Box> &Boxes() const { return boxes; }
    // The text of the only box shown; empty when none or several were shown.
    std::wstring OnlyText() const { return boxes.size() == 1 ? boxes[0].text : std::wstring(); }
    void Clear() { boxes.clear(); }

private:
    static int Handle(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type);

    std::vector<Box> boxes;
    std::deque<int> answers;
    void *previous;
};
