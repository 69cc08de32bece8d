#include "base/settings_general.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "base/chemins.h"
#include "base/event_types.h"
#include "base/notifications.h"
#include "base/settings_base.h"
#include "base/settings_takeover.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"

std::string Langue;
std::string DossierTravail;
std::string FichierAide;
int32_t CouleurFond = 0;
std::string Degrade;
int32_t CouleurCadreHomme = 0, CouleurCadreFemme = 0, CouleurCadreIndetermine = 0;
int32_t CouleurPoliceHomme = 0, CouleurPoliceFemme = 0, CouleurPoliceIndetermine = 0;
int16_t MaximumRechercheParente = 0;
std::array<std::string, 5> PoliceNiveau;

std::string Police_Presentation() {
  if (TypePresentation < 0 || TypePresentation >= static_cast<int>(PoliceNiveau.size())) return {};
  return PoliceNiveau[static_cast<size_t>(TypePresentation)];
}
std::array<float, 5> TaillePoliceNiveau{};
std::array<int16_t, 5> NombreCasesNiveau{};
std::array<std::string, 5> ProportionnelNiveau;
std::string NomImage;
std::string Assistant, BarreMenus, BarreFenetres;
std::array<std::string, 11> AffichageNom;
int16_t FrequenceSauvegarde = 0;
std::string MotClePrenom;
std::string Icones;
int16_t ExportRelations = 1, ExportEvenements = 1, ExportDocuments = 1;
std::vector<std::string> TypesDocument(1);
MenuHistorique HistoriqueBases;

// ---- number texts ------------------------------------------------------------

std::string TexteNombre(double valeur) { return vb::Str(valeur); }

namespace {

double Borne(double v, double bas, double haut) { return v < bas ? bas : (v > haut ? haut : v); }

// A single-precision value shows its 7 significant digits, not those of its
// double-precision image (8.3 and not 8.30000019073486).
std::string TexteReel(float valeur) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.7g", static_cast<double>(valeur));
  return vb::Str(vb::Val(texte));
}

}  // namespace

int16_t LireEntier(const std::string& texte) {
  double v = vb::Val(texte);
  if (std::isnan(v)) v = 0;
  return vb::CInt(Borne(v, -32768.0, 32767.0));
}

int32_t LireLong(const std::string& texte) {
  double v = vb::Val(texte);
  if (std::isnan(v)) v = 0;
  return vb::CLng(Borne(v, -2147483648.0, 2147483647.0));
}

float LireReel(const std::string& texte) {
  double v = vb::Val(texte);
  if (!std::isfinite(v)) v = 0;
  return static_cast<float>(Borne(v, -3.4e38, 3.4e38));
}

// ---- settings tied to their variables ------------------------------------------

Reglage::Reglage(const char* cle, int32_t& variable, const char* defaut)
    : cle_(cle), defaut_(defaut), genre_(Genre::Long), variable_(&variable) {}
Reglage::Reglage(const char* cle, int16_t& variable, const char* defaut)
    : cle_(cle), defaut_(defaut), genre_(Genre::Entier), variable_(&variable) {}
Reglage::Reglage(const char* cle, float& variable, const char* defaut)
    : cle_(cle), defaut_(defaut), genre_(Genre::Reel), variable_(&variable) {}
Reglage::Reglage(const char* cle, std::string& variable, const char* defaut)
    : cle_(cle), defaut_(defaut), genre_(Genre::Texte), variable_(&variable) {}

std::string Reglage::Texte() const {
  switch (genre_) {
    case Genre::Long: return TexteNombre(*static_cast<int32_t*>(variable_));
    case Genre::Entier: return TexteNombre(*static_cast<int16_t*>(variable_));
    case Genre::Reel: return TexteReel(*static_cast<float*>(variable_));
    case Genre::Texte: break;
  }
  return *static_cast<std::string*>(variable_);
}

void Reglage::Prendre(const std::string& texte) const {
  switch (genre_) {
    case Genre::Long: *static_cast<int32_t*>(variable_) = LireLong(texte); return;
    case Genre::Entier: *static_cast<int16_t*>(variable_) = LireEntier(texte); return;
    case Genre::Reel: *static_cast<float*>(variable_) = LireReel(texte); return;
    case Genre::Texte: *static_cast<std::string*>(variable_) = texte; return;
  }
}

std::string JoindreAffichageNom() {
  std::string s;
  for (int i = 1; i <= 10 && !AffichageNom[i].empty(); ++i) s += AffichageNom[i] + "/";
  return s;
}

