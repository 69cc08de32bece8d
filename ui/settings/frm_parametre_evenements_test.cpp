#include <gtest/gtest.h>

#include <QIcon>

#include <string>
#include <vector>

#include "base/event_types.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/pickers/frm_texte.h"
#include "ui/settings/frm_parametre.h"

using testing_support::ScriptedMessages;

namespace {

// The event-types page on a small table: row 1 a marriage with its husband
// and wife, row 2 a birth with its child and a witness, row 3 a deleted type,
// row 4 a free-text type without roles.
class TypesEvenements : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    ListePolices = {"Alpha"};
    Table_Initiale();
  }
  static void Table_Initiale() {
    TableTypesEvenements.Vider(4);
    Poser_Type(1, "MARR", {"MHHUSB", "MFWIFE", "  WITN"});
    Poser_Type(2, "BIRT", {"M CHIL", " HFATH", " FMOTH", "  WITN"});
    Poser_Type(3, "", {"M DEAD"});
    Poser_Type(4, "Fiançailles", {});
  }
  void TearDown() override {
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    ListePolices.clear();
    Fermer_Catalogue();
  }
  static void Poser_Type(int r, const std::string& type, const std::vector<std::string>& roles) {
    TableTypesEvenements(0, r) = type;
    for (size_t s = 0; s < roles.size(); ++s) TableTypesEvenements(static_cast<int>(s) + 1, r) = roles[s];
  }
  static std::vector<std::string> Roles(int r) {
    std::vector<std::string> roles;
    for (int s = 1; s <= 20 && !TableTypesEvenements(s, r).empty(); ++s) roles.push_back(TableTypesEvenements(s, r));
    return roles;
  }

  FrmParametre& Ouvrir() {
    if (fenetre_) fenetre_->Unload();
    fenetre_ = &vb::NewForm<FrmParametre>();
    fenetre_->TitreOnglet(7).SetValue(true);
    return *fenetre_;
  }
  // Selects the type shown under that label, as a click on the list does.
  static void Choisir_Type(FrmParametre& f, const std::string& libelle) {
    for (int i = 0; i < f.LstEvt.ListCount(); ++i)
      if (f.LstEvt.List(i) == libelle) {
        f.LstEvt.SetListIndex(i);
        return;
      }
    std::string entrees;
    for (int i = 0; i < f.LstEvt.ListCount(); ++i) entrees.append(f.LstEvt.List(i)).append(";");
    ADD_FAILURE() << "no type " << libelle << " in " << entrees;
  }
  // A click on a cell of the role grid.
  static void Cliquer_Role(FrmParametre& f, int ligne, int colonne = 0) {
    f.GrdRole.SetRow(ligne);
    f.GrdRole.SetCol(colonne);
    f.GrdRole.Click();
  }
  // The role fields, as the user fills them: sex 0 male, 1 female, 2 either.
  static void Remplir_Role(FrmParametre& f, const std::string& nom, bool principal, int sexe) {
    f.TxtRole.SetText(nom);
    f.ChkRole.SetValue(principal ? vb::vbChecked : vb::vbUnchecked);
    f.OptRole(sexe).SetValue(true);
  }
  static std::vector<std::string> Grille(const FrmParametre& f) {
    std::vector<std::string> lignes;
    for (int r = 1; r < f.GrdRole.Rows(); ++r)
      lignes.push_back(f.GrdRole.TextMatrix(r, 0).append("|").append(f.GrdRole.TextMatrix(r, 1)));
    return lignes;
  }
  static std::vector<std::string> Types_Enregistres() {
    std::vector<std::string> types;
    for (const auto& [cle, valeur] : vb::GetAllSettings(kAppReglages, "Liste Evénements")) types.push_back(cle);
    return types;
  }

  FrmParametre* fenetre_ = nullptr;
};

// The label of the marriage type (the catalogue is open only during a test).
std::string Mariage() { return Convertir_CodeLibelle("MARR"); }

