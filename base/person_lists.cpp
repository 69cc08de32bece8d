#include "base/person_lists.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "common/code_table.h"
#include "common/packed.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace Personne {
namespace {

// The five lists: the record field that points to each, and its entry size.
enum Sorte { kUnions, kEnfants, kLiens, kEvenements, kDocuments, kSortes };
constexpr int kDecalage[kSortes] = {29, 33, 37, 41, 45};
constexpr size_t kTailleEntree[kSortes] = {4, 4, 8, 8, 4};
// Entries read at first: most lists are shorter. A longer list is read on
// in pieces four times larger each time, up to kLectureMax bytes.
constexpr size_t kEntreesPremiereLecture = 32;
constexpr size_t kLectureMax = size_t{1} << 20;
// A code text is read in one piece of this length; codes are shorter.
constexpr size_t kLongueurLectureCode = 50;
// A role position above this is not a text position.
constexpr int32_t kPositionRoleMax = 800000000;

struct CacheListe {
  int32_t personne = 0;
  std::string liste;
};
CacheListe g_caches[kSortes];

// Number of the entry that begins at `p` (a LongCode: four bytes, high first).
int32_t Numero_En(const char* p) {
  const auto* o = reinterpret_cast<const unsigned char*>(p);
  return static_cast<int32_t>(uint32_t{o[0]} << 24 | uint32_t{o[1]} << 16 | uint32_t{o[2]} << 8 | o[3]);
}

// The stored list at `position`, read into `liste` (in what it holds) to
// its terminating 0; it never runs past FinBase, so a damaged list without
// terminator ends with the base. A number that can name no record
// (negative, or above what a base may hold) makes the list damaged:
// `endommagee` is set and the list is empty.
void Lire_ListeStockee(int32_t position, size_t taille, bool& endommagee, std::string& liste) {
  endommagee = false;
  liste.clear();
  if (position <= 0 || position > FinBase) return;
  int64_t p = position;
  size_t longueur = kEntreesPremiereLecture * taille;
  while (p <= FinBase) {
    const int64_t reste = static_cast<int64_t>(FinBase) - p + 1;
    const size_t lus = std::min<size_t>(longueur, static_cast<size_t>(reste));
    const size_t debut = liste.size();
    liste.resize(debut + lus);
    Lire_BaseDans(p, liste.data() + debut, lus);
    size_t i = debut;
    for (; i + taille <= liste.size(); i += taille) {
      const int32_t numero = Numero_En(liste.data() + i);
      if (numero == 0) {
        liste.resize(i);
        return;
      }
      if (!Numero_Possible(numero)) {
        endommagee = true;
        liste.clear();
        return;
      }
    }
    liste.resize(i);
    if (lus < longueur) break;
    p += static_cast<int64_t>(lus);
    longueur = std::min(longueur * 4, kLectureMax);
  }
}

// The cached list itself: reading one entry costs no copy of the list. It
// stays valid until the next read or write of a list of that kind.
const std::string& Lire_Liste(Sorte sorte, const int32_t& n) {
  static const std::string vide;
  if (!Numero_Possible(n)) return vide;
  CacheListe& cache = g_caches[sorte];
  if (cache.personne == n) return cache.liste;
  bool endommagee = false;
  // The cache names no person while its list is read: a failed read leaves none.
  cache.personne = 0;
  Lire_ListeStockee(Lire_Champ(n, kDecalage[sorte]), kTailleEntree[sorte], endommagee, cache.liste);
  cache.personne = n;
  if (endommagee) {
    // A damaged list reads as empty, whatever was read while it was told.
    Signaler_IncidentPersonne(n);
    cache.liste.clear();
    cache.personne = n;
  }
  return cache.liste;
}

void Ecrire_Liste(Sorte sorte, const int32_t& n, const std::string& liste) {
  if (!Numero_Possible(n)) return;
  Charger_BlocPersonnes(n);
  CacheListe& cache = g_caches[sorte];
  int32_t position = 0;
  if (!liste.empty()) {
    // The list and its terminating 0 are put together in the cache's text,
    // which then keeps the list (`liste` may be that text).
    cache.personne = 0;
    cache.liste.assign(liste).append(4, '\0');
    position = Ajouter_Base(cache.liste);
    cache.liste.resize(cache.liste.size() - 4);
  } else {
    cache.liste.clear();
  }
  Ecrire_Champ(n, kDecalage[sorte], position);
  cache.personne = n;
}

// Number of entry k of a list (the first four bytes of the entry).
int32_t Numero(const std::string& liste, size_t taille, int32_t k) {
  if (k < 1 || static_cast<size_t>(k) * taille > liste.size()) return 0;
  return Numero_En(liste.data() + (static_cast<size_t>(k) - 1) * taille);
}

int32_t Nombre(const std::string& liste, size_t taille) { return static_cast<int32_t>(liste.size() / taille); }

// Position of the code text of pair k, 0 when there is no pair k.
int32_t PositionCode(const std::string& liste, int32_t k) {
  if (k < 1 || static_cast<size_t>(k) * 8 > liste.size()) return 0;
  return Decoder_Long(std::string_view(liste).substr((static_cast<size_t>(k) - 1) * 8 + 4, 4));
}

// The codes last read, by position: the persons' lists point again and
// again at the same few role and relation codes. A text before FinBase never
// changes in place; the cache is emptied with the lists' caches (a base
// created, opened, merged into).
struct CodeLu {
  int32_t position = 0;
  std::string code;
};
CodeLu g_codes[16];

std::string Lire_Code(int32_t position) {
  if (position <= 0 || position > FinBase) return {};
  CodeLu& lu = g_codes[static_cast<uint32_t>(position) % std::size(g_codes)];
  if (lu.position == position) return lu.code;
  char t[kLongueurLectureCode];
  Lire_BaseDans(position, t, kLongueurLectureCode);
  const void* diese = std::memchr(t, '#', kLongueurLectureCode);
  if (diese == nullptr) return {};
  lu.code.assign(t, static_cast<size_t>(static_cast<const char*>(diese) - t));
  lu.position = position;
  return lu.code;
}

// A code as it may be stored: "#" would end it early, and a code is read in
// one piece, so it is kept shorter than that piece.
std::string Code_Stockable(std::string code) {
  std::replace(code.begin(), code.end(), '#', '*');
  if (code.size() >= kLongueurLectureCode) code.resize(kLongueurLectureCode - 1);
  return code;
}

void Ajouter_Code(const std::string& code) { Ajouter_Base(Code_Stockable(code) + "#"); }

// Removes the first entry equal to `numero` from a simple list.
void Retirer(std::string& liste, int32_t numero) {
  for (size_t i = 0; i + 4 <= liste.size(); i += 4) {
    if (Decoder_Long(std::string_view(liste).substr(i, 4)) == numero) {
      liste.erase(i, 4);
      return;
    }
  }
}

void Maj_ListeSimple(Sorte sorte, const int32_t& n, const int32_t& numero, const std::string& op) {
  if (op == "A" || op == "S") {
    std::string liste = Lire_Liste(sorte, n);
    if (op == "A")
      liste += Coder_Long(numero);
    else
      Retirer(liste, numero);
    Ecrire_Liste(sorte, n, liste);
  }
  DonneesModifiees = "1";
}

// Date of an event for the ordering of a person's events, as in the date
// order of the base.
int64_t Date(const std::string& liste, size_t i) {
  const int32_t e = Decoder_Long(std::string_view(liste).substr(i * 8, 4));
  const int32_t jour = Lire_DateEvenement(e);
  return Cle_OrdreEvenement(jour, jour == kJourSansDate ? Annee_EvenementSansJour(e) : 0);
}

// "d/m/yyyy" of an event's day number, "" for an undated event or a day
// outside the calendar.
std::string Texte_Jour(int32_t jour) {
  if (!Jour_Connu(jour)) return {};
  int a, m, j;
  vb::YmdOfDay(jour, a, m, j);
  return std::to_string(j) + "/" + std::to_string(m) + "/" + std::to_string(a);
}

// The rows of the grids show at most this many entries.
constexpr int32_t kLignesGrille = 200;

}  // namespace