namespace {

// The settings file was damaged and set aside as "&1".
constexpr int32_t kMsgReglagesEndommages = 2910;

std::string Lire(const char* cle) { return vb::GetSetting(kAppReglages, kSectionDefaut, cle); }
void Sauver(const char* cle, const std::string& valeur) {
  vb::SaveSetting(kAppReglages, kSectionDefaut, cle, valeur);
}

// "Couleur Fond" to "Barre de fenêtres", with their first-run values.
std::vector<Reglage> ReglagesGeneraux() {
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
      {"Nom Police 1", PoliceNiveau[1], "Arial"},
      {"Nom Police 2", PoliceNiveau[2], "Arial"},
      {"Nom Police 3", PoliceNiveau[3], "Arial"},
      {"Nom Police 4", PoliceNiveau[4], "Arial"},
      {"Taille Police 1", TaillePoliceNiveau[1], "12"},
      {"Taille Police 2", TaillePoliceNiveau[2], "8"},
      {"Taille Police 3", TaillePoliceNiveau[3], "8"},
      {"Taille Police 4", TaillePoliceNiveau[4], "8"},
      {"Nombre Cases 1", NombreCasesNiveau[1], "8"},
      {"Nombre Cases 2", NombreCasesNiveau[2], "32"},
      {"Nombre Cases 3", NombreCasesNiveau[3], "48"},
      {"Nombre Cases 4", NombreCasesNiveau[4], "60"},
      {"Proportionnel 1", ProportionnelNiveau[1], "1"},
      {"Proportionnel 2", ProportionnelNiveau[2], "1"},
      {"Proportionnel 3", ProportionnelNiveau[3], "1"},
      {"Proportionnel 4", ProportionnelNiveau[4], "1"},
      {"Assistant", Assistant, "0"},
      {"Barre de menus", BarreMenus, "0"},
      {"Barre de fenêtres", BarreFenetres, "1"},
  };
}

const char* const kIconesParDefaut =
    "0,1,2,3,4,10,99,11,12,13,14,8,99,28,29,99,15,16,99,17,18,99,22,23,24";

}  // namespace

std::string IconesLues(const std::string& texte) {
  for (size_t debut = 0; debut <= texte.size();) {
    const size_t virgule = std::min(texte.find(',', debut), texte.size());
    const double n = vb::Val(std::string_view(texte).substr(debut, virgule - debut));
    if (!(n >= -32768.5 && n < 32767.5)) return kIconesParDefaut;
    debut = virgule + 1;
  }
  return texte;
}

namespace {

struct ListeUsuelle {
  const char* categorie;
  std::vector<const char*> mots;
};

const std::vector<ListeUsuelle>& ListesUsuelles() {
  static const std::vector<ListeUsuelle> listes = {
      {"TITL", {"IMPR", "IMPE", "KING", "QUEN", "DUKE", "DUCH", "EARL", "COUN", "SIRE", "LADY"}},
      {"RELA", {"CHIL", "FATH", "MOTH", "HUSB", "WIFE", "DEAD", "WIDW", "WIDR", "SON",  "DAUG",
                "WITN", "GODF", "GODM", "GODC", "WARD", "GUAR", "SUCC", "BROT", "SIST", "UNCL",
                "AUNT", "GFAT", "GMOT", "SINL", "DINL", "FINL", "BINL", "MINL", "SIIL", "HEIR",
                "HEIS"}},
      {"EVEN", {"BIRT", "BURI", "CHR",  "DEAT", "MARR", "ADOP", "ANUL", "BARM", "BASM", "BLES",
                "CENS", "CONF", "CREM", "DIV",  "DIVF", "EMIG", "ENDL", "ENGA", "FCOM", "IMMI",
                "MARB", "MARC", "MARL", "NATU", "ORDN", "PROB", "RETI", "WILL", "GRAD"}},
  };
  return listes;
}

const char* const kFormatsImages[] = {"BMP", "DIB", "EMF", "WMF", "GIF", "JPG", "CUT",
                                      "GEM", "IFF", "IMG", "LBM", "MAC", "MSP", "PCX",
                                      "PIC", "RLE", "TGA", "TIF", "WPG"};

// The program's own help file: its file name without extension, ".chm".
std::string AideParDefaut() {
  std::string f = vb::ProgramFile();
  const long barre = vb::InStrRev(f, "/");
  const long point = vb::InStrRev(f, ".");
  if (point > barre) f = vb::Left(f, point - 1);
  return f + ".chm";
}

// Creates the folder (and its parents); a failure is disregarded.
void CreerDossier(const std::string& dossier) {
  std::error_code ec;
  std::filesystem::create_directories(vb::OsPath(dossier), ec);
}

// Sets the work folder to the default one, creates it and remembers it,
// disregarding failures.
void DossierTravailDefaut() {
  DossierTravail = DossierTravailParDefaut();
  CreerDossier(DossierTravail);
  try {
    Sauver("Travail", DossierTravail);
  } catch (const std::exception&) {
  }
}

// Opens the catalogue of the language; when it cannot be opened, the French
// one, so that the windows still get their texts.
// The file of the language is found without regard to case, as the
// language items name it with its first letter in capitals.
void OuvrirCatalogueLangue() {
  if (Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), Langue + ".mes"))) return;
  const std::string cherche = vb::UCase(Langue + ".mes");
  for (const std::string& fichier : vb::DirList(vb::JoinPath(vb::ProgramFolder(), "*.mes")))
    if (vb::UCase(fichier) == cherche && Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), fichier))) return;
  Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
}

