/*
 * Moves values between a dialog's controls and its variables, in the direction m_bSaveAndValidate
 * gives: true reads the controls, false fills them. The DDX functions look up their control
 * through the CDataExchange, which remembers the last one, and the DDV functions check a value and
 * rely on that memory. A DDV call must therefore directly follow the DDX call for the same
 * control. The first failure sets m_bFailed, and the later calls then return at once, so the user
 * sees one message and the focus stays on the control at fault.
 */
#include "framework_ddx.h"
#include <climits>
#include "framework_app.h"
#include "framework_dialog.h"

CDataExchange::CDataExchange(CDialog *dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    lastControl = GetDlgItem(m_pDlgWnd->m_hWnd, id);
    lastIsEdit = false;
    return lastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    PrepareCtrl(id);
    // Set after PrepareCtrl, which clears it.
    lastIsEdit = true;
    return lastControl;
}

void CDataExchange::Fail(const wchar_t *message)
{
    m_bFailed = TRUE;
    AppMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (!lastControl)
        return;
    // The focus moves after the message box has closed, and an edit has its whole text selected so
    // that typing replaces it.
    SetFocus(lastControl);
    if (lastIsEdit)
        SendMessageW(lastControl, EM_SETSEL, 0, -1);
}

CString FormatFrameworkText(const wchar_t *text, const wchar_t *argument1, const wchar_t *argument2)
{
    CString result;
    for (const wchar_t *at = text; *at; ++at) {
        // Text such as "%3" or a lone "%" is copied as it is. "%1 to %2" with "1" and "99" gives
        // "1 to 99"; an inserted argument is not searched for marks again, and a null one adds
        // nothing.
        if (at[0] == L'%' && (at[1] == L'1' || at[1] == L'2')) {
            const wchar_t *argument = at[1] == L'1' ? argument1 : argument2;
            result += argument ? argument : L"";
            ++at;
        } else {
            result += *at;
        }
    }
    return result;
}

namespace {

// Decimal digits with optional surrounding blanks, within the UINT range.
bool ParseUnsigned(const CString &text, UINT *value)
{
    int at = 0;
    int length = text.GetLength();
    while (at < length && iswspace(text[at]))
        ++at;
    int digitsStart = at;
    unsigned long long number = 0;
    while (at < length && text[at] >= L'0' && text[at] <= L'9') {
        number = number * 10 + (text[at] - L'0');
        // Checked after each digit, so number is at most UINT_MAX before the next one and ten
        // times that still fits in 64 bits.
        if (number > UINT_MAX)
            return false;
        ++at;
    }
    // Empty or blank text ends here, and so does a sign, as in "-5".
    if (at == digitsStart)
        return false;
    while (at < length && iswspace(text[at]))
        ++at;
    // Refuses anything after the digits but blanks: " 42 " is 42, "4 2" fails. The caller's value
    // is written only on success.
    if (at != length)
        return false;
    *value = static_cast<UINT>(number);
    return true;
}

CString UnsignedText(UINT value)
{
    CString text;
    text.Format(L"%u", value);
    return text;
}

// Sets a control's text only when it differs, so that an unchanged edit sends no EN_CHANGE.
void SetChangedText(HWND control, const CString &text)
{
    CWindow window(control);
    if (window.GetWindowText() != text)
        window.SetWindowText(text);
}

bool IsRadioButton(HWND control)
{
    // The control itself says what it is, so the group may also hold labels or edits.
    return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

} // namespace

void DDX_Control(CDataExchange *dx, int id, CWindow &control)
{
    // Bound at every exchange, so a dialog object shown a second time gets its new controls.
    if (dx->m_bFailed)
        return;
    control.Attach(dx->PrepareCtrl(id));
}

void DDX_Radio(CDataExchange *dx, int firstId, int &value)
{
    if (dx->m_bFailed)
        return;
    HWND control = dx->PrepareCtrl(firstId);
    if (!control)
        return;
    // Stays -1 when no button of the group is checked.
    if (dx->m_bSaveAndValidate)
        value = -1;
    // The group runs from the first button to the next control that starts a group, as the
    // system's automatic radio buttons see it; other controls inside it are skipped.
    int index = 0;
    // The test comes after the step to the next control because the first button normally has
    // WS_GROUP itself and would end the loop at once.
    do {
        if (IsRadioButton(control)) {
            if (dx->m_bSaveAndValidate) {
                if (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            // Counts radio buttons only: with a button, a label and a button, the second button is
            // 1. Adding one in the middle shifts the stored values after it.
            ++index;
        }
        control = GetWindow(control, GW_HWNDNEXT);
    } while (control && !(GetWindowLongPtrW(control, GWL_STYLE) & WS_GROUP));
}

void DDX_Text(CDataExchange *dx, int id, UINT &value)
{
    if (dx->m_bFailed)
        return;
    CWindow control(dx->PrepareEditCtrl(id));
    if (!dx->m_bSaveAndValidate) {
        SetChangedText(control.m_hWnd, UnsignedText(value));
        return;
    }
    // On failure value keeps what it had.
    if (!ParseUnsigned(control.GetWindowText(), &value))
        dx->Fail(kPositiveIntegerText);
}

void DDX_Text(CDataExchange *dx, int id, CString &value)
{
    if (dx->m_bFailed)
        return;
    CWindow control(dx->PrepareEditCtrl(id));
    if (dx->m_bSaveAndValidate)
        value = control.GetWindowText();
    else
        SetChangedText(control.m_hWnd, value);
}

void DDX_Check(CDataExchange *dx, int id, int &value)
{
    if (dx->m_bFailed)
        return;
    HWND control = dx->PrepareCtrl(id);
    // The number is the button's check state: 0 unchecked, 1 checked, 2 for the third state of a
    // three-state box.
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, value, 0);
}

void DDV_MinMaxUInt(CDataExchange *dx, UINT value, UINT minimum, UINT maximum)
{
    if (dx->m_bFailed || !dx->m_bSaveAndValidate)
        return;
    // Both limits are allowed: with 1 and 99, the values 1 and 99 pass while 0 and 100 fail.
    if (value < minimum || value > maximum)
        dx->Fail(FormatFrameworkText(kIntegerRangeText, UnsignedText(minimum), UnsignedText(maximum)));
}

void DDV_MaxChars(CDataExchange *dx, const CString &value, int maxChars)
{
    if (dx->m_bFailed)
        return;
    if (!dx->m_bSaveAndValidate) {
        // The limit stops typing beyond maxChars but does not shorten text set by the program, so
        // the length is checked again on saving.
        SendMessageW(dx->LastControl(), EM_LIMITTEXT, maxChars, 0);
        return;
    }
    if (value.GetLength() > maxChars)
        dx->Fail(FormatFrameworkText(kMaxCharsText, UnsignedText(maxChars)));
}
