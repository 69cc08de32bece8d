#include "maintenance/recherche_doublons.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/packed.h"
#include "common/phonetic.h"

namespace {

constexpr int32_t kMaxUnions = 200;
// Persons examined between two turns of the event loop's clock check.
constexpr int kPasCeder = 64;

bool Edition_Anterieure() { return EditionCourante().Programme() == Edition::Telvora99; }

CodesNoms::Code Code_De(const std::string& nom) {
  const std::string c = Calculer_Phonetique(nom);
  CodesNoms::Code code{'0', '0', '0', '0'};
  std::memcpy(code.data(), c.data(), std::min<size_t>(c.size(), 4));
  return code;
}

uint32_t Cle(const CodesNoms::Code& c) {
  uint32_t v;
  std::memcpy(&v, c.data(), 4);
  return v;
}

bool Proches(const CodesNoms::Code& a, const CodesNoms::Code& b) {
  return a == b || Comparer_Phonetiques(Texte_Code(a), Texte_Code(b));
}

// A spouse the person window left unnamed: "?" for display and no first name.
bool Sans_Nom(int32_t x) { return Lire_Prenom(x).empty() && Nom_Personne(x) == "?"; }

// Codes numbered in the order met, with the comparisons of two codes kept
// once made (while the codes are few enough for a table).
class EspaceCodes {
 public:
  int32_t Numero(const CodesNoms::Code& c) {
    auto [it, nouveau] = numeros_.try_emplace(Cle(c), static_cast<int32_t>(codes_.size()));
    if (nouveau) codes_.push_back(c);
    return it->second;
  }
  // -1 when the code was never met.
  int32_t Cherche(const CodesNoms::Code& c) const {
    auto it = numeros_.find(Cle(c));
    return it == numeros_.end() ? -1 : it->second;
  }
  bool Proches(int32_t a, int32_t b) {
    if (a == b) return true;
    if (a >= kMaxTable || b >= kMaxTable) return Comparer_Phonetiques(Texte_Code(codes_[a]), Texte_Code(codes_[b]));
    if (table_.size() <= static_cast<size_t>(a)) table_.resize(static_cast<size_t>(a) + 1);
    std::vector<int8_t>& ligne = table_[a];
    if (ligne.size() <= static_cast<size_t>(b)) ligne.resize(static_cast<size_t>(b) + 1, -1);
    if (ligne[b] < 0) ligne[b] = Comparer_Phonetiques(Texte_Code(codes_[a]), Texte_Code(codes_[b])) ? 1 : 0;
    return ligne[b] != 0;
  }

 private:
  static constexpr int32_t kMaxTable = 4096;
  std::unordered_map<uint32_t, int32_t> numeros_;
  std::vector<CodesNoms::Code> codes_;
  std::vector<std::vector<int8_t>> table_;
};

// A person's codes as numbers: the surname in the surnames' space, the two
// first-name codes in the first names' space.
struct Numeros {
  int32_t nom = 0, prenom = 0, autres = 0;
};

// One person of the surname index that may be found: of the pass's sex and
// with a first union; its unions (up to 200) with the other spouse of each.
struct Candidat {
  int32_t p, prenom, autres;
  int32_t debut, nombre;  // its unions in UnionsCandidats
  int32_t derniere;       // the highest of them
};

class Recherche {
 public:
  Recherche(int32_t premiere, int32_t derniere, NiveauDoublons niveau, const std::function<void(int32_t, int32_t)>& paire,
            const SuiviRecherche& suivi)
      : premiere_(premiere), derniere_(derniere), numeroMax_(NumeroMaxMariage), niveau_(niveau), paire_(paire),
        suivi_(suivi), anterieure_(Edition_Anterieure()), numeros_(static_cast<size_t>(NumeroMaxPersonne) + 1),
        faits_(static_cast<size_t>(NumeroMaxPersonne) + 1) {
    Lire_Index();
  }

  BilanRecherche Lancer() {
    for (int32_t m = premiere_; m <= derniere_; ++m) {
      if (suivi_.avantMariage && suivi_.avantMariage(m)) {
        bilan_.arretee = true;
        break;
      }
      ++bilan_.mariages;
      const int32_t h = Lire_Epoux(m), f = Lire_Epouse(m);
      if (h == 0 || f == 0) continue;
      if (!anterieure_ && (Sans_Nom(h) || Sans_Nom(f))) continue;
      const Numeros nh = Codes(h), nf = Codes(f);
      Passe(m, false, h, f, nh, nf);
      // The wife pass finds nothing at the strictest level.
      if (niveau_ != NiveauDoublons::TresHaut) Passe(m, true, f, h, nf, nh);
    }
    return bilan_;
  }

