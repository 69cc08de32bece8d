// FrmAnniv: the anniversaries of the year. The day table GrdCalendrier has a
// row for each day of a leap year (row 1 is 1 January, row 60 29 February,
// row 366 31 December) and, for each kind of record, a pair of columns: the
// count of the records of that day (column 2p - 1) and, hidden, their
// numbers, each with its leading blank and followed by "/" (column 2p).
// Pairs: 1 births, 2 deaths, 3 unions, then one for each displayed data
// keyword of persons (list column heading "I" + code) and of unions ("M" +
// code), and one for events ("E") when the base has some. The table is
// built once, when the window is first shown; a click on a day shows its
// lists on the right, from which persons and events open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "reports/html_rtf/anniversaires.h"

// The row of a stored day-and-month text ("12/3", or a day and a month
// code): its day of the year in 2000; 0 when it is no such day (a qualifier
// word, nothing).
int32_t Rang_JourMois(const std::string& s);
// The row of an event's day number: the day of the year in 2000 of its day
// and month; 0 for an undated event, and under a date order in which no
// text is a date.
int32_t Rang_JourEvenement(int32_t jour);

class FrmAnniv : public vb::Form {
 public:
  FrmAnniv();

  // The inner size of the design, in twips.
  static constexpr double kLargeur = 8385, kHauteur = 5025;

  vb::MSFlexGrid GrdCalendrier{*this, "GrdCalendrier"};
  vb::Label Panel3D2{*this, "Panel3D2"};
  vb::CommandButton CmdListe{*this, "CmdListe"};
  vb::CommandButton CmdDate{*this, "CmdDate"};
  vb::PictureBox PnlJour{*this, "PnlJour"};
  vb::Label LblJour{*this, "LblJour"};
  vb::PictureBox PnlListes{*this, "PnlListes"};
  vb::MSFlexGrid GrdNaissance{*this, "GrdNaissance"};
  vb::MSFlexGrid GrdDécès{*this, "GrdDécès"};
  vb::MSFlexGrid GrdMariage{*this, "GrdMariage"};
  // The lists of the added pairs: grid c / 2 - 4 serves list column c.
  vb::ControlArray<vb::MSFlexGrid> GrdMot{*this, "GrdMot"};
  vb::VScrollBar VscMot{*this, "VscMot"};

  void Form_Load() override;
  // The first showing builds the table (once per loaded window).
  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // The collection pass over persons, unions and events.
  void Collecter();
  bool PasseEnCours() const { return enCours_; }
  // Seconds the last pass took, and those it spent writing the table's
  // cells (for the benchmark).
  double DureePasse = 0, DureeEcritureTable = 0;

  // Shows the day of the table's current row.
  void GrdCalendrier_Click();
  void GrdNaissance_Click();
  void GrdDécès_DblClick();
  void GrdMariage_Click();
  void GrdMot_Click(int Index);
  void VscMot_Change();
  // Pops up the main window's year-list menu over this table.
  void CmdListe_Click();
  // Writes the chosen day's anniversaries to the destination chosen in the
  // print options window: printer, RTF document, HTML page or site.
  void CmdDate_Click();
  bool SortieEnCours() const { return sortieEnCours_; }
  // The scroll bar for the lists' height, at its start.
  void Regler_Defilement();
  // The height of the lists shown, in twips (PnlListes's, before the
  // controls round it to pixels).
  double HauteurListes() const { return hauteurListes_; }
  void Poser_HauteurListes(double hauteur) {
    hauteurListes_ = hauteur;
    PnlListes.SetHeight(hauteur);
  }

  // The height of a list row: "W" in the window's font and 10 twips.
  double HauteurLigne = 0;
  // Twips of list per step of VscMot (1 unless the lists run beyond the
  // bar's range).
  int UniteDefilement = 1;

  // The table as the year-list writers read it.
  const GrilleAnniv& Grille() const { return grille_; }

 private:
  class GrilleCalendrier : public GrilleAnniv {
   public:
    explicit GrilleCalendrier(const vb::MSFlexGrid& g) : g_(g) {}
    int32_t Rows() const override { return g_.Rows(); }
    int32_t Cols() const override { return g_.Cols(); }
    std::string TextMatrix(int32_t ligne, int32_t colonne) const override { return g_.TextMatrix(ligne, colonne); }

   private:
    const vb::MSFlexGrid& g_;
  };
  enum class Sorte { Naissances, Deces, Unions, MotPersonne, MotUnion, Evenements };

  void Ajouter_Paire(const std::string& libelle, const std::string& cle);
  void Remplir_Liste(vb::MSFlexGrid& grille, int colonne, Sorte sorte, int k, const std::string& titre);
  // Opens the person whose reference is in column 2 of the grid's current row.
  void Ouvrir_Personne(const vb::MSFlexGrid& grille);

  GrilleCalendrier grille_{GrdCalendrier};
  bool passeFaite_ = false, enCours_ = false, fermerApres_ = false, sortieEnCours_ = false;
  double hauteurListes_ = 0;
};

// Registers the window with the program; called once at start-up.
void Enregistrer_FenetreAnniv();
