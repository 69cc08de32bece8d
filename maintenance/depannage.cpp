#include "maintenance/depannage.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/fichier_ecrit.h"
#include "common/edition.h"
#include "common/message.h"
#include "maintenance/messages_reorg.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace R_REORG {

bool DepannageSansReleve = false;

namespace {

// The 200 entries a list is looked at.
constexpr int32_t kEntreesVues = 200;

// What the walk of the persons reads, surveyed once in record order before
// it: every person's parents, sex, first children and unions, and every
// union's spouses, as they stand once the unions are walked. A person whose
// links all agree there gets nothing from the walk's four steps, unless a
// change of the walk has touched what they read since: so the walk in name
// order, which jumps all over the base, reads only the persons it may
// change. Anything the survey cannot read leaves its readers to the walk.
class Releve {
 public:
  void Lire() {
    const int32_t max = NumeroMaxPersonne, maxUnion = NumeroMaxMariage;
    if (max <= 0) return;
    pere_.assign(static_cast<size_t>(max) + 1, 0);
    mere_.assign(static_cast<size_t>(max) + 1, 0);
    std::vector<uint8_t> sexe(static_cast<size_t>(max) + 1, kIllisible);
    std::vector<uint32_t> debutEnfants(static_cast<size_t>(max) + 2, 0), debutUnions(debutEnfants);
    std::vector<int32_t> enfants, unions;
    const auto entrees = [](std::vector<int32_t>& liste, auto&& entree) {
      for (int32_t k = 1; k <= kEntreesVues; ++k) {
        const int32_t e = entree(k);
        if (e == 0) return;
        liste.push_back(e);
      }
    };
    for (int32_t p = 1; p <= max; ++p) {
      const size_t i = static_cast<size_t>(p);
      debutEnfants[i] = static_cast<uint32_t>(enfants.size());
      debutUnions[i] = static_cast<uint32_t>(unions.size());
      try {
        pere_[i] = Lire_Pere(p);
        mere_[i] = Lire_Mere(p);
        const std::string s = Lire_Sexe(p);
        entrees(enfants, [&](int32_t k) { return Enfant_Personne(p, k); });
        entrees(unions, [&](int32_t k) { return Union_Personne(p, k); });
        sexe[i] = s == "H" ? kHomme : (s == "F" ? kFemme : kAutre);
      } catch (const std::exception&) {
        enfants.resize(debutEnfants[i]);
        unions.resize(debutUnions[i]);
      }
    }
    debutEnfants[static_cast<size_t>(max) + 1] = static_cast<uint32_t>(enfants.size());
    debutUnions[static_cast<size_t>(max) + 1] = static_cast<uint32_t>(unions.size());
    std::vector<int32_t> epoux(static_cast<size_t>(std::max(maxUnion, 0)) + 1, -1), epouse(epoux);
    for (int32_t m = 1; m <= maxUnion; ++m) {
      try {
        const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
        epoux[static_cast<size_t>(m)] = h;
        epouse[static_cast<size_t>(m)] = w;
      } catch (const std::exception&) {
      }
    }

    const auto lue = [&](int32_t n) { return n >= 1 && n <= max && sexe[static_cast<size_t>(n)] != kIllisible; };
    const auto liste = [](const std::vector<uint32_t>& debut, const std::vector<int32_t>& v, int32_t n) {
      const size_t i = static_cast<size_t>(n);
      return std::span<const int32_t>(v.data() + debut[i], debut[i + 1] - debut[i]);
    };
    // The steps of the walk, as they would find p's links.
    const auto parent = [&](int32_t p, int32_t f) {
      if (f == 0) return true;
      if (!lue(f)) return false;
      const std::span<const int32_t> l = liste(debutEnfants, enfants, f);
      return std::find(l.begin(), l.end(), p) != l.end() || l.size() == static_cast<size_t>(kEntreesVues);
    };
    const auto sainePersonne = [&](int32_t p) {
      const size_t i = static_cast<size_t>(p);
      if (!lue(p) || !parent(p, pere_[i]) || !parent(p, mere_[i])) return false;
      const uint8_t s = sexe[i];
      for (int32_t c : liste(debutEnfants, enfants, p)) {
        if (c > max) return false;
        if (s == kAutre) continue;
        if (!lue(c) || (s == kHomme ? pere_ : mere_)[static_cast<size_t>(c)] != p) return false;
      }
      if (s == kAutre) return true;
      for (int32_t m : liste(debutUnions, unions, p)) {
        if (m < 1 || m > maxUnion || epoux[static_cast<size_t>(m)] < 0) return false;
        const int32_t h = epoux[static_cast<size_t>(m)], w = epouse[static_cast<size_t>(m)];
        if (s == kHomme ? (w == 0 || h != p) : (h == 0 || w != p)) return false;
      }
      return true;
    };
    saine_.assign(static_cast<size_t>(max) + 1, 0);
    for (int32_t p = 1; p <= max; ++p) saine_[static_cast<size_t>(p)] = sainePersonne(p);
  }