 private:
  // The surname index read once: each entry's persons that may be found,
  // by the code of the entry's key and by sex, in the order of the index
  // list and of each entry's person list.
  void Lire_Index() {
    std::string liste;
    for (int16_t d = 1; d <= NombreMotsCles; ++d)
      if (Lire_Indice(d).starts_with("|")) {
        liste = Lire_ListeIndice(d);
        break;
      }
    const int32_t n = Nombre_NumerosListe(liste);
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t e = Lire_NumeroListe(liste, k);
      const int32_t code = noms_.Numero(Code_De(Lire_CleIndex(e)));
      if (static_cast<size_t>(code) >= hommes_.size()) {
        hommes_.resize(static_cast<size_t>(code) + 1);
        femmes_.resize(static_cast<size_t>(code) + 1);
      }
      const std::string personnes = Lire_ListeIndex(e);
      const int32_t np = Nombre_NumerosListe(personnes);
      for (int32_t i = 1; i <= np; ++i) Ajouter_Candidat(Lire_NumeroListe(personnes, i), code);
    }
  }

  void Ajouter_Candidat(int32_t p, int32_t code) {
    if (p <= 0 || p > NumeroMaxPersonne) return;
    const std::string sexe = Lire_Sexe(p);
    const bool homme = sexe == "H";
    if (!homme && sexe != "F") return;
    if (Union_Personne(p, 1) == 0) return;
    const Numeros c = Codes(p);
    Candidat k{p, c.prenom, c.autres, static_cast<int32_t>(unions_.size()), 0, 0};
    for (int32_t j = 1; j <= kMaxUnions; ++j) {
      const int32_t u = Union_Personne(p, j);
      if (u == 0) break;
      unions_.push_back(u);
      conjoints_.push_back(homme ? Lire_Epouse(u) : Lire_Epoux(u));
      ++k.nombre;
      k.derniere = std::max(k.derniere, u);
    }
    (homme ? hommes_ : femmes_)[code].push_back(k);
  }

  Numeros Codes(int32_t x) {
    if (x < 0 || static_cast<size_t>(x) >= numeros_.size()) return Calculer(x);
    if (!faits_[x]) {
      numeros_[x] = Calculer(x);
      faits_[x] = true;
    }
    return numeros_[x];
  }
  Numeros Calculer(int32_t x) {
    const CodesNoms c = Codes_Personne(x);
    return {noms_.Numero(c.nom), prenoms_.Numero(c.prenom), prenoms_.Numero(c.autres)};
  }

  bool Proches(const Numeros& x, int32_t prenom, int32_t autres) {
    return prenoms_.Proches(x.prenom, prenom) || prenom == x.autres || autres == x.prenom;
  }

  bool Premier(const Numeros& conjoint, const Candidat& c) {
    if (niveau_ == NiveauDoublons::TresHaut || niveau_ == NiveauDoublons::Haut) return c.prenom == conjoint.prenom;
    return Proches(conjoint, c.prenom, c.autres);
  }

  bool Second(const Numeros& x, const Numeros& y, bool prenomsEgaux) {
    const bool memeNom = y.nom == x.nom;
    auto haut = [&] {
      return (memeNom && Proches(x, y.prenom, y.autres)) || (y.prenom == x.prenom && noms_.Proches(x.nom, y.nom));
    };
    switch (niveau_) {
      case NiveauDoublons::TresHaut:
        return memeNom && y.prenom == x.prenom;
      case NiveauDoublons::Haut:
        return haut();
      case NiveauDoublons::Moyen:
        return (prenomsEgaux && memeNom) || haut();
      case NiveauDoublons::Faible:
        return memeNom || (noms_.Proches(x.nom, y.nom) && Proches(x, y.prenom, y.autres));
    }
    return false;
  }

  void Ceder() {
    if (++pas_ < kPasCeder) return;
    pas_ = 0;
    if (suivi_.ceder && !anterieure_) suivi_.ceder();
  }

