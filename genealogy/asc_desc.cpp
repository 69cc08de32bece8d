#include "genealogy/asc_desc.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/packed.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"

int32_t NombreEntrees = 0;
int32_t PositionCle = 1;
std::vector<int16_t> LongueurCle;
std::vector<int32_t> NombreOccurrences;
std::vector<int32_t> PremiereSuite;
std::vector<std::string> LibellesDescendants{std::string()};
int32_t EntreeEnCache = 0;
int16_t GenerationsMax = 0, TypeTri = 0;
bool LimiteAtteinte = false, DejaListe = false;

namespace {

// The result in memory: entries 1..NombreEntrees, further occurrences from
// record 1, the last record of each person's chain, the keys back to back.
std::vector<EntreeAscDesc> g_entrees(1);
std::vector<SuiteAscDesc> g_suites(1);
std::vector<int32_t> g_derniereSuite;
std::string g_cles;

// The progress line is written every this many entries while the frame is
// shown, and at the end of the walk.
constexpr int32_t kPasProgression = 256;

void Placer_Entier(std::string& s, size_t at, int16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

const EntreeAscDesc& Entree(int32_t k) {
  static const EntreeAscDesc vide;
  if (k < 1 || k > NombreEntrees) return vide;
  EntreeEnCache = k;
  return g_entrees[static_cast<size_t>(k)];
}

bool Personne_Listable(int32_t p) { return p >= 1 && p <= NumeroMaxPersonne; }

void Commencer(int16_t generations, int16_t tri, bool descendants) {
  NombreEntrees = 0;
  PositionCle = 1;
  EntreeEnCache = 0;
  LimiteAtteinte = false;
  DejaListe = false;
  const size_t personnes = static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1;
  NombreOccurrences.assign(personnes, 0);
  PremiereSuite.assign(personnes, 0);
  g_derniereSuite.assign(personnes, 0);
  LongueurCle.assign(1, 0);
  g_entrees.assign(1, EntreeAscDesc{});
  g_suites.assign(1, SuiteAscDesc{});
  g_cles.clear();
  if (descendants) LibellesDescendants.assign(1, std::string());
  TypeTri = tri;
  GenerationsMax = generations;
}

void Progression(const char* quoi, bool toujours) {
  if (toujours || (NombreEntrees % kPasProgression == 0 && vb::Jobs().Visible()))
    vb::Jobs().SetLine2(std::to_string(NombreEntrees) + quoi);
}

// The limit: true when it ends the walk (the message is shown once).
bool Limite(const char* quoi) {
  if (NombreEntrees < kMaxEntreesAscDesc) return false;
  vb::MsgBox(std::string("Recherche limitée - Plus de 32.000") + quoi, vb::vbOKOnly);
  LimiteAtteinte = true;
  return true;
}

void Nouvelle_Entree(int32_t p, int16_t g, int32_t lien, int32_t numero, std::string cle) {
  EntreeAscDesc e{PositionCle, p, lien, numero, g};
  ++NombreEntrees;
  if (TypeTri != kTriAucun) {
    LongueurCle.push_back(static_cast<int16_t>(cle.size()));
    PositionCle += static_cast<int32_t>(cle.size());
    g_cles += cle;
  }
  g_entrees.push_back(e);
  DejaListe = false;
  NombreOccurrences[static_cast<size_t>(p)] = 1;
  PremiereSuite[static_cast<size_t>(p)] = 0;
}

void Chainer(int32_t p, const SuiteAscDesc& s) {
  const auto r = static_cast<int32_t>(g_suites.size());
  g_suites.push_back(s);
  int32_t& derniere = g_derniereSuite[static_cast<size_t>(p)];
  if (derniere == 0) PremiereSuite[static_cast<size_t>(p)] = r;
  else g_suites[static_cast<size_t>(derniere)].Suivant = r;
  derniere = r;
}

void Ajouter_Ascendant(int32_t p, int16_t g, int32_t lien, int32_t n) {
  if (Limite(" Ascendants")) return;
  if (NombreOccurrences[static_cast<size_t>(p)] != 0) {
    ++NombreOccurrences[static_cast<size_t>(p)];
    Chainer(p, {g, lien, n, 0});
    DejaListe = true;
    return;
  }
  Nouvelle_Entree(p, g, lien, n, TypeTri == kTriAucun ? std::string() : Cle_Ascendant(TypeTri, p, g, n));
  Progression(" Ascendants", false);
}

void Ajouter_Descendant(int32_t p, int16_t g, int32_t lien, const std::string& libelle) {
  if (Limite(" Descendants")) return;
  if (NombreOccurrences[static_cast<size_t>(p)] != 0) {
    ++NombreOccurrences[static_cast<size_t>(p)];
    DejaListe = true;
    // One record per parent and generation: a third path through the same
    // parent is only counted.
    for (int32_t r = PremiereSuite[static_cast<size_t>(p)]; r != 0; r = g_suites[static_cast<size_t>(r)].Suivant)
      if (g_suites[static_cast<size_t>(r)].Lien == lien && g_suites[static_cast<size_t>(r)].Generation == g) return;
    LibellesDescendants.push_back(libelle);
    Chainer(p, {g, lien, static_cast<int32_t>(LibellesDescendants.size() - 1), 0});
    return;
  }
  LibellesDescendants.push_back(libelle);
  Nouvelle_Entree(p, g, lien, static_cast<int32_t>(LibellesDescendants.size() - 1),
                  TypeTri == kTriAucun ? std::string() : Cle_Descendant(TypeTri, p, g, libelle));
  Progression(" Descendants", false);
}

// Each visited person lets events run (while the frame is shown) and ends
// the walk on a stop request or the limit.
bool Arreter() {
  vb::Ceder();
  return DemandeArret || LimiteAtteinte;
}

// The persons of the line from the root down to the one being walked, one
// a generation. A person met again on its own line (its own ancestor or
// descendant: a parent cycle of a damaged base) is listed where it is met
// but not walked again, so that a walk that repeats persons (Implexe 0)
// stops there as it does at a person already listed: otherwise each turn
// of the cycle would list its persons once more, or twice more, down to the
// last generation asked. A sound base has no such person.
class Lignee {
 public:
  Lignee() : sur_(static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1, 0) {}
  // p is walked at generation g (its line being the persons of the
  // generations above it): false when p is on that line already.
  bool Entrer(int32_t p, int16_t g) {
    while (static_cast<int16_t>(ligne_.size()) >= g) {
      --sur_[static_cast<size_t>(ligne_.back())];
      ligne_.pop_back();
    }
    if (sur_[static_cast<size_t>(p)] != 0) return false;
    ++sur_[static_cast<size_t>(p)];
    ligne_.push_back(p);
    return true;
  }

 private:
  std::vector<int32_t> ligne_;
  std::vector<int32_t> sur_;
};

// The walks, depth first as a recursion would go (father before mother,
// children in list order), on a stack of their own: the depth is the
// number of generations asked, which a damaged base may make large.
void Parcourir_Ascendants(int32_t racine) {
  struct Pas {
    int32_t p, lien, n;
    int16_t g;
  };
  std::vector<Pas> pile{{racine, 0, 1, 1}};
  Lignee lignee;
  while (!pile.empty()) {
    const Pas pas = pile.back();
    pile.pop_back();
    if (Arreter()) return;
    Ajouter_Ascendant(pas.p, pas.g, pas.lien, pas.n);
    if (LimiteAtteinte || (DejaListe && Implexe == 1) || pas.g >= GenerationsMax) continue;
    if (!lignee.Entrer(pas.p, pas.g)) continue;
    const int32_t pere = Lire_Pere(pas.p), mere = Lire_Mere(pas.p);
    const auto g = static_cast<int16_t>(pas.g + 1);
    // From generation 31 on, parents carry the child's number.
    if (Personne_Listable(mere)) pile.push_back({mere, pas.p, pas.g <= 29 ? 2 * pas.n + 1 : pas.n, g});
    if (Personne_Listable(pere)) pile.push_back({pere, pas.p, pas.g <= 29 ? 2 * pas.n : pas.n, g});
  }
}

void Parcourir_Descendants(int32_t racine) {
  struct Pas {
    int32_t p, lien;
    int16_t g;
    std::string libelle;
  };
  std::vector<Pas> pile;
  pile.push_back({racine, 0, 1, std::string()});
  Lignee lignee;
  while (!pile.empty()) {
    const Pas pas = std::move(pile.back());
    pile.pop_back();
    if (Arreter()) return;
    Ajouter_Descendant(pas.p, pas.g, pas.lien, pas.libelle);
    if (LimiteAtteinte || (DejaListe && Implexe == 1) || pas.g >= GenerationsMax) continue;
    if (!lignee.Entrer(pas.p, pas.g)) continue;
    const std::string enfants = Lire_EnfantsPersonne(pas.p);
    const auto g = static_cast<int16_t>(pas.g + 1);
    for (int32_t k = Nombre_NumerosListe(enfants); k >= 1; --k) {
      const int32_t enfant = Lire_NumeroListe(enfants, k);
      if (Personne_Listable(enfant)) pile.push_back({enfant, pas.p, g, Libelle_Enfant(pas.libelle, k, pas.g == 1)});
    }
  }
}

// The two work files as the result stands; a file that cannot be written
// is left as it is (the result in memory stays whole).
void Ecrire_Fichiers() {
  try {
    std::string octets;
    octets.reserve(static_cast<size_t>(NombreEntrees) * kLongueurEntreeAscDesc);
    for (int32_t k = 1; k <= NombreEntrees; ++k) octets += Coder_EntreeAscDesc(g_entrees[static_cast<size_t>(k)]);
    vb::BinaryFile f;
    f.Open(Fichier_EntreesAscDesc());
    if (!octets.empty()) f.Put(1, octets);
    f.Close();
  } catch (const vb::RuntimeError&) {
  }
  try {
    std::string octets;
    octets.reserve(g_suites.size() * kLongueurSuiteAscDesc);
    for (size_t r = 1; r < g_suites.size(); ++r) octets += Coder_SuiteAscDesc(g_suites[r]);
    vb::BinaryFile f;
    f.Open(Fichier_SuitesAscDesc());
    f.Truncate(0);
    if (!octets.empty()) f.Put(1, octets);
    f.Close();
  } catch (const vb::RuntimeError&) {
  }
}

void Chercher(int32_t& nombre, int16_t generations, int16_t tri, bool descendants) {
  Commencer(generations, tri, descendants);
  const char* quoi = descendants ? " Descendants" : " Ascendants";
  if (Personne_Listable(PersonneRapport)) {
    if (descendants) Parcourir_Descendants(PersonneRapport);
    else Parcourir_Ascendants(PersonneRapport);
  }
  Progression(quoi, true);
  if (!DemandeArret && TypeTri != kTriAucun) Trier_Entrees();
  Ecrire_Fichiers();
  if (!DemandeArret) nombre = NombreEntrees;
}

}  // namespace

// ---- records and files ----------------------------------------------------------

std::string Coder_EntreeAscDesc(const EntreeAscDesc& e) {
  std::string s(kLongueurEntreeAscDesc, '\0');
  Placer_LongLE(s.data(), e.Position);
  Placer_LongLE(s.data() + 4, e.Personne);
  Placer_LongLE(s.data() + 8, e.Lien);
  Placer_LongLE(s.data() + 12, e.Numero);
  Placer_Entier(s, 16, e.Generation);
  return s;
}

std::string Coder_SuiteAscDesc(const SuiteAscDesc& r) {
  std::string s(kLongueurSuiteAscDesc, '\0');
  Placer_Entier(s, 0, r.Generation);
  Placer_LongLE(s.data() + 2, r.Lien);
  Placer_LongLE(s.data() + 6, r.Numero);
  Placer_Entier(s, 10, static_cast<int16_t>(r.Suivant & 0xFFFF));
  return s;
}

std::string Fichier_EntreesAscDesc() { return vb::JoinPath(DossierTravail, "Crit" + NomBase + ".tmp"); }
std::string Fichier_SuitesAscDesc() { return vb::JoinPath(DossierTravail, "Suit" + NomBase + ".tmp"); }

// ---- readers ----------------------------------------------------------------------

int32_t Lire_EntreePosition(const int32_t& k) { return Entree(k).Position; }
int32_t Lire_EntreePersonne(const int32_t& k) { return Entree(k).Personne; }
int32_t Lire_EntreeLien(const int32_t& k) { return Entree(k).Lien; }
int32_t Lire_EntreeNumero(const int32_t& k) { return Entree(k).Numero; }
int16_t Lire_EntreeGeneration(const int32_t& k) { return Entree(k).Generation; }

std::string Lire_EntreeCle(const int32_t& k) {
  if (k < 1 || k > NombreEntrees || static_cast<size_t>(k) >= LongueurCle.size()) return "";
  const size_t debut = static_cast<size_t>(g_entrees[static_cast<size_t>(k)].Position) - 1;
  if (debut >= g_cles.size()) return "";
  return g_cles.substr(debut, static_cast<size_t>(LongueurCle[static_cast<size_t>(k)]));
}

int32_t Compter_Occurrences(const int32_t& p) {
  return p >= 0 && static_cast<size_t>(p) < NombreOccurrences.size() ? NombreOccurrences[static_cast<size_t>(p)] : 0;
}

int32_t Autre_ParentListe(const int32_t& k) {
  const int32_t lien = Lire_EntreeLien(k);
  if (lien == 0) return 0;
  const int32_t autre = Lire_Sexe(Lire_EntreePersonne(k)) == "H" ? Lire_Mere(lien) : Lire_Pere(lien);
  return Compter_Occurrences(autre) > 0 ? autre : 0;
}

std::vector<SuiteAscDesc> Lire_SuitesPersonne(int32_t p) {
  std::vector<SuiteAscDesc> chaine;
  if (p < 0 || static_cast<size_t>(p) >= PremiereSuite.size()) return chaine;
  for (int32_t r = PremiereSuite[static_cast<size_t>(p)]; r > 0 && static_cast<size_t>(r) < g_suites.size();
       r = g_suites[static_cast<size_t>(r)].Suivant)
    chaine.push_back(g_suites[static_cast<size_t>(r)]);
  return chaine;
}

const std::string& Libelle_Descendant(int32_t numero) {
  static const std::string vide;
  return numero >= 0 && static_cast<size_t>(numero) < LibellesDescendants.size()
             ? LibellesDescendants[static_cast<size_t>(numero)]
             : vide;
}

// ---- the search -------------------------------------------------------------------

std::string Libelle_Enfant(const std::string& parent, int32_t k, bool racine) {
  const std::string rang = std::to_string(k);
  if (racine) return k < 10 ? " " + rang : rang;
  return parent + (k < 10 ? "-" : "\xAD") + rang;
}

std::string Cle_Ascendant(int16_t tri, int32_t p, int16_t generation, int32_t numero) {
  switch (tri) {
    case kTriGeneration: {
      char t[40];
      std::snprintf(t, sizeof t, "%02d%016d", static_cast<int>(generation), static_cast<int>(numero));
      return t;
    }
    case kTriNaissance: return Cle_AnneeNaissance(p) + Coder_Long(p) + Coder_Long(numero);
    case kTriNom: return Cle_NomPersonne(p) + Coder_Long(p) + Coder_Long(numero);
    default: return "";
  }
}

std::string Cle_Descendant(int16_t tri, int32_t p, int16_t generation, const std::string& libelle) {
  switch (tri) {
    case kTriGeneration: return Coder_Entier(generation) + libelle;
    case kTriNaissance: return Cle_AnneeNaissance(p) + Coder_Long(p) + Coder_Entier(generation) + libelle;
    case kTriNom: return Cle_NomPersonne(p) + Coder_Long(p) + Coder_Entier(generation) + libelle;
    default: return "";
  }
}

void Trier_Entrees() {
  vb::Jobs().SetLine2("Tri en cours");
  vb::Ceder(true);
  EntreeEnCache = 0;
  const auto n = static_cast<size_t>(NombreEntrees);
  if (n < 2 || LongueurCle.size() <= n) return;
  // A stable sort of the keys is the order the tree of equal keys going
  // right reads out; keys compare as unsigned bytes.
  std::vector<std::string_view> cles(n + 1);
  for (size_t k = 1; k <= n; ++k)
    cles[k] = std::string_view(g_cles).substr(static_cast<size_t>(g_entrees[k].Position) - 1,
                                              static_cast<size_t>(LongueurCle[k]));
  std::vector<int32_t> ordre(n);
  std::iota(ordre.begin(), ordre.end(), 1);
  std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
    return cles[static_cast<size_t>(a)] < cles[static_cast<size_t>(b)];
  });
  std::vector<EntreeAscDesc> entrees(n + 1);
  std::vector<int16_t> longueurs(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    entrees[i] = g_entrees[static_cast<size_t>(ordre[i - 1])];
    longueurs[i] = LongueurCle[static_cast<size_t>(ordre[i - 1])];
  }
  g_entrees = std::move(entrees);
  LongueurCle = std::move(longueurs);
  EntreeEnCache = 0;
}

void Chercher_Ascendants(int32_t& nombre, const int16_t& generations, const int16_t& tri) {
  Chercher(nombre, generations, tri, false);
}

void Chercher_Descendants(int32_t& nombre, const int16_t& generations, const int16_t& tri) {
  Chercher(nombre, generations, tri, true);
}