void Vider_CachesListes() {
  for (CacheListe& c : g_caches) {
    c.personne = 0;
    c.liste.clear();
  }
  for (CodeLu& c : g_codes) c.position = 0;
}

std::string Lire_UnionsPersonne(const int32_t& n) { return Lire_Liste(kUnions, n); }
std::string Lire_EnfantsPersonne(const int32_t& n) { return Lire_Liste(kEnfants, n); }
std::string Lire_DocumentsPersonne(const int32_t& n) { return Lire_Liste(kDocuments, n); }
std::string Lire_LiensPersonne(const int32_t& n) { return Lire_Liste(kLiens, n); }
std::string Lire_EvenementsPersonne(const int32_t& n) { return Lire_Liste(kEvenements, n); }

void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(kUnions, n, liste); }
void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(kEnfants, n, liste); }
void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(kDocuments, n, liste); }
void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(kLiens, n, liste); }
void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) { Ecrire_Liste(kEvenements, n, liste); }

int32_t Union_Personne(const int32_t& n, const int32_t& k) { return Numero(Lire_Liste(kUnions, n), 4, k); }
int32_t Enfant_Personne(const int32_t& n, const int32_t& k) { return Numero(Lire_Liste(kEnfants, n), 4, k); }
int32_t Document_Personne(const int32_t& n, const int32_t& k) { return Numero(Lire_Liste(kDocuments, n), 4, k); }
int32_t Lien_Personne(const int32_t& n, const int32_t& k) { return Numero(Lire_Liste(kLiens, n), 8, k); }
int32_t Evenement_Personne(const int32_t& n, const int32_t& k) { return Numero(Lire_Liste(kEvenements, n), 8, k); }

