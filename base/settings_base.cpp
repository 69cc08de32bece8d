#include "base/settings_base.h"

#include <string_view>
#include <vector>

#include "base/settings_general.h"
#include "base/settings_takeover.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"

int16_t TypePresentation = 2;
int32_t PersonneAffichee = 1;
int32_t DeCujus1 = 0, DeCujus2 = 0;
std::string ConversionNom, ConversionPrenom, ConversionLieu;
std::string Auteur;
std::array<std::string, 9> Adresse;

namespace {

constexpr int kTypesDocumentMax = 100;

// The chart display of the base, in the order in which it is written, with
// the defaults of a key that is absent.
std::vector<Reglage> ReglagesAffichage() {
  return {
      {"Couleur Fond", CouleurFond, "16711808"},
      {"Dégradé", Degrade, "1"},
      {"Couleur Cadre Homme", CouleurCadreHomme, "16776960"},
      {"Couleur Cadre Femme", CouleurCadreFemme, "65535"},
      {"Couleur Cadre Indéterminé", CouleurCadreIndetermine, "12632256"},
      {"Couleur Police Homme", CouleurPoliceHomme, "4194304"},
      {"Couleur Police Femme", CouleurPoliceFemme, "255"},
      {"Couleur Police Indéterminé", CouleurPoliceIndetermine, "0"},
      {"Maximum Recherche Parenté", MaximumRechercheParente, "10"},
      {"Type Présentation", TypePresentation, "2"},
      {"Nom Police 1", PoliceNiveau[1], "Arial"},
      {"Nom Police 2", PoliceNiveau[2], "Arial"},
      {"Nom Police 3", PoliceNiveau[3], "Arial"},
      {"Nom Police 4", PoliceNiveau[4], "Arial"},
      {"Taille Police 1", TaillePoliceNiveau[1], "8"},
      {"Taille Police 2", TaillePoliceNiveau[2], "8"},
      {"Taille Police 3", TaillePoliceNiveau[3], "8"},
      {"Taille Police 4", TaillePoliceNiveau[4], "8"},
      {"Nombre Cases 1", NombreCasesNiveau[1], "8"},
      {"Nombre Cases 2", NombreCasesNiveau[2], "32"},
      {"Nombre Cases 3", NombreCasesNiveau[3], "48"},
      {"Nombre Cases 4", NombreCasesNiveau[4], "64"},
      {"Proportionnel 1", ProportionnelNiveau[1], "1"},
      {"Proportionnel 2", ProportionnelNiveau[2], "1"},
      {"Proportionnel 3", ProportionnelNiveau[3], "1"},
      {"Proportionnel 4", ProportionnelNiveau[4], "1"},
      {"Personne en cours", PersonneAffichee, "1"},
  };
}

std::string CleAdresse(int i) { return "Adresse " + std::to_string(i); }
std::string CleTypeDocument(int n) { return "Type Document" + TexteNombre(n); }

// Saves a value, or removes its key when the value is empty, so that a value
// cleared during the run does not come back at the next open.
void SauverOuEffacer(const std::string& section, const std::string& cle,
                     const std::string& valeur) {
  if (valeur.empty()) vb::DeleteSetting(kAppReglages, section, cle);
  else vb::SaveSetting(kAppReglages, section, cle, valeur);
}

// The parts of a name display, each before a "/" (a last one without it
// counts), at most 10.
void DecouperAffichageNom(std::string s) {
  AffichageNom.fill({});
  for (int i = 1; !s.empty() && i <= 10; ++i) {
    const long barre = vb::InStr(s, "/");
    if (barre == 0) {
      AffichageNom[i] = s;
      s.clear();
    } else {
      AffichageNom[i] = vb::Left(s, barre - 1);
      s = vb::Mid(s, barre + 1);
    }
  }
}

// A base without settings of its own takes them over: a value given
// replaces the one in force; without a value the chart display, the name
// options and the conversion of places stay as they are, and what belongs
// to one base starts anew. Nothing is stored here: the base's close does it.
void ReprendreBase(RepriseReglages& reprise, const std::string& section) {
  reprise.Choisir_Base(section);
  for (const Reglage& r : ReglagesAffichage()) {
    const std::string v = reprise.Valeur_Base(r.Cle());
    const std::string_view cle = r.Cle();
    if (v.empty()) {
      if (cle == "Type Présentation") TypePresentation = 2;
      else if (cle == "Personne en cours") PersonneAffichee = 1;
    } else if (cle == "Dégradé") {
      Degrade = v == "0" ? "0" : "1";
    } else if (cle == "Type Présentation") {
      // 0 stays as given, for the store's reader to make it the default; a
      // negative one, which the earlier edition's header cannot hold, is
      // the default at once.
      r.Prendre(v);
      if (TypePresentation < 0) TypePresentation = 2;
    } else {
      r.Prendre(v);
    }
  }
  DeCujus1 = LireLong(reprise.Valeur_Base("De Cujus"));
  DeCujus2 = LireLong(reprise.Valeur_Base("De Cujus 2"));
  ConversionNom = reprise.Valeur_Base("Conversion nom");
  ConversionPrenom = reprise.Valeur_Base("Conversion prénom");
  NomImage = reprise.Valeur_Base("Nom Image");
  const std::string nouvelleBase = reprise.Valeur_Base("Affichage Nom/Prénom");
  if (!nouvelleBase.empty()) IndicateurNouvelleBase = vb::Left(nouvelleBase, 1);
  const std::string import = reprise.Valeur_Base("Affichage tous Prénoms");
  if (!import.empty()) IndicateurImport = vb::Left(import, 1);
  const std::string affichage = reprise.Valeur_Base("Affichage Nom");
  DecouperAffichageNom(vb::InStr(affichage, "/") == 0 ? std::string("FNAM/BIRN/") : affichage);
  Auteur = reprise.Valeur_Base("Auteur");
  for (int i = 1; i <= 8; ++i) Adresse[i] = reprise.Valeur_Base(CleAdresse(i));
  TypesDocument.assign(1, {});
  for (int n = 1; n <= kTypesDocumentMax; ++n) {
    std::string type = reprise.Valeur_Base(CleTypeDocument(n));
    if (type.empty()) break;
    TypesDocument.push_back(std::move(type));
  }
}

}  // namespace

