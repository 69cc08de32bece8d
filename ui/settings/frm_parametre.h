// FrmParametre: the settings window. Eight pages, one shown at a time, hold
// the general settings and the display settings of the open base; the tab
// buttons along the right edge choose the page. Each opening loads every page
// afresh from the program-wide settings variables and two keys of the
// settings store; closing (MnuQuitter or the close box) unloads the window
// and applies nothing.
//
// Pages (Onglet), and the tab buttons (TitreOnglet) that show them:
//   0 general (tab 1)        1 names (tab 2)          2 toolbar (tab 3)
//   3 chart layouts (tab 4)  4 colours (tab 5)        5 GEDCOM (tab 6)
//   6 files (tab 8)          7 event types (tab 7)
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class FrmParametre : public vb::Form {
 public:
  FrmParametre();

  // The inner size of the design, in twips, and the width of the tabs.
  static constexpr double kLargeur = 9900, kHauteur = 5760, kLargeurOnglet = 1680;

  vb::Menu MnuValider{*this, "MnuValider"};
  vb::Menu MnuQuitter{*this, "MnuQuitter"};

  vb::ControlArray<vb::PictureBox> Onglet{*this, "Onglet"};
  // The tab buttons stand in a column of their own, so that they exclude
  // only each other.
  vb::PictureBox CadreOnglets{*this, "CadreOnglets"};
  vb::ControlArray<vb::OptionButton> TitreOnglet{*this, "TitreOnglet"};
  // The frames that title the groups of settings.
  vb::ControlArray<vb::Frame> Panel3D{*this, "Panel3D"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};

  // ---- page 0: general ----
  vb::Label LblParenté{*this, "LblParenté"};
  vb::Label TxtGenParenté{*this, "TxtGenParenté"};
  vb::UpDown UDGenParenté{*this, "UDGenParenté"};
  vb::Label LblFreq{*this, "LblFreq"};
  vb::Label TxtSauve{*this, "TxtSauve"};
  vb::UpDown UDSauve{*this, "UDSauve"};
  vb::ControlArray<vb::OptionButton> ChkGen{*this, "ChkGen"};
  vb::ControlArray<vb::OptionButton> ChkTri{*this, "ChkTri"};
  vb::CheckBox ChkFenetre{*this, "ChkFenetre"};
  vb::CheckBox ChkAide{*this, "ChkAide"};
  vb::CheckBox ChkBarre{*this, "ChkBarre"};
  vb::ListBox LstParticule{*this, "LstParticule", -1, true};
  vb::TextBox TxtParticule{*this, "TxtParticule"};
  vb::CheckBox ChkPartNom{*this, "ChkPartNom"};
  vb::CheckBox ChkPartPrénom{*this, "ChkPartPrénom"};
  vb::CommandButton CmdAjtParticule{*this, "CmdAjtParticule"};
  vb::CommandButton CmdSupParticule{*this, "CmdSupParticule"};

  // ---- page 1: names ----
  vb::ControlArray<vb::OptionButton> ChkCnvNom{*this, "ChkCnvNom"};
  vb::ControlArray<vb::OptionButton> ChkCnvPrénom{*this, "ChkCnvPrénom"};
  vb::ControlArray<vb::OptionButton> ChkCnvLieu{*this, "ChkCnvLieu"};
  vb::CheckBox ChkMotCléNom{*this, "ChkMotCléNom"};
  vb::ControlArray<vb::OptionButton> OptMPrénom{*this, "OptMPrénom"};
  vb::ListBox LstNomAff{*this, "LstNomAff"};
  vb::ListBox LstNomDisp{*this, "LstNomDisp", -1, true};
  vb::CommandButton CmdAjtNom{*this, "CmdAjtNom"};
  vb::CommandButton CmdSupNom{*this, "CmdSupNom"};
  vb::CommandButton CmdNomUp{*this, "CmdNomUp"};
  vb::CommandButton CmdNomDown{*this, "CmdNomDown"};

  // ---- page 2: toolbar contents ----
  vb::ListBox LstBarre{*this, "LstBarre"};
  vb::ListBox LstIcones{*this, "LstIcones"};
  vb::CommandButton CmdAjoutBarre{*this, "CmdAjoutBarre"};
  vb::CommandButton CmdSuppBarre{*this, "CmdSuppBarre"};
  vb::CommandButton CmdBarreUp{*this, "CmdBarreUp"};
  vb::CommandButton CmdBarreDown{*this, "CmdBarreDown"};

  // ---- page 3: chart layouts ----
  vb::ControlArray<vb::OptionButton> Option1{*this, "Option1"};
  vb::ComboBox Tx_Police{*this, "Tx_Police"};
  vb::Label LblTaille{*this, "LblTaille"};
  vb::Label Tx_Taille{*this, "Tx_Taille"};
  vb::UpDown UDTaille{*this, "UDTaille"};
  vb::Label TxCase{*this, "TxCase"};
  vb::UpDown UDCase{*this, "UDCase"};
  vb::CheckBox Co_Prop{*this, "Co_Prop"};

  // ---- page 4: colours ----
  vb::CommandButton MnuPoliceHomme{*this, "MnuPoliceHomme"};
  vb::CommandButton MnuPoliceFemme{*this, "MnuPoliceFemme"};
  vb::CommandButton MnuPoliceIndéterminé{*this, "MnuPoliceIndéterminé"};
  vb::CommandButton MnuCadreHomme{*this, "MnuCadreHomme"};
  vb::CommandButton MnuCadreFemme{*this, "MnuCadreFemme"};
  vb::CommandButton MnuCadreIndéterminé{*this, "MnuCadreIndéterminé"};
  vb::CommandButton MnuFond{*this, "MnuFond"};
  vb::CheckBox ChkDégradé{*this, "ChkDégradé"};
  vb::CommandButton MnuImage{*this, "MnuImage"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::Label PnlHomme{*this, "PnlHomme"};
  vb::Label PnlFemme{*this, "PnlFemme"};
  vb::Label PnlIndéterminé{*this, "PnlIndéterminé"};

  // ---- page 5: GEDCOM ----
  vb::TextBox TxtAuteur{*this, "TxtAuteur"};
  vb::Label LblAdresse{*this, "LblAdresse"};
  vb::TextBox TxtAdresse{*this, "TxtAdresse", -1, true};
  vb::CheckBox ChkRelations{*this, "ChkRelations"};
  vb::CheckBox ChkEvénements{*this, "ChkEvénements"};
  vb::CheckBox ChkDocuments{*this, "ChkDocuments"};
  vb::ControlArray<vb::OptionButton> ChkExport{*this, "ChkExport"};

  // ---- page 6: files and folders ----
  vb::Label LblTravail{*this, "LblTravail"};
  vb::TextBox TxtTravail{*this, "TxtTravail"};
  vb::Label PnlGénéanet{*this, "PnlGénéanet"};
  vb::TextBox TxtGénéanet{*this, "TxtGénéanet"};
  vb::CommandButton CmdGeneanet{*this, "CmdGeneanet"};
  vb::Label PnlCom{*this, "PnlCom"};
  vb::TextBox TxtCom{*this, "TxtCom"};
  vb::CommandButton CmdCommune{*this, "CmdCommune"};
  vb::Label PnlAide{*this, "PnlAide"};
  vb::TextBox TxtAide{*this, "TxtAide"};
  vb::CommandButton CmdHelp{*this, "CmdHelp"};

  // ---- page 7: event types and their roles ----
  vb::ListBox LstEvt{*this, "LstEvt", -1, true};
  vb::TextBox TxtEvt{*this, "TxtEvt"};
  vb::CommandButton CmdEvtAjt{*this, "CmdEvtAjt"};
  vb::CommandButton CmdEvtMaj{*this, "CmdEvtMaj"};
  vb::CommandButton CmdEvtSup{*this, "CmdEvtSup"};
  vb::MSFlexGrid GrdRole{*this, "GrdRole"};
  vb::Label Label1{*this, "Label1"};
  vb::TextBox TxtRole{*this, "TxtRole"};
  vb::CheckBox ChkRole{*this, "ChkRole"};
  vb::ControlArray<vb::OptionButton> OptRole{*this, "OptRole"};
  vb::CommandButton CmdRoleAjt{*this, "CmdRoleAjt"};
  vb::CommandButton CmdRoleMaj{*this, "CmdRoleMaj"};
  vb::CommandButton CmdRoleSup{*this, "CmdRoleSup"};

  void Form_Load() override;
  void Form_Activate() override;

  // The chart layout (1 to 4) whose boxes and font the chart-layout page shows.
  int16_t PresentationAffichee = 0;

  // Shows the stored settings of layout PresentationAffichee on the
  // chart-layout page.
  void Afficher_Presentation();
  void Option1_Click(int Index);
  // Hides every page and shows the one of tab `Index` (1 to 8).
  void TitreOnglet_Click(int Index);
  void CmdCommune_Click();
  void CmdHelp_Click();
  void CmdGeneanet_Click();
  void MnuQuitter_Click();
  // Applies what the pages show to the settings; the window stays open.
  void MnuValider_Click();

  // The colour page: the samples, the gradient, the background picture.
  void MnuFond_Click();
  void ChkDégradé_Click();
  void MnuImage_Click();
  // Colours derived from the background last analysed, for the relief.
  int32_t CouleurClaire = 0, CouleurInverse = 0, CouleurSombre = 0;

  // The event-types page: the types and their roles, changed in the
  // program-wide table at once.
  void LstEvt_Click();
  void CmdEvtAjt_Click();
  void CmdEvtMaj_Click();
  void CmdEvtSup_Click();
  void GrdRole_Click();
  void CmdRoleAjt_Click();
  void CmdRoleMaj_Click();
  void CmdRoleSup_Click();

  // The toolbar page: the bar's buttons in order, and those offered.
  void LstIcones_Click();
  void CmdAjoutBarre_Click();
  void LstBarre_Click();
  void CmdSuppBarre_Click();
  // Moves the selected bar entry one place up (-1) or down (1).
  void Deplacer_Barre(int sens);
  // The parts of the displayed name, and those that can be added.
  void LstNomDisp_Click();
  void CmdAjtNom_Click();
  void LstNomAff_Click();
  void CmdSupNom_Click();
  void Deplacer_Nom(int sens);
  // The name particles.
  void CmdAjtParticule_Click();
  void CmdSupParticule_Click();

 private:
  void Placer_Pages();
  void Placer_General();
  void Placer_Noms();
  void Placer_Barre();
  void Placer_Presentations();
  void Placer_Couleurs();
  void Placer_Gedcom();
  void Placer_Fichiers();
  void Placer_Evenements();
  void Brancher_Evenements();
  void Brancher_Listes();
  void Charger_Listes();
  void Centrer();
  // The row of the selected type, 0 when none is selected.
  int Type_Choisi() const;
  // The slot (1 to 20) of the role the grid's current cell names, 0 for none.
  int Role_Choisi() const;
  // "H", "F" or " " from the sex options.
  char Sexe_Choisi() const;
  // The role string of the role fields.
  std::string Chaine_Role() const;
  // False, after message 974, when the role fields would give the type a
  // main role it cannot have beside its others (slot `sauf` left out).
  bool Role_PrincipalAdmis(int sauf) const;
  void Ajouter_LigneRole(const std::string& libelle, bool principal, char sexe);
  // The colour dialog preset with the stored colour, into a sample's box
  // (cadre) or text colour.
  void Choisir_Couleur(vb::Label& exemple, int32_t stockee, bool cadre, int messageSexe);
  // The six relief lines along the left and top edges of a sample, in the
  // picture's pixels.
  void Dessiner_Relief(double L, double T, double W, double H);
  // The derived colours of `fond`, then the relief of the three samples.
  void Dessiner_Reliefs(int32_t fond);
  // The colour page shown: the gradient when ticked, the stored relief.
  void Montrer_Couleurs();
  // The catalogue text of toolbar entry n (0 to 35): the text the main
  // window's toolbar image list keeps for it.
  std::string Texte_Icone(int n);
  // The catalogue's texts while the main window is not loaded.
  vb::ImageList catalogue_{*this, "Catalogue"};
};

void Enregistrer_FenetreParametre();
