/*
 * Keeps the children, unions, links, events and documents of each person as packed lists in the
 * base file. A column entry holds the position of a person's list, and the entries there run up to
 * a zero number. A change copies the list, edits the copy, appends it at the end of the file and
 * points the column at it; the old bytes stay where they were. Each kind caches the list of one
 * person, and the position and list writers keep that cache in step. In links and events an entry
 * also carries the position of a code text, appended before the list that refers to it.
 */
#include "legacy/listes.h"

#include <algorithm>
#include <cstring>

#include "base/base_file.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "base/personne.h"
#include "base/stored_text.h"
#include "common/code_table.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/valeurs.h"

namespace legacy {
namespace {

// One kind of list with its format and its cache. `liste` holds whole entries without the closing
// NUL bytes, and `personne` 0 means that nothing is cached, since number 0 has no list.
struct Liste {
  Champ champ;
  size_t taille;     // bytes of an entry: 2, or 6 with a code position
  size_t lecture;    // bytes of the first read: 200 entries
  int32_t maximum;   // the highest record number an entry may name
  int32_t personne = 0;  // the one-person cache
  std::string liste;
};

Liste g_enfants{Champ::Enfants, 2, 400, kMaxPersonnes, 0, {}};
Liste g_unions{Champ::Unions, 2, 400, kMaxMariages, 0, {}};
Liste g_liens{Champ::Liens, 6, 1200, kMaxPersonnes, 0, {}};
Liste g_evenements{Champ::Evenements, 6, 1200, kMaxEvenements, 0, {}};
Liste g_documents{Champ::Documents, 2, 400, kMaxDocuments, 0, {}};

// A list longer than one read is read on in ever larger pieces.
constexpr size_t kLectureMax = size_t{1} << 20;
// A code text is read in one piece of this length.
constexpr size_t kLongueurLectureCode = 50;
// A role position above this is not a text position.
constexpr int32_t kPositionRoleMax = 100000000;
// Two NUL bytes decode as record number 0, which no entry may hold, so they close lists of both
// entry sizes.
const std::string kFinListe(2, '\0');

// Number 0 is nobody and has no column entry; it reads as position 0, which means no list.
int32_t Lire_Position(Liste& l, const int32_t& n) {
  if (n == 0) return 0;
  return Decoder_Long(std::string_view(Entree(Colonne_De(l.champ), n), 4));
}

// Also forgets the cached list when it is that person's: an entry set to 0
// (deletion, merge) reads empty at once.
void Ecrire_Position(Liste& l, const int32_t& n, const int32_t& position) {
  if (n == 0) return;
  Colonne& c = Colonne_De(l.champ);
  std::string code = Coder_Long(position);
  std::memcpy(Entree(c, n), code.data(), 4);
  Marquer_Sale(c);
  if (l.personne == n) {
    l.personne = 0;
    l.liste.clear();
  }
}

// The stored list at `position`, read to its two NUL bytes and never past
// FinBase. A position outside the file, or an entry that can name no record,
// is damage: told once for the person; the list reads as empty, the entry is
// passed over.
std::string Lire_ListeStockee(const Liste& l, int32_t position, const int32_t& n) {
  std::string liste;
  if (position == 0) return liste;
  if (position < 1 || position > FinBase) {
    Signaler_IncidentPersonne(n);
    return liste;
  }
  // 64 bits, because adding a block length near the top of the 32-bit range could overflow.
  int64_t p = position;
  size_t longueur = l.lecture;
  while (p <= FinBase) {
    const size_t reste = static_cast<size_t>(static_cast<int64_t>(FinBase) - p + 1);
    const std::string bloc = Lire_Base(p, std::min(longueur, reste));
    size_t i = 0;
    // At the end of the file the two closing bytes may not fill a 6-byte entry. A single link
    // there leaves 8 bytes: the entry at 0 is taken, and at 6 the test 12 <= 8 fails, which ends
    // the list just as well.
    for (; i + l.taille <= bloc.size(); i += l.taille) {
      const int32_t numero = Decoder_EntierPositif(std::string_view(bloc).substr(i, 2));
      if (numero == 0) return liste;
      if (numero > l.maximum)
        Signaler_IncidentPersonne(n);
      else
        liste.append(bloc, i, l.taille);
    }
    // A block shorter than asked for means that the end of the file is reached.
    if (bloc.size() < longueur) break;
    p += static_cast<int64_t>(bloc.size());
    longueur = std::min(longueur * 2, kLectureMax);
  }
  return liste;
}

// The cached list itself: reading one entry costs no copy of the list.
const std::string& Lire_Liste(Liste& l, const int32_t& n) {
  static const std::string vide;
  if (n == 0) return vide;
  if (l.personne == n) return l.liste;
  // Read into a local first: if the read throws, the cache still holds the former person and the
  // matching list. The reference returned stays good only until this kind is read for someone
  // else, written or cleared.
  std::string liste = Lire_ListeStockee(l, Lire_Position(l, n), n);
  l.liste = std::move(liste);
  l.personne = n;
  return l.liste;
}

void Ecrire_Liste(Liste& l, const int32_t& n, const std::string& liste) {
  if (n == 0) return;
  Entree(Colonne_De(l.champ), n);  // a number beyond the capacity is refused before the append
  // An empty list takes no room: its position becomes 0. `liste` must not be the cached string
  // itself, because Ecrire_Position clears the cache of this person before the last line copies
  // `liste` into it. That is why the update functions below work on a copy.
  Ecrire_Position(l, n, liste.empty() ? 0 : Ajouter_Base(std::string(liste).append(kFinListe)));
  l.personne = n;
  l.liste = liste;
}

int32_t Nombre(const Liste& l, const std::string& liste) { return static_cast<int32_t>(liste.size() / l.taille); }

// k counts from 1, and an entry outside the list gives 0, so a caller can step k up until it gets
// 0.
int32_t Numero(const Liste& l, const std::string& liste, const int32_t& k) {
  if (k < 1 || k > Nombre(l, liste)) return 0;
  return Decoder_EntierPositif(std::string_view(liste).substr(static_cast<size_t>(k - 1) * l.taille, 2));
}

int32_t Element(Liste& l, const int32_t& n, const int32_t& k) { return Numero(l, Lire_Liste(l, n), k); }

// Position of the code text of entry k, 0 when there is no entry k.
int32_t PositionCode(const std::string& liste, const int32_t& k) {
  if (k < 1 || static_cast<size_t>(k) * 6 > liste.size()) return 0;
  // The position follows the 2-byte number: entry 3 starts at byte 12, so its position lies in
  // bytes 14 to 17.
  return Decoder_Long(std::string_view(liste).substr(static_cast<size_t>(k - 1) * 6 + 2, 4));
}

// The code text at `position`: one read of 50 bytes, up to the "#"; "" when
// none stands in them. A position outside the file is damage of person n.
std::string Lire_Code(int32_t position, const int32_t& n) {
  if (position == 0) return {};
  if (position < 1 || position > FinBase) {
    Signaler_IncidentPersonne(n);
    return {};
  }
  // The length is cut at FinBase so that a text near the end of the file is not read past it.
  const std::string t = Lire_Base(position, std::min<size_t>(kLongueurLectureCode, static_cast<size_t>(FinBase - position + 1)));
  const size_t diese = t.find('#');
  return diese == std::string::npos ? std::string() : t.substr(0, diese);
}

// Removes the first entry whose number is `numero`.
void Retirer(const Liste& l, std::string& liste, int32_t numero) {
  // Later entries with the same number stay, and a number that is not in the list changes nothing.
  for (int32_t k = 1; k <= Nombre(l, liste); ++k) {
    if (Numero(l, liste, k) == numero) {
      liste.erase(static_cast<size_t>(k - 1) * l.taille, l.taille);
      return;
    }
  }
}

// "A" appends `numero` at the end and "S" takes its first occurrence out; another code does
// nothing. The list is written again even when "S" found nothing, and person 0 is ignored by the
// read and the write alike.
void Maj_Simple(Liste& l, const int32_t& n, const int32_t& numero, const std::string& op) {
  if (op != "A" && op != "S") return;
  std::string liste = Lire_Liste(l, n);
  if (op == "A")
    liste += Coder_EntierPositif(numero);
  else
    Retirer(l, liste, numero);
  Ecrire_Liste(l, n, liste);
}

// The family chart is to be drawn again.
void Marquer_Donnees() { DonneesModifiees.assign(1, '1'); }

// k counts from 0 here, unlike in the other helpers.
int32_t Date(const std::string& liste, size_t k) {
  return Lire_DateEvenement(Decoder_EntierPositif(std::string_view(liste).substr(k * 6, 2)));
}

}  // namespace

// The caches are keyed by person number alone, so a list kept from before the data was replaced
// would answer for the same number afterwards.
void Vider_CachesListes() {
  for (Liste* l : {&g_enfants, &g_unions, &g_liens, &g_evenements, &g_documents}) {
    l->personne = 0;
    l->liste.clear();
  }
}

// ---- children --------------------------------------------------------------------

std::string Lire_EnfantsPersonne(const int32_t& n) { return Lire_Liste(g_enfants, n); }
int32_t Enfant_Personne(const int32_t& n, const int32_t& k) { return Element(g_enfants, n, k); }
void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(g_enfants, n, liste); }
int32_t Lire_PositionEnfants(const int32_t& n) { return Lire_Position(g_enfants, n); }
// Only the column entry and the cache change; the list stored at the former position is not
// touched.
void Ecrire_PositionEnfants(const int32_t& n, const int32_t& position) { Ecrire_Position(g_enfants, n, position); }

