#include "storable_text.h"
#include "messages.h"

#include "device_message_box.h"
#include "shift_jis.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kUnstorableText[] =
    L"%.120lsに、保存できない文字があります：%ls\r\nこれらの文字を消すか、別の文字に置き換えてください。";

} // namespace

bool CheckStorableText(HWND owner, const wchar_t *text, const wchar_t *what)
{
    wchar_t names[32];
    if (NameUnstorableCharacters(text, -1, names, std::size(names)) == 0)
        return true;
    wchar_t message[320];
    swprintf_s(message, kUnstorableText, what, names);
    HWND focused = GetFocus();
    ShowDeviceMessageBox(owner, message, kDiaryCaption, MB_OK | MB_ICONEXCLAMATION);
    if (focused)
        SetFocus(focused);
    return false;
}
