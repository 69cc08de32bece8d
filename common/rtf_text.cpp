#include "common/rtf_text.h"

#include "platform/rtf.h"

std::string Convertir_RtfTexte(const std::string& texte) {
  static constexpr std::string_view kDebut = "{\\rtf1\\";
  std::string resultat;
  std::string reste = texte;
  for (;;) {
    const size_t p = reste.find(kDebut);
    if (p == std::string::npos) break;
    resultat += reste.substr(0, p);
    size_t fin = 0;
    const std::string_view document = std::string_view(reste).substr(p);
    const std::string brut = rtf::PlainText(rtf::Read(document, &fin));
    if (fin == std::string_view::npos) {
      // Unbalanced: the document runs to the end of the text; its words are
      // kept rather than lost.
      reste = brut;
      break;
    }
    // The plain text is searched again: each turn shortens the text, since a
    // document always yields less text than it takes.
    reste = brut + reste.substr(p + fin);
  }
  return resultat + reste;
}