TEST_F(TypesEvenements, ShowingATypeListsItsRolesWithTheMainMarkerAndTheSexSign) {
  FrmParametre& f = Ouvrir();
  ASSERT_EQ(f.LstEvt.ListCount(), 3);  // the deleted type is not listed
  Choisir_Type(f, Convertir_CodeLibelle("BIRT"));
  EXPECT_EQ(f.TxtEvt.Text(), Convertir_CodeLibelle("BIRT"));
  EXPECT_EQ(f.GrdRole.TextMatrix(0, 0), Convertir_CodeLibelle("BIRT"));
  EXPECT_EQ(Grille(f), (std::vector<std::string>{Convertir_CodeLibelle("CHIL") + "|*", Convertir_CodeLibelle("FATH") + "|",
                                                 Convertir_CodeLibelle("MOTH") + "|", Convertir_CodeLibelle("WITN") + "|"}));
  f.GrdRole.SetRow(1);
  f.GrdRole.SetCol(2);
  EXPECT_TRUE(f.GrdRole.CellPicture().isNull());
  f.GrdRole.SetRow(2);
  EXPECT_FALSE(f.GrdRole.CellPicture().isNull());
  f.GrdRole.SetRow(3);
  EXPECT_FALSE(f.GrdRole.CellPicture().isNull());

  // Another type replaces the lines; a type without roles shows the header only.
  Choisir_Type(f, "Fiançailles");
  EXPECT_EQ(f.GrdRole.Rows(), 1);
  EXPECT_EQ(f.GrdRole.TextMatrix(0, 0), "Fiançailles");

  // A click on a role line fills the role fields.
  Choisir_Type(f, Mariage());
  Cliquer_Role(f, 2);
  EXPECT_EQ(f.TxtRole.Text(), Convertir_CodeLibelle("WIFE"));
  EXPECT_EQ(f.ChkRole.Value(), vb::vbChecked);
  EXPECT_TRUE(f.OptRole(1).Value());
  Cliquer_Role(f, 3);
  EXPECT_EQ(f.ChkRole.Value(), vb::vbUnchecked);
  EXPECT_TRUE(f.OptRole(2).Value());
  // The marker cell names no role: nothing changes.
  Cliquer_Role(f, 1, 1);
  EXPECT_EQ(f.TxtRole.Text(), Convertir_CodeLibelle("WITN"));
}

TEST_F(TypesEvenements, AddingATypeStoresItsCodeAndRefusesOnlyATextAlreadyShown) {
  TableTypesEvenements(0, 2).clear();  // no birth listed
  FrmParametre& f = Ouvrir();
  struct Cas {
    std::string tape;
    std::string stocke;  // "" : refused
  };
  const std::vector<Cas> cas = {
      {"  " + Convertir_CodeLibelle("DEAT") + " ", "DEAT"},  // the label of a code, trimmed
      {"BIRT", "BIRT"},                                       // a code no entry shows
      {Mariage(), ""},                                         // shown already
      {"Fiançailles", ""},
      {"fiançailles", "fiançailles"},                        // another case: a second row
      {"MARR", "MARR"},                                       // the code of a listed type
      {"Baptême protestant", "Baptême protestant"},
  };
  for (const Cas& c : cas) {
    const int avant = TableTypesEvenements.Derniere();
    f.TxtEvt.SetText(c.tape);
    f.CmdEvtAjt.SetValue(true);
    if (c.stocke.empty()) {
      EXPECT_EQ(TableTypesEvenements.Derniere(), avant) << c.tape;
      continue;
    }
    ASSERT_EQ(TableTypesEvenements.Derniere(), avant + 1) << c.tape;
    EXPECT_EQ(TableTypesEvenements(0, avant + 1), c.stocke);
    EXPECT_TRUE(Roles(avant + 1).empty());
    // The new entry is selected and shown: the header line only.
    EXPECT_EQ(f.LstEvt.ItemData(f.LstEvt.ListIndex()), avant + 1);
    EXPECT_EQ(f.LstEvt.Text(), vb::Trim(c.tape));
    EXPECT_EQ(f.GrdRole.Rows(), 1);
  }
  // "BIRT" shows as typed until the window is opened again, then its label.
  FrmParametre& g = Ouvrir();
  bool libelle = false, code = false;
  for (int i = 0; i < g.LstEvt.ListCount(); ++i) {
    libelle = libelle || g.LstEvt.List(i) == Convertir_CodeLibelle("BIRT");
    code = code || g.LstEvt.List(i) == "BIRT";
  }
  EXPECT_TRUE(libelle);
  EXPECT_FALSE(code);
}

TEST_F(TypesEvenements, AnEmptyNameAddsARowThatTheStoreLeavesOut) {
  FrmParametre& f = Ouvrir();
  f.TxtEvt.SetText("   ");
  f.CmdEvtAjt.SetValue(true);
  EXPECT_EQ(TableTypesEvenements.Derniere(), 5);
  EXPECT_EQ(TableTypesEvenements(0, 5), "");
  f.MnuQuitter.Choose();
  fenetre_ = nullptr;
  Sauver_Reglages();
  EXPECT_EQ(Types_Enregistres(), (std::vector<std::string>{"MARR", "BIRT", "Fiançailles"}));
}