// "A" keeps the children in order of their birth year keys, which the other codes leave to the
// plain update. The redraw mark is set whatever the code.
void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) {
  if (op == "A") {
    std::string liste = Lire_Liste(g_enfants, n);
    const std::string cle = Cle_AnneeNaissance(enfant);
    // Without a later key the child goes to the end. The comparison is strict, so equal keys keep
    // their order of entry: with keys ranked 1890, 1902, 1910, a new 1902 stops at the third entry
    // and goes in at byte 4.
    size_t place = liste.size();
    for (int32_t k = 1; k <= Nombre(g_enfants, liste); ++k) {
      if (Cle_AnneeNaissance(Numero(g_enfants, liste, k)) > cle) {
        place = static_cast<size_t>(k - 1) * 2;
        break;
      }
    }
    liste.insert(place, Coder_EntierPositif(enfant));
    Ecrire_Liste(g_enfants, n, liste);
  } else {
    Maj_Simple(g_enfants, n, enfant, op);
  }
  Marquer_Donnees();
}

// ---- unions ----------------------------------------------------------------------

std::string Lire_UnionsPersonne(const int32_t& n) { return Lire_Liste(g_unions, n); }
int32_t Union_Personne(const int32_t& n, const int32_t& k) { return Element(g_unions, n, k); }
void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) {
  Maj_Simple(g_unions, n, mariage, op);
}
void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(g_unions, n, liste); }
int32_t Lire_PositionUnions(const int32_t& n) { return Lire_Position(g_unions, n); }
void Ecrire_PositionUnions(const int32_t& n, const int32_t& position) { Ecrire_Position(g_unions, n, position); }

