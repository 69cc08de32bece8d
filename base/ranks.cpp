/*
 * Turns persons, events and documents into ranks in the base's sorted orders, and keeps the event
 * order sorted on insertion. Person lookups try the cheapest source first: the last answer, then
 * the ranks noted by an earlier scan, then a binary search by key, and finally a full scan.
 * Remembered ranks are only hints, checked against the order before use, so code that changes the
 * order need not reset them.
 */
#include "base/ranks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/index_sources.h"
#include "base/orders.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/runtime.h"

int32_t DernierePersonneRangee = 0, DernierRangPersonne = 0;
std::function<int32_t(int32_t)> RangDansOrdre = [](int32_t n) {
  return n >= 1 && n <= NumeroMaxPersonne ? n : 0;
};

// The range test comes before the casts, so a huge number never reaches a conversion it would
// overflow. A fraction is refused: "12.5" differs from its cast, 12, and gives 0.
int32_t Personne_Valide(const std::string& tag) {
  if (tag.empty() || !vb::IsNumeric(tag)) return 0;
  const double v = vb::Val(tag);
  if (v < 1 || v > NumeroMaxPersonne || v != static_cast<int32_t>(v)) return 0;
  return Personne_Valide(static_cast<int32_t>(v));
}

int32_t Personne_Valide(int32_t n) {
  if (n < 1 || n > NumeroMaxPersonne) return 0;
  return RangDansOrdre(n) != 0 ? n : 0;
}

namespace {

int32_t Sonde(int32_t lo, int32_t hi) { return vb::CLng(lo + (hi - lo) / 2.0); }

std::string Cle_Personne(int32_t p) { return ModeTri == "1" ? Cle_AnneeNomPersonne(p) : Cle_NomPersonne(p); }

// Where each person stood at the last full scan of the order (its first
// entry). Only a hint: a rank is taken from it once its entry reads back as
// that person, so a changed order costs one more scan, never a wrong rank.
std::vector<int32_t> RangsVus;

int32_t Rang_Vu(int32_t personne) {
  if (personne < 1 || static_cast<size_t>(personne) >= RangsVus.size()) return 0;
  const int32_t r = RangsVus[static_cast<size_t>(personne)];
  return r >= 1 && r <= NbPersonnesTriees && Personne_Triee(r) == personne ? r : 0;
}

// Reads the whole order once and notes every person's first entry, so that
// the persons looked up after it are found without another scan.
int32_t Balayer(int32_t personne) {
  // Indexed by person number, with slot 0 unused; a negative highest number still leaves one slot.
  RangsVus.assign(static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1, 0);
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    const int32_t q = Personne_Triee(i);
    // The bounds test keeps a stray number in the order from indexing outside the table; the zero
    // test keeps the first of duplicate entries.
    if (q >= 1 && q <= NumeroMaxPersonne && RangsVus[static_cast<size_t>(q)] == 0)
      RangsVus[static_cast<size_t>(q)] = i;
  }
  return Rang_Vu(personne);
}

int32_t Trouver(int32_t personne) {
  if (const int32_t r = Rang_Vu(personne)) return r;
  const int32_t n = NbPersonnesTriees;
  // In other modes the order isn't searched by key, so only the scan can find the person.
  if (ModeTri == "1" || ModeTri == "2") {
    const std::string k = Cle_Personne(personne);
    int32_t lo = 1, hi = n, c = 0;
    while (lo <= hi) {
      c = Sonde(lo, hi);
      if (Personne_Triee(c) == personne) return c;
      std::string cm = Cle_Personne(Personne_Triee(c));
      if (cm < k)
        lo = c + 1;
      else if (cm > k)
        hi = c - 1;
      else
        break;
    }
    // Several persons may share a key, so the search can stop on a neighbour. With keys A B B B C
    // and the person at rank 2, the first probe is 3, an equal key, and the walk down finds 2. c
    // stays 0 when the order is empty.
    if (c > 0) {
      for (int32_t i = c - 1; i >= 1 && Cle_Personne(Personne_Triee(i)) >= k; --i)
        if (Personne_Triee(i) == personne) return i;
      for (int32_t i = c + 1; i <= n && Cle_Personne(Personne_Triee(i)) <= k; ++i)
        if (Personne_Triee(i) == personne) return i;
    }
  }
  // A person whose key changed since it was placed is found all the same.
  return Balayer(personne);
}

}  // namespace

int32_t Chercher_RangPersonne(const int32_t& personne) {
  if (personne > NumeroMaxPersonne || personne <= 0) return 0;
  if (DernierePersonneRangee == personne && Personne_Triee(DernierRangPersonne) == personne)
    return DernierRangPersonne;
  int32_t rang = Trouver(personne);
  // A failure isn't remembered, so a person placed later is looked up again.
  if (rang != 0) {
    DernierePersonneRangee = personne;
    DernierRangPersonne = rang;
  }
  return rang;
}

int32_t Calculer_RangInsertion(const int32_t& personne) {
  if (ModeTri != "1" && ModeTri != "2") return NbPersonnesTriees + 1;
  return Rang_Insertion(NbPersonnesTriees, Cle_Personne(personne),
                        [](int32_t i) { return Cle_Personne(Personne_Triee(i)); });
}

int32_t Chercher_RangDocument(const int32_t& document) {
  return Rang_Insertion(NombreDocuments, Cle_Document(document),
                        [](int32_t i) { return Cle_Document(Document_Trie(i)); });
}

int32_t Chercher_RangEvenement(const int32_t& evenement) {
  return Rang_Insertion(NombreEvenements, Cle_OrdreEvenement(evenement),
                        [](int32_t i) { return Cle_OrdreEvenement(Evenement_Trie(i)); });
}

// Takes events that have a year but no day out of the undated run at the head of the order and
// reinserts each by its key. Returns false, with nothing changed, when there are none.
bool Ranger_EvenementsAnnee() {
  const int32_t compte = std::min(NombreEvenements, Nombre_NumerosListe(TriEvenements));
  std::vector<int32_t> aRanger;
  std::string reste;
  int32_t p = 1;
  for (; p <= compte; ++p) {
    const int32_t e = Evenement_Trie(p);
    if (Sources().Lire_DateEvenement(e) != kJourSansDate) break;
    if (Annee_EvenementSansJour(e) != 0)
      aRanger.push_back(e);
    else
      reste += Coder_NumeroListe(e);
  }
  if (aRanger.empty()) return false;
  const auto largeur = static_cast<size_t>(Taille_NumeroListe());
  // The shortened list and count must both be in place before reinserting, since each insertion
  // searches by that count and raises it. If the run is 4, 7, 9 and only 7 has a year, p is 4:
  // three numbers become 4, 9, the count drops by one, and inserting 7 restores it.
  TriEvenements.replace(0, static_cast<size_t>(p - 1) * largeur, reste);
  NombreEvenements -= static_cast<int32_t>(aRanger.size());
  for (const int32_t e : aRanger) Inserer_Evenement(e);
  TriEvenementsModifie = "1";
  return true;
}

void Inserer_Evenement(const int32_t& evenement) {
  int32_t pos = Chercher_RangEvenement(evenement);
  // The count may exceed the numbers held in the list; without this limit the insert could start
  // past the end of the string and throw.
  pos = std::min(pos, Nombre_NumerosListe(TriEvenements) + 1);
  TriEvenements.insert(static_cast<size_t>(pos - 1) * static_cast<size_t>(Taille_NumeroListe()),
                       Coder_NumeroListe(evenement));
  ++NombreEvenements;
}
