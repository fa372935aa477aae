#pragma once

#include <string>

namespace velmoran {

// The eight kinds of the program's one message box.
enum NoticeKind : int {
  kNoticeError = 0,        // error icon, OK
  kNoticeInformation = 1,  // information icon, OK
  kNoticeWarningOkCancel = 2,
  kNoticeErrorYesNo = 3,
  kNoticeErrorOk = 4,
  kNoticeWarningYesNo = 5,
  kNoticeWarningYesNo2 = 6,
  kNoticeWarningYesNoCancel = 7,
};

// Button results, as the message box reports them.
enum NoticeButton : int {
  kButtonNone = 0,
  kButtonOk = 1,
  kButtonCancel = 2,
  kButtonYes = 6,
  kButtonNo = 7,
};

// A message to show the user: core operations return these, the ui shows them.
struct Notice {
  std::string text;
  int kind = kNoticeError;
  bool beep = true;

  bool operator==(const Notice&) const = default;
};

// True for the kinds that report an error (the command line exits with 1 on them).
inline bool IsErrorKind(int kind) { return kind == 0 || kind == 3 || kind == 4; }

// True for kinds 0 to 7; any other kind shows nothing.
inline bool IsShownKind(int kind) { return kind >= 0 && kind <= 7; }

}  // namespace velmoran
