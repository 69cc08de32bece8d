// Plain text of notes that hold rich-text documents.
#pragma once

#include <string>

// The text with each RTF document in it (from "{\rtf1\" to the brace that
// closes it) replaced by its plain text; the text around the documents is
// kept. A document whose braces never balance is read to the end of the
// text and its plain text kept as well.
std::string Convertir_RtfTexte(const std::string& texte);
