#pragma once

// The program's own message texts, shown by ShowAlarmMessage.
inline constexpr wchar_t kParameterErrorText[] = L"パラメータの指定に誤りがあります";
inline constexpr wchar_t kPastTimeText[] = L"過去の時刻は指定できません";
inline constexpr wchar_t kHandleNotificationsFailedText[] = L"PegHandleAppNotifications Error";
inline constexpr wchar_t kRescheduleFailedText[] = L"PegRunAppAtTime Error";
inline constexpr wchar_t kRegisterNewFailedText[] = L"PegRunAppAtTime NG";
inline constexpr wchar_t kNotificationFailedText[] = L"PegSetUserNotification NG";
inline constexpr wchar_t kStartProgramFailedText[] = L"Exec Ap NG";
inline constexpr wchar_t kBadDayText[] = L"SET TIME NG";
inline constexpr wchar_t kOldTimeText[] = L"SETTIME OLD";

// A modal message box captioned with the application name, OK and the exclamation icon.
void ShowAlarmMessage(const wchar_t *text);
