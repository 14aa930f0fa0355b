/*
 * Turns message codes and status codes into Japanese text and shows it in a message box. A status
 * goes through kStatusMessages to a message code and an icon, the code goes through kMessageTable
 * to its text, and ShowDiaryText puts the text on the screen. Both tables are constant and no
 * state is kept between calls.
 */
#include "messages.h"
#include "device_message_box.h"

#include <cwchar>

namespace {

struct MessageRow {
    MessageCode code;
    const wchar_t *text;
};

// Looked up in this order; the row with code 0 ends the table.
constexpr MessageRow kMessageTable[] = {
    {kMsgAlreadyRunning, L"既に起動済みです。"},
    {kMsgAlarmStartFailed, L"アラームの起動に失敗しました。"},
    {kMsgBrowserStartFailed, L"ブラウザの起動に失敗しました。"},
    {kMsgCannotStart, L"ベモ日誌を起動することができません。"},
    {kMsgStartupStorage, L"ファイル容量不足のためベモ日誌を起動することができません。"},
    {kMsgStartupInfo, L"ベモ日誌の起動情報を取得できませんでした。"},
    {kMsgDisplayFailed, L"画面表示が行えません。処理を中断します。"},
    {kMsgOpenFailed, L"ファイルをオープンする事ができません。"},
    {kMsgReadFailed, L"ファイルの読み込みに失敗しました。"},
    {kMsgWriteFailed, L"ファイルの書き込みに失敗しました。"},
    {kMsgStorageFull, L"ファイル容量が不足しています。"},
    {kMsgNotText, L"文字として読めない内容のファイルがあります。読めた部分だけを表示します。"},
    {kMsgUnstorableText,
     L"ファイルに保存できない文字があります。その文字を消すか、ほかの文字に置き換えてください。"},
    {kMsgTooLong,
     L"欄に入りきらない長さのファイルがあります。入りきる部分だけを表示します。"
     L"その日の内容はこのままでは保存されません。"},
    {kMsgOutOfMemory, L"メモリ資源が不足しているため処理を継続できません。"},
    {kMsgAllocFailed, L"メモリ資源を確保する事ができません。"},
    {kMsgGeneralFailure, L"異常が発生しました。処理を中断します。"},
    {kMsgTimeInvalid, L"時間の指定に誤りがあります"},
    {kMsgHourTooLarge, L"「時間」の指定が２４時を超えています"},
    {kMsgMinuteTooLarge, L"「分」の指定が５９分を超えています"},
    {kMsgTimeInPast, L"過去の時間は設定できません"},
    {kMsgNoActionChosen, L"動作が選択されていません"},
    {kMsgSearchFailed, L"検索処理が失敗しました"},
    {kMsgNothingFound, L"該当文字列がありませんでした"},
    {0, L""},
};

struct StatusMessage {
    StatusCode status;
    MessageCode code;
    UINT icon;
};

// A status without a row here is still reported, as kMsgGeneralFailure with the stop icon, so a
// new status needs a row only to get words of its own.
constexpr StatusMessage kStatusMessages[] = {
    {kStatusBufferTooSmall, kMsgOutOfMemory, MB_ICONEXCLAMATION},
    {kStatusAllocFailed, kMsgAllocFailed, MB_ICONEXCLAMATION},
    {kStatusHeapFailed, kMsgAllocFailed, MB_ICONEXCLAMATION},
    {kStatusOpenFailed, kMsgOpenFailed, MB_ICONEXCLAMATION},
    {kStatusReadFailed, kMsgReadFailed, MB_ICONEXCLAMATION},
    {kStatusWriteFailed, kMsgWriteFailed, MB_ICONEXCLAMATION},
    {kStatusStorageFull, kMsgStorageFull, MB_ICONEXCLAMATION},
    {kStatusNotText, kMsgNotText, MB_ICONEXCLAMATION},
    {kStatusUnstorableText, kMsgUnstorableText, MB_ICONEXCLAMATION},
    {kStatusTooLong, kMsgTooLong, MB_ICONEXCLAMATION},
    {kStatusStartupStorage, kMsgStartupStorage, MB_ICONSTOP},
    {kStatusStartupInfo, kMsgStartupInfo, MB_ICONSTOP},
    {kStatusLabelsFailed, kMsgDisplayFailed, MB_ICONSTOP},
};

int ShowMessageWith(HWND owner, MessageCode code, const wchar_t *detail, UINT typeFlags)
{
    if (!detail)
        return ShowDiaryText(owner, MessageText(code), typeFlags);
    // The precision caps the detail at 200 characters. With the line break and the terminator,
    // that leaves 310 of the 512 for the message; swprintf_s treats a longer result as an invalid
    // parameter instead of cutting it.
    wchar_t text[512];
    swprintf_s(text, L"%ls\n%.200ls", MessageText(code), detail);
    return ShowDiaryText(owner, text, typeFlags);
}

} // namespace

int ShowDiaryText(HWND owner, const wchar_t *text, UINT typeFlags)
{
    // Read before the box opens, since the box takes the focus. It is null when no window of this
    // thread has the focus, and then nothing is restored.
    HWND focused = GetFocus();
    int button = ShowDeviceMessageBox(owner, text, kDiaryCaption, typeFlags);
    if (focused)
        SetFocus(focused);
    return button;
}

const wchar_t *MessageText(MessageCode code)
{
    const MessageRow *row = kMessageTable;
    // The end row stops the walk, so an unknown code gets that row's empty text and the result is
    // never null. The texts are literals: callers may keep the pointer and must not free it.
    while (row->code != 0 && row->code != code)
        ++row;
    return row->text;
}

int ShowMessage(HWND owner, MessageCode code, UINT typeFlags)
{
    return ShowDiaryText(owner, MessageText(code), typeFlags);
}

int ReportStatus(HWND owner, StatusCode status, const wchar_t *detail)
{
    // No box is shown, yet the caller gets the same answer as from an OK box.
    if (status == kStatusSaveCancelled || status == kStatusSaveRefused)
        return IDOK;
    // The icon is the whole of the flags; MB_OK is zero, so the box has a single OK button.
    for (const StatusMessage &entry : kStatusMessages)
        if (entry.status == status)
            return ShowMessageWith(owner, entry.code, detail, entry.icon);
    // kStatusOk has no row either and would be shown as a failure, so callers test for it first.
    return ShowMessageWith(owner, kMsgGeneralFailure, detail, MB_ICONSTOP);
}