// The stored name display: the parts before each "/"; a single part with no
// "/" stands for the default display.
void LireAffichageNom(std::string s) {
  AffichageNom.fill({});
  int i = 0;
  while (!s.empty() && i < 10) {
    ++i;
    const long barre = vb::InStr(s, "/");
    if (barre == 0) {
      AffichageNom[i] = s;
      s.clear();
      if (i == 1) {
        AffichageNom[1] = "FNAM";
        AffichageNom[2] = "BIRN";
      }
    } else {
      AffichageNom[i] = vb::Left(s, barre - 1);
      s = vb::Mid(s, barre + 1);
    }
  }
}

std::string TexteParticule(size_t i) {
  const int16_t nom = i < ParticulesNom.size() ? ParticulesNom[i] : 0;
  const int16_t prenom = i < ParticulesPrenom.size() ? ParticulesPrenom[i] : 0;
  return std::to_string(nom) + " " + std::to_string(prenom);
}

void LireParticules() {
  std::vector<std::string> particules(1);
  std::vector<int16_t> nom(1), prenom(1);
  for (const auto& [particule, drapeaux] : vb::GetAllSettings(kAppReglages, "Particule")) {
    if (particule.empty()) continue;
    particules.push_back(particule);
    nom.push_back(LireEntier(vb::Left(drapeaux, 1)));
    prenom.push_back(LireEntier(vb::Right(drapeaux, 1)));
  }
  Definir_Particules(std::move(particules), std::move(nom), std::move(prenom));
}

// The section "Particule" becomes the list, in its order: a particle taken
// out of the list leaves the section, and every particle of the list is
// written, whatever its case.
void SauverParticules() {
  vb::DeleteSetting(kAppReglages, "Particule");
  for (size_t i = 1; i < Particules.size(); ++i)
    if (!Particules[i].empty())
      vb::SaveSetting(kAppReglages, "Particule", Particules[i], TexteParticule(i));
}

// The name display of a first run from the two name-display options: NUMB,
// the surname and first name in the order the first one asks, the other
// first names and the father's surname when they ask for them.
void ConstruireAffichageNom(const std::string& nouvelleBase, const std::string& import) {
  AffichageNom.fill({});
  AffichageNom[1] = "NUMB";
  if (nouvelleBase == "1") {
    AffichageNom[2] = "BIRN";
    AffichageNom[3] = "FNAM";
    if (import == "1") AffichageNom[4] = "OFNM";
  } else {
    AffichageNom[2] = "FNAM";
    if (import == "1") {
      AffichageNom[3] = "OFNM";
      AffichageNom[4] = "BIRN";
      if (nouvelleBase == "3") AffichageNom[5] = "FATN";
    } else {
      AffichageNom[3] = "BIRN";
      if (nouvelleBase == "3") AffichageNom[4] = "FATN";
    }
  }
}