std::string Lire_CodeLien(const int32_t& n, const int32_t& k) { return Lire_Code(PositionCode(Lire_Liste(kLiens, n), k)); }
std::string Libelle_Lien(const int32_t& n, const int32_t& k) { return Convertir_CodeLibelle(Lire_CodeLien(n, k)); }

std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) {
  int32_t p = PositionCode(Lire_Liste(kEvenements, n), k);
  if (p > kPositionRoleMax) return {};
  return Lire_Code(p);
}
std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) {
  return Convertir_CodeLibelle(Lire_RoleEvenement(n, k));
}

void Ajouter_CodeLien(const std::string& texte) { Ajouter_Code(Convertir_LibelleCode(texte)); }
void Ajouter_CodeRole(const std::string& texte) { Ajouter_Code(texte); }

void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) {
  Maj_ListeSimple(kUnions, n, mariage, op);
}
void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) {
  Maj_ListeSimple(kDocuments, n, document, op);
}

void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) {
  if (op == "A") {
    std::string cle = Cle_AnneeNaissance(enfant);
    std::string liste = Lire_Liste(kEnfants, n);
    size_t place = liste.size();
    for (size_t i = 0; i + 4 <= liste.size(); i += 4) {
      int32_t autre = Decoder_Long(std::string_view(liste).substr(i, 4));
      if (Cle_AnneeNaissance(autre) > cle) {
        place = i;
        break;
      }
    }
    liste.insert(place, Coder_Long(enfant));
    Ecrire_Liste(kEnfants, n, liste);
    DonneesModifiees = "1";
    return;
  }
  Maj_ListeSimple(kEnfants, n, enfant, op);
}