  // Whether the four steps of the walk would change nothing for p.
  bool Saine(int32_t p) const {
    return p >= 1 && static_cast<size_t>(p) < saine_.size() && saine_[static_cast<size_t>(p)] != 0;
  }

  // A change of the walk to x (to its child list when `enfants`): x is
  // walked in full from now on, and so are the persons whose father or
  // mother x was, who read that list.
  void Changee(int32_t x, bool enfants) {
    if (x < 1 || static_cast<size_t>(x) >= saine_.size()) return;
    saine_[static_cast<size_t>(x)] = 0;
    if (!enfants) return;
    if (debutParents_.empty()) Indexer_Parents();
    const size_t i = static_cast<size_t>(x);
    for (uint32_t k = debutParents_[i]; k < debutParents_[i + 1]; ++k) saine_[static_cast<size_t>(deParents_[k])] = 0;
  }

 private:
  enum : uint8_t { kIllisible, kHomme, kFemme, kAutre };

  // The persons of each father and mother, as the survey read them.
  void Indexer_Parents() {
    const size_t taille = pere_.size();
    debutParents_.assign(taille + 1, 0);
    const auto parents = [&](size_t q, auto&& faire) {
      for (int32_t x : {pere_[q], mere_[q]})
        if (x >= 1 && static_cast<size_t>(x) < taille) faire(static_cast<size_t>(x));
    };
    for (size_t q = 1; q < taille; ++q) parents(q, [&](size_t x) { ++debutParents_[x + 1]; });
    for (size_t x = 1; x <= taille; ++x) debutParents_[x] += debutParents_[x - 1];
    deParents_.assign(debutParents_[taille], 0);
    std::vector<uint32_t> suivant(debutParents_.begin(), debutParents_.end() - 1);
    for (size_t q = 1; q < taille; ++q)
      parents(q, [&](size_t x) { deParents_[suivant[x]++] = static_cast<int32_t>(q); });
  }

  std::vector<int32_t> pere_, mere_;
  std::vector<uint8_t> saine_;
  std::vector<uint32_t> debutParents_;
  std::vector<int32_t> deParents_;
};

class Depannage {
 public:
  explicit Depannage(vb::TextWriter& liste) : liste_(liste) {}

  void Unions() {
    vb::Jobs().SetLine1("Analyse Mariages");
    const int32_t fin = NumeroMaxMariage;
    for (int32_t m = 1; m <= fin; ++m) Essayer([&] { Union(m); });
  }

  void Personnes() {
    vb::Jobs().SetLine1("Analyse Personnes");
    vb::Jobs().SetLine2("");
    if (!DepannageSansReleve) releve_.Lire();
    for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) {
      bool fin = false;
      Essayer([&] { fin = !Dans_Ordre(pos); });
      if (fin) break;
      const int32_t p = Personne_Triee(pos);
      if (!DepannageSansReleve && releve_.Saine(p)) continue;
      Essayer([&] { Parent(p, true); });
      Essayer([&] { Parent(p, false); });
      Essayer([&] { Enfants(p); });
      Essayer([&] { Unions_Personne(p); });
    }
  }