// ---- links -----------------------------------------------------------------------

std::string Lire_LiensPersonne(const int32_t& n) { return Lire_Liste(g_liens, n); }
int32_t Lien_Personne(const int32_t& n, const int32_t& k) { return Element(g_liens, n, k); }
void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(g_liens, n, liste); }
int32_t Lire_PositionLiens(const int32_t& n) { return Lire_Position(g_liens, n); }
void Ecrire_PositionLiens(const int32_t& n, const int32_t& position) { Ecrire_Position(g_liens, n, position); }

// An entry number outside the list gives position 0, and so an empty code.
std::string Lire_CodeLien(const int32_t& n, const int32_t& k) {
  return Lire_Code(PositionCode(Lire_Liste(g_liens, n), k), n);
}
std::string Libelle_Lien(const int32_t& n, const int32_t& k) { return Convertir_CodeLibelle(Lire_CodeLien(n, k)); }

// For "A" and "S" `autre` is a person number, but for "M" it is the rank of the entry whose text
// changes. An "M" rank outside the list alters no entry, though the list is still written again.
void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) {
  if (n != 0 && (op == "A" || op == "S" || op == "M")) {
    std::string liste = Lire_Liste(g_liens, n);
    if (op == "A") {
      // The position is taken before the text is appended: FinBase + 1 is where the next append
      // starts. The text has to follow at once, and the list only after it, or the entry would
      // point at other bytes.
      liste += Coder_EntierPositif(autre).append(Coder_Long(FinBase + 1));
      Personne::Ajouter_CodeLien(texte);
    } else if (op == "S") {
      // The file stores codes, so the label is converted before it is compared with a stored text.
      const std::string code = Convertir_LibelleCode(texte);
      for (int32_t k = 1; k <= Nombre(g_liens, liste); ++k) {
        if (Numero(g_liens, liste, k) != autre) continue;
        if (Lire_Code(PositionCode(liste, k), n) == code) liste.erase(static_cast<size_t>(k - 1) * 6, 6);
        break;
      }
    } else if (autre >= 1 && autre <= Nombre(g_liens, liste)) {
      liste.replace(static_cast<size_t>(autre - 1) * 6 + 2, 4, Coder_Long(FinBase + 1));
      Personne::Ajouter_CodeLien(texte);
    }
    Ecrire_Liste(g_liens, n, liste);
  }
  Marquer_Donnees();
}

