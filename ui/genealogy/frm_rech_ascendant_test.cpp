// The kinship search window driven as the user drives it: the chooser
// answered by a modal hook, persons dropped as the other windows drop them,
// the tree viewer replaced by a stand-in that keeps what it was given.
#include "ui/genealogy/frm_rech_ascendant.h"

#include <gtest/gtest.h>

#include "ui/genealogy/testing_parente.h"

namespace {

using namespace parente_test;

TEST_F(RechAscendant, TheWindowOpensOnTheDisplayedPersonWithTheKinshipDepth) {
  const int32_t p = Personne("Martin", "Jean", "H", "1850");
  FrmRechAscendant& f = Ouvrir(p);
  EXPECT_EQ(f.Caption(), Lire_Message(180));
  EXPECT_EQ(f.TxtGénérations.Caption(), "10");
  EXPECT_EQ(f.Generations(), 10);
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(f.ListePersonnes(), std::vector<int32_t>{p});
  EXPECT_EQ(Lignes(f), Attendues({p}));
  EXPECT_EQ(f.Grille1.Cols(), 3);
  EXPECT_EQ(f.Grille1.FixedRows(), 0);
  EXPECT_FALSE(f.CmdEcarter.Enabled());
  // The analyses come later: their buttons wait for them.
  EXPECT_FALSE(f.CmdAscComMult.Enabled());
  EXPECT_FALSE(f.CmdSpécial.Enabled());
  EXPECT_TRUE(f.CmdAscCom.Enabled());
  EXPECT_EQ(f.CdrAsc.Caption(), Lire_Message(32));
  EXPECT_EQ(f.CmdDescCom.Caption(), Lire_Message(33));
  // The up-down steps the label between 2 and 30.
  f.UDGénérations.SetValue(30);
  EXPECT_EQ(f.TxtGénérations.Caption(), "30");
  // Each use is a new window with its own list.
  FrmRechAscendant& g = Ouvrir(0);
  EXPECT_NE(&f, &g);
  EXPECT_TRUE(g.ListePersonnes().empty());
  EXPECT_EQ(g.Grille1.Rows(), 0);
}

TEST_F(RechAscendant, TheChooserAddsALivePersonOnce) {
  const int32_t a = Personne("Martin", "Jean", "H"), b = Personne("Durand", "Anne", "F");
  FrmRechAscendant& f = Ouvrir(a);
  {
    ScriptedMessages messages;
    Choisir(f, b);
    Choisir(f, 0);
    Choisir(f, NumeroMaxPersonne + 5);
    messages.ExpectMsgBox(Lire_Message(588));
    Choisir(f, a);
  }
  EXPECT_EQ(f.ListePersonnes(), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(Lignes(f), Attendues({a, b}));
  EXPECT_EQ(f.Grille1.Row(), 1);
  EXPECT_EQ(f.Grille1.Col(), 1);
}

TEST_F(RechAscendant, DropsAddEachLivePersonOnceAndIgnoreEventsDocumentsAndStrayDrags) {
  std::vector<int32_t> p;
  for (int i = 0; i < 4; ++i) p.push_back(Personne("Nom" + std::to_string(i), "X", "H"));
  FrmRechAscendant& f = Ouvrir(p[0]);
  const std::string un = std::to_string(p[0]), deux = std::to_string(p[1]), trois = std::to_string(p[2]);
  {
    ScriptedMessages messages;
    // Several numbers: the listed one and the repeated one skipped silently.
    EXPECT_TRUE(Deposer(f, un + " " + deux + " " + un));
    EXPECT_EQ(f.ListePersonnes(), (std::vector<int32_t>{p[0], p[1]}));
    // One number already listed.
    messages.ExpectMsgBox(Lire_Message(588));
    EXPECT_TRUE(Deposer(f, un));
    // Events, documents and a drag that never came over the grid.
    EXPECT_FALSE(Deposer(f, "E" + trois));
    EXPECT_FALSE(Deposer(f, "I" + trois));
    EXPECT_FALSE(Deposer(f, trois, false));
    // Pieces that name no live person are left out; leading and double
    // blanks split nothing more.
    EXPECT_TRUE(Deposer(f, "  x " + trois + "  0 " + std::to_string(NumeroMaxPersonne + 1)));
    EXPECT_TRUE(Deposer(f, "abc"));
  }
  EXPECT_EQ(f.ListePersonnes(), (std::vector<int32_t>{p[0], p[1], p[2]}));
  EXPECT_EQ(Lignes(f), Attendues({p[0], p[1], p[2]}));
  // Leaving the grid makes it white again.
  vb::DragSource s;
  s.Tag = "1";
  f.Grille1_DragOver(s, vb::vbEnter);
  f.Grille1_DragOver(s, vb::vbLeave);
  EXPECT_EQ(f.Grille1.BackColor(), kBlanc);

  // The earlier edition takes a drop as one number.
  Choisir_Edition(Edition::Telvora99);
  EXPECT_TRUE(Deposer(f, std::to_string(p[3]) + " " + un));
  EXPECT_TRUE(Deposer(f, " " + std::to_string(p[3])));
  EXPECT_EQ(f.ListePersonnes(), (std::vector<int32_t>{p[0], p[1], p[2], p[3]}));
}

TEST_F(RechAscendant, RowsAreRemovedByTheButtonOrDeleteAndMarkedByADoubleClick) {
  const int32_t a = Personne("A", "A", "H"), b = Personne("B", "B", "H"), c = Personne("C", "C", "H");
  FrmRechAscendant& f = Ouvrir({a, b, c});
  f.Grille1.SetRow(1);
  f.Grille1_DblClick();
  EXPECT_TRUE(f.Marque_Groupe(1));
  f.Grille1_DblClick();
  EXPECT_FALSE(f.Marque_Groupe(1));
  f.Grille1_DblClick();
  f.Grille1_Click();
  EXPECT_TRUE(f.CmdEcarter.Enabled());
  f.Grille1.SetRow(0);
  f.CmdEcarter_Click();
  EXPECT_FALSE(f.CmdEcarter.Enabled());
  EXPECT_EQ(f.ListePersonnes(), (std::vector<int32_t>{b, c}));
  EXPECT_EQ(Lignes(f), (std::vector<std::string>{Attendues({b})[0] + "*", Attendues({c})[0]}));
  // Delete works with the button disabled.
  int touche = vb::vbKeyDelete;
  f.Grille1.SetRow(1);
  f.Grille1_KeyDown(touche, 0);
  EXPECT_EQ(f.ListePersonnes(), std::vector<int32_t>{b});
  f.Grille1_KeyDown(touche, 0);
  EXPECT_TRUE(f.ListePersonnes().empty());
  EXPECT_EQ(f.Grille1.Rows(), 0);
  f.Grille1_KeyDown(touche, 0);
  f.Grille1_DblClick();
  // Every command on the list answers 555.
  Analyser_AscendanceSelection = Classer_CousinagesSelection = [](FrmRechAscendant&) { FAIL(); };
  ScriptedMessages messages;
  for (int i = 0; i < 5; ++i) messages.ExpectMsgBox(Lire_Message(555));
  f.CmdAscCom_Click();
  f.CmdDescCom_Click();
  f.CmdFiliation_Click();
  f.CmdAscComMult_Click();
  f.CmdSpécial_Click();
  EXPECT_TRUE(ouvertures.empty());
}

TEST_F(RechAscendant, OnePersonFindsNoCommonAncestorNorDescendant) {
  const Cousins c = Deux_Cousins();
  FrmRechAscendant& f = Ouvrir({c.c1}, 10);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(695));
    f.CmdAscCom_Click();
    // Passes 1 and 2 reach the grandparents, who have no parents.
    const std::string passe2 = Lire_Message(693) + " 2" + Lire_Message(694);
    EXPECT_EQ(lignes_.back(), passe2);
    EXPECT_EQ(lignes_.size(), 2u);
    EXPECT_EQ(ModeVisu, "A");
    lignes_.clear();
    messages.ExpectMsgBox(Lire_Message(696));
    f.CmdDescCom_Click();
    EXPECT_EQ(lignes_.size(), 9u);
    EXPECT_EQ(lignes_.back(), Lire_Message(693) + " 9" + Lire_Message(694));
    EXPECT_EQ(ModeVisu, "D");
  }
  EXPECT_EQ(EnsembleVisu, Coder_NumeroListe(c.c1));
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_TRUE(ouvertures.empty());
}

