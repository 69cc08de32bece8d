#include "legacy/textes.h"

#include <algorithm>
#include <cstring>

#include "base/base_file.h"
#include "base/derived_readers.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/stored_text.h"
#include "common/packed.h"
#include "legacy/colonnes.h"

namespace legacy {
namespace {

struct Texte {
  Champ champ;
  bool personne;           // a person's column (else a union's)
  int32_t numero = 0;      // the one-record cache
  std::string texte;
};

Texte g_identite{Champ::Nom, true, 0, {}};
Texte g_personne{Champ::Texte, true, 0, {}};
Texte g_mariage{Champ::TexteMariage, false, 0, {}};
std::string g_parties[6];  // the cached identity's parts 1 to 5

int32_t Lire_Position(const Texte& t, const int32_t& r) {
  if (r == 0) return 0;
  return Decoder_Long(std::string_view(Entree(Colonne_De(t.champ), r), 4));
}

// Also forgets the cached text when it is that record's.
void Ecrire_Position(Texte& t, const int32_t& r, const int32_t& position) {
  if (r == 0) return;
  Colonne& c = Colonne_De(t.champ);
  std::string code = Coder_Long(position);
  std::memcpy(Entree(c, r), code.data(), 4);
  Marquer_Sale(c);
  if (t.numero == r) {
    t.numero = 0;
    t.texte.clear();
  }
}

// The "#"-ended text at `position`, looked for within `limite` bytes and
// never past FinBase: "" when the "#" does not come. A position outside the
// file is damage, told once for the record.
std::string Lire_TexteDiese(const Texte& t, int32_t position, const int32_t& r, size_t limite) {
  if (position == 0) return {};
  if (position < 1 || position > FinBase) {
    if (t.personne)
      Signaler_IncidentPersonne(r);
    else
      Signaler_IncidentUnion(r);
    return {};
  }
  limite = std::min(limite, static_cast<size_t>(FinBase - position + 1));
  const int64_t diese = Chercher_Base(position, '#', limite);
  if (diese == 0) return {};
  return Lire_Base(position, static_cast<size_t>(diese - position));
}

// Appends `texte` and "#" and points record r at it; "" points at nothing.
void Ecrire_Texte(Texte& t, const int32_t& r, const std::string& texte) {
  if (r == 0) return;
  Entree(Colonne_De(t.champ), r);  // a number beyond the capacity is refused before the append
  Ecrire_Position(t, r, texte.empty() ? 0 : Ajouter_Base(std::string(texte).append("#")));
  t.numero = r;
  t.texte = texte;
}

std::string Lire_Texte(Texte& t, const int32_t& r) {
  if (r == 0) return {};
  if (t.numero == r) return t.texte;
  std::string texte = Lire_TexteDiese(t, Lire_Position(t, r), r, std::string::npos);
  t.texte = std::move(texte);
  t.numero = r;
  return t.texte;
}

const std::string& Partie(const int32_t& n, int i) {
  static const std::string vide;
  if (n == 0) return vide;
  Lire_Identite(n);
  return g_parties[i];
}

}  // namespace

void Vider_CachesTextes() {
  for (Texte* t : {&g_identite, &g_personne, &g_mariage}) {
    t->numero = 0;
    t->texte.clear();
  }
}

// ---- identity ----------------------------------------------------------------------

int32_t Lire_PositionIdentite(const int32_t& n) { return Lire_Position(g_identite, n); }
void Ecrire_PositionIdentite(const int32_t& n, const int32_t& position) {
  Ecrire_Position(g_identite, n, position);
}

void Decouper_Identite() {
  for (std::string& p : g_parties) p.clear();
  std::string_view reste = g_identite.texte;
  for (int i = 1; i <= 4; ++i) {
    const size_t pv = reste.find(';');
    if (pv == std::string_view::npos) {
      g_parties[i] = reste;
      return;
    }
    g_parties[i] = reste.substr(0, pv);
    reste.remove_prefix(pv + 1);
  }
  g_parties[5] = reste;
}

void Lire_Identite(const int32_t& n) {
  if (n == 0 || g_identite.numero == n) return;
  // 32-byte pieces read while no "#" came and at most 1000 bytes were
  // collected: the "#" is found within the first 1024 bytes or not at all.
  std::string texte = Lire_TexteDiese(g_identite, Lire_Position(g_identite, n), n, kLongueurIdentiteMax + 1);
  g_identite.texte = std::move(texte);
  g_identite.numero = n;
  Decouper_Identite();
}

void Ecrire_Identite(const int32_t& n, const std::string& texte) {
  if (n == 0) return;
  Ecrire_Texte(g_identite, n, Personne::Identite_Stockable(texte, kLongueurIdentiteMax));
  Decouper_Identite();
  DonneesModifiees = "1";
}

std::string Lire_Nom(const int32_t& n) { return Partie(n, 1); }
std::string Lire_Prenom(const int32_t& n) { return Partie(n, 2); }
std::string Lire_AutresPrenoms(const int32_t& n) { return Partie(n, 3); }
std::string Lire_JourNaissanceCode(const int32_t& n) { return Partie(n, 4); }
std::string Lire_JourDecesCode(const int32_t& n) { return Partie(n, 5); }

// ---- person text -------------------------------------------------------------------

int32_t Lire_PositionTextePersonne(const int32_t& n) { return Lire_Position(g_personne, n); }
void Ecrire_PositionTextePersonne(const int32_t& n, const int32_t& position) {
  Ecrire_Position(g_personne, n, position);
}
std::string Lire_TextePersonne(const int32_t& n) { return Lire_Texte(g_personne, n); }
void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) {
  Ecrire_Texte(g_personne, n, Texte_SansDiese(texte));
}

// ---- union text --------------------------------------------------------------------

int32_t Lire_PositionTexteMariage(const int32_t& m) { return Lire_Position(g_mariage, m); }
void Ecrire_PositionTexteMariage(const int32_t& m, const int32_t& position) {
  Ecrire_Position(g_mariage, m, position);
}
std::string Lire_TexteMariage(const int32_t& m) { return Lire_Texte(g_mariage, m); }
void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) {
  Ecrire_Texte(g_mariage, m, Texte_SansDiese(texte));
}

}  // namespace legacy