void Lire_ReglagesBase(const std::string& section) {
  vb::SettingsBatch lot;
  auto lire = [&section](const std::string& cle, const char* defaut = "") {
    return vb::GetSetting(kAppReglages, section, cle, defaut);
  };
  RepriseReglages* reprise = Reprise_Reglages();
  if (reprise && !reprise->Base_A_Reglages(section)) {
    ReprendreBase(*reprise, section);
    return;
  }
  if (!reprise && lire("Type Présentation", "0") == "0") {
    // No settings of its own: what belongs to one base starts anew, the rest
    // stays as it is.
    TypePresentation = 2;
    PersonneAffichee = 1;
    DeCujus1 = 0;
    DeCujus2 = 0;
    AffichageNom.fill({});
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    CouleurFond = LireLong(vb::GetSetting(kAppReglages, kSectionDefaut, "Couleur Fond"));
    return;
  }
  for (const Reglage& r : ReglagesAffichage()) r.Prendre(lire(r.Cle(), r.Defaut()));
  if (Degrade != "0") Degrade = "1";
  // None, or a negative one (a damaged store), which the earlier edition's
  // header cannot hold: the default. A type of another layout stays.
  if (TypePresentation <= 0) TypePresentation = 2;
  DeCujus1 = LireLong(lire("De Cujus", "0"));
  DeCujus2 = LireLong(lire("De Cujus 2", "0"));
  ConversionNom = lire("Conversion nom");
  ConversionPrenom = lire("Conversion prénom");
  ConversionLieu = lire("Conversion lieu");
  NomImage = lire("Nom Image");

  DecouperAffichageNom(lire("Affichage Nom", "FNAM/BIRN/"));

  Auteur = lire("Auteur");
  for (int i = 1; i <= 8; ++i) Adresse[i] = lire(CleAdresse(i));

  TypesDocument.assign(1, {});
  for (int n = 1; n <= kTypesDocumentMax; ++n) {
    std::string type = lire(CleTypeDocument(n));
    if (type.empty()) break;
    TypesDocument.push_back(std::move(type));
  }
}

void Sauver_ReglagesBase(const std::string& section) {
  vb::SettingsBatch lot;
  auto sauver = [&section](const std::string& cle, const std::string& valeur) {
    vb::SaveSetting(kAppReglages, section, cle, valeur);
  };
  for (const Reglage& r : ReglagesAffichage()) sauver(r.Cle(), r.Texte());
  SauverOuEffacer(section, "De Cujus", DeCujus1 != 0 ? TexteNombre(DeCujus1) : "");
  SauverOuEffacer(section, "De Cujus 2", DeCujus2 != 0 ? TexteNombre(DeCujus2) : "");
  SauverOuEffacer(section, "Nom Image", NomImage);
  sauver("Affichage Nom", JoindreAffichageNom());
  sauver("Conversion nom", ConversionNom);
  sauver("Conversion prénom", ConversionPrenom);
  sauver("Conversion lieu", ConversionLieu);
  SauverOuEffacer(section, "Auteur", Auteur);
  for (int i = 1; i <= 8; ++i) SauverOuEffacer(section, CleAdresse(i), Adresse[i]);

  const int dernier = static_cast<int>(TypesDocument.size()) - 1;
  for (int n = 1; n <= dernier; ++n) sauver(CleTypeDocument(n), TypesDocument[n]);
  // Types that no longer exist, up to the first key that is absent.
  for (int n = dernier + 1; n <= kTypesDocumentMax; ++n) {
    const std::string cle = CleTypeDocument(n);
    if (vb::GetSetting(kAppReglages, section, cle).empty()) break;
    vb::DeleteSetting(kAppReglages, section, cle);
  }
}
