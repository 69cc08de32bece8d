// The general settings of the program (section "Defaut" of the settings
// store and the list sections filled on the first run), read at start-up and
// written back at exit, and the program-wide variables they load.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/folding.h"

// The application name of every setting of the program.
inline constexpr const char* kAppReglages = "Telvora";
inline constexpr const char* kSectionDefaut = "Defaut";

// ---- program-wide settings -------------------------------------------------
extern std::string Langue;          // names the catalogue <Langue>.mes
extern std::string DossierTravail;  // work files and default output folder
extern std::string FichierAide;     // the help file of the Help command

// The family chart (also read from each base's own section).
extern int32_t CouleurFond;
extern std::string Degrade;  // "1" = gradient background
extern int32_t CouleurCadreHomme, CouleurCadreFemme, CouleurCadreIndetermine;
extern int32_t CouleurPoliceHomme, CouleurPoliceFemme, CouleurPoliceIndetermine;
extern int16_t MaximumRechercheParente;
// Elements 1 to 4: chart layouts 1 to 4.
extern std::array<std::string, 5> PoliceNiveau;
// The font of the base's chart layout (TypePresentation); "" for a stored
// layout the table has no entry for.
std::string Police_Presentation();
extern std::array<float, 5> TaillePoliceNiveau;
extern std::array<int16_t, 5> NombreCasesNiveau;
extern std::array<std::string, 5> ProportionnelNiveau;
extern std::string NomImage;  // background picture of the chart

// Main window options, applied when a base is opened.
extern std::string Assistant, BarreMenus, BarreFenetres;

// Parts of a displayed name as tags, elements 1 to 10, empty after the last.
extern std::array<std::string, 11> AffichageNom;
extern int16_t FrequenceSauvegarde;  // minutes between automatic saves
extern std::string MotClePrenom;
extern std::string Icones;  // toolbar contents, 99 = a separator
// The toolbar setting as stored, or the default bar when one of its entries
// is a number beyond what an Integer holds: a value typed by hand or taken
// over is never read as a number it cannot be. (An entry within it that
// names no button is left out where the bar is read.)
std::string IconesLues(const std::string& texte);
// The name particles (Particules, ParticulesNom, ParticulesPrenom) and
// MotCleNom, which these settings load, are those of the name keys.

// GEDCOM export options, 1 at every start.
extern int16_t ExportRelations, ExportEvenements, ExportDocuments;

// Document type names, elements 1 to n (element 0 empty).
extern std::vector<std::string> TypesDocument;

// The recent-bases items of the File menu, item 0 the most recent: the tag
// holds a base's full path, the caption its file name without extension.
struct ElementHistorique {
  std::string Tag;
  std::string Caption;
  bool Visible = false;
};
struct MenuHistorique {
  std::array<ElementHistorique, 5> elements;
  bool separateurVisible = false;  // the separator before the items
};
extern MenuHistorique HistoriqueBases;

// ---- operations ------------------------------------------------------------

// Start-up: writes every default on the first run (no "Langue" stored), else
// reads the stored values; loads the event types and the recent bases and
// opens the message catalogue of the language.
void Lire_Reglages();
// Exit: writes back what may change during a run (language, help file,
// window options, save period, particles, event types, toolbar).
void Sauver_Reglages();
// Makes sure that files can be created in DossierTravail; otherwise the work
// folder becomes the one under the user's data folder, which is remembered.
void Verifier_DossierTravail();
// The work folder used when none is set or the set one is not writable.
std::string DossierTravailParDefaut();

// Fills the recent-bases items from their stored keys; the menu is told.
void Lire_Historique();

// ---- number texts ------------------------------------------------------------
// Numbers are stored with a blank (or "-") in front; they are read back
// leniently (leading number, else 0), rounded half to even, and held within
// the range of the variable.
std::string TexteNombre(double valeur);
int16_t LireEntier(const std::string& texte);
int32_t LireLong(const std::string& texte);
float LireReel(const std::string& texte);

// A setting tied to its variable, with the text that stands for it when
// there is nothing stored (the first-run value or the reading default).
class Reglage {
 public:
  Reglage(const char* cle, int32_t& variable, const char* defaut);
  Reglage(const char* cle, int16_t& variable, const char* defaut);
  Reglage(const char* cle, float& variable, const char* defaut);
  Reglage(const char* cle, std::string& variable, const char* defaut);
  const char* Cle() const { return cle_; }
  const char* Defaut() const { return defaut_; }
  // The variable as it is stored: a number text, or the text itself.
  std::string Texte() const;
  // Gives the variable the value of a stored text.
  void Prendre(const std::string& texte) const;

 private:
  enum class Genre { Long, Entier, Reel, Texte };
  const char* cle_;
  const char* defaut_;
  Genre genre_;
  void* variable_;
};

// The parts of a displayed name joined, each followed by "/", up to the first
// empty one.
std::string JoindreAffichageNom();