 private:
  // A step that fails is left out; the run goes on with the next one. A
  // full disk ends the run: every step after it would fail as well.
  template <class F>
  static void Essayer(F etape) {
    try {
      etape();
    } catch (const vb::RuntimeError& e) {
      if (e.number() == vb::ErrDiskFull) throw;
    } catch (const std::exception&) {
    }
  }
  static bool Hors_Limites(int32_t n) { return n > NumeroMaxPersonne; }
  static std::string Nom(int32_t n) { return n == 0 ? std::string() : Nom_Personne(n); }
  void Etat(const std::string& texte) { vb::Jobs().SetLine2(texte); }
  void Ligne(const std::string& texte) { liste_.Print(texte); }

  // Whether m is at the end of the first 200 entries of a list (to be
  // added), already there, or neither.
  enum class Place { Manque, Presente, Pleine };
  template <class Element>
  static Place Chercher(Element element, int32_t n, int32_t x) {
    for (int32_t k = 1; k <= kEntreesVues; ++k) {
      const int32_t e = element(n, k);
      if (e == 0) return Place::Manque;
      if (e == x) return Place::Presente;
    }
    return Place::Pleine;
  }

  void Union(int32_t m) {
    if (Hors_Limites(Lire_Epoux(m)) || Hors_Limites(Lire_Epouse(m))) {
      Ecrire_Epoux(m, 0);
      Etat("Suppression Mariage " + vb::Str(m));
      Ligne("Mariage " + vb::Str(m) + " incohérent supprimé");
    }
    const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
    if (h == 0) return;
    Conjoint(m, h, w);
    if (w != 0) Conjoint(m, w, h);
  }

  void Conjoint(int32_t m, int32_t conjoint, int32_t autre) {
    if (Chercher(Union_Personne, conjoint, m) != Place::Manque) return;
    Maj_UnionsPersonne(conjoint, m, "A");
    Etat("Ajout Mariage " + Nom_DatesVie(conjoint));
    Ligne("Lien mariage de " + Nom(conjoint) + " avec " + Nom(autre) + " créé");
  }

  // Takes out of the order the out-of-range entries at pos; false when the
  // order then ends before pos.
  bool Dans_Ordre(int32_t pos) {
    for (int32_t p = Personne_Triee(pos); Hors_Limites(p); p = Personne_Triee(pos)) {
      Maj_TriPersonnes(pos, p, "S");
      --NbPersonnesTriees;
      TriPersonnesModifie = "1";
      Etat("Suppression Indice" + vb::Str(p));
      Ligne("Suppression individu " + vb::Str(p));
      if (pos > NbPersonnesTriees) return false;
    }
    return true;
  }

  void Parent(int32_t p, bool pere) {
    if (Hors_Limites(pere ? Lire_Pere(p) : Lire_Mere(p))) {
      if (pere) Ecrire_Pere(p, 0);
      else Ecrire_Mere(p, 0);
      releve_.Changee(p, false);
      Etat((pere ? "Suppression Père " : "Suppression Mère ") + Nom_DatesVie(p));
      Ligne((pere ? "Suppression père de " : "Suppression mère de ") + Nom_DatesVie(p));
    }
    const int32_t parent = pere ? Lire_Pere(p) : Lire_Mere(p);
    if (parent == 0 || Chercher(Enfant_Personne, parent, p) != Place::Manque) return;
    Maj_EnfantsPersonne(parent, p, "A");
    releve_.Changee(parent, true);
    Etat("Ajout Enfant " + Nom_DatesVie(parent));
    Ligne("Ajout lien enfant de " + Nom_DatesVie(parent) + " avec " + Nom_DatesVie(p));
  }

