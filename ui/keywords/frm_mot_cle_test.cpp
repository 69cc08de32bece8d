/*
 * Exercises the keyword types window against a real base file, pressing its buttons and then
 * checking the grids, the directory of definitions and the bytes on disk. The fixture opens the
 * window on first use, so whatever a test puts in the base before that is what the window loads. A
 * new base starts with eleven definitions, and the row numbers and offsets in the tests build on
 * their order. Message texts come out as "M" and their number, which lets an expectation name the
 * message instead of its wording. Changes to definitions are checked at once, whereas the two data
 * lists reach the program-wide arrays only at closing.
 */
#include "ui/keywords/frm_mot_cle.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include "base/keyword_values.h"
#include "base/testing_index.h"
#include "common/code_table.h"
#include "common/packed.h"
#include "testing/scripted_messages.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/keywords/testing_keywords.h"
#include "ui/texts/traduire_feuille.h"

namespace {

using testing_support::Numeros;

class MotsCles : public keywords_test::BaseMotsCles {
 protected:
  // Closing may raise a message, depending on where the test stopped, so any box is accepted here.
  // The window goes before the base underneath it.
  void TearDown() override {
    if (fenetre_ && fenetre_->Loaded()) {
      messages_.AllowAnyMsgBox();
      fenetre_->Unload();
    }
    vb::CollectUnloaded();
    keywords_test::BaseMotsCles::TearDown();
  }
  FrmMotClé& Fenetre() {
    if (!fenetre_) fenetre_ = &vb::NewForm<FrmMotClé>();
    return *fenetre_;
  }
  // The pointer is cleared because the collected window is gone: TearDown must not touch it, and
  // the next Fenetre() creates a new one.
  void Fermer() {
    fenetre_->Unload();
    vb::CollectUnloaded();
    fenetre_ = nullptr;
  }
  // Types a marker and a label, sets the index box and presses a button.
  void Saisir(const std::string& marqueur, const std::string& libelle, bool indexe, vb::CommandButton FrmMotClé::*bouton) {
    // The button comes as a pointer to member, so a caller can name it without holding the window.
    FrmMotClé& f = Fenetre();
    f.Tx_MClé.SetText(marqueur);
    f.Tx_LMClé.SetText(libelle);
    f.ChxIndex.SetValue(indexe ? vb::vbChecked : vb::vbUnchecked);
    (f.*bouton).SetValue(true);
  }
  void Choisir(int ligne) {
    Fenetre().Grille1.SetRow(ligne);
    Fenetre().Grille1.Click();
  }
  // The rows of a grid below its heading, columns joined by "|".
  static std::vector<std::string> Lignes(const vb::MSFlexGrid& g) {
    std::vector<std::string> v;
    for (int r = 1; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 2));
    return v;
  }
  static std::vector<std::string> Definitions() {
    std::vector<std::string> v;
    // A "+" marks a definition that has an index list: "|BIRN+" is indexed, "$BIRT" is not.
    for (int16_t n = 1; n <= NombreMotsCles; ++n) v.push_back(Lire_Indice(n) + (Lire_PositionIndice(n) ? "+" : ""));
    return v;
  }
  // Reads the file on disk, so an expectation on it sees what was written and not what is still in
  // memory.
  std::string Fichier() { return testing_support::ReadFile(CheminBase); }
  testing_support::ScriptedMessages messages_;

 private:
  FrmMotClé* fenetre_ = nullptr;
};

