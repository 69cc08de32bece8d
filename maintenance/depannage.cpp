#include "maintenance/depannage.h"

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

namespace {

// The 200 entries a list is looked at.
constexpr int32_t kEntreesVues = 200;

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
    for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) {
      bool fin = false;
      Essayer([&] { fin = !Dans_Ordre(pos); });
      if (fin) break;
      const int32_t p = Personne_Triee(pos);
      Essayer([&] { Parent(p, true); });
      Essayer([&] { Parent(p, false); });
      Essayer([&] { Enfants(p); });
      Essayer([&] { Unions_Personne(p); });
    }
  }

 private:
  // A step that fails is left out; the run goes on with the next one.
  template <class F>
  static void Essayer(F etape) {
    try {
      etape();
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
      Etat((pere ? "Suppression Père " : "Suppression Mère ") + Nom_DatesVie(p));
      Ligne((pere ? "Suppression père de " : "Suppression mère de ") + Nom_DatesVie(p));
    }
    const int32_t parent = pere ? Lire_Pere(p) : Lire_Mere(p);
    if (parent == 0 || Chercher(Enfant_Personne, parent, p) != Place::Manque) return;
    Maj_EnfantsPersonne(parent, p, "A");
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
        Etat("Suppression Enfant " + Nom_DatesVie(p));
        break;
      }
      if ((sexe == "H" && Lire_Pere(c) != p) || (sexe == "F" && Lire_Mere(c) != p)) travail.push_back(c);
    }
    for (int32_t c : travail) {
      Ligne("Suppression lien enfant de " + Nom_DatesVie(p) + " avec " + Nom_DatesVie(c));
      Maj_EnfantsPersonne(p, c, "S");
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
      Etat("Suppression Mariage " + Nom_DatesVie(p));
      Ligne("Suppression lien mariage de " + Nom_DatesVie(p));
    }
  }

  vb::TextWriter& liste_;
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
  {
    const vb::Job cadre(Lire_Message(kMsgTitreDepannage));
    travail.SetCancelEnabled(false);
    Depannage depannage(liste);
    depannage.Unions();
    depannage.Personnes();
  }
  try {
    liste.Close();
  } catch (const vb::RuntimeError&) {
  }
  Ouvrir_AvecBureau(NomFichier);
  return true;
}

}  // namespace R_REORG
