// Text files made by other programs, which write Windows-1252 or UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace cp1252 {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);
// A text file's bytes as Windows-1252: a file that starts with a UTF-8
// byte-order mark, or that is valid UTF-8 holding bytes above 127, is
// converted (the mark dropped, characters outside Windows-1252 become "?");
// any other file is taken as it is.
std::string FromFileText(std::string bytes);

}  // namespace cp1252
