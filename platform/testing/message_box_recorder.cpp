/*
 * Diverts message boxes to the live recorder: the constructor installs a static handler and keeps
 * the one it replaces, and the destructor puts that one back.
 */
#include "message_box_recorder.h"
#include "device_message_box.h"

namespace {
MessageBoxRecorder *activeRecorder = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder()
{
    previous = reinterpret_cast<void *>(SetMessageBoxHandler(&MessageBoxRecorder::Handle));
    activeRecorder = this;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxHandler(reinterpret_cast<MessageBoxHandler>(previous));
    activeRecorder = nullptr;
}

int MessageBoxRecorder::Handle(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type)
{
    // A plain function pointer carries no object, so the recorder is reached through
    // activeRecorder.
    MessageBoxRecorder &self = *activeRecorder;
    self.boxes.push_back({owner, text ? text : L"", caption ? caption : L"", type});
    if (self.answers.empty())
        return IDOK;
    int answer = self.answers.front();
    self.answers.pop_front();
    return answer;
}
