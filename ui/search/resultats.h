// What the three search windows share: the commands on a person of a result
// grid (family chart, person window, drag), the tree viewer and the
// statistics window on the persons found, the boxes folded as typed and the
// event-loop turns of a long search.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace vb {
class Control;
class Label;
class MSFlexGrid;
class TextBox;
}  // namespace vb

namespace recherche {

// True, after message 503, while the main window's execution frame shows a
// long job: the command that asked stops.
bool Refuser_PendantTache();

// Person p at the centre of the family chart: drawn again, and once more
// after its geometry is recomputed when the drawing failed. Nothing for 0.
void Centrer_Graphique(int32_t p);
// Person p in the person window, after the pending-edit guard. Nothing for 0.
void Ouvrir_Fiche(int32_t p);

// The tree viewer and the statistics window come in with their own windows:
// the buttons that open them stay disabled until their class is registered.
bool Arbre_Disponible();
bool Stats_Disponible();
// A new tree viewer on `ensemble` (a list of person numbers) in `mode` ("A"
// ancestors, "D" descendants) over the per-base kinship depth. Answers 503
// during a long job.
void Ouvrir_Arbre(const std::string& ensemble, const std::string& mode);
// The statistics window on `ensemble`. Answers 503 during a long job, and
// 556 titled 557 when a statistics window is open already (its own set of
// persons stays).
void Ouvrir_Stats(const std::string& ensemble);

// The list of person numbers of `personnes`, each once, in the order of
// its first occurrence.
std::string Ensemble_Distinct(const std::vector<int32_t>& personnes);

// A person dragged from a result grid: the grid's tag becomes " " and the
// number at the press; the drag starts once the mouse moves with its button
// held, so that a click or a double click on a row stays one.
class GlisserPersonne {
 public:
  void Appuyer(vb::MSFlexGrid& grille, int32_t personne, double x, double y);
  void Deplacer(vb::MSFlexGrid& grille, int boutons, double x, double y);
  void Annuler() { attente_ = false; }

 private:
  bool attente_ = false;
  double x_ = 0, y_ = 0;
};

// The drop feedback of a grid that takes persons: black while a person
// comes over it, white again when it leaves or drops. Events (tag "E"),
// documents (tag "I") and the grid itself are not taken.
bool Source_Acceptee(const vb::MSFlexGrid& grille, const std::string& tag, const vb::Control* source);
void Survol_Grille(vb::MSFlexGrid& grille, const std::string& tag, const vb::Control* source, int etat);

// A box folded to upper case without accents as it is typed, the caret kept.
void Replier_Saisie(vb::TextBox& boite);
// A box that gets the focus with the caret at the start or at or after the
// end selects its whole text.
void Selectionner_Texte(vb::TextBox& boite);
// A year box that loses the focus: a number below 1000 gets one "0" in
// front while its text is shorter than four characters.
void Completer_Annee(vb::TextBox& boite);

// A long search run from a window. Waiting window events run during it,
// every few tens of milliseconds rather than at every record; the window's
// commands that ask `EnCours` are refused meanwhile; closing the window stops
// the search first, and the window closes once the search has returned.
class RechercheArretable {
 public:
  bool EnCours() const { return enCours_; }
  // Runs recherche(continuer), where continuer() lets waiting events run and
  // is false once the window asked to close. False when it did: the caller
  // then unloads its window.
  bool Executer(const std::function<void(const std::function<bool()>&)>& recherche);
  // For Form_QueryUnload: while the search runs, the close is cancelled and
  // the search asked to stop.
  void Refuser_Fermeture(int& Cancel);

 private:
  bool enCours_ = false;
  bool arret_ = false;
  bool fermerApres_ = false;
};

// The command of a result grid's row (family chart, person window): false,
// after message 558, when the grid is empty.
bool Ligne_Choisie(const vb::MSFlexGrid& grille);
// The current row of a result grid set aside, the count of rows in
// `nombre` then (blank once the last row is gone).
void Ecarter_Ligne(vb::MSFlexGrid& grille, vb::Label& nombre);

}  // namespace recherche
