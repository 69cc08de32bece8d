/*
 * Composes the texts that name a person, starting from the parts listed in AffichageNom and
 * optionally adding life years or dated places. Nom_Personne and Nom_PersonneSeul share one
 * composer and differ only in the table that receives the keyword data. Nom_DatesVie and
 * Nom_DatesLieux build on Nom_Personne, so they too can overwrite the shared DonneesMotsCles.
 */
#include "base/display_names.h"

#include <string_view>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/date_display.h"
#include "common/message.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgDefunte = 919;

// "[12]" or "{3.2}": person n's number under one reference person, "" when
// it has none.
std::string Numero_DeCujus(const int32_t& n, int32_t deCujus, const std::vector<int32_t>& numeros,
                           const std::vector<int32_t>& ascendants, const std::vector<std::string>& descendants,
                           char ouvrante, char fermante) {
  if (deCujus == 0 || n < 0 || static_cast<size_t>(n) >= numeros.size()) return {};
  int32_t v = numeros[static_cast<size_t>(n)];
  std::string numero;
  // The sign of v picks the list: 12 reads ascendants[12], -3 reads descendants[3]. Zero or an
  // index past the list gives no number. The negation is done in 64 bits because the lowest
  // int32_t has no positive counterpart.
  if (v > 0 && static_cast<size_t>(v) < ascendants.size())
    numero = std::to_string(ascendants[static_cast<size_t>(v)]);
  else if (v < 0 && static_cast<size_t>(-static_cast<int64_t>(v)) < descendants.size())
    numero = descendants[static_cast<size_t>(-static_cast<int64_t>(v))];
  else
    return {};
  return ouvrante + numero + fermante;
}

// "<", ">" or "~" for a day and month before, after or about a date.
const char* Qualificatif(std::string_view jourCode) {
  // A code shorter than three characters, even an empty one, matches no prefix and gets no sign.
  const std::string_view debut = jourCode.substr(0, 3);
  if (debut == "BEF" || debut == "BET") return "<";
  if (debut == "AFT") return ">";
  if (debut == "ABT" || debut == "EST" || debut == "CAL") return "~";
  return "";
}

// " °12/3/1850 Rennes": a sign, the date and the place of a birth or death.
std::string Partie_Datee(const char* signe, const std::string& lieu, const std::string& jourCode,
                         const std::string& jour, const std::string& annee) {
  if (lieu.empty() && jourCode.empty() && annee.empty()) return {};
  std::string partie = signe;
  if (!jourCode.empty()) {
    // When Nommer_JourSemaine finds a weekday, the code itself is joined to the year, as "12/3"
    // and "1850" give "12/3/1850"; otherwise the translated day text is used, with a blank before
    // the year.
    if (!Nommer_JourSemaine(jour + " " + annee).empty())
      partie += jourCode + "/" + annee;
    else
      partie += jour + " " + annee;
  } else {
    partie += annee;
  }
  // A place without a date still follows the sign: " °" and "Rennes" give " ° Rennes".
  if (!lieu.empty()) partie += " " + lieu;
  return partie;
}

}  // namespace