TEST_F(MotsCles, ANewBaseShowsItsTypesAndItsLists) {
  FrmMotClé& f = Fenetre();
  // Eleven definitions and the heading.
  ASSERT_EQ(f.Grille1.Rows(), 12);
  EXPECT_EQ(f.Grille1.TextMatrix(0, 0), "M721 &1 &2");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 0) + f.Grille1.TextMatrix(1, 1) + f.Grille1.TextMatrix(1, 2), "|M724 &1 &2M818 &1 &2");
  EXPECT_EQ(f.Grille1.TextMatrix(6, 1), "M725 &1 &2");
  // Six of the eleven types can be listed: BIRN, FNAM, BIRT, MARR and DEAT are left out by the
  // load.
  EXPECT_EQ(Lignes(f.GrdMotClé), (std::vector<std::string>{"M795 &1 &2|M725 &1 &2|\\", "M782 &1 &2|M724 &1 &2|°",
                                                           "M780 &1 &2|M724 &1 &2|^", "M801 &1 &2|M725 &1 &2|%",
                                                           "M813 &1 &2|M724 &1 &2|¤", "M909 &1 &2|M725 &1 &2|²"}));
  EXPECT_EQ(Lignes(f.GrdDonnéeInd), (std::vector<std::string>{"M795 &1 &2|M725 &1 &2|\\", "M782 &1 &2|M724 &1 &2|°",
                                                              "M780 &1 &2|M724 &1 &2|^"}));
  EXPECT_EQ(Lignes(f.GrdDonnéeMar), (std::vector<std::string>{"M813 &1 &2|M724 &1 &2|¤"}));
  EXPECT_EQ(f.GrdDonnéeInd.TextMatrix(0, 0), "M162 &1 &2");
  EXPECT_EQ(f.TitreOnglet(1).Caption(), "M960 &1 &2");
  EXPECT_EQ(f.Tx_LMClé.ListCount(), 48);
  // No definition is chosen yet, so there is nothing to update or move.
  EXPECT_FALSE(f.C_Maj.Enabled());
  EXPECT_FALSE(f.CmdMotUp.Visible());
  EXPECT_EQ(f.ListesDonneesModifiees, "0");
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
}

TEST_F(MotsCles, AddingATypeWritesItsRecordAtTheEndOfTheBase) {
  Fenetre();
  // Taken before the add, since the new record is expected to start exactly where the base ended.
  const int32_t fin = FinBase;
  Saisir("&", Convertir_CodeLibelle("NATI"), false, &FrmMotClé::C_Ajout);
  ASSERT_EQ(NombreMotsCles, 12);
  // Closing and opening again makes the directory below come from the file.
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  std::string f = Fichier();
  // A record takes 40 bytes: six for "&NATI#" and 34 blanks.
  EXPECT_EQ(f.substr(static_cast<size_t>(fin), 40), "&NATI#" + std::string(34, ' '));
  // Directory entries are 4 bytes each, so the twelfth is at offset 44. Positions count from 1,
  // hence fin + 1 for file offset fin.
  EXPECT_EQ(RepertoireMotsCles.substr(44, 4), Coder_Long(fin + 1));

  // Indexed: the index list starts right after the record.
  Personne("\xA7" "Anglaise");
  // The person carrying the marker exists before the type does, so the index has to be built from
  // data already in the base.
  const int32_t fin2 = FinBase;
  Saisir("\xA7", "TITL", true, &FrmMotClé::C_Ajout);
  f = Fichier();
  Fermer_Base();
  f = Fichier();
  // An indexed record puts 0xFF and the 4-byte position of its list before the "#": 5 + 1 + 4 + 1
  // = 11 bytes. The record starts at fin2 + 1 and is 40 long, so the list is at fin2 + 41.
  EXPECT_EQ(f.substr(static_cast<size_t>(fin2), 11), "\xA7TITL\xFF" + Coder_Long(fin2 + 41) + "#");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_PositionIndice(13), fin2 + 41);
  const std::string liste = Lire_ListeIndice(13);
  ASSERT_EQ(Nombre_Numeros(liste), 1);
  EXPECT_EQ(Lire_CleIndex(Lire_Numero(liste, 1)), "ANGLAISE");
  EXPECT_EQ(Lignes(Fenetre().GrdMotClé).back(), "M803 &1 &2|M725 &1 &2|\xA7");
}