  // One pass: the persons of the sex of `meme` (a spouse of marriage m)
  // under its surname code, whose unions in the range are compared through
  // their other spouse with `autre`.
  void Passe(int32_t m, bool epouses, int32_t meme, int32_t autre, const Numeros& nMeme, const Numeros& nAutre) {
    const auto& listes = epouses ? femmes_ : hommes_;
    if (static_cast<size_t>(nMeme.nom) >= listes.size()) return;
    // In the whole base only the unions after m pass.
    const bool apres = premiere_ == 1 && derniere_ == numeroMax_ && !(premiere_ == derniere_);
    for (const Candidat& c : listes[nMeme.nom]) {
      Ceder();
      if (c.p == meme) continue;
      ++bilan_.candidats;
      if (apres && c.derniere <= m) continue;
      if (!Premier(nMeme, c)) continue;
      const bool prenomsEgaux = c.prenom == nMeme.prenom;
      for (int32_t j = 0; j < c.nombre; ++j) {
        const int32_t u = unions_[c.debut + j];
        if (!Union_DansPlage(u, m, premiere_, derniere_, numeroMax_)) continue;
        const int32_t conjoint = conjoints_[c.debut + j];
        if (conjoint == 0) continue;
        // The same spouse in both unions: the person was entered twice and
        // married to one record; the two of the pass's sex are the pair.
        if (conjoint == autre) {
          paire_(c.p, meme);
          continue;
        }
        if (!Second(nAutre, Codes(conjoint), prenomsEgaux)) continue;
        if (epouses) {
          paire_(conjoint, autre);
          paire_(c.p, meme);
        } else {
          paire_(c.p, meme);
          paire_(conjoint, autre);
        }
      }
    }
  }

  const int32_t premiere_, derniere_, numeroMax_;
  const NiveauDoublons niveau_;
  const std::function<void(int32_t, int32_t)>& paire_;
  const SuiviRecherche& suivi_;
  const bool anterieure_;
  EspaceCodes noms_, prenoms_;
  std::vector<Numeros> numeros_;
  std::vector<bool> faits_;
  // By surname code: the men and the women that may be found.
  std::vector<std::vector<Candidat>> hommes_, femmes_;
  std::vector<int32_t> unions_, conjoints_;
  BilanRecherche bilan_;
  int pas_ = 0;
};

}  // namespace

std::string_view Texte_Code(const CodesNoms::Code& c) { return {c.data(), c.size()}; }

CodesNoms Codes_Personne(int32_t x) {
  CodesNoms c;
  c.nom = Code_De(Calculer_CleNom(Lire_Nom(x)));
  c.prenom = Code_De(Lire_Prenom(x));
  c.autres = Code_De(Lire_AutresPrenoms(x));
  return c;
}

bool PrenomsProches(const CodesNoms& x, const CodesNoms& y) {
  return Proches(x.prenom, y.prenom) || y.prenom == x.autres || y.autres == x.prenom;
}

bool NomsVoisins(const CodesNoms& x, const CodesNoms& y) { return Proches(x.nom, y.nom); }

bool Test_Premier(NiveauDoublons niveau, const CodesNoms& conjoint, const CodesNoms& trouve) {
  if (niveau == NiveauDoublons::TresHaut || niveau == NiveauDoublons::Haut) return trouve.prenom == conjoint.prenom;
  return PrenomsProches(conjoint, trouve);
}

bool Test_Second(NiveauDoublons niveau, bool passeEpouses, const CodesNoms& x, const CodesNoms& y,
                 bool prenomsEgaux) {
  const bool memeNom = y.nom == x.nom;
  auto haut = [&] { return (memeNom && PrenomsProches(x, y)) || (NomsVoisins(x, y) && y.prenom == x.prenom); };
  switch (niveau) {
    case NiveauDoublons::TresHaut:
      return !passeEpouses && memeNom && y.prenom == x.prenom;
    case NiveauDoublons::Haut:
      return haut();
    case NiveauDoublons::Moyen:
      return haut() || (prenomsEgaux && memeNom);
    case NiveauDoublons::Faible:
      return memeNom || (NomsVoisins(x, y) && PrenomsProches(x, y));
  }
  return false;
}

bool Union_DansPlage(int32_t u, int32_t m, int32_t premiere, int32_t derniere, int32_t numeroMax) {
  if (premiere == 1 && derniere == numeroMax && u > m) return true;
  if (premiere > 1 && derniere == numeroMax && u < premiere) return true;
  return premiere == derniere && u != premiere;
}

BilanRecherche Rechercher_DoublonsCouples(int32_t premiere, int32_t derniere, NiveauDoublons niveau,
                                          const std::function<void(int32_t, int32_t)>& paire,
                                          const SuiviRecherche& suivi) {
  Recherche r(premiere, derniere, niveau, paire, suivi);
  return r.Lancer();
}