  void Enfants(int32_t p) {
    const std::string sexe = Lire_Sexe(p);
    std::vector<int32_t> travail;
    for (int32_t k = 1; k <= kEntreesVues; ++k) {
      const int32_t c = Enfant_Personne(p, k);
      if (c == 0) break;
      if (Hors_Limites(c)) {
        // Only this entry: the children after it wait for the next run.
        Ligne("Suppression lien enfant de " + Nom_DatesVie(p));
        Maj_EnfantsPersonne(p, c, "S");
        releve_.Changee(p, true);
        Etat("Suppression Enfant " + Nom_DatesVie(p));
        break;
      }
      if ((sexe == "H" && Lire_Pere(c) != p) || (sexe == "F" && Lire_Mere(c) != p)) travail.push_back(c);
    }
    for (int32_t c : travail) {
      Ligne("Suppression lien enfant de " + Nom_DatesVie(p) + " avec " + Nom_DatesVie(c));
      Maj_EnfantsPersonne(p, c, "S");
      releve_.Changee(p, true);
      Etat("Suppression Enfant " + Nom_DatesVie(p));
    }
  }

  void Unions_Personne(int32_t p) {
    const std::string sexe = Lire_Sexe(p);
    std::vector<int32_t> travail;
    for (int32_t k = 1; k <= kEntreesVues; ++k) {
      const int32_t m = Union_Personne(p, k);
      if (m == 0) break;
      const bool homme = sexe == "H", femme = sexe == "F";
      if ((homme && (Lire_Epouse(m) == 0 || Lire_Epoux(m) != p)) ||
          (femme && (Lire_Epoux(m) == 0 || Lire_Epouse(m) != p)))
        travail.push_back(m);
    }
    for (int32_t m : travail) {
      Maj_UnionsPersonne(p, m, "S");
      releve_.Changee(p, false);
      Etat("Suppression Mariage " + Nom_DatesVie(p));
      Ligne("Suppression lien mariage de " + Nom_DatesVie(p));
    }
  }

  vb::TextWriter& liste_;
  Releve releve_;
};

}  // namespace

std::string Chemin_ListeDepannage() {
  // The same file as the base check's anomaly list.
  const bool ancienne = EditionCourante().Programme() == Edition::Telvora99;
  return vb::JoinPath(DossierTravail, std::string(NomBase).append(ancienne ? ".TXT" : ".txt"));
}

bool Depanner_Base() {
  if (BaseOuverte != "1" || CheminBase.empty()) return false;
  switch (Preparer_Base(kMsgTitreDepannage, false, kMsgDepannageImpossible)) {
    case Preparation::Annulee:
    case Preparation::Echec:
      return false;
    default:
      break;
  }
  vb::Hourglass sablier;
  vb::JobHost& travail = vb::Jobs();
  DemandeArret = false;
  NomFichier = Chemin_ListeDepannage();
  vb::TextWriter liste;
  try {
    liste.Open(NomFichier, false, true);
  } catch (const vb::RuntimeError& err) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgDepannageImpossible), err.description()), vb::vbExclamation,
               Lire_Message(kMsgTitreDepannage));
    return false;
  }
  std::string arret;
  {
    const vb::Job cadre(Lire_Message(kMsgTitreDepannage));
    travail.SetCancelEnabled(false);
    Depannage depannage(liste);
    try {
      depannage.Unions();
      depannage.Personnes();
    } catch (const vb::RuntimeError& err) {
      arret = err.description();
    }
  }
  // The list of the corrections made so far; a list that could not be
  // written whole is not shown (the file of that name, if any, is an
  // earlier run's).
  std::string erreurListe;
  try {
    liste.Close();
  } catch (const vb::RuntimeError& err) {
    erreurListe = err.description();
  }
  if (!arret.empty()) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgDepannageArrete), arret), vb::vbExclamation,
               Lire_Message(kMsgTitreDepannage));
    return true;
  }
  if (!erreurListe.empty()) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgListeDepannageImpossible), erreurListe), vb::vbExclamation,
               Lire_Message(kMsgTitreDepannage));
    return true;
  }
  Ouvrir_AvecBureau(NomFichier);
  return true;
}

}  // namespace R_REORG