void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) {
  if (n != 0 && (op == "A" || op == "S" || op == "M")) {
    std::string liste = Lire_Liste(kLiens, n);
    if (op == "A") {
      liste += Coder_Long(autre) + Coder_Long(FinBase + 1);
      Ajouter_CodeLien(texte);
    } else if (op == "S") {
      std::string code = Convertir_LibelleCode(texte);
      for (int32_t k = 1; k <= Nombre(liste, 8); ++k) {
        if (Numero(liste, 8, k) != autre) continue;
        if (Lire_Code(PositionCode(liste, k)) == code) liste.erase((static_cast<size_t>(k) - 1) * 8, 8);
        break;
      }
    } else if (autre >= 1 && autre <= Nombre(liste, 8)) {
      liste.replace((static_cast<size_t>(autre) - 1) * 8 + 4, 4, Coder_Long(FinBase + 1));
      Ajouter_CodeLien(texte);
    }
    Ecrire_Liste(kLiens, n, liste);
  }
  DonneesModifiees = "1";
}

void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role,
                            const std::string& op) {
  if (n != 0 && (op == "A" || op == "S" || op == "M")) {
    std::string liste = Lire_Liste(kEvenements, n);
    if (op == "A") {
      liste += Coder_Long(evenement) + Coder_Long(FinBase + 1);
      Ajouter_CodeRole(role);
    } else if (op == "S") {
      for (int32_t k = 1; k <= Nombre(liste, 8); ++k) {
        if (Numero(liste, 8, k) == evenement) {
          liste.erase((static_cast<size_t>(k) - 1) * 8, 8);
          break;
        }
      }
    } else if (evenement >= 1 && evenement <= Nombre(liste, 8)) {
      liste.replace((static_cast<size_t>(evenement) - 1) * 8 + 4, 4, Coder_Long(FinBase + 1));
      Ajouter_CodeRole(role);
    }
    Ecrire_Liste(kEvenements, n, liste);
    if (op == "A") Trier_EvenementsPersonne(n);
  }
  DonneesModifiees = "1";
}

void Trier_EvenementsPersonne(const int32_t& n) {
  std::string liste = Lire_Liste(kEvenements, n);
  size_t m = liste.size() / 8;
  // Each entry's date read once; the entries and their dates move together.
  std::vector<int64_t> dates(m);
  for (size_t k = 0; k < m; ++k) dates[k] = Date(liste, k);
  bool echange = false;
  for (size_t i = 1; i < m; ++i) {
    bool passe = false;
    for (size_t j = m; j >= i + 1; --j) {
      // Pairs j and j - 1, counted from 1, are entries j - 1 and j - 2.
      if (dates[j - 1] < dates[j - 2]) {
        std::string paire = liste.substr((j - 1) * 8, 8);
        liste.replace((j - 1) * 8, 8, liste, (j - 2) * 8, 8);
        liste.replace((j - 2) * 8, 8, paire);
        std::swap(dates[j - 1], dates[j - 2]);
        passe = echange = true;
      }
    }
    if (!passe) break;
  }
  if (echange) Ecrire_Liste(kEvenements, n, liste);
}

std::vector<std::string> Lignes_GrilleEvenements(const int32_t& n) {
  std::vector<std::string> lignes;
  for (int32_t k = 1; k <= kLignesGrille; ++k) {
    int32_t e = ::Evenement_Personne(n, k);
    if (e == 0) break;
    if (Position_Evenement(e) == 0) continue;
    std::string role = ::Libelle_RoleEvenement(n, k);
    lignes.push_back(std::to_string(e) + "\t" + Date_VueEvenement(e, Texte_Jour) + "\t" + role + "\t" +
                     Libelle_TypeEvenement(e) + " " + Lire_LibelleEvenement(e));
  }
  return lignes;
}

std::vector<std::string> Lignes_GrilleDocuments(const int32_t& n) {
  std::vector<std::string> lignes;
  for (int32_t k = 1; k <= kLignesGrille; ++k) {
    int32_t d = ::Document_Personne(n, k);
    if (d == 0) break;
    if (Position_Document(d) == 0) continue;
    lignes.push_back(std::to_string(d) + "\t" + Lire_TitreDocument(d) + "\t" + Lire_TypeDocument(d));
  }
  return lignes;
}

}  // namespace Personne
