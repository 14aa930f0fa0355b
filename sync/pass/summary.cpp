/*
 * Builds the Japanese message that ends a pass from the counts and notes gathered in PassSummary.
 * SummaryText puts the counts first, then the failures, conflicts and future times, then the
 * backup folder. Each piece brings its own line end, so optional pieces can be left out freely and
 * one line end is cut off at the close. ReasonText returns its words without a line end, as they
 * are also set inside brackets.
 */
#include "summary.h"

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

std::wstring TimeOrDeleted(const std::wstring &time)
{
    return time.empty() ? std::wstring(L"削除") : time;
}

std::wstring ConflictLine(const ConflictNote &note)
{
    return note.name + L": PC側とCE側の両方で変更されていました（PC側 " +
           TimeOrDeleted(note.pcTime) + L"、CE側 " + TimeOrDeleted(note.deviceTime) + L"）。" +
           SideText(note.kept) + L"の内容にそろえました\n";
}

std::wstring FutureTimeLine(const FutureTimeNote &note)
{
    return std::wstring(SideText(note.side)) + L" " + note.path + L": 時刻（" + note.time +
           L"）が未来です。前回の同期からの変更で判断しました\n";
}

// The first lines of a list, then how many more there are.
template <class Note, class Line>
std::wstring Lines(const std::vector<Note> &notes, Line line)
{
    // The limit holds for each list by itself. Of 12 notes ten are written out and the closing
    // line counts 2; with exactly ten there is no closing line.
    std::wstring text;
    for (size_t i = 0; i < notes.size() && i < kFailuresNamed; ++i)
        text += line(notes[i]);
    if (notes.size() > kFailuresNamed)
        text += L"ほか" + std::to_wstring(notes.size() - kFailuresNamed) + L"件\n";
    return text;
}

} // namespace

std::wstring ReasonText(const CopyFailure &failure)
{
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
    // Here and for CaseTwin and SameTime the sentence is built around failure.detail, so whoever
    // reports such a failure has to fill it.
    case FailureReason::FutureTime:
        return L"時刻（" + failure.detail + L"）が未来のため、コピーしませんでした";
    case FailureReason::CaseTwin:
        return L"大文字と小文字だけが違う" + failure.detail +
               L"があるため、どちらもコピー・削除していません。どちらかの名前を変えて下さい";
    case FailureReason::SameTime:
        return L"PC側とCE側の両方で変更されていて、時刻も同じ（" + failure.detail +
               L"）ため、コピーしませんでした";
    // Leaves the switch for the text with the bare error code: error 5 reads "コード5".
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
    // Shown only when above zero. These files are among the failures counted just before, so the
    // two numbers must not be added.
    if (summary.notCompared > 0)
        text += Count(L"比較できなかったもの", summary.notCompared);
    if (!summary.conflicts.empty())
        text += Count(L"両側で変更", summary.conflicts.size());
    text += Lines(summary.failures, [](const CopyFailure &failure) {
        std::wstring line = std::wstring(SideText(failure.side)) + L" " + failure.path + L": ";
        // The reason here explains why the backup could not be written, so the line names both the
        // file left alone and the place its old content was to go.
        if (failure.backupFailed)
            return line + L"元の内容を" + failure.backupPath +
                   L"に残せないため置き換え・削除をしていません（" + ReasonText(failure) + L"）\n";
        return line + ReasonText(failure) + L"\n";
    });
    text += Lines(summary.conflicts, ConflictLine);
    text += Lines(summary.futureTimes, FutureTimeLine);
    if (!summary.backupFolder.empty())
        text += L"置き換え・削除の前の内容: " + summary.backupFolder + L"\n";
    // The heading line is always there, so the text is never empty here.
    text.pop_back();
    return text;
}