TEST_F(MotsCles, MarkersAndLabelsThatAreRefused) {
  Fenetre();
  struct Cas {
    const char* marqueur;
    const char* libelle;
    const char* message;  // nullptr: accepted
  };
  // M718 refuses the character itself, M719 an empty marker, M952 a marker already in use. M2912
  // refuses "#" and 0xFF in a label, as both delimit fields in the record. An empty label is
  // accepted.
  const Cas cas[] = {
      {"é", "A", "M718"}, {"a", "A", "M718"},  {"7", "A", "M718"},  {"-", "A", "M718"}, {",", "A", "M718"},
      {"#", "A", "M718"}, {" ", "A", "M718"},  {"\xFF", "A", "M718"}, {"\x01", "A", "M718"},
      {"", "A", "M719"},  {"|", "A", "M952"},  {"*", "Un#deux", "M2912"}, {"*", "Un\xFFz", "M2912"},
      {"*", "Etoile", nullptr}, {"&", "NATI", nullptr}, {"\xA7", "", nullptr},
  };
  for (const Cas& c : cas) {
    const int16_t avant = NombreMotsCles;
    if (c.message) messages_.ExpectMsgBox(c.message);
    Saisir(c.marqueur, c.libelle, false, &FrmMotClé::C_Ajout);
    EXPECT_EQ(NombreMotsCles, avant + (c.message ? 0 : 1)) << c.marqueur << " " << c.libelle;
    if (c.message) {
      EXPECT_EQ(Fenetre().Tx_MClé.Text(), c.marqueur);  // the boxes keep their texts
    }
  }
  // Up to 50 types, not one more.
  const std::string libres = "!\"()+/<=>?[]`{}\xA1\xA2\xA3\xA5\xA6\xA8\xA9\xAA\xAB\xAC\xAE\xAF\xB1\xB3\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF";
  // The eleven first types and the three accepted above make 14, so 36 of these 38 markers bring
  // the count to 50.
  for (size_t i = 0; NombreMotsCles < 50 && i < libres.size(); ++i) Saisir(libres.substr(i, 1), "X", false, &FrmMotClé::C_Ajout);
  ASSERT_EQ(NombreMotsCles, 50);
  const int32_t fin = FinBase;
  messages_.ExpectMsgBox("M2911");
  Saisir("\xB5", "X", false, &FrmMotClé::C_Ajout);
  EXPECT_EQ(NombreMotsCles, 50);
  // The refusal comes before any record is written, so the end of the base has not moved.
  EXPECT_EQ(FinBase, fin);
}

TEST_F(MotsCles, UpdatingATypeKeepsItsMarker) {
  FrmMotClé& f = Fenetre();
  Choisir(6);  // "\" OCCU
  EXPECT_EQ(f.Tx_MClé.Text(), "\\");
  EXPECT_TRUE(f.C_Maj.Enabled());
  // The chosen type is "\", so an update under "*" is refused; the same update under "\" goes
  // through.
  messages_.ExpectMsgBox("M720");
  Saisir("*", "TITL", false, &FrmMotClé::C_Maj);
  Saisir("\\", "Métier", false, &FrmMotClé::C_Maj);
  EXPECT_EQ(Lire_Indice(6), "\\Métier");
  EXPECT_EQ(Lignes(f.GrdDonnéeInd)[0], "Métier|M725 &1 &2|\\");  // carried into the lists
  EXPECT_EQ(f.ListesDonneesModifiees, "1");
  EXPECT_FALSE(f.C_Maj.Enabled());  // waits for the next choice

  // The index switched on is built and the base saved; off, then on again, a new list.
  Personne("¶Jean");
  Choisir(2);
  Saisir("¶", "FNAM", true, &FrmMotClé::C_Maj);
  // Kept to compare with the list built later, after the index has been switched off and on.
  const int32_t premiere = Lire_PositionIndice(2);
  ASSERT_NE(premiere, 0);
  EXPECT_EQ(BaseModifiee, "1");
  EXPECT_EQ(Lire_CleIndex(Lire_Numero(Lire_ListeIndice(2), 1)), "JEAN");
  Choisir(2);
  EXPECT_EQ(f.ChxIndex.Value(), vb::vbChecked);
  Saisir("¶", "FNAM", false, &FrmMotClé::C_Maj);
  EXPECT_EQ(Lire_PositionIndice(2), 0);
  Choisir(2);
  Saisir("¶", "FNAM", true, &FrmMotClé::C_Maj);
  // The second list lies further on in the base: the place of the first is not used again.
  EXPECT_GT(Lire_PositionIndice(2), premiere);
  EXPECT_EQ(Lire_CleIndex(Lire_Numero(Lire_ListeIndice(2), 1)), "JEAN");
  EXPECT_EQ(f.Grille1.TextMatrix(2, 1), "M724 &1 &2");
}

