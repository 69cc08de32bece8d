// FrmMisajour: the person window, an MDI child of the main window with one
// program-wide instance. It shows PersonneCourante (0: a new person) each
// time it becomes the active window: names, sex, birth and death, parents,
// unions, children, and on its tabs the data keyword rows, the notes, the
// selected union's rows and notes, siblings, links, events and documents.
//
// The handlers of each area live in files of their own
// (frm_misajour_<area>.cpp); each area wires its controls' events in a
// Brancher_<Area>() called from the constructor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/rich_text_box.h"

class FrmMisajour : public vb::Form {
 public:
  FrmMisajour();

  // ---- names box (the identity panel Picture3) ----
  vb::PictureBox Picture3{*this, "Picture3"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};
  vb::TextBox T_Nom{*this, "T_Nom"};
  vb::CommandButton CmdSelNom{*this, "CmdSelNom"};
  vb::TextBox T_Prénom{*this, "T_Prénom"};
  vb::CommandButton CmdSelPrénom{*this, "CmdSelPrénom"};
  vb::TextBox Tx_PrénomAutres{*this, "Tx_PrénomAutres"};
  vb::TextBox TxtIndice{*this, "TxtIndice"};
  vb::CommandButton C_Nom{*this, "C_Nom"};
  vb::CommandButton CmdHisto{*this, "CmdHisto"};
  vb::Label E_Indice{*this, "E_Indice"};
  // ---- sex ----
  vb::PictureBox Picture2{*this, "Picture2"};
  vb::ControlArray<vb::OptionButton> O_Sexe{*this, "O_Sexe"};
  // ---- birth and death ----
  vb::TextBox T_Naiss{*this, "T_Naiss"};
  vb::TextBox T_Décès{*this, "T_Décès"};
  vb::TextBox TxtJNaiss{*this, "TxtJNaiss"};
  vb::TextBox TxtJDécès{*this, "TxtJDécès"};
  vb::Label LblJourNaiss{*this, "LblJourNaiss"};
  vb::Label LblJDécès{*this, "LblJDécès"};
  vb::TextBox TxtLieuNaiss{*this, "TxtLieuNaiss"};
  vb::TextBox TxtLieuDécès{*this, "TxtLieuDécès"};
  vb::CommandButton CmdLieuNaiss{*this, "CmdLieuNaiss"};
  vb::CommandButton CmdLieuDécès{*this, "CmdLieuDécès"};
  vb::CommandButton CmdEvNaiss{*this, "CmdEvNaiss"};
  vb::CommandButton CmdEvDécès{*this, "CmdEvDécès"};
  // ---- parents ----
  vb::MSFlexGrid N_Père{*this, "N_Père"};
  vb::MSFlexGrid N_Mère{*this, "N_Mère"};
  vb::CommandButton C_Rechpère{*this, "C_Rechpère"};
  vb::CommandButton C_Spère{*this, "C_Spère"};
  vb::CommandButton CmdCréPère{*this, "CmdCréPère"};
  vb::CommandButton C_Rechmère{*this, "C_Rechmère"};
  vb::CommandButton C_Smère{*this, "C_Smère"};
  vb::CommandButton CmdCréMère{*this, "CmdCréMère"};
  // ---- unions ----
  vb::Label LblConjoints{*this, "LblConjoints"};
  vb::MSFlexGrid L_Conjoint{*this, "L_Conjoint"};
  vb::TextBox T_Dmar{*this, "T_Dmar"};
  vb::TextBox TxtJMar{*this, "TxtJMar"};
  vb::Label LblJMar{*this, "LblJMar"};
  vb::TextBox TxtLieuMar{*this, "TxtLieuMar"};
  vb::CommandButton CmdLieuMar{*this, "CmdLieuMar"};
  vb::CommandButton CmdEvMar{*this, "CmdEvMar"};
  vb::CommandButton CmdMarUp{*this, "CmdMarUp"};
  vb::CommandButton CmdMarDown{*this, "CmdMarDown"};
  vb::CommandButton CmdCréConjoint{*this, "CmdCréConjoint"};
  vb::CommandButton C_Smar{*this, "C_Smar"};
  vb::CommandButton C_Rechconjoint{*this, "C_Rechconjoint"};
  // ---- children ----
  vb::Label LblEnfants{*this, "LblEnfants"};
  vb::MSFlexGrid L_Enfants{*this, "L_Enfants"};
  vb::CommandButton CmdCréEnfant{*this, "CmdCréEnfant"};
  vb::CommandButton CmdSupEnft{*this, "CmdSupEnft"};
  vb::CommandButton CmdRechEnft{*this, "CmdRechEnft"};
  // ---- the tabs; tab k shows frame Onglet(k) ----
  vb::SSTab SSTab1{*this, "SSTab1", -1, 8};
  vb::ControlArray<vb::Frame> Onglet{*this, "Onglet"};
  // tab 0: the person's data keyword rows, in the clipping box Picture1
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::VScrollBar VscInd{*this, "VscInd"};
  vb::CommandButton CmdPnlMot{*this, "CmdPnlMot"};
  vb::ControlArray<vb::Label> PnlInd{*this, "PnlInd"};
  vb::ControlArray<vb::Label> LblInd{*this, "LblInd"};
  vb::ControlArray<vb::TextBox> TxtIndJ{*this, "TxtIndJ"};
  vb::ControlArray<vb::TextBox> TxtIndA{*this, "TxtIndA"};
  vb::ControlArray<vb::TextBox> TxtIndL{*this, "TxtIndL"};
  vb::ControlArray<vb::Label> LblIndJ{*this, "LblIndJ"};
  vb::ControlArray<vb::CommandButton> CmdIndSel{*this, "CmdIndSel"};
  vb::ControlArray<vb::CommandButton> CmdIndEvt{*this, "CmdIndEvt"};
  // tab 1: the person's notes
  vb::RichTextBox TxtInd{*this, "TxtInd"};
  vb::CommandButton C_Texte{*this, "C_Texte"};
  // tab 2: the selected union's data keyword rows, in the clipping box Picture9
  vb::PictureBox Picture9{*this, "Picture9"};
  vb::VScrollBar VscMar{*this, "VscMar"};
  vb::CommandButton CmdPnlMotMar{*this, "CmdPnlMotMar"};
  vb::ControlArray<vb::Label> PnlMar{*this, "PnlMar"};
  vb::ControlArray<vb::Label> LblMar{*this, "LblMar"};
  vb::ControlArray<vb::TextBox> TxtMarJ{*this, "TxtMarJ"};
  vb::ControlArray<vb::TextBox> TxtMarA{*this, "TxtMarA"};
  vb::ControlArray<vb::TextBox> TxtMarL{*this, "TxtMarL"};
  vb::ControlArray<vb::Label> LblMarJ{*this, "LblMarJ"};
  vb::ControlArray<vb::CommandButton> CmdMarSel{*this, "CmdMarSel"};
  vb::ControlArray<vb::CommandButton> CmdMarEvt{*this, "CmdMarEvt"};
  // tab 3: the selected union's end year and notes
  vb::TextBox T_Fmar{*this, "T_Fmar"};
  vb::RichTextBox TxtMar{*this, "TxtMar"};
  vb::CommandButton CmdTxtMar{*this, "CmdTxtMar"};
  // tab 4: siblings
  vb::MSFlexGrid GrdFratrie{*this, "GrdFratrie"};
  // tab 5: links
  vb::MSFlexGrid GrdLiens{*this, "GrdLiens"};
  vb::TextBox TxtLien{*this, "TxtLien"};
  vb::CommandButton CmdCréLien{*this, "CmdCréLien"};
  vb::CommandButton CmdRechLien{*this, "CmdRechLien"};
  vb::CommandButton CmdSupLien{*this, "CmdSupLien"};
  vb::CommandButton CmdLienUp{*this, "CmdLienUp"};
  vb::CommandButton CmdLienDown{*this, "CmdLienDown"};
  // tab 6: events
  vb::MSFlexGrid GrdEvts{*this, "GrdEvts"};
  vb::CommandButton CmdCréEvt{*this, "CmdCréEvt"};
  vb::CommandButton CmdEditEvt{*this, "CmdEditEvt"};
  vb::CommandButton CmdSupEvt{*this, "CmdSupEvt"};
  vb::CommandButton CmdRechEvt{*this, "CmdRechEvt"};
  // tab 7: documents
  vb::MSFlexGrid LstImage{*this, "LstImage"};
  vb::PictureBox Picture8{*this, "Picture8"};
  vb::CommandButton CmdCréImage{*this, "CmdCréImage"};
  vb::CommandButton CmdDesImage{*this, "CmdDesImage"};
  vb::CommandButton CmdVisuImage{*this, "CmdVisuImage"};
  vb::CommandButton CmdLstImage{*this, "CmdLstImage"};
  vb::CommandButton CmdSuppImage{*this, "CmdSuppImage"};
  vb::CommandButton CmdImgUp{*this, "CmdImgUp"};
  vb::CommandButton CmdImgDown{*this, "CmdImgDown"};
  // ---- the save button (Enter presses it while it is the default one),
  // the message bar and the button bar ----
  vb::CommandButton C_Maj{*this, "C_Maj"};
  vb::StatusBar Aide{*this, "Aide"};
  vb::StatusBar StatusBar1{*this, "StatusBar1"};

