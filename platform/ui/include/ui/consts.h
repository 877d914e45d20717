/*
 * Fixed numbers, flags and colours for dialogs, closing and painting. Modal results and single
 * answers are plain values to compare, while dialog buttons and message-box flags are combined
 * with '|'.
 */
#pragma once
// Values of the desktop platform that screens compare against: modal results,
// message kinds and buttons, message-box flags and answers, close actions.

#include <QColor>

using TModalResult = int;

// Zero means no result yet, so a dialog's answer is any other value.
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of MessageDlg, combined with '|'.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using TMsgDlgButtons = unsigned;
// Ready-made sets; test for one button with '&', not with '=='.
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Flags and answers of Application.MessageBox.
constexpr int MB_OK = 0x0;
// The button sets are numbers from 0 to 5, not bits: 0x5 is retry and cancel, not a union of 0x1
// and 0x4. Combine one set with one icon and one default button.
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = MB_ICONHAND;
constexpr int MB_ICONSTOP = MB_ICONHAND;
constexpr int MB_ICONQUESTION = 0x20;
// Shares bits with 0x10 and 0x20, so icons must be compared as a whole after masking with 0xF0.
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;

// These match mrOk to mrNo, 1 to 7, so the two families can be compared directly.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

// Colours the screens name.
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clNavy{0, 0, 128};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clYellow{255, 255, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clSilver{192, 192, 192};
// Fixed values from here on too; they do not follow the desktop's theme.
inline const QColor clWindow{255, 255, 255};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clMenu{240, 240, 240};
inline const QColor clInfoBk{255, 255, 225};

// A colour written as the platform's $00BBGGRR number.
inline QColor TColorValue(unsigned bgr) {
    // Red is in the low byte: 0x800000 gives (0, 0, 128), the same as clNavy. Bits above the 24
    // are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
