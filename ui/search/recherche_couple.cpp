/*
 * Finds the unions that match a couple search and hands them one by one to a callback. The caller
 * asks for an index definition first: with one, a binary search reaches the matching keys, whose
 * persons lead to their unions; with 0, the unions are scanned by number. Both ways put each
 * candidate through the same test, so the index merely narrows what is tested. The criteria are
 * compared as given, which means they must be folded beforehand. Two helpers supply the child
 * count and the date text of a union.
 */
#include "ui/search/recherche_couple.h"

#include <unordered_set>

#include "base/base_file.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/folding.h"
#include "platform/strings.h"

namespace recherche {

namespace {

// Upper bound on walks through a person's unions or children; a 0 ends them earlier.
constexpr int32_t kMaxListe = 200;

// A criterion matches a key that begins with it (an empty one is not tested).
bool Commence(const std::string& cle, const std::string& critere) {
  // A key shorter than the criterion fails: "PAR" does not begin with "PARIS".
  return critere.empty() || cle.compare(0, critere.size(), critere) == 0;
}

// The comparison keys of a spouse's surname and first name ("" for no spouse).
std::string Cle_Nom(int32_t p) { return p == 0 ? std::string() : Normaliser_Majuscules(Calculer_CleNom(Lire_Nom(p))); }
std::string Cle_Prenom(int32_t p) {
  // The empty key of a missing spouse fails any criterion that is filled in and passes an empty
  // one.
  return p == 0 ? std::string() : Normaliser_Majuscules(Calculer_CleNom(Lire_Prenom(p)));
}

}  // namespace

std::string RechercheCouple::Marqueur() const {
  if (!epoux.empty() || !epouse.empty()) return "|";
  if (!lieu.empty()) return "@";
  return {};
}

int16_t RechercheCouple::Definition_Index() const {
  const std::string marque = Marqueur();
  if (marque.empty()) return 0;
  // The marker alone is not enough: the definition must also have a stored position, otherwise a
  // later one with the same marker is tried.
  for (int16_t n = 1; n <= NombreMotsCles; ++n)
    if (Lire_Indice(n).substr(0, 1) == marque && Lire_PositionIndice(n) != 0) return n;
  return 0;
}

// Year bounds are inclusive, and a union without a year fails as soon as either bound is given.
bool RechercheCouple::Admise(int32_t m) const {
  const std::string annee = Lire_AnneeDebutMariage(m);
  if (!debut.empty() && (annee.empty() || Cle_AnneeDebutMariage(m) < debut)) return false;
  if (!fin.empty() && (annee.empty() || Cle_AnneeDebutMariage(m) > fin)) return false;
  const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
  // Kept as a function so that the first names are read only when the tests before it have passed.
  auto prenoms = [&] {
    return Commence(Cle_Prenom(h), prenomEpoux) && Commence(Cle_Prenom(w), prenomEpouse);
  };
  if (!epoux.empty())
    return Commence(Cle_Nom(h), epoux) && Commence(Cle_Nom(w), epouse) && prenoms() &&
           Commence(Normaliser_Majuscules(Lire_LieuMariage(m)), lieu);
  if (!epouse.empty())
    return Commence(Cle_Nom(w), epouse) && prenoms() && Commence(Normaliser_Majuscules(Lire_LieuMariage(m)), lieu);
  if (!lieu.empty()) return Commence(Normaliser_Majuscules(Lire_LieuMariage(m)), lieu) && prenoms();
  return true;
}

// If no key equals the text, the search ends on the first greater key or the one just before it.
// With LYON, PARIS, PARISOT and "PAR" it probes 2, then 1, and stops at LYON; the walk below skips
// LYON and takes the other two.
void RechercheCouple::Par_Index(int16_t definition, const Union& sortie) const {
  const std::string liste = Lire_ListeIndice(definition);
  const int32_t nombre = Nombre_NumerosListe(liste);
  const std::string s = Normaliser_Majuscules(!epoux.empty() ? epoux : !epouse.empty() ? epouse : lieu);
  auto entree = [&](int32_t k) { return Lire_NumeroListe(liste, k); };
  int32_t bas = 1, haut = nombre, position = 1;
  while (bas <= haut) {
    position = (bas + haut + 1) / 2;
    const std::string cle = Lire_CleIndex(entree(position));
    if (cle == s) break;
    if (cle > s) haut = position - 1;
    else bas = position + 1;
  }
  // The sex of the spouse through whom each union is reached: each union is
  // met from one side only.
  const char sexe = !epoux.empty() ? 'H' : !epouse.empty() ? 'F' : 0;
  // Sorts after the keys that continue the text, so the first key above it ends the walk.
  const std::string borne = s + '\xFF';
  // A person found under several keys (PARIS and PARISOT) would bring its
  // unions once per key: each union is listed once.
  std::unordered_set<int32_t> listees;
  for (; position <= nombre; ++position) {
    const int32_t e = entree(position);
    const std::string cle = Lire_CleIndex(e);
    if (cle > borne) break;
    if (cle.size() < s.size() || cle.compare(0, s.size(), s) != 0) continue;
    const std::string personnes = Lire_ListeIndex(e);
    for (int32_t k = 1; k <= Nombre_NumerosListe(personnes); ++k) {
      const int32_t p = Lire_NumeroListe(personnes, k);
      if (p == 0) continue;
      const std::string sexeP = Lire_Sexe(p);
      // By place there is no sex to ask for, so anyone but a woman is accepted and the union is
      // reached from the husband's side.
      const bool admis = sexe ? sexeP == std::string(1, sexe) : sexeP != "F";
      if (!admis) continue;
      for (int32_t u = 1; u <= kMaxListe; ++u) {
        const int32_t m = Union_Personne(p, u);
        if (m == 0) break;
        // The key led to a person, not to a union: a man married in Paris and in Lyon brings both,
        // and this test keeps the right one.
        if (!Admise(m) || !listees.insert(m).second) continue;
        if (!sortie(m)) return;
      }
    }
  }
}

// `ceder` is asked before each union and can stop the scan. The count is taken once, so unions
// added meanwhile are not visited.
void RechercheCouple::Par_Parcours(const Union& sortie, const std::function<bool()>& ceder) const {
  const int32_t nombre = NumeroMaxMariage;
  for (int32_t m = 1; m <= nombre; ++m) {
    if (!ceder()) return;
    if (Lire_Epoux(m) == 0) continue;
    if (Admise(m) && !sortie(m)) return;
  }
}

int32_t Enfants_Communs(int32_t m) {
  const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
  int32_t n = 0;
  if (h == 0) return 0;
  for (int32_t j = 1; j <= kMaxListe; ++j) {
    const int32_t e = Enfant_Personne(h, j);
    if (e == 0) break;
    // With no wife recorded `w` is 0, and the children without a recorded mother are counted.
    if (Lire_Mere(e) == w) ++n;
  }
  return n;
}

std::string Date_LieuCouple(int32_t m) {
  const std::string jour = Lire_JourMariage(m), lieu = Lire_LieuMariage(m), annee = Lire_AnneeDebutMariage(m);
  if (jour.empty() && lieu.empty() && annee.empty()) return {};
  std::string t = "  ";
  if (!jour.empty()) {
    // The weekday serves only as a check that day and year form a real date. A year alone with a
    // place gives "  1850 PARIS".
    if (!Nommer_JourSemaine(jour + " " + annee).empty()) t += Lire_JourMariageCode(m) + "/" + annee;
    else t += jour + " " + annee;
  } else {
    t += vb::Trim(annee);
  }
  return t + " " + lieu;
}

}  // namespace recherche
