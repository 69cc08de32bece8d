// The run time's Clipboard object: the text on the system clipboard.
#pragma once

#include <string>

namespace vb::Clipboard {

// Windows-1252 texts.
void SetText(const std::string& text);
std::string GetText();

}  // namespace vb::Clipboard
