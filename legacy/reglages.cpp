#include "legacy/reglages.h"

#include <algorithm>

#include "base/settings_general.h"
#include "base/settings_takeover.h"
#include "legacy/ini.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/strings.h"

namespace legacy {

std::string InI1;

namespace {

const char* const kEvenements = "Evénements";

// The base file's name without its last four characters (its extension).
std::string Souche(const std::string& cheminBase) {
  std::string nom = cheminBase;
  const long barre = std::max(vb::InStrRev(nom, "/"), vb::InStrRev(nom, "\\"));
  if (barre > 0) nom = vb::Mid(nom, barre + 1);
  return vb::Left(nom, std::max(0L, vb::Len(nom) - 4));
}

// A file the user keeps: an ordinary file, not a hidden one.
bool FichierOrdinaire(const std::string& chemin) {
  const long barre = vb::InStrRev(chemin, "/");
  return vb::FileExists(chemin) && vb::Mid(chemin, barre + 1, 1) != ".";
}

// The roles of an INI event type, each before a "/" after the first
// character: "/CHIL/FATH/" gives CHIL and FATH.
std::vector<std::string> Roles(std::string v) {
  std::vector<std::string> roles;
  while (v != "/") {
    const long q = vb::InStr(2, v, "/");
    if (q == 0) break;
    roles.push_back(vb::Mid(v, 2, q - 2));
    v = vb::Mid(v, q);
  }
  return roles;
}

// The value of a setting in a section of InI1. A line answers every key it
// begins with, except where its own key is another setting read from the
// same section: "Affichage Nom/Prénom=1" would otherwise answer
// "Affichage Nom", and "De Cujus 2=5" "De Cujus".
std::string Valeur(const std::string& section, const std::string& cle) {
  static const std::vector<std::string> kAffichage{"Affichage Nom/Prénom"};
  static const std::vector<std::string> kDeCujus{"De Cujus 2"};
  if (cle == "Affichage Nom") return Lire_ValeurIni(InI1, section, cle, kAffichage);
  if (cle == "De Cujus") return Lire_ValeurIni(InI1, section, cle, kDeCujus);
  return Lire_ValeurIni(InI1, section, cle);
}

class RepriseIni final : public RepriseReglages {
 public:
  std::string Valeur_Generale(const std::string& cle) override { return Valeur("Defaut", cle); }

  bool Types_Evenements(std::vector<TypeEvenementRepris>& types) override {
    std::vector<std::string> sections;
    Lire_SectionsIni(InI1, sections);
    for (const std::string& nom : sections) {
      if (nom != kEvenements) continue;
      std::vector<std::string> cles;
      if (Lire_ClesIni(InI1, kEvenements, cles).value_or(0) == 0) continue;
      types.clear();
      for (const std::string& t : cles) {
        if (t.empty()) continue;
        types.push_back({t, Roles(Lire_ValeurIni(InI1, kEvenements, t))});
      }
      return true;
    }
    return false;
  }

  bool Liste_Usuelle(const std::string& categorie) override {
    std::vector<std::string> sections;
    Lire_SectionsIni(InI1, sections);
    const std::string cherche = std::string("Rubrique ").append(categorie);
    for (const std::string& nom : sections)
      if (!nom.empty() && vb::InStr(nom, cherche) > 0) return true;
    return false;
  }

  std::string Format_Image(const std::string& format) override { return Lire_ValeurIni(InI1, "Graphisme", format); }

  bool Base_A_Reglages(const std::string& section) override {
    return !vb::GetSetting(kAppReglages, section, "Personne en cours").empty();
  }

  // The base's own file when it is there and its section, named by the
  // path before the base's stem, gives the person shown; else the general
  // file's section named by the base's path.
  void Choisir_Base(const std::string& section) override {
    InI1 = Fichier_IniGeneral();
    section_ = section;
    const std::string souche = Souche(section);
    const std::string propre = Chemin_SansCasse(Fichier_IniBase(section));
    if (!FichierOrdinaire(propre)) return;
    InI1 = propre;
    section_ = vb::Left(section, vb::InStr(section, souche) - 1);
    if (Lire_ValeurIni(InI1, section_, "Personne en cours").empty()) {
      InI1 = Fichier_IniGeneral();
      section_ = section;
    }
  }

  std::string Valeur_Base(const std::string& cle) override { return Valeur(section_, cle); }

 private:
  std::string section_;  // the INI section of the base being read
};

}  // namespace

namespace {

// A file of the INI folder; none ("") when that folder is unknown, rather
// than a path read from wherever the program was started.
std::string Dans_DossierIni(const std::string& nom) {
  const std::string dossier = Lire_RepertoireWindows();
  return dossier == "<Unknown>" ? std::string() : vb::JoinPath(dossier, nom);
}

}  // namespace

std::string Fichier_IniGeneral() { return Dans_DossierIni("Telvora.ini"); }

std::string Fichier_IniBase(const std::string& cheminBase) {
  return Dans_DossierIni("Telvora/" + Souche(cheminBase).append(".ini"));
}

RepriseReglages& Reprise_Ini() {
  static RepriseIni reprise;
  return reprise;
}

void Charger_Reglages() {
  InI1 = Dans_DossierIni("telvora.ini");
  Lire_Reglages();
}

}  // namespace legacy
