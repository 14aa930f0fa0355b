/*
 * Builds the Japanese text shown for a finished pass from its counts and failures. SummaryText
 * writes one line per item: the totals first, then the named failures, then the backup folder if
 * there is one. ReasonText words a single failure and is used both alone and inside the backup
 * message.
 */
#include "pass_summary.h"

#include <cwchar>

namespace {

const wchar_t *SideText(Side side)
{
    return side == Side::Device ? L"CE側" : L"PC側";
}

std::wstring Count(const wchar_t *what, size_t count)
{
    return std::wstring(what) + L": " + std::to_wstring(count) + L"件\n";
}

} // namespace

std::wstring ReasonText(const CopyFailure &failure)
{
    // Other, and any value without a case, falls out of the switch to the text with the numeric
    // error code.
    switch (failure.reason) {
    case FailureReason::ReadOnly: return L"読み取り専用です";
    case FailureReason::InUse: return L"ほかのプログラムが使用中です";
    case FailureReason::NotAllowed: return L"アクセスが許可されていません";
    case FailureReason::DiskFull: return L"空き容量が足りません";
    case FailureReason::PathTooLong: return L"パスが長すぎます";
    case FailureReason::NotConnected: return L"CEとの接続が切れました";
    case FailureReason::NotFound: return L"見つかりません";
    case FailureReason::Vanished: return L"PC側にもCE側にもありません";
    case FailureReason::Unopenable: return L"一覧にはありますが開けません";
    case FailureReason::Stopped: return L"ｷｬﾝｾﾙされました";
    case FailureReason::Changed: return L"同期中に変更されたため、コピーしませんでした";
    case FailureReason::Other: break;
    }
    wchar_t text[64];
    swprintf(text, std::size(text), L"エラーが発生しました（コード%lu）", failure.error);
    return text;
}

std::wstring SummaryText(const PassSummary &summary)
{
    std::wstring text = L"同期が終わりました。\n";
    text += Count(L"CEへコピー", summary.toDevice);
    text += Count(L"PCへコピー", summary.toPc);
    text += Count(L"削除", summary.deleted);
    text += Count(L"失敗", summary.failures.size());
    if (summary.notCompared > 0)
        text += Count(L"比較できなかったもの", summary.notCompared);
    // The total above counts all failures; only the first kFailuresNamed get a line, and the rest
    // are summed up in one.
    for (size_t i = 0; i < summary.failures.size() && i < kFailuresNamed; ++i) {
        const CopyFailure &failure = summary.failures[i];
        text += std::wstring(SideText(failure.side)) + L" " + failure.path + L": ";
        // Here the reason tells why the backup could not be made, and the file itself was left as
        // it was.
        if (failure.backupFailed)
            text += L"元の内容を" + failure.backupPath + L"に残せないため置き換え・削除をしていません（" +
                    ReasonText(failure) + L"）\n";
        else
            text += ReasonText(failure) + L"\n";
    }
    if (summary.failures.size() > kFailuresNamed)
        text += L"ほか" + std::to_wstring(summary.failures.size() - kFailuresNamed) + L"件\n";
    if (!summary.backupFolder.empty())
        text += L"置き換え・削除の前の内容: " + summary.backupFolder + L"\n";
    // Every piece ends in a newline, so this drops just the last one; the heading keeps the text
    // from being empty.
    text.pop_back();
    return text;
}