// Particles taken over: "Particule 1", "Particule 2" ... up to the first
// one without a value, each a particle alone (surnames and first names) or
// followed by a blank and its two flags ("de 1 0": surnames only).
void ReprendreParticules(RepriseReglages& reprise) {
  std::vector<std::string> particules(1);
  std::vector<int16_t> nom(1), prenom(1);
  for (int n = 1; n <= 100; ++n) {
    const std::string v = reprise.Valeur_Generale("Particule " + std::to_string(n));
    if (v.empty()) break;
    const long blanc = vb::InStr(v, " ");
    if (blanc == 0) {
      particules.push_back(v);
      nom.push_back(1);
      prenom.push_back(1);
    } else {
      const std::string drapeaux = vb::Mid(v, blanc + 1);
      particules.push_back(vb::Left(v, blanc - 1));
      nom.push_back(LireEntier(vb::Left(drapeaux, 2)));
      prenom.push_back(LireEntier(vb::Right(drapeaux, 2)));
    }
  }
  Definir_Particules(std::move(particules), std::move(nom), std::move(prenom));
}

// Event types taken over: each type with its roles as participants of
// either sex, at most the 20 the table holds; the store gets the type and
// its roles with empty values, which read back as the same entries.
void ReprendreTypesEvenements(const std::vector<TypeEvenementRepris>& types) {
  TableTypesEvenements.Vider(static_cast<int>(types.size()));
  for (size_t t = 0; t < types.size(); ++t) {
    const int ligne = static_cast<int>(t) + 1;
    TableTypesEvenements(0, ligne) = types[t].type;
    vb::SaveSetting(kAppReglages, "Liste Evénements", types[t].type, "");
    const std::string section = std::string("Evénements\\").append(types[t].type);
    const size_t roles = std::min<size_t>(types[t].roles.size(), TableTypes::kDerniereColonne);
    for (size_t k = 0; k < roles; ++k) {
      const std::string code = Convertir_LibelleCode(types[t].roles[k]);
      TableTypesEvenements(static_cast<int>(k) + 1, ligne) = std::string("  ").append(code);
      vb::SaveSetting(kAppReglages, section, code, "");
    }
  }
}

// The first run: every setting gets its default, or, with a takeover
// installed, the value it gives, stored as it was given.
void PremierLancement() {
  RepriseReglages* reprise = Reprise_Reglages();
  auto repris = [reprise](const std::string& cle) {
    return reprise ? reprise->Valeur_Generale(cle) : std::string();
  };
  auto valeur = [&repris](const std::string& cle, const std::string& defaut) {
    std::string v = repris(cle);
    return v.empty() ? defaut : v;
  };
  Sauver("Langue", "Français");
  Langue = "Français";
  OuvrirCatalogueLangue();
  DossierTravailDefaut();
  // A help file of the old format stands for the program's own.
  FichierAide = repris("Aide");
  if (FichierAide.empty() || vb::UCase(vb::Right(FichierAide, 3)) == "HLP") FichierAide = AideParDefaut();
  Sauver("Aide", FichierAide);
  // In the work folder, not in whatever folder the program was started from.
  Sauver("Fichier Communes", valeur("Fichier Communes", vb::JoinPath(DossierTravail, "France.tvx")));
  Sauver("Généanet", valeur("Généanet", vb::JoinPath(DossierTravail, "geneanet")));
  for (const Reglage& r : ReglagesGeneraux()) {
    const std::string v = repris(r.Cle());
    if (v.empty()) {
      r.Prendre(r.Defaut());
      Sauver(r.Cle(), r.Texte());
    } else {
      r.Prendre(v);
      Sauver(r.Cle(), v);
    }
  }
  NomImage.clear();
  // The two options shape the name display; they are not stored.
  std::string nouvelleBase, import;
  if (reprise) {
    IndicateurNouvelleBase = vb::Left(valeur("Affichage Nom/Prénom", "2"), 1);
    IndicateurImport = vb::Left(valeur("Affichage tous Prénoms", "2"), 1);
    nouvelleBase = IndicateurNouvelleBase;
    import = IndicateurImport;
  }
  const std::string affichage = repris("Affichage Nom");
  if (affichage.empty()) {
    ConstruireAffichageNom(nouvelleBase, import);
    Sauver("Affichage Nom", JoindreAffichageNom());
  } else {
    Sauver("Affichage Nom", affichage);
    LireAffichageNom(affichage);
  }
  const std::string frequence = valeur("Fréquence Sauvegarde", "15");
  Sauver("Fréquence Sauvegarde", frequence);
  FrequenceSauvegarde = LireEntier(frequence);
  MotClePrenom = valeur("Mot clé Prénom", "0");
  Sauver("Mot clé Prénom", MotClePrenom);
  MotCleNom = valeur("Mot clé Nom", "0");
  Sauver("Mot clé Nom", MotCleNom);
  Icones = IconesLues(valeur("Icones", kIconesParDefaut));
  Sauver("Icones", Icones);

  if (repris("Particule 1").empty()) Retablir_ParticulesParDefaut();
  else ReprendreParticules(*reprise);
  SauverParticules();
  std::vector<TypeEvenementRepris> types;
  if (reprise && reprise->Types_Evenements(types)) ReprendreTypesEvenements(types);
  else Ecrire_ListeEvenements();
  for (const ListeUsuelle& liste : ListesUsuelles()) {
    if (reprise && reprise->Liste_Usuelle(liste.categorie)) continue;
    vb::SaveSetting(kAppReglages, "Liste Rubriques", liste.categorie, "");
    const std::string section = std::string("Rubrique ") + liste.categorie;
    for (const char* mot : liste.mots) vb::SaveSetting(kAppReglages, section, mot, "");
  }
  for (const char* format : kFormatsImages)
    vb::SaveSetting(kAppReglages, "Graphisme", format, reprise ? reprise->Format_Image(format) : std::string());
  TypesDocument.assign(1, {});
}