  // ---- form-level state ----
  int32_t RangTri = 0;               // position of the shown person in the person order
  std::string EnfantsAffiches;       // children of the rows of L_Enfants (ListeNumeros)
  int32_t NbEnfantsAffiches = 0;
  std::string ConjointsAffiches;     // spouse of each row of L_Conjoint
  std::string UnionsAffichees;       // union of each row of L_Conjoint
  int32_t NbUnionsAffichees = 0;
  int32_t LigneConjoint = 0;         // row (from 1) whose union fields are shown
  std::string UnionEnChargement;     // "1" while a union's fields are filled
  std::string LienEnChargement;      // "1" while a link's relation is put in TxtLien
  // The position in the person's stored link (document) list of each row of
  // GrdLiens (LstImage): a link whose person is gone is not listed.
  std::vector<int32_t> PositionsLiens, PositionsDocuments;
  vb::Form* FenetreEvenement = nullptr;  // the event window the save drives

  // ---- showing ----
  void Afficher_Personne();
  void Marquer_Onglets();
  void Afficher_Conjoint();
  void Afficher_Enfant();
  // The new-person set-up of the activation.
  void Preparer_NouvellePersonne();
  // Record of row k (from 1) of the children and spouse grids; 0 for k = 0
  // or past the last row.
  int32_t Enfant_Grille(int32_t k) const;
  int32_t Conjoint_Grille(int32_t k) const;
  int32_t Union_Grille(int32_t k) const;
  // ---- the grid fillers ----
  void Remplir_GrilleConjoints();
  void Remplir_GrilleEnfants();
  void Remplir_GrilleFratrie();
  void Remplir_GrilleLiens();
  void Remplir_GrilleEvenements();
  void Remplir_GrilleDocuments();
  void L_Conjoint_Click();
  void L_Enfants_Click();
  void GrdLiens_Click();
  void GrdFratrie_Click();
  // The events tab (frm_misajour_evenements.cpp).
  void CmdEditEvt_Click();
  void GrdEvts_Click();
  // Detaches the selected event from the person, after message 617.
  void CmdSupEvt_Click();
  // An event of `type` at the date of a day-month and a year box and the
  // place of a place box, for the person or (mariage) the union of the
  // selected spouse row; `bouton` is disabled after, its window opened.
  void Creer_EvenementDate(vb::TextBox& jour, vb::TextBox& annee, vb::TextBox& lieu, const std::string& type,
                           bool mariage, vb::CommandButton& bouton);
  // After a save: offers to bring the person's own birth, baptism, death,
  // burial and marriage events into line with the window (message 473).
  void Reconcilier_Evenements();
  // True while it runs: the window's commands, a second save and closing wait.
  bool ReconciliationEnCours() const { return reconciliation_; }
  // ---- the documents tab (frm_misajour_documents.cpp) ----
  // The document of the grid's current row; 0 for none.
  int32_t Document_Selectionne();
  void CmdDesImage_Click();
  void LstImage_Click();
  // The selected row's entry changes places with the row above (-1) or below (1).
  void Deplacer_Document(int sens);
  // Documents dragged onto the grid join the person's list.
  void LstImage_DragOver(const vb::DragSource& Source, int State);
  void LstImage_DragDrop(const vb::DragSource& Source);
  // ---- navigation and hand-overs (frm_misajour_navigation.cpp) ----
  // Previous and next person in the person order; nothing at either end.
  void Afficher_Precedent();
  void Afficher_Suivant();
  // The typed number's person, else the chooser preset on the person shown.
  void C_Nom_Click();
  // A person dragged onto the names box is shown (documents and events are not).
  void Picture3_DragOver(const vb::DragSource& Source, int State);
  void Picture3_DragDrop(const vb::DragSource& Source);
  // The person shown at the centre of the family chart.
  void Centrer_Famille();
  // The ancestor (descendant) list on the person shown.
  void Ouvrir_Ascendants();
  void Ouvrir_Descendants();
  // The duplicate merge on the union of the selected spouse row.
  void CmdDoublon();
  // The sheet of the person shown, on the printer or as RTF or HTML, as the
  // print options window asks (the bar's panel 7).
  void Produire_FicheIndividuelle();
  // ---- the bar and the tabs ----
  void StatusBar1_PanelClick(int index);
  void SSTab1_Click(int PreviousTab);
  // Saves the shown person (the bar's panel 3, Enter), creating its record
  // when it is new; false when a check refused the save.
  bool C_Maj_Click();
  // The bar's panel 4: deletes the person shown, unless it is tied to others.
  void Supprimer_Personne();
  // Shows the person again: the pending edit saved, else read anew.
  void Reafficher();
  // ---- the create-parent buttons (frm_misajour_creation.cpp) ----
  // A new person made in the quick creation becomes the father (mother).
  void Creer_Parent(bool pere);
  // Message 636 (or `message`) when the child's birth year sorts after the
  // parent's death year.
  static void Avertir_DecesAvantNaissance(int32_t enfant, int32_t parent, int message = 636);
  // ---- the parents block (frm_misajour_parents.cpp); pere: the father's
  // side, else the mother's ----
  void Choisir_Parent(bool pere);
  void Detacher_Parent(bool pere);
  void Ouvrir_Parent(bool pere);
  void Survoler_Parent(bool pere, const vb::DragSource& source, int etat);
  void Deposer_Parent(bool pere, const vb::DragSource& source);
  // ---- the unions box (frm_misajour_unions.cpp); the spouse is ConjointChoisi ----
  void Attacher_Conjoint();
  void Choisir_Conjoint();
  void Creer_Conjoint();
  void Supprimer_Union();
  void Deplacer_Union(bool monter);
  void Survoler_Conjoints(const vb::DragSource& source, int etat);
  void Deposer_Conjoint(const vb::DragSource& source);
  // ---- the children box (frm_misajour_enfants.cpp); the child is EnfantChoisi ----
  void Attacher_Enfant();
  void Choisir_Enfant();
  void Creer_Enfant();
  void Detacher_Enfant();
  // ---- the links tab (frm_misajour_liens.cpp) ----
  void Choisir_Lien();
  void Creer_Lien();
  void Supprimer_Lien();
  void Deplacer_Lien(bool monter);
  // Links the person to L with a relation asked for, and L back on request.
  void Ajouter_Lien(int32_t L);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  // The handlers of the entry fields (frm_misajour_saisie.cpp).
  void Brancher_Saisie();
  // The keyword rows window of the person or of the chosen union (frm_misajour_mots.cpp).
  void Brancher_Mots();
  void Brancher_Creation();
  void Brancher_Parents();
  // The person a drag brings to a parent grid, 0 when the grid refuses it.
  int32_t Parent_Depose(bool pere, const vb::DragSource& source) const;
  void Brancher_Unions();
  void Brancher_Enfants();
  void Brancher_Liens();
  void Selectionner_DerniereUnion();
  // The person a drag brings to the spouse, children or links grid, 0 when
  // the grid refuses it; `oppose`: of the sex opposite to the person's.
  int32_t Conjoint_Depose(const vb::DragSource& source, bool& oppose) const;
  int32_t Enfant_Depose(const vb::DragSource& source) const;
  int32_t Lien_Depose(const vb::DragSource& source) const;
  void Brancher_Evenements();
  void Mettre_AJourEvenement(int32_t e, const std::string& lieu, const std::string& date);
  bool reconciliation_ = false;
  void Brancher_Navigation();
  void Brancher_Documents();
  void Placer_Controles();
  // ---- the save (frm_misajour_enregistrer.cpp) ----
  void Creer_Personne();
  // Every day-month box with its year box (the union's while one is shown)
  // checked by Verifier_JourMois, and the union's end year; false when one
  // is refused.
  bool Verifier_JoursMois();
  // The person text and the union text composed from the boxes; the keyword
  // lines of the person's or the union's rows.
  std::string Texte_Personne(bool creation);
  std::string Texte_Union();
  std::string Lignes_MotsCles(bool mariage);
  // A ";" in the surname moves what follows into the first name, one in the
  // first name into the other first names.
  void Deplacer_PointsVirgules();
  void Reinserer_DansOrdre();
  void Ecrire_Aide(int message);
  void Ecrire_AidesLignes();
  void Construire_Lignes(bool mariage);
  void Remplir_LignesPersonne();
  void Remplir_LignesMariage(int32_t mariage);
  void Vider_LignesMariage();
  double Hauteur_BandeOnglets() const;
  // Once shown, the inner area takes at least the designed height.
  void Ajuster_Hauteur();
  bool hauteurAjustee_ = false;
  // The room beyond the designed inner area goes to the place boxes, the
  // grids, the tabs and their pages: each control moves or grows by a share
  // of the extra width and height, from its designed place.
  struct Etirement {
    vb::Control* c;
    double gauche, largeur, haut, hauteur;  // shares of the extra width, height (-1: kept)
    double x = 0, y = 0, l = 0, h = 0;     // the designed place
  };
  void Noter_Etirements();
  void Etirer();
  std::vector<Etirement> etirements_;
  // The grids' columns: the names take what the other columns leave.
  void Largeurs_Colonnes();
  // A weekday label: the weekday of the day-month and year boxes, ending
  // where the day-month box begins.
  static void Placer_JourSemaine(vb::Label& etiquette, const vb::TextBox& jour, const vb::TextBox& annee);
  void Selectionner_Ligne(vb::MSFlexGrid& grille, int derniereColonne);
};

// The program-wide person window while it is loaded, nullptr otherwise.
FrmMisajour* FicheChargee();
// Registers the person window with the program (its class, FenetreFiche);
// called once at start-up.
void Installer_FrmMisajour();