TEST_F(TypesEvenements, RenamingAndDeletingLastBeyondQuittingTheWindow) {
  FrmParametre& f = Ouvrir();
  // Rename: refused for a text already shown, the selected one's included.
  Choisir_Type(f, "Fiançailles");
  f.CmdEvtMaj.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(0, 4), "Fiançailles");
  f.TxtEvt.SetText(Mariage());
  f.CmdEvtMaj.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(0, 4), "Fiançailles");
  f.TxtEvt.SetText(Convertir_CodeLibelle("ENGA"));
  f.CmdEvtMaj.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(0, 4), "ENGA");
  EXPECT_EQ(f.LstEvt.Text(), Convertir_CodeLibelle("ENGA"));

  // Renamed to nothing: gone, with its roles, at the next opening.
  Choisir_Type(f, Mariage());
  f.TxtEvt.SetText("");
  f.CmdEvtMaj.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(0, 1), "");
  EXPECT_EQ(Roles(1).size(), 3u);  // the slots stay, unused

  // Deleted: no question, nothing selected, the fields keep the type.
  Choisir_Type(f, Convertir_CodeLibelle("BIRT"));
  f.CmdEvtSup.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(0, 2), "");
  EXPECT_EQ(f.LstEvt.ListIndex(), -1);
  EXPECT_EQ(f.LstEvt.ListCount(), 2);
  EXPECT_EQ(f.GrdRole.Rows(), 5);
  // With no type selected nothing happens.
  f.TxtEvt.SetText("Autre");
  f.CmdEvtMaj.SetValue(true);
  f.CmdEvtSup.SetValue(true);
  Remplir_Role(f, "Parrain", false, 2);
  f.CmdRoleAjt.SetValue(true);
  EXPECT_EQ(Roles(2).size(), 4u);

  f.MnuQuitter.Choose();
  fenetre_ = nullptr;
  FrmParametre& g = Ouvrir();
  ASSERT_EQ(g.LstEvt.ListCount(), 1);
  EXPECT_EQ(g.LstEvt.List(0), Convertir_CodeLibelle("ENGA"));
  Sauver_Reglages();
  EXPECT_EQ(Types_Enregistres(), (std::vector<std::string>{"ENGA"}));
  EXPECT_TRUE(vb::GetAllSettings(kAppReglages, "Evénements\\MARR").empty());
}

TEST_F(TypesEvenements, AMainRoleGoesWithTheOthersOnlyAsOneForEachSex) {
  struct Cas {
    int type;          // 1 marriage (main husband and wife), 2 birth (main child of either sex)
    int ligne;         // 0: Add; else Change of that grid line
    bool principal;
    int sexe;          // 0 male, 1 female, 2 either
    bool refuse;
  };
  const Cas cas[] = {
      {1, 0, true, 0, true},  {1, 0, true, 2, true},   {1, 0, true, 1, true},  {1, 0, false, 0, false},
      {2, 0, true, 0, true},  {2, 0, true, 1, true},   {2, 0, false, 2, false},
      {1, 1, true, 1, true},  {1, 1, false, 0, false}, {1, 1, true, 0, false},  // the husband himself
      {1, 3, true, 2, true},  {2, 1, true, 2, false},
  };
  for (const Cas& c : cas) {
    Table_Initiale();
    ScriptedMessages messages;
    FrmParametre& f = Ouvrir();
    Choisir_Type(f, Convertir_CodeLibelle(c.type == 1 ? "MARR" : "BIRT"));
    const std::vector<std::string> avant = Roles(c.type);
    if (c.ligne) Cliquer_Role(f, c.ligne);
    Remplir_Role(f, "Témoin principal", c.principal, c.sexe);
    if (c.refuse) messages.ExpectMsgBox(Lire_Message(974));
    (c.ligne ? f.CmdRoleMaj : f.CmdRoleAjt).SetValue(true);
    const std::string quoi = std::to_string(c.type) + " line " + std::to_string(c.ligne) + " sex " + std::to_string(c.sexe);
    EXPECT_EQ(messages.MsgBoxPrompts().size(), c.refuse ? 1u : 0u) << quoi;
    if (c.refuse) {
      EXPECT_EQ(Roles(c.type), avant) << quoi;
    } else {
      std::string attendu(c.principal ? "M" : " ");
      attendu.push_back(c.sexe == 0 ? 'H' : c.sexe == 1 ? 'F' : ' ');
      attendu.append("Témoin principal");
      const int slot = c.ligne ? c.ligne : static_cast<int>(avant.size()) + 1;
      EXPECT_EQ(TableTypesEvenements(slot, c.type), attendu) << quoi;
    }
  }
}