TEST_F(RechAscendant, CommonAncestorsAndDescendantsOpenTheViewerOnThePersonsFound) {
  const Cousins c = Deux_Cousins();
  const int32_t pere = Lire_Pere(c.c1);
  FrmRechAscendant& f = Ouvrir({c.c2, c.c1}, 3);
  f.CmdAscCom_Click();
  ASSERT_EQ(ouvertures.size(), 1u);
  EXPECT_EQ(ouvertures[0].personnes, (std::vector<int32_t>{c.gp, c.gm, c.c1, c.c2}));
  EXPECT_EQ(ouvertures[0].mode, "A");
  EXPECT_EQ(ouvertures[0].generations, 3);
  // A yield before each listed person of passes 1 and 2.
  const std::string passe1 = Lire_Message(693) + " 1" + Lire_Message(694);
  const std::string passe2 = Lire_Message(693) + " 2" + Lire_Message(694);
  EXPECT_EQ(lignes_, (std::vector<std::string>{passe1, passe1, passe2, passe2}));
  Poser_Generations(f, 2);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(695));
    f.CmdAscCom_Click();
  }
  // A father and his child.
  FrmRechAscendant& g = Ouvrir({c.c1, pere}, 10);
  g.CmdAscCom_Click();
  ASSERT_EQ(ouvertures.size(), 2u);
  EXPECT_EQ(ouvertures[1].personnes, (std::vector<int32_t>{pere, c.c1}));
  // The grandparents' common descendants.
  FrmRechAscendant& h = Ouvrir({c.gm, c.gp}, 3);
  h.CmdDescCom_Click();
  ASSERT_EQ(ouvertures.size(), 3u);
  EXPECT_EQ(ouvertures[2].mode, "D");
  // Pass 1 already finds their two sons.
  EXPECT_EQ(ouvertures[2].personnes, (std::vector<int32_t>{c.gp, c.gm, Lire_Pere(c.c1), Lire_Pere(c.c2)}));
  // The viewer on the list as it stands, in list order.
  h.CmdFiliation_Click();
  ASSERT_EQ(ouvertures.size(), 4u);
  EXPECT_EQ(ouvertures[3].personnes, (std::vector<int32_t>{c.gm, c.gp}));
  EXPECT_EQ(ouvertures[3].mode, "D");
  EXPECT_EQ(ouvertures[3].generations, 3);
}