namespace {

// The name of n made of the parts AffichageNom lists; `donnees()` gives n's
// keyword data, asked only for a part that is a keyword.
template <typename Donnees>
std::string Composer_Nom(const int32_t& n, Donnees donnees) {
  std::string nom;
  // Empty parts add nothing, so no double blank appears between parts; the blank after the last
  // one is trimmed at the end.
  auto ajouter = [&nom](const std::string& partie) {
    if (!partie.empty()) nom.append(partie).push_back(' ');
  };
  // Entries count from 1, and the first empty one ends the list even if later ones are filled.
  for (int i = 1; i <= 10 && !AffichageNom[static_cast<size_t>(i)].empty(); ++i) {
    const std::string& entree = AffichageNom[static_cast<size_t>(i)];
    if (entree == "FNAM") {
      ajouter(Lire_Prenom(n));
    } else if (entree == "BIRN") {
      ajouter(Lire_Nom(n));
    } else if (entree == "OFNM") {
      ajouter(Lire_AutresPrenoms(n));
    } else if (entree == "NUMB") {
      ajouter(Numero_DeCujus(n, DeCujus1, NumerosDeCujus1, AscendantsDeCujus1, DescendantsDeCujus1, '[', ']'));
      ajouter(Numero_DeCujus(n, DeCujus2, NumerosDeCujus2, AscendantsDeCujus2, DescendantsDeCujus2, '{', '}'));
    } else if (entree == "FATN" || entree == "MOTN") {
      int32_t parent = entree == "FATN" ? Lire_Pere(n) : Lire_Mere(n);
      if (parent != 0) ajouter(Lire_Nom(parent));
    } else {
      // The entry is matched against the labels; the codes only mark where the definitions end, by
      // a blank or empty code. The first match wins, and its index j is also the row read in the
      // keyword table.
      for (size_t j = 1; j <= 10 && CodesDonneesIndividu[j] != " " && !CodesDonneesIndividu[j].empty(); ++j) {
        if (LibellesDonneesIndividu[j] != entree) continue;
        const TableMotsCles& table = donnees();
        if (j < table.size()) ajouter(table[j][3]);
        break;
      }
    }
  }
  // The view points into nom, so a trimmed name must be copied out before nom goes away.
  const std::string_view garde = vb::TrimmedView(nom);
  if (garde.size() == nom.size()) return nom;
  return std::string(garde);
}

}  // namespace

std::string Nom_Personne(const int32_t& n) {
  // Several keyword parts in one name cost a single read.
  bool lues = false;
  return Composer_Nom(n, [&]() -> const TableMotsCles& {
    if (!lues) Lire_MotsClesPersonne(n, DonneesMotsCles);
    lues = true;
    return DonneesMotsCles;
  });
}

std::string Nom_PersonneSeul(const int32_t& n) {
  // One table for every call, made anew in what it holds.
  static TableMotsCles donnees;
  // The flag restarts with each call while the table persists, so the first keyword part replaces
  // the previous person's data.
  bool lues = false;
  return Composer_Nom(n, [&]() -> const TableMotsCles& {
    if (!lues) Lire_MotsClesPersonne(n, donnees);
    lues = true;
    return donnees;
  });
}

std::string Nom_DatesVie(const int32_t& n) { return Nom_Personne(n) + Annees_Vie(n); }

std::string Annees_Vie(const int32_t& n) {
  const std::string qN = Qualificatif(Lire_JourNaissanceCode(n));
  const std::string qD = Qualificatif(Lire_JourDecesCode(n));
  // Without any year the result is this single blank. With 1850, 1910 and a birth code starting
  // with "ABT" it is " (~1850-1910)".
  std::string resultat = " ";
  std::string naissance = vb::Trim(Lire_AnneeNaissance(n));
  std::string deces = vb::Trim(Lire_AnneeDeces(n));
  if (deces.empty() && !naissance.empty())
    resultat += "(o" + qN + naissance + ") ";
  else if (!deces.empty() && naissance.empty())
    resultat += "(+" + qD + deces + ")";
  else if (!deces.empty())
    resultat += "(" + qN + naissance + "-" + qD + deces + ")";
  return resultat;
}

std::string Nom_DatesLieux(const int32_t& n) {
  std::string naissance = Partie_Datee(" °", Lire_LieuNaissance(n), Lire_JourNaissanceCode(n),
                                       Lire_JourNaissance(n), Lire_AnneeNaissance(n));
  std::string deces = Partie_Datee(" †", Lire_LieuDeces(n), Lire_JourDecesCode(n), Lire_JourDeces(n),
                                   Lire_AnneeDeces(n));
  return Nom_Personne(n) + naissance + deces;
}

std::string Role_Affiche(const int32_t& n, const int32_t& k) {
  // The test is on the start of the role code, so longer codes beginning with "DEAD" match too.
  if (Lire_Sexe(n) == "F" && Lire_RoleEvenement(n, k).starts_with("DEAD")) return Lire_Message(kMsgDefunte);
  return Libelle_RoleEvenement(n, k);
}