void LancementSuivant() {
  Langue = Lire("Langue");
  OuvrirCatalogueLangue();
  FichierAide = Lire("Aide");
  if (FichierAide.empty() || vb::UCase(vb::Right(FichierAide, 3)) == "HLP") {
    FichierAide = AideParDefaut();
    Sauver("Aide", FichierAide);
  }
  DossierTravail = Lire("Travail");
  if (DossierTravail.empty()) DossierTravailDefaut();
  for (const Reglage& r : ReglagesGeneraux()) r.Prendre(Lire(r.Cle()));
  NomImage.clear();
  LireAffichageNom(Lire("Affichage Nom"));
  FrequenceSauvegarde = LireEntier(Lire("Fréquence Sauvegarde"));
  MotClePrenom = Lire("Mot clé Prénom");
  MotCleNom = Lire("Mot clé Nom");
  Icones = IconesLues(Lire("Icones"));
  LireParticules();
  TypesDocument.assign(1, {});
  Lire_ListeEvenements();
  Lire_Historique();
}

}  // namespace

std::string DossierTravailParDefaut() { return vb::JoinPath(vb::UserDataFolder(), "Temp"); }

void Lire_Reglages() {
  ExportRelations = 1;
  ExportEvenements = 1;
  ExportDocuments = 1;
  {
    vb::SettingsBatch lot;
    if (Lire("Langue").empty()) PremierLancement();
    else LancementSuivant();
  }
  // Said once the catalogue is open, the store having kept what it could read.
  const std::string decote = vb::TakeSetAsideSettingsFile();
  if (!decote.empty())
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgReglagesEndommages), decote), vb::vbOKOnly | vb::vbExclamation);
}

void Sauver_Reglages() {
  vb::SettingsBatch lot;
  Sauver("Langue", Langue);
  Sauver("Aide", FichierAide);
  Sauver("Assistant", Assistant);
  Sauver("Barre de menus", BarreMenus);
  Sauver("Barre de fenêtres", BarreFenetres);
  Sauver("Fréquence Sauvegarde", TexteNombre(FrequenceSauvegarde));
  SauverParticules();
  Sauver_ListeEvenements();
  Sauver("Icones", Icones);
}

void Verifier_DossierTravail() {
  const std::string essai = vb::JoinPath(DossierTravail, "x.tmp");
  try {
    if (DossierTravail.empty()) vb::Raise(vb::ErrPathNotFound);
    vb::TextWriter f;
    f.Open(essai);
    f.Close();
    vb::Kill(essai);
  } catch (const std::exception&) {
    DossierTravailDefaut();
  }
}

void Lire_Historique() {
  // Both editions keep the list under the same keys: each shows only the
  // bases it can open.
  for (int n = 0; n < 5; ++n) {
    const std::string s = Lire(("Historique " + std::to_string(n)).c_str());
    if (s.empty() || Base_AutreEdition(s)) continue;
    ElementHistorique& e = HistoriqueBases.elements[n];
    if (n == 0) HistoriqueBases.separateurVisible = true;
    e.Tag = s;
    for (long i = vb::Len(s); i >= 1; --i) {
      if (s[i - 1] == '/' || s[i - 1] == '\\') {
        const std::string nom = vb::Mid(s, i + 1);
        e.Caption = vb::Left(nom, std::max(0L, vb::Len(nom) - 4));
        e.Visible = true;
        break;
      }
    }
  }
  Notifications().RecentBasesChanged();
}