TEST_F(RechAscendant, AStopEndsTheSearchSilentlyAndALongJobRefusesEveryCommand) {
  const Cousins c = Deux_Cousins();
  FrmRechAscendant& f = Ouvrir({c.c1, c.c2}, 10);
  ModeVisu = "X";
  arreterApres_ = 3;
  f.CmdDescCom_Click();
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(ModeVisu, "X");
  EXPECT_TRUE(ouvertures.empty());
  EXPECT_EQ(EnsembleVisu, Coder_NumeroListe(c.c1) + Coder_NumeroListe(c.c2));

  // While another job runs, every command says 503, the special analysis too.
  int analyses = 0;
  Analyser_AscendanceSelection = Classer_CousinagesSelection = [&](FrmRechAscendant& w) {
    ++analyses;
    EXPECT_EQ(&w, &f);
    EXPECT_TRUE(vb::Jobs().Visible());
    EXPECT_EQ(GenerationsRecherche, 10);
  };
  vb::Jobs().Begin("Autre");
  {
    ScriptedMessages messages;
    for (int i = 0; i < 5; ++i) messages.ExpectMsgBox(Lire_Message(503));
    f.CmdAscCom_Click();
    f.CmdDescCom_Click();
    f.CmdFiliation_Click();
    f.CmdAscComMult_Click();
    f.CmdSpécial_Click();
  }
  EXPECT_EQ(vb::Jobs().Title(), "Autre");
  vb::Jobs().End();
  f.CmdAscComMult_Click();
  f.CmdSpécial_Click();
  EXPECT_EQ(analyses, 2);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RechAscendant, F12WritesTheSortedListAsAScript) {
  const std::string debut = "function LoadListeCousins()\r\n{\r\n  ListeCousins = new Array();\r\n", fin = "}\r\n";
  const int32_t premier = Personne("Zola", "Emile", "H");  // number 1
  FrmRechAscendant& f = Ouvrir(0);
  F12(f);
  EXPECT_EQ(Fichier(), debut + fin);
  Deposer(f, std::to_string(premier));
  F12(f);
  EXPECT_EQ(Fichier(), debut + "   ListeCousins[0] = new Cousin(\"Zola Emile\",0);\r\n" + fin);

  const int32_t eon = Personne("\xC9on", "Jean", "H");  // Éon
  const int32_t dupontel = Personne("Dupontel", "Ann", "F");
  const int32_t dupont = Personne("Dupont", "Zo\xE9", "F");
  const int32_t guillemet = Personne("Le \"Grand\"", "A\\B", "H");
  const int32_t double1 = Personne("Dupont", "zo\xE9", "F");
  for (int32_t p : {eon, dupontel, dupont, guillemet, double1}) Deposer(f, std::to_string(p));
  F12(f);
  const std::string attendu =
      debut + "   ListeCousins[0] = new Cousin(\"Dupont Zo\xE9\"," + std::to_string(dupont - 1) + ");\r\n" +
      "   ListeCousins[1] = new Cousin(\"Dupont zo\xE9\"," + std::to_string(double1 - 1) + ");\r\n" +
      "   ListeCousins[2] = new Cousin(\"Dupontel Ann\"," + std::to_string(dupontel - 1) + ");\r\n" +
      "   ListeCousins[3] = new Cousin(\"\xC9on Jean\"," + std::to_string(eon - 1) + ");\r\n" +
      "   ListeCousins[4] = new Cousin(\"Le \\\"Grand\\\" A\\\\B\"," + std::to_string(guillemet - 1) + ");\r\n" +
      "   ListeCousins[5] = new Cousin(\"Zola Emile\",0);\r\n" + fin;
  EXPECT_EQ(Fichier(), attendu);
  F12(f);
  EXPECT_EQ(Fichier(), attendu);
  // The list keeps its own order.
  EXPECT_EQ(f.ListePersonnes(), (std::vector<int32_t>{premier, eon, dupontel, dupont, guillemet, double1}));
  // Control characters are written as escapes.
  EXPECT_NE(Texte_ListeCousins({Personne("Tab\tNom", "", "H")}).find("(\"Tab\\x09Nom \","), std::string::npos);

  // Written in the work folder, nothing in the current one.
  const std::filesystem::path liste = vb::OsPath(dossier.File("ListeCousins.js"));
  EXPECT_TRUE(std::filesystem::exists(liste));
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
  // A file that cannot be written is a run-time error.
  std::filesystem::remove(liste);
  std::filesystem::create_directory(liste);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("cution 75");
    F12(f);
  }
  // The earlier edition has no such key.
  std::filesystem::remove(liste);
  Choisir_Edition(Edition::Telvora99);
  F12(f);
  EXPECT_FALSE(std::filesystem::exists(liste));
}

}  // namespace
