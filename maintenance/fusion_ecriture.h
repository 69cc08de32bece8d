// The merge writer: person 2 written into person 1 (which keeps its record
// number) with the choices of the merge window, as one unit of the base.
// The base is saved just before the first write and just after the last;
// a run-time error in between puts it back as it was at the first save, and
// a crash leaves one save or the other on the disk.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Person data keyword values: column j for keyword j (1 to 10), rows 1 the
// day and month, 2 the year, 3 the text or place (row 0 and column 0 unused).
using TableDonneesFusion = std::array<std::array<std::string, 4>, 11>;

// Everything the merge reads from the window.
struct EntreesFusion {
  int32_t personne1 = 0, personne2 = 0;
  // The selected index of each two-entry list of the first page: 0 keeps
  // person 1's value, any other takes person 2's.
  int nom = 0, prenom = 0, autresPrenoms = 0, dateNaissance = 0, dateDeces = 0, lieuNaissance = 0, lieuDeces = 0;
  // Ticked: the first name not chosen becomes the other first names.
  bool autresPrenomsDuPrenom = false;
  // The selected element (0 person 1, 1 person 2, 2 both) of the notes,
  // father and mother choices; -1 when none is selected.
  int texte = 0, pere = -1, mere = -1;
  // The father's and mother's frames enabled: the two parents differ and
  // are proposed as a pair when "both" is chosen.
  bool cadrePere = false, cadreMere = false;
  TableDonneesFusion donneesRetenues{};
  // Entries from 1: (1) person 1's union, 0 for a union of person 2 that
  // matches none; (2) person 2's union; (3), (4) the spouses to propose as a
  // pair (0: none). With each, the date, place and notes choices and, per
  // marriage keyword j, (j, 1) the date and (j, 2) the value of person 2's
  // union when not 0.
  std::vector<std::array<int32_t, 5>> unionsAppariees{1};
  std::vector<int16_t> choixDate{0}, choixLieu{0}, choixTexte{0};
  std::vector<std::array<std::array<int16_t, 3>, 11>> choixMots{1};
  // Entries from 1: (2) a child of person 2, (1) person 1's child it was
  // matched with (0: none).
  std::vector<std::array<int32_t, 3>> enfantsApparies{1};
};

// Where the pairs of relatives that may be one person go (the window's
// Création_Doublon).
using PuitsPaires = std::function<void(int32_t, int32_t)>;
// Asks the estimated birth year question (its text given); true for Yes.
using QuestionAnnee = std::function<bool(const std::string& texte)>;

enum class IssueFusion {
  Ecrite,        // merged and saved
  NonCommencee,  // the save before the merge failed: nothing was written
  Annulee        // an error part-way: the base is back as it was before
};
struct ResultatFusion {
  IssueFusion issue = IssueFusion::NonCommencee;
  // Person 1's birth year was rewritten.
  bool anneeNaissanceModifiee = false;
};

// Writes the merge. Without an asker, the question is a Yes/No message box.
ResultatFusion Maj_Fusion(const EntreesFusion& e, const PuitsPaires& paire, const QuestionAnnee& question = {});

// ---- the texts of a merge ----

// The keyword lines of a person's or a union's keyword values: one line a
// defined keyword with a value, "CODE date [marker key]" and CR LF.
std::string Lignes_MotsCles(const TableDonneesFusion& t, const std::string (&codes)[11],
                            const std::string (&libelles)[11]);
// Two note texts end to end; two RTF documents become one.
std::string Joindre_Notes(const std::string& premier, const std::string& second);
// The line of typed values of the person text: surname key, first name,
// birth and death places, each with its marker and a blank, then CR LF.
std::string Ligne_Valeurs(const std::string& nom, const std::string& prenom, const std::string& lieuNaissance,
                          const std::string& lieuDeces);
