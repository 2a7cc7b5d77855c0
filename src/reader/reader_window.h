// What the board reader needs of the main window.
#pragma once

#include <string>

#include "image/image.h"

namespace quibra {

class ReaderWindow {
 public:
  virtual ~ReaderWindow() = default;
  // Installs the picture as the main window's background; earlier marks go.
  virtual void ShowBackground(const Image& picture) = 0;
  // The caption of the hover label.
  virtual void SetHoverCaption(const std::string& text) = 0;
  // A message box with an OK button and the program's title.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace quibra
