// The relative choosers FrmPère, FrmConjoints, FrmEnfants and FrmLiens share
// one paged list of candidates: the person order is walked outward from the
// person's own position, 20 candidates a page, backward and forward, each
// direction resuming where it stopped; pages already found are shown again
// without searching. A row of ReglesChoix says what differs per window.
//
// The caller sets the window's input person (PersonneParents,
// PersonneConjoints, PersonneEnfants, PersonneLiens) and its output
// (ConjointChoisi, EnfantChoisi, LienChoisi) to 0, may preset the filter by
// writing TxtNom and pressing Commande1, shows the window modally and reads
// the output (0: nothing chosen). FrmPère writes the parent itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

// The birth-year key K shifted by d decades: the first three characters read
// as a number n, n + d written without sign ("0" before it below 100), then
// the fourth character, cut or padded to 4 characters.
std::string Decaler_Cle(std::string_view cle, int decennies);

class ChoixPages;

// The year keys a search step compares with: K and D of the person, the
// candidates' threshold, and the stop bounds.
struct ClesChoix {
  std::string naissance, deces, seuil, bas, haut;
};

// What one chooser window is.
struct ReglesChoix {
  // The previous and next page buttons' names.
  const char* precedent;
  const char* suivant;
  int32_t* entree;  // the person chosen for
  int32_t* sortie;  // the chosen person (nullptr: the window writes it itself)
  // The first page goes backward (else forward); in birth-year order the
  // other direction starts finished.
  bool arriereDabord;
  bool autreSensFini;
  // Three columns with the parents marker (else name and dates).
  bool marqueParents;
  enum class Depart { Activation, Chargement, Redimension } depart;
  // The keys are computed once at the start (else at each search step).
  bool clesAuDepart;
  // The filter is folded while typed (else when applied).
  bool filtreFrappe;
  // The keys of the person p for a step in that direction.
  ClesChoix (*Cles)(int32_t p, bool arriere);
  // p is a candidate for the window.
  bool (*Candidat)(const ChoixPages& f, int32_t p);
  // The walk stops for good at p (birth-year order only).
  bool (*Arret)(const ChoixPages& f, int32_t p);
};

class ChoixPages : public vb::Form {
 public:
  ChoixPages(std::string name, const ReglesChoix& regles);

  const ReglesChoix& Regles;
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::TextBox TxtNom{*this, "TxtNom"};
  vb::CommandButton Commande1{*this, "Commande1"};
  vb::CommandButton Precedent{*this, Regles.precedent};
  vb::CommandButton Suivant{*this, Regles.suivant};
  vb::PictureBox Picture1{*this, "Picture1"};

  static constexpr int kParPage = 20;

  std::string ListeCandidats;
  int32_t NbCandidats = 0;
  int32_t PremiereLigne = 1;
  int32_t DerniereLigne = 0;
  int32_t PositionArriere = 0;
  int32_t PositionAvant = 0;
  std::string FiltreNom;
  // The keys in force for the step that runs.
  ClesChoix Cles;

  // The person the window chooses for.
  int32_t Personne() const { return *Regles.entree; }
  // Element k of ListeCandidats, 0 when k is 0 or beyond NbCandidats.
  int32_t Lire_Candidat(int32_t k) const;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Commande1_Click();
  void TxtNom_Change();
  void TxtNom_GotFocus();
  void Grille1_Click();

  // The start state (both resume positions from the person's position) and,
  // with `page`, the first page step.
  void Demarrer(bool page = true);
  void Afficher_PagePrecedente();
  void Afficher_PageSuivante();

 protected:
  // The candidate was clicked: FrmPère writes it, the others return it.
  virtual void Choisir(int32_t candidat);

 private:
  void Page_Premiere();
  void Ajouter_Ligne(int32_t p, bool enTete);
  bool Retenu(int32_t p) const;
  void Etats_Boutons();
};

class FrmConjoints : public ChoixPages {
 public:
  FrmConjoints();
};

class FrmEnfants : public ChoixPages {
 public:
  FrmEnfants();
  vb::CommandButton& CmdArrière = Precedent;
  vb::CommandButton& CmdAvant = Suivant;
};

class FrmLiens : public ChoixPages {
 public:
  FrmLiens();
};