TEST_F(MotsCles, DeletingMovesTheLastTypeIntoItsPlace) {
  FrmMotClé& f = Fenetre();
  Choisir(11);  // "²" OTHR, the last
  f.C_Supp.SetValue(true);
  EXPECT_EQ(NombreMotsCles, 10);
  // Entry 11 is at offset 40. Deleting the last type just clears its entry, as there is nothing to
  // move.
  EXPECT_EQ(RepertoireMotsCles.substr(40, 4), Coder_Long(0));
  EXPECT_EQ(Lignes(f.GrdMotClé).size(), 5u);
  Choisir(7);  // "°" CHR
  f.C_Supp.SetValue(true);
  // DIV was tenth and takes place 7, left by CHR; the other types keep their numbers.
  EXPECT_EQ(Definitions(), (std::vector<std::string>{"|BIRN+", "¶FNAM", "$BIRT", "@MARR", "~DEAT", "\\OCCU", "¤DIV",
                                                     "^BURI", "%RESI"}));
  // CHR also leaves the persons' list, where it stood second.
  EXPECT_EQ(Lignes(f.GrdDonnéeInd), (std::vector<std::string>{"M795 &1 &2|M725 &1 &2|\\", "M780 &1 &2|M724 &1 &2|^"}));
  EXPECT_FALSE(f.C_Supp.Enabled());
  // A deleted type's marker can be given again.
  Saisir("°", "CHR", false, &FrmMotClé::C_Ajout);
  EXPECT_EQ(Lire_Indice(10), "°CHR");
}

TEST_F(MotsCles, MovingATypeSwapsItsDirectoryEntries) {
  FrmMotClé& f = Fenetre();
  const std::string repertoire = RepertoireMotsCles;
  Choisir(1);
  EXPECT_FALSE(f.CmdMotUp.Visible());
  EXPECT_TRUE(f.CmdMotDown.Visible());
  f.CmdMotDown.SetValue(true);
  // The two 4-byte entries change places, so the order changes through the directory.
  EXPECT_EQ(RepertoireMotsCles.substr(0, 8), repertoire.substr(4, 4) + repertoire.substr(0, 4));
  EXPECT_EQ(f.Grille1.TextMatrix(1, 0), "¶");
  // The move ends the choice: the arrows stay hidden until a row is chosen again.
  EXPECT_FALSE(f.CmdMotDown.Visible());
  Choisir(11);
  EXPECT_TRUE(f.CmdMotUp.Visible());
  EXPECT_FALSE(f.CmdMotDown.Visible());
  f.CmdMotUp.SetValue(true);
  EXPECT_EQ(Lire_Indice(10), "²OTHR");
}

TEST_F(MotsCles, TheValuesOfATypeInThePicker) {
  Personne("\\Meunier");
  FrmMotClé& f = Fenetre();
  std::string vue;
  // The picker is modal, so the hook reads its first row and closes it before the press on C_Liste
  // returns.
  vb::ModalHook hook("FrmLMotClé", [&](vb::Form& w) {
    auto& p = static_cast<FrmLMotClé&>(w);
    vue = p.Grille1.TextMatrix(0, 0);
    p.MnuFin.Choose();
  });
  f.C_Liste.SetValue(true);  // no marker in the box: nothing
  EXPECT_EQ(hook.Calls(), 0);
  Choisir(6);
  f.C_Liste.SetValue(true);
  // The picker shows the index key, in capitals, and not the value as it was typed.
  EXPECT_EQ(vue, "MEUNIER");
}

