// FrmFusion: the duplicate merge window, one child of the main window. Its
// first page lists the candidate pairs of persons (kept in the list file
// beside the base between two openings), lets the user pick a pair or two
// persons by hand, dismiss a pair or open a person; the pages of a merge lie
// below the first page, hidden until a merge is under way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/fusion_ecriture.h"
#include "maintenance/liste_doublons.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmFusion : public vb::Form {
 public:
  FrmFusion();

  // ---- the first page ----
  vb::PictureBox PnlSelection{*this, "PnlSelection"};
  vb::Frame CdrNiveau{*this, "CdrNiveau"};
  vb::ControlArray<vb::OptionButton> OptSeuil{*this, "OptSeuil"};
  vb::MSFlexGrid GrdFusion{*this, "GrdFusion"};
  vb::Label LblNombre{*this, "LblNombre"};
  vb::ControlArray<vb::Label> LblFiche{*this, "LblFiche"};
  vb::ControlArray<vb::CommandButton> CmdNom{*this, "CmdNom"};
  vb::CommandButton CmdFusion{*this, "CmdFusion"};
  vb::CommandButton CmdSuite{*this, "CmdSuite"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdQuitter{*this, "CmdQuitter"};

  // ---- the pages of a merge ----
  // The pages take the grid's place during a merge, inside this frame, which
  // cuts a page taller than the grid.
  vb::PictureBox CadrePages{*this, "CadrePages"};
  // General data: name, first names, birth and death, the person keywords.
  vb::PictureBox PnlRG{*this, "PnlRG"};
  vb::ControlArray<vb::Frame> Panel3D6{*this, "Panel3D6"};
  vb::ListBox LstNom{*this, "LstNom"};
  vb::ListBox LstPrénom{*this, "LstPrénom"};
  vb::ListBox LstAutPré{*this, "LstAutPré"};
  // Ticked: the first name not chosen is kept as the other first names.
  vb::CheckBox ChkAutPré{*this, "ChkAutPré"};
  vb::ListBox LstDNaiss{*this, "LstDNaiss"};
  vb::ListBox LstLNaiss{*this, "LstLNaiss"};
  vb::ListBox LstDDécès{*this, "LstDDécès"};
  vb::ListBox LstLDécès{*this, "LstLDécès"};
  vb::ControlArray<vb::Frame> PnlMot{*this, "PnlMot"};
  vb::ControlArray<vb::ListBox> LstDmot{*this, "LstDmot"};
  vb::ControlArray<vb::ListBox> LstLMot{*this, "LstLMot"};
  vb::VScrollBar VScroll1{*this, "VScroll1"};
  // Notes.
  vb::PictureBox PnlTexte{*this, "PnlTexte"};
  vb::ControlArray<vb::OptionButton> OptTexte{*this, "OptTexte"};
  vb::ControlArray<vb::TextBox> TxtTexte{*this, "TxtTexte", true};
  // Parents.
  vb::PictureBox PnlParents{*this, "PnlParents"};
  vb::Frame PnlPère{*this, "PnlPère"};
  vb::ControlArray<vb::OptionButton> OptPère{*this, "OptPère"};
  vb::Frame PnlMère{*this, "PnlMère"};
  vb::ControlArray<vb::OptionButton> OptMère{*this, "OptMère"};
  // One union of person 1 against the unions of person 2.
  vb::PictureBox PnlConjoint{*this, "PnlConjoint"};
  vb::Frame PnlConjoint2{*this, "PnlConjoint2"};
  vb::Label LblConjoint{*this, "LblConjoint"};
  vb::ListBox LstConjoint{*this, "LstConjoint"};
  vb::PictureBox PnlMotMariage{*this, "PnlMotMariage"};
  vb::PictureBox PnlMarBis{*this, "PnlMarBis"};
  vb::Frame PnlMariage{*this, "PnlMariage"};
  vb::ListBox LstDMar{*this, "LstDMar"};
  vb::ListBox LstLMar{*this, "LstLMar"};
  vb::ControlArray<vb::Frame> PnlMotMar{*this, "PnlMotMar"};
  vb::ControlArray<vb::ListBox> LstDMotMar{*this, "LstDMotMar"};
  vb::ControlArray<vb::ListBox> LstLMotMar{*this, "LstLMotMar"};
  vb::VScrollBar VScroll2{*this, "VScroll2"};
  vb::Frame PnlTxtMar{*this, "PnlTxtMar"};
  vb::ControlArray<vb::OptionButton> OptTxtMar{*this, "OptTxtMar"};
  vb::ControlArray<vb::TextBox> TxtTxtMar{*this, "TxtTxtMar", true};
  // One child of person 1 against the children of person 2.
  vb::PictureBox PnlEnfant{*this, "PnlEnfant"};
  vb::Frame PnlEnfant2{*this, "PnlEnfant2"};
  vb::Label LblEnfant{*this, "LblEnfant"};
  vb::ListBox LstEnfant{*this, "LstEnfant"};

  // ---- form-level state ----
  using TableDonnees = std::array<std::array<std::string, 4>, 11>;
  // The candidate pairs, in the order of the grid's rows.
  PairesDoublons Paires;
  // The grid column of the current cell when the mouse was last released
  // over the grid.
  int16_t ColonneSouris = 0;
  bool AnneeNaissanceModifiee = false;
  TableDonnees DonneesFiche1{}, DonneesFiche2{}, DonneesRetenues{};
  bool EnfantPresente = false, UnionPresentee = false;
  // Entries from 1: the matched unions with their spouses, the choices of
  // each matched union, the matched children.
  std::vector<std::array<int32_t, 5>> UnionsAppariees{1};
  std::vector<int16_t> ChoixLieuMariage{0}, ChoixDateMariage{0}, ChoixTexteMariage{0};
  std::vector<std::array<std::array<int16_t, 3>, 11>> ChoixMotsMariage{1};
  std::vector<std::array<int32_t, 3>> EnfantsApparies{1};
  std::string DifferenceTrouvee;
  // The unions the duplicate couple search goes through (0/0: no range set).
  int32_t PremiereUnion = 0, DerniereUnion = 0;

  // What the buttons of the later steps run; a button stays disabled while
  // its command is not installed.
  static std::function<void(FrmFusion&, int niveau)> Recherche;  // OptSeuil
  static std::function<void(FrmFusion&)> Demarrage;              // CmdFusion

  // Adds the pair (a, b) to the list and to the grid unless the list holds
  // it already in either order.
  void Création_Doublon(const int32_t& a, const int32_t& b);
  // True when (a, b) or (b, a) is a live pair of the list.
  bool PaireExistante(const int32_t& a, const int32_t& b) const { return Paires.Existe(a, b); }
  // The search range of an opener: kept, the level frame shown, its options
  // cleared.
  void Poser_Plage(int32_t premiere, int32_t derniere);
  // True while the list file was there at the load but could not be read:
  // it is then neither rewritten nor deleted.
  bool ListeIllisible() const { return listeIllisible_; }

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void CmdQuitter_Click();
  void CmdNom_Click(int Index);
  void CmdEcarter_Click();
  void GrdFusion_MouseUp(int Button, int Shift, double X, double Y);
  void GrdFusion_DblClick();
  void VScroll1_Change();
  void VScroll2_Change();
  // At rest: the check of the pair and the first page of its merge; during
  // a merge (caption message 2): the merge abandoned.
  void CmdFusion_Click();
  // Person 2's side of the union comparison, for the union chosen in
  // LstConjoint (its record number in the entry's item data).
  void LstConjoint_Click();
  void LblFiche_DragDrop(int Index, const vb::DragSource& Source);
  void LblFiche_DragOver(int Index, const vb::DragSource& Source, int State);
  void TxtTexte_Click(int Index);
  // One step of the merge, or more: the pages that need no decision are
  // passed in the same click; after the last one the merge is written.
  void CmdSuite_Click();
  void TxtTxtMar_Click(int Index);
  // The duplicate couple search over the range, at the level whose option
  // is set (Index is not read).
  void OptSeuil_Click(int Index);
  bool RechercheEnCours() const { return rechercheEnCours_; }

 private:
  void Disposer_MotsPersonne();
  void Disposer_MotsMariage();
  void Lire_Liste();
  void Ecrire_Liste();
  void Montrer_Nombre();
  // The merge button follows the two chosen persons.
  void Autoriser_Fusion();
  void Abandonner_Fusion();
  // A merge of a person with his own ancestor refused, with the message
  // that names them; false when neither descends from the other.
  bool Refuser_Parente(int32_t p1, int32_t p2);
  // Entry 1 of a two-entry list written, then the preselection rule:
  // entry 1 chosen only when entry 0 is empty and entry 1 is not; true when
  // both are there and differ.
  static bool Choisir_Entree(vb::ListBox& liste, const std::string& entree1);
  static bool Remplir_Choix(vb::ListBox& liste, const std::string& entree0, const std::string& entree1);
  // The steps of CmdSuite_Click; each returns true when its page waits for
  // the user.
  bool Etape_Generale();
  bool Etape_Notes();
  bool Etape_Unions();
  bool Etape_Enfants();
  void Etape_Finale();
  // What the merge writer reads from the pages.
  EntreesFusion Entrees() const;
  void Preparer_Parent(vb::Frame& cadre, vb::ControlArray<vb::OptionButton>& options, int32_t un, int32_t deux);
  // The two persons of the merge under way.
  int32_t personne1_ = 0, personne2_ = 0;
  bool listeIllisible_ = false;
  bool rechercheEnCours_ = false;
};

// Registers the window and installs the one way the openers reach it,
// Ouvrir_FusionUnions (ui/main/entrees_fenetres.h).
void Enregistrer_FenetreFusion();
