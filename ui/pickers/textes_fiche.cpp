/*
 * Builds the ";"-separated identity text and the date item of a keyword line from typed parts.
 * Deplacer_PointsVirgules must run before Composer_Identite, which turns any ";" still left in a
 * part into a blank.
 */
#include "ui/pickers/textes_fiche.h"

#include "common/dates.h"
#include "platform/strings.h"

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
  // One date is enough to write both parts, so a death date given alone still comes fifth.
  if (!jourNaissance.empty() || !jourDeces.empty())
    texte += ";" + Texte_Protege(Coder_Date(jourNaissance), true) + ";" + Texte_Protege(Coder_Date(jourDeces), true);
  return texte;
}

void Deplacer_PointsVirgules(std::string& nom, std::string& prenom, std::string& autres) {
  // The surname goes first because its remainder may hold another ";". "DUPONT;Jean;Paul" alone
  // gives "Jean;Paul" as first name, which the second step splits into "Jean" and "Paul".
  if (const size_t p = nom.find(';'); p != std::string::npos) {
    prenom = nom.substr(p + 1) + (prenom.empty() ? "" : ";" + prenom);
    nom.erase(p);
  }
  if (const size_t q = prenom.find(';'); q != std::string::npos) {
    autres = prenom.substr(q + 1) + (autres.empty() ? "" : " " + autres);
    prenom.erase(q);
  }
}

std::string Element_DateMotCle(const std::string& jour, std::string& annee) {
  const std::string j = vb::Trim(jour);
  if (j.empty() && annee.empty()) return {};
  if (!j.empty()) {
    const std::string jm = Coder_Date(j);
    // Only the trial date follows OrdreDate; the returned item puts the year last in either case.
    const bool anneeDevant = OrdreDate == "yyyy/dd/mm" || OrdreDate == "yyyy/mm/dd";
    const std::string essai = anneeDevant ? annee + "/" + Ordonner_JourMois(jm) : Ordonner_JourMois(jm) + "/" + annee;
    if (!jm.empty() && jm[0] >= '0' && jm[0] <= '9' && Tester_Date(essai)) return " " + jm + "/" + annee;
    if (annee.size() < 4) annee.append(4 - annee.size(), ' ');
    return " " + jm + " " + annee;
  }
  if (annee.size() < 4) annee.append(4 - annee.size(), ' ');
  return " " + annee;
}