TEST_F(MotsCles, TheDataListsAreEditedAndStoredAtClosing) {
  FrmMotClé& f = Fenetre();
  // OCCU, then RESI twice: the same type may stand twice.
  f.GrdMotClé.SetRow(4);
  // Row 4 is "%". Three entries and seven more fill the list, so the eighth press already adds
  // nothing.
  for (int i = 0; i < 8; ++i) f.CmdAjtMotInd.SetValue(true);
  EXPECT_EQ(f.GrdDonnéeInd.Rows(), 11);
  EXPECT_EQ(f.ListesDonneesModifiees, "1");
  f.GrdMotClé.SetRow(5);
  f.CmdAjtMotInd.SetValue(true);  // the eleventh: nothing
  EXPECT_EQ(f.GrdDonnéeInd.Rows(), 11);
  EXPECT_EQ(f.GrdDonnéeInd.Row(), 1);
  EXPECT_FALSE(f.CmdMotIndUp.Visible());
  f.GrdDonnéeInd.SetRow(3);
  // "^" goes from row 3 to row 2 and stays selected, so the removal that follows takes "^" and not
  // "°".
  f.CmdMotIndUp.SetValue(true);
  EXPECT_EQ(f.GrdDonnéeInd.Row(), 2);
  EXPECT_EQ(f.GrdDonnéeInd.TextMatrix(2, 2), "^");
  f.CmdSupMotInd.SetValue(true);
  // The union list loses its only row.
  f.CmdSupMotMar.SetValue(true);
  EXPECT_EQ(f.GrdDonnéeMar.Rows(), 1);
  EXPECT_FALSE(f.CmdMotMarUp.Visible());
  EXPECT_FALSE(f.CmdMotMarDown.Visible());
  f.CmdSupMotMar.SetValue(true);  // an empty list: nothing
  // Reset so that the "1" expected afterwards can only come from the closing.
  BaseModifiee = " ";
  Fermer();
  EXPECT_EQ(BaseModifiee, "1");
  // Ten entries less "^" leave "\", "°" and seven "%"; slot 10 is blank and its label empty.
  const char* codes[] = {"", "\\", "°", "%", "%", "%", "%", "%", "%", "%", " "};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(CodesDonneesIndividu[k], codes[k]) << k;
  EXPECT_EQ(AffichageDonneesIndividu[2], "1");
  EXPECT_EQ(AffichageDonneesIndividu[3], " ");
  EXPECT_EQ(LibellesDonneesIndividu[3], "RESI");
  EXPECT_EQ(LibellesDonneesIndividu[10], "");
  EXPECT_EQ(CodesDonneesMariage[1], " ");
}

TEST_F(MotsCles, ANewBaseKeepsItsListsInItsHeader) {
  Fenetre();
  Fermer();  // no change, the base is still written back
  ASSERT_TRUE(Enregistrer_Base());
  // Each list takes 20 bytes, ten pairs of marker and dated flag. Three pairs and 14 blanks make
  // the persons' list, one pair and 18 blanks the unions'.
  EXPECT_EQ(Fichier().substr(108, 40), "\\ °1^1" + std::string(14, ' ') + "¤1" + std::string(18, ' '));
}

TEST_F(MotsCles, AChangedListWaitsForThePersonWindowToClose) {
  // A bare form under the person window's name is enough, since the closing depends on that window
  // being loaded.
  vb::Form fiche("FrmMisajour");
  fiche.Load();
  FrmMotClé& f = Fenetre();
  // A toggle of a row's dated flag is a change too.
  auto* table = static_cast<QTableWidget*>(f.GrdDonnéeInd.widget());
  f.Show();
  const QPointF at = table->visualItemRect(table->item(1, 0)).center();
  // The press comes first because it makes row 1 current, and the toggle works on the current row.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
    QMouseEvent e(type, at, table->viewport()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &e);
  }
  EXPECT_EQ(f.GrdDonnéeInd.TextMatrix(1, 1), "M724 &1 &2");
  EXPECT_EQ(f.ListesDonneesModifiees, "1");
  messages_.ExpectMsgBox("M961");
  f.MnuFin.SetValue(true);
  // The refused closing has stored nothing: the window is still loaded and the array keeps its old
  // flag.
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(AffichageDonneesIndividu[1], " ");
  fiche.Unload();
  // With the person window gone, Escape closes the window and the toggled flag reaches the array.
  int echap = vb::vbKeyEscape;
  f.PreviewKeyDown(echap, 0, &f.Grille1);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(AffichageDonneesIndividu[1], "1");
}

}  // namespace
