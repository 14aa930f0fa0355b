/*
 * The Japanese texts that the setup steps and the dialog put into message boxes, kept together as
 * wide string constants.
 */
#pragma once

// The texts setup shows. Each is captioned either with the program's name or with
// kErrorCaption, as its use says.
inline constexpr wchar_t kErrorCaption[] = L"エラーが発生しました。";

// Shown by both jobs when the location file cannot be opened, which includes a file that exists
// but is held by another program.
inline constexpr wchar_t kLocationFileMissing[] =
    L"環境ファイルが見つかりません。ベモ日誌CEのセットアップを再度行って下さい。";
inline constexpr wchar_t kReadError[] = L"ファイルREADエラーが発生しました。";
inline constexpr wchar_t kWriteError[] = L"ファイルWRITEエラーが発生しました。";
inline constexpr wchar_t kMainPageMissing[] =
    L"HTPファイルが見つかりません。ベモ日誌CEのセットアップを再度行って下さい。";
// Follows the missing page's full path.
inline constexpr wchar_t kPageMissing[] =
    L"ファイルが見つかりません。ベモ日誌CEのセットアップを再度行って下さい。";
inline constexpr wchar_t kPageInvalid[] = L"ファイルが不正です。ベモ日誌CEを再インストールして下さい。";
inline constexpr wchar_t kFolderEmpty[] =
    L"フォルダ名が入力されていません。ベモ日誌CEをインストールしたフォルダ名を入力して下さい。";
inline constexpr wchar_t kFolderReservedCharacter[] =
    L"フォルダ名に「\"」や「=」は使えません。ベモ日誌CEをインストールしたフォルダ名を入力して下さい。";
inline constexpr wchar_t kFolderNotDevicePath[] =
    L"フォルダ名は「\\Voredod」のように「\\」で始まる機器のフォルダ名で入力して下さい。ドライブ名（C:など）は使えません。";
inline constexpr wchar_t kFolderNotInCodePage[] =
    L"フォルダ名にこの機器で使えない文字が含まれています。ベモ日誌CEをインストールしたフォルダ名を入力して下さい。";
// Spells out the main page's name, so it has to follow kMainPageName.
inline constexpr wchar_t kFolderWithoutHelp[] =
    L"指定のフォルダにvemo.htpが見つかりません。ベモ日誌CEをインストールしたフォルダ名を入力して下さい。";
// The numbers follow kMaxFolderBytes: 259 one-byte characters, or 259 / 2 = 129 two-byte ones.
inline constexpr wchar_t kFolderTooLong[] =
    L"フォルダ名が長すぎます。半角259文字（全角129文字）以内で入力して下さい。";
inline constexpr wchar_t kSetupDone[] =
    L"正常終了しました。このメッセージボックスを消し、もとのダイアログの右上の[OK]または[×]ボタンを押してください。";