TEST_F(TypesEvenements, AddingAndChangingRolesFillTheGridAndTheSlots) {
  ScriptedMessages messages;
  FrmParametre& f = Ouvrir();
  Choisir_Type(f, "Fiançailles");
  // Change or Delete with no role clicked changes nothing.
  f.CmdRoleMaj.SetValue(true);
  f.CmdRoleSup.SetValue(true);
  Remplir_Role(f, " " + Convertir_CodeLibelle("HUSB") + " ", true, 0);
  f.CmdRoleAjt.SetValue(true);
  EXPECT_EQ(Roles(4), (std::vector<std::string>{"MHHUSB"}));
  EXPECT_EQ(Grille(f), (std::vector<std::string>{Convertir_CodeLibelle("HUSB") + "|*"}));
  EXPECT_EQ(f.GrdRole.Col(), 2);
  EXPECT_FALSE(f.GrdRole.CellPicture().isNull());
  // The fields stay as they were: a second Add is a duplicate.
  f.CmdRoleAjt.SetValue(true);
  EXPECT_EQ(Roles(4).size(), 1u);
  // An empty name is refused while a slot is free.
  Remplir_Role(f, "", false, 2);
  f.CmdRoleAjt.SetValue(true);
  EXPECT_EQ(Roles(4).size(), 1u);

  // Changing the role: no duplicate test, the picture removed.
  Cliquer_Role(f, 1);
  Remplir_Role(f, "Fiancé", false, 2);
  f.CmdRoleMaj.SetValue(true);
  EXPECT_EQ(Roles(4), (std::vector<std::string>{"  Fiancé"}));
  EXPECT_EQ(Grille(f), (std::vector<std::string>{"Fiancé|"}));
  EXPECT_EQ(f.GrdRole.Col(), 0);
  f.GrdRole.SetCol(2);
  EXPECT_TRUE(f.GrdRole.CellPicture().isNull());

  // Twenty roles: a 21st changes neither the grid nor the table.
  for (int i = 2; i <= 20; ++i) {
    Remplir_Role(f, "R" + std::to_string(i), false, 2);
    f.CmdRoleAjt.SetValue(true);
  }
  ASSERT_EQ(Roles(4).size(), 20u);
  Remplir_Role(f, "R21", false, 2);
  f.CmdRoleAjt.SetValue(true);
  EXPECT_EQ(Roles(4).size(), 20u);
  EXPECT_EQ(f.GrdRole.Rows(), 21);
}

TEST_F(TypesEvenements, DeletingARoleMovesTheLastOneIntoItsSlot) {
  FrmParametre& f = Ouvrir();
  Choisir_Type(f, Convertir_CodeLibelle("BIRT"));
  Cliquer_Role(f, 2);
  f.CmdRoleSup.SetValue(true);
  EXPECT_EQ(Roles(2), (std::vector<std::string>{"M CHIL", "  WITN", " FMOTH"}));
  // The grid only lost its line.
  EXPECT_EQ(Grille(f), (std::vector<std::string>{Convertir_CodeLibelle("CHIL") + "|*", Convertir_CodeLibelle("MOTH") + "|",
                                                 Convertir_CodeLibelle("WITN") + "|"}));
  // The last role deleted: the slot emptied.
  Cliquer_Role(f, 3);
  f.CmdRoleSup.SetValue(true);
  EXPECT_EQ(Roles(2), (std::vector<std::string>{"M CHIL", " FMOTH"}));

  // The only role of a type: the grid keeps its header line.
  Choisir_Type(f, "Fiançailles");
  Remplir_Role(f, "Fiancé", false, 0);
  f.CmdRoleAjt.SetValue(true);
  Cliquer_Role(f, 1);
  f.CmdRoleSup.SetValue(true);
  EXPECT_EQ(f.GrdRole.Rows(), 1);
  EXPECT_TRUE(Roles(4).empty());
}

TEST_F(TypesEvenements, ANameHoldingTheEndMarkIsRefusedWithAMessage) {
  ScriptedMessages messages;
  FrmParametre& f = Ouvrir();
  const int avant = TableTypesEvenements.Derniere();
  for (const char* nom : {"A#B", "Fin\xFF"}) {
    messages.ExpectMsgBox(Lire_Message(2966));
    f.TxtEvt.SetText(nom);
    f.CmdEvtAjt.SetValue(true);
  }
  EXPECT_EQ(TableTypesEvenements.Derniere(), avant);
  Choisir_Type(f, "Fiançailles");
  messages.ExpectMsgBox(Lire_Message(2966));
  f.TxtEvt.SetText("Fian#");
  f.CmdEvtMaj.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(0, 4), "Fiançailles");
  messages.ExpectMsgBox(Lire_Message(2966));
  Remplir_Role(f, "x#", false, 2);
  f.CmdRoleAjt.SetValue(true);
  EXPECT_TRUE(Roles(4).empty());
  Choisir_Type(f, Mariage());
  Cliquer_Role(f, 3);
  messages.ExpectMsgBox(Lire_Message(2966));
  Remplir_Role(f, "Témoin#", false, 2);
  f.CmdRoleMaj.SetValue(true);
  EXPECT_EQ(TableTypesEvenements(3, 1), "  WITN");
}

}  // namespace
