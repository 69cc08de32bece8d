// Checks of the RTF documents the writers produce: a strict reading of the
// syntax (a document that a word processor would read differently from
// what was meant fails it) and the plain text our own reader gets out of it.
#pragma once

#include <string>

namespace testing_support {

// "" when `rtf` is one well-formed RTF document: it begins with "{\rtf1",
// its groups balance and close exactly at its end (line breaks may follow),
// every backslash starts a control word ("\word", an optional signed
// number, an optional blank), a "\'hh" escape with two hexadecimal digits
// or a control symbol. Otherwise a description of the first fault and its
// position.
std::string Fautes_Rtf(const std::string& rtf);

// The plain text of a document (platform/rtf's reader): paragraphs joined
// by CR LF, table cells ended by a TAB; header, footer and the other
// destinations left out.
std::string Texte_Rtf(const std::string& rtf);

}  // namespace testing_support