// ---- events ----------------------------------------------------------------------

std::string Lire_EvenementsPersonne(const int32_t& n) { return Lire_Liste(g_evenements, n); }
int32_t Evenement_Personne(const int32_t& n, const int32_t& k) { return Element(g_evenements, n, k); }
void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(g_evenements, n, liste); }
int32_t Lire_PositionEvenements(const int32_t& n) { return Lire_Position(g_evenements, n); }
void Ecrire_PositionEvenements(const int32_t& n, const int32_t& position) {
  Ecrire_Position(g_evenements, n, position);
}

std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) {
  const int32_t p = PositionCode(Lire_Liste(g_evenements, n), k);
  // Leaves before Lire_Code, which would report a position beyond the file as damage of the
  // person.
  if (p > kPositionRoleMax) return {};
  return Lire_Code(p, n);
}
std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) {
  return Convertir_CodeLibelle(Lire_Code(PositionCode(Lire_Liste(g_evenements, n), k), n));
}

// `evenement` is an event number for "A" and "S", but the rank of the entry for "M". As with
// links, the role text is appended before the list whose entry points at it.
void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role,
                            const std::string& op) {
  if (n != 0 && (op == "A" || op == "S" || op == "M")) {
    std::string liste = Lire_Liste(g_evenements, n);
    if (op == "A") {
      liste += Coder_EntierPositif(evenement).append(Coder_Long(FinBase + 1));
      Personne::Ajouter_CodeRole(role);
    } else if (op == "S") {
      Retirer(g_evenements, liste, evenement);
    } else if (evenement >= 1 && evenement <= Nombre(g_evenements, liste)) {
      liste.replace(static_cast<size_t>(evenement - 1) * 6 + 2, 4, Coder_Long(FinBase + 1));
      Personne::Ajouter_CodeRole(role);
    }
    Ecrire_Liste(g_evenements, n, liste);
    // The sort reads the list back through the cache, so it must come after the write. It appends
    // a second copy only when the new event has to move.
    if (op == "A") Trier_EvenementsPersonne(n);
  }
  Marquer_Donnees();
}

// Bubble sort by event date, run from the end so that an early event moves to the front in one
// pass. Dates 3, 1, 2 become 1, 3, 2 after the first pass and 1, 2, 3 after the second. Equal
// dates are not exchanged and keep their order.
void Trier_EvenementsPersonne(const int32_t& n) {
  std::string liste = Lire_Liste(g_evenements, n);
  const size_t c = liste.size() / 6;
  bool echange = false;
  for (size_t i = 1; i < c; ++i) {
    bool passe = false;
    // j stays at 2 or more, so j - 2 cannot wrap below zero.
    for (size_t j = c; j >= i + 1; --j) {
      // Entries j and j - 1, counted from 1.
      if (Date(liste, j - 1) < Date(liste, j - 2)) {
        // Entry j is saved first, because the next line overwrites it with its neighbour.
        std::string entree = liste.substr((j - 1) * 6, 6);
        liste.replace((j - 1) * 6, 6, liste, (j - 2) * 6, 6);
        liste.replace((j - 2) * 6, 6, entree);
        passe = echange = true;
      }
    }
    // A pass without an exchange proves the order. One event added to a sorted list therefore
    // costs at most two passes.
    if (!passe) break;
  }
  // An unchanged list is not written, since each write makes the file longer.
  if (echange) Ecrire_Liste(g_evenements, n, liste);
}

// ---- documents -------------------------------------------------------------------

std::string Lire_DocumentsPersonne(const int32_t& n) { return Lire_Liste(g_documents, n); }
int32_t Document_Personne(const int32_t& n, const int32_t& k) { return Element(g_documents, n, k); }
// Documents keep the order in which they were added. The redraw mark is set even when the code is
// unknown and the list stays as it was.
void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) {
  Maj_Simple(g_documents, n, document, op);
  Marquer_Donnees();
}
void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(g_documents, n, liste); }
int32_t Lire_PositionDocuments(const int32_t& n) { return Lire_Position(g_documents, n); }
void Ecrire_PositionDocuments(const int32_t& n, const int32_t& position) {
  Ecrire_Position(g_documents, n, position);
}

}  // namespace legacy
