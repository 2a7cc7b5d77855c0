// The program's message and question boxes: a dialog of our own, drawn with
// the font the main window uses, so that its Japanese shows on a system whose
// message font has no Japanese face (an English Windows, a Wine prefix).
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/toolkit.h"

namespace quibra {

// Shows `text` under `title` with the buttons asked for (OK; OK and
// キャンセル; はい and いいえ), modally over `owner`, at the window's DPI;
// events run meanwhile. The close box answers Cancel (OK for a lone OK, No
// for a question).
toolkit::Answer ShowMessageBox(HWND owner, const std::string& text, const std::string& title,
                               toolkit::Buttons buttons);

}  // namespace quibra
