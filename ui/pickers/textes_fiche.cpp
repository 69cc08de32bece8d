#include "ui/pickers/textes_fiche.h"

#include "common/dates.h"

std::string Texte_Protege(std::string_view texte, bool pointVirgule) {
  std::string s(texte);
  for (char& c : s) {
    if (c == '#') c = '*';
    else if (pointVirgule && c == ';') c = ' ';
  }
  return s;
}

std::string Composer_Identite(const std::string& nom, const std::string& prenom, const std::string& autres,
                              const std::string& jourNaissance, const std::string& jourDeces) {
  // The surname and the first name have given up their ";" to the next part
  // already; what is left of one would shift the parts after it.
  std::string texte = Texte_Protege(nom, true) + ";" + Texte_Protege(prenom, true) + ";" + Texte_Protege(autres, true);
  if (!jourNaissance.empty() || !jourDeces.empty())
    texte += ";" + Texte_Protege(Coder_Date(jourNaissance), true) + ";" + Texte_Protege(Coder_Date(jourDeces), true);
  return texte;
}
