/*
 * Builds the birth and death text from the years of the person's record and the day fields given
 * by Sources(). The short form reduces the stored day to a sign before the year, while the long
 * form prints the day as shown.
 */
#include "base/life_dates.h"

#include "base/index_sources.h"
#include "base/record_layer.h"
#include "platform/strings.h"

namespace {

std::string Marque(const std::string& jourMois) {
  std::string q = jourMois.substr(0, 3);
  if (q == "BEF" || q == "BET") return "<";
  if (q == "AFT") return ">";
  if (q == "ABT" || q == "EST" || q == "CAL") return "~";
  return {};
}

}  // namespace

std::string Calculer_DatesVie(const int32_t& personne) {
  const std::string qb = Marque(Sources().Lire_JourNaissanceCode(personne));
  const std::string qd = Marque(Sources().Lire_JourDecesCode(personne));
  // Years can be stored padded; trimming also makes a blank one count as absent.
  const std::string b = vb::Trim(Lire_AnneeNaissance(personne));
  const std::string d = vb::Trim(Lire_AnneeDeces(personne));
  // A sign is dropped along with its missing year: "AFT 0405" alone gives "".
  if (d.empty()) return b.empty() ? std::string() : "o" + qb + b;
  if (b.empty()) return "+" + qd + d;
  return qb + b + "-" + qd + d;
}

std::string Nommer_PersonneDates(const int32_t& personne) {
  const std::string anneeN = Lire_AnneeNaissance(personne), anneeD = Lire_AnneeDeces(personne);
  // A day without a year is enough to count as a birth.
  const bool naissance = !anneeN.empty() || !Sources().Lire_JourNaissanceCode(personne).empty();
  const bool deces = !anneeD.empty() || !Sources().Lire_JourDecesCode(personne).empty();
  const std::string tn = vb::Trim(Sources().Lire_JourNaissance(personne) + " " + anneeN);
  const std::string td = vb::Trim(Sources().Lire_JourDeces(personne) + " " + anneeD);
  if (!deces) return naissance ? " (o" + tn + ")" : std::string();
  if (!naissance) return " (+" + td + ")";
  return " (" + tn + " - " + td + ")";
}
