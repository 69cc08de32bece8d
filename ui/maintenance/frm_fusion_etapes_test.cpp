// The steps of a merge in the duplicate merge window: the notes and parents
// pages, the union and child matching, the end of a merge and the pairs that
// follow the merged person.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/message.h"
#include "exchange/gedcom/export_test_support.h"
#include "maintenance/controle.h"
#include "maintenance/fusion_ecriture.h"
#include "maintenance/liste_doublons.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"
#include "ui/maintenance/frm_fusion.h"

using testing_support::ReadFile;
using testing_support::ScriptedMessages;
using testing_support::WriteFile;

namespace {

using Paires = std::vector<std::pair<int32_t, int32_t>>;

// Runs whole merges against the test base, from the press of CmdFusion to the written result.
// Demarrer writes the list of pairs, opens the window and starts the merge; here CmdSuite keeps
// the window's own handler, so pages with nothing to ask pass by themselves and a merge may be
// over when Demarrer returns. A disabled CmdSuite is the sign that no page waits any more. The
// tests then read the base through small list readers, and Incoherences and Anomalies examine it
// as a whole.
class EtapesFusion : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreFusion();
    // A bare form stands for the person window. It is loaded on the first request and belongs to
    // the fixture, so the hook must not outlive the test; TearDown clears it.
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
    PersonneCourante = 0;
    SaisieEnCours = 0;
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // A box that a test has not scripted is answered No, so the questions of a merge do not stop
    // the tests that are about something else.
    messages_.AllowAnyMsgBox(vb::vbNo);
  }
  void TearDown() override {
    // The merge window goes first, while the person window and the hooks it may use still exist;
    // only then are they taken away.
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
    }
    if (fiche_.Loaded()) fiche_.Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmFusion");
    FenetreFiche = nullptr;
    Reafficher_Fiche = nullptr;
    EnregistrerFicheEnCours = nullptr;
    Ouvrir_FusionUnions = nullptr;
    FrmFusion::Recherche = nullptr;
    FrmFusion::Demarrage = nullptr;
    SaisieEnCours = 0;
    BaseTest::TearDown();
  }
  static FrmFusion& Fenetre() { return *static_cast<FrmFusion*>(vb::FindForm("FrmFusion")); }
  std::string Liste() const { return dossier.File("Essai.fus"); }
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& texte = "") {
    return testing_support::Personne_Base(identite, texte, sexe);
  }
  static int32_t U(int32_t h, int32_t f, const std::string& texte = "", const std::string& annee = "") {
    return testing_support::Union_Base(h, f, texte, annee);
  }
  // The window on the list `paires`, the merge of (a, b) started.
  static FrmFusion& Demarrer(int32_t a, int32_t b, const Paires& paires = {}) {
    // An open window is closed first, so a reference from an earlier call must not be used after
    // this one.
    Fermer();
    // The file must be in place before the window opens, as the window takes its pairs from it.
    // With no pairs given nothing is written, and a list saved by an earlier merge of the same
    // test stays in use.
    if (!paires.empty()) WriteFile(Chemin_ListeDoublons(), Texte_ListeDoublons(paires));
    auto& f = *static_cast<FrmFusion*>(vb::BringForward("FrmFusion"));
    f.LblFiche(0).SetTag(vb::Str(a));
    f.LblFiche(1).SetTag(vb::Str(b));
    f.CmdFusion.SetEnabled(true);
    f.CmdFusion.SetValue(true);
    return f;
  }
  // Does nothing when no window is open, so it can be called before the first merge of a test too.
  static void Fermer() {
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
      vb::CollectUnloaded();
    }
  }
  // Presses "Suite" until the merge is written (at most n presses).
  static void Jusqu_AuBout(FrmFusion& f, int n = 20) {
    while (f.CmdSuite.Enabled() && n-- > 0) f.CmdSuite.SetValue(true);
  }
  // Columns 1 and 2 of the grid hold the two person numbers. They are read back as numbers, so a
  // row with other text there would throw and fail the test.
  static Paires Lignes(const FrmFusion& f) {
    Paires v;
    for (int r = 0; r < f.GrdFusion.Rows(); ++r)
      v.emplace_back(std::stoi(f.GrdFusion.TextMatrix(r, 1)), std::stoi(f.GrdFusion.TextMatrix(r, 2)));
    return v;
  }
  // The list is numbered from 1 and ends at the first 0. The order is kept, because several tests
  // compare it.
  static std::vector<int32_t> Unions(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Union_Personne(p, k) != 0; ++k) v.push_back(Union_Personne(p, k));
    return v;
  }
  static std::vector<int32_t> Enfants(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) v.push_back(Enfant_Personne(p, k));
    return v;
  }

  // Every fault of the base once the persons of `fusionnes` have been merged
  // away: a record naming one of them, a person his own parent, ancestor,
  // spouse or child, a parent and a child or a union and a spouse that
  // disagree, an entry listed twice, an event missing from a participant's
  // list.
  static std::vector<std::string> Incoherences(const std::set<int32_t>& fusionnes) {
    std::vector<std::string> v;
    auto faute = [&v](int32_t x, const std::string& quoi) { v.push_back(std::to_string(x) + ": " + quoi); };
    auto parti = [&fusionnes](int32_t x) { return fusionnes.count(x) != 0; };
    for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) {
      // A merged person must have lost both his name and his rank. His other fields are not looked
      // at, since he is no longer a person of the base.
      if (parti(n)) {
        if (!Lire_Nom(n).empty() || Chercher_RangPersonne(n) != 0) faute(n, "merged away but still there");
        continue;
      }
      const int32_t pere = Lire_Pere(n), mere = Lire_Mere(n);
      if (pere != 0 && pere == mere) faute(n, "the same father and mother");
      for (const int32_t parent : {pere, mere}) {
        if (parent == 0) continue;
        if (parti(parent)) faute(n, "a parent merged away");
        const std::vector<int32_t> freres = Enfants(parent);
        // A count other than 1 catches both a child missing from the list of his parent and one
        // listed twice.
        if (std::count(freres.begin(), freres.end(), n) != 1) faute(n, "not once among his parent's children");
      }
      std::set<int32_t> vus;
      // Climbs to all ancestors with a stack. A number enters vus only once, so a loop among the
      // parents ends the climb instead of running for ever. The person himself is not put in at
      // the start, so meeting him means that he is his own ancestor.
      for (std::vector<int32_t> pile{pere, mere}; !pile.empty();) {
        const int32_t x = pile.back();
        pile.pop_back();
        if (x <= 0 || !vus.insert(x).second) continue;
        if (x == n) faute(n, "his own ancestor");
        pile.insert(pile.end(), {Lire_Pere(x), Lire_Mere(x)});
      }
      vus.clear();
      for (const int32_t c : Enfants(n)) {
        if (parti(c) || c == n) faute(n, "a child merged away or himself");
        // The other direction of the link: whoever is in the children list must name this person
        // as father or mother.
        if (Lire_Pere(c) != n && Lire_Mere(c) != n) faute(n, "a child of other parents");
        if (!vus.insert(c).second) faute(n, "a child listed twice");
      }
      vus.clear();
      for (const int32_t u : Unions(n)) {
        const int32_t h = Lire_Epoux(u), w = Lire_Epouse(u);
        // A union kept in the list of a person who is no longer one of its spouses is a leftover
        // of the move from person 2 to person 1.
        if (h != n && w != n) faute(n, "a union without him");
        if (h == w) faute(n, "a union with himself");
        if (!vus.insert(u).second) faute(n, "a union listed twice");
      }
      for (int32_t k = 1; Lien_Personne(n, k) != 0; ++k)
        if (parti(Lien_Personne(n, k)) || Lien_Personne(n, k) == n) faute(n, "a link to a merged person or himself");
      // Each event in the person's list must list him among its participants, otherwise the two
      // sides disagree.
      for (int32_t k = 1; Evenement_Personne(n, k) != 0; ++k) {
        bool dedans = false;
        for (int32_t j = 1; Lien_Evenement(Evenement_Personne(n, k), j) != 0; ++j)
          dedans = dedans || Lien_Evenement(Evenement_Personne(n, k), j) == n;
        if (!dedans) faute(n, "absent from his own event");
      }
    }
    // The same links seen from the unions. An emptied union has 0 for both spouses and is passed
    // over; a spouse still named must exist and have the union in his own list.
    for (int32_t u = 1; u <= NumeroMaxMariage; ++u)
      for (const int32_t s : {Lire_Epoux(u), Lire_Epouse(u)}) {
        if (s == 0) continue;
        if (parti(s)) faute(s, "a spouse merged away in union " + std::to_string(u));
        const std::vector<int32_t> unions = Unions(s);
        if (std::find(unions.begin(), unions.end(), u) == unions.end()) faute(s, "union not in his list");
      }
    // Events are gone through by number as well, since one that has dropped out of all personal
    // lists could still name a merged person.
    for (int32_t e = 1; e <= NumeroMaxEvenement; ++e)
      for (int32_t j = 1; Lien_Evenement(e, j) != 0; ++j)
        if (parti(Lien_Evenement(e, j))) faute(Lien_Evenement(e, j), "a participant merged away");
    return v;
  }
  // The anomalies the consistency check reports on the base.
  class Releve : public ListeAnomalies {
   public:
    void Vider_Anomalies() override { anomalies.clear(); }
    // A set keeps the result independent of the order of the check, and lets two runs be compared
    // by membership.
    void Ajouter_Anomalie(const int32_t& message, const int32_t& personne) override {
      anomalies.insert({message, personne});
    }
    void Fin_Controle() override {}
    std::set<std::pair<int32_t, int32_t>> anomalies;
  };
  static std::set<std::pair<int32_t, int32_t>> Anomalies() {
    Releve releve;
    // The hook refers to a local collector, so it is cleared before the function returns.
    Fenetre_Anomalies = [&releve](bool) -> ListeAnomalies* { return &releve; };
    Controler_Base();
    Fenetre_Anomalies = nullptr;
    vb::Jobs().End();
    return releve.anomalies;
  }

  ScriptedMessages messages_;
  vb::Form fiche_{"FrmMisajour"};
};

TEST_F(EtapesFusion, TheNotesPage) {
  struct Cas {
    const char* quoi;
    std::string notes1, notes2;
    int option;  // -1: the options untouched
    bool page;
  };
  const Cas cas[] = {
      {"both empty", "", "", -1, false},
      {"equal", "Meunier", "Meunier", 0, false},
      {"person 2's only", "", "Meunier", 1, false},
      {"person 1's only", "Meunier", "", 0, false},
      {"different only in markup", "Meunier", "{\\rtf1\\ansi \\b Meunier\\b0}", 0, false},
      {"different", "Meunier", "Tisserand", 2, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Notes begin on the second line of the text, after the line with the places. A case without
    // notes gets an empty text altogether.
    const int32_t a = P("A;Jean;;;", "H", c.notes1.empty() ? "" : "|A \r\n" + c.notes1);
    const int32_t b = P("A;Jean;;;", "H", c.notes2.empty() ? "" : "|A \r\n" + c.notes2);
    Fermer();
    // Demarrer is not used here because the options have to be cleared between the opening of the
    // window and the start of the merge.
    auto& f = *static_cast<FrmFusion*>(vb::BringForward("FrmFusion"));
    // With the three options off, the case -1 can show that empty notes on both sides leave them
    // untouched.
    for (int i = 0; i < 3; ++i) f.OptTexte(i).SetValue(false);
    // The merge stops on the notes page or goes through to the end.
    f.LblFiche(0).SetTag(vb::Str(a));
    f.LblFiche(1).SetTag(vb::Str(b));
    f.CmdFusion.SetEnabled(true);
    f.CmdFusion.SetValue(true);
    EXPECT_EQ(f.PnlTexte.Visible(), c.page);
    // Without a page the merge runs to its end and the button is disabled; with one it waits on
    // the notes and the button is enabled. Both follow from the same column.
    EXPECT_EQ(f.CmdSuite.Enabled(), c.page);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.OptTexte(i).Value(), i == c.option) << i;
  }
}

TEST_F(EtapesFusion, TheParentsPage) {
  // Only one person has parents: no page, the father goes to person 1.
  {
    const int32_t pere = P("A;Paul;;;"), mere = P("B;Anne;;;", "F");
    const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
    // The parents are given to person 2 alone, so finding them on person 1 afterwards proves that
    // they were moved.
    testing_support::Enfant_Base(b, pere, mere);
    FrmFusion& f = Demarrer(a, b);
    EXPECT_FALSE(f.CmdSuite.Enabled());
    EXPECT_EQ(Lire_Pere(a), pere);
    EXPECT_EQ(Lire_Mere(a), mere);
  }
  // The same father, no mothers: the page is passed with "Fusion" and the
  // frame disabled.
  {
    const int32_t pere = P("A;Paul;;;");
    const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
    testing_support::Enfant_Base(a, pere, 0);
    testing_support::Enfant_Base(b, pere, 0);
    FrmFusion& f = Demarrer(a, b);
    // Option 2 is "Fusion". With the same father on both sides there is nothing to decide, so the
    // frame is locked on it; the options for the mother are hidden because neither person has one.
    EXPECT_TRUE(f.OptPère(2).Value());
    EXPECT_FALSE(f.PnlPère.Enabled());
    EXPECT_FALSE(f.OptMère(0).Visible());
    EXPECT_FALSE(f.CmdSuite.Enabled());
    // Both were children of this father. After the merge he must have one child, not person 1
    // twice or a trace of person 2.
    EXPECT_EQ(Enfants(pere), std::vector<int32_t>{a});
  }
  // Two fathers already a pair: the frame is disabled, no second pair.
  {
    const int32_t pere = P("A;Paul;;;"), autrePere = P("A;Pierre;;;");
    const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
    testing_support::Enfant_Base(a, pere, 0);
    testing_support::Enfant_Base(b, autrePere, 0);
    // The list holds the fathers as a pair and the merged pair itself. Afterwards the merged pair
    // is gone and the fathers are still there once.
    FrmFusion& f = Demarrer(a, b, {{pere, autrePere}, {a, b}});
    EXPECT_FALSE(f.PnlPère.Enabled());
    EXPECT_FALSE(f.CmdSuite.Enabled());
    EXPECT_EQ(Lignes(f), (Paires{{pere, autrePere}}));
  }
  // Two different fathers: the page waits, "Fusion" proposes them.
  {
    const int32_t pere = P("A;Paul;;;");
    const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;"), p3 = P("A;Luc;;;");
    testing_support::Enfant_Base(a, pere, 0);
    testing_support::Enfant_Base(b, p3, 0);
    FrmFusion& f = Demarrer(a, b);
    ASSERT_TRUE(f.PnlParents.Visible());
    EXPECT_TRUE(f.PnlPère.Enabled());
    EXPECT_EQ(f.OptPère(0).Caption(), Nom_DatesVie(pere));
    EXPECT_EQ(f.OptPère(1).Caption(), Nom_DatesVie(p3));
    EXPECT_EQ(f.CmdSuite.Tag(), "PARENTS");
    // Nothing is changed on the page, so the proposed "Fusion" stands. The two fathers are not
    // merged here; they are added to the list as a pair to be treated later.
    f.CmdSuite.SetValue(true);
    EXPECT_FALSE(f.CmdSuite.Enabled());
    EXPECT_TRUE(f.PaireExistante(pere, p3));
  }
}

// The person window stays usable during a merge: a parent link saved there
// meanwhile that makes one person the other's ancestor stops the merge at
// its last step, with nothing written.
TEST_F(EtapesFusion, AParentLinkMadeDuringTheMergeStopsIt) {
  // The notes differ on purpose: the merge then waits on the notes page, which leaves a moment to
  // change the base under it.
  const int32_t a = P("A;Jean;;;", "H", "|A \r\nMeunier"), b = P("A;Jean;;;", "H", "|A \r\nTisserand");
  const std::string texte = Lire_TextePersonne(a);
  FrmFusion& f = Demarrer(a, b, {{a, b}});
  ASSERT_TRUE(f.PnlTexte.Visible());
  // Person 2 becomes the father of person 1 after the check at the start has already passed, so
  // only a second check at the end can find it.
  testing_support::Enfant_Base(a, b, 0);
  messages_.ExpectMsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(2881), Nom_DatesVie(b)), Nom_DatesVie(a)));
  f.CmdSuite.SetValue(true);
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(f.CmdFusion.Caption(), Lire_Message(347));
  EXPECT_FALSE(f.CmdSuite.Enabled());
  EXPECT_TRUE(f.GrdFusion.Visible());
  // The refused pair stays in the list, unlike the pair of a completed merge.
  EXPECT_EQ(Lignes(f), (Paires{{a, b}}));
  EXPECT_EQ(Lire_Nom(b), "A");
  // The parent link saved meanwhile is kept on both sides; stopping the merge does not undo it.
  EXPECT_EQ(Lire_Pere(a), b);
  EXPECT_EQ(Enfants(b), std::vector<int32_t>{a});
  EXPECT_EQ(Lire_TextePersonne(a), texte);
}

TEST_F(EtapesFusion, AfterAMergeThePairsFollowPerson1) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;"), x = P("X;Louis;;;"), y = P("Y;Paul;;;");
  // Traced through the merge of b into a: (x, b) becomes (x, a), (a, b) disappears, (a, x) is
  // unchanged and (b, y) becomes (a, y). The order of the rows is kept, and the same two persons
  // in opposite orders remain two rows.
  FrmFusion& f = Demarrer(a, b, {{x, b}, {a, b}, {a, x}, {b, y}});
  EXPECT_FALSE(f.CmdSuite.Enabled());
  // (x, person 2) and (person 1, x) give (x, person 1) and (person 1, x).
  const Paires attendues{{x, a}, {a, x}, {a, y}};
  EXPECT_EQ(Lignes(f), attendues);
  EXPECT_EQ(f.Paires.Vivantes(), attendues);
  // The name in the row has to follow the number: this column showed person 2 before the merge.
  EXPECT_EQ(f.GrdFusion.TextMatrix(0, 4), Nom_DatesVie(a));
  EXPECT_EQ(f.LblNombre.Caption(), "3");
  // The list is saved as part of the merge, so the file must match the grid without the window
  // being closed.
  EXPECT_EQ(ReadFile(Liste()), Texte_ListeDoublons(attendues));
  EXPECT_EQ(f.CmdFusion.Caption(), Lire_Message(347));
  EXPECT_FALSE(f.CmdFusion.Enabled());
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_TRUE(f.PnlSelection.Enabled());
  EXPECT_TRUE(f.GrdFusion.Visible());
  EXPECT_EQ(f.LblFiche(0).Tag(), "");
  // A blank sex marks the emptied record of person 2.
  EXPECT_EQ(Lire_Sexe(b), " ");
}

TEST_F(EtapesFusion, AListOfTheMergedPairAloneIsDeleted) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  FrmFusion& f = Demarrer(a, b, {{a, b}});
  EXPECT_EQ(f.GrdFusion.Rows(), 0);
  // When the last pair goes, the file is removed instead of being kept empty.
  EXPECT_FALSE(vb::FileExists(Liste()));
  EXPECT_EQ(f.LblNombre.Caption(), "0");
}

TEST_F(EtapesFusion, ThePersonWindowAfterTheMerge) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  int reaffichages = 0;
  Reafficher_Fiche = [&] { ++reaffichages; };
  fiche_.Load();
  // The window showed person 2 with an edit pending: the edit is offered
  // first, then the window shows person 1; Yes brings it forward.
  PersonneCourante = b;
  SaisieEnCours = 1;
  bool ecrite = false;
  // The hook notes whether person 2 still has his sex when the edit is saved. After the merge it
  // would be blank, so "H" proves that the save comes before the base is changed.
  EnregistrerFicheEnCours = [&] {
    ecrite = Lire_Sexe(b) == "H";
    return true;
  };
  // The script fixes the order of the two questions: 847 about the pending edit, then 957 about
  // the person window. The Yes answers override the general No for these two boxes.
  messages_.ExpectMsgBox(Lire_Message(847), vb::vbYes).ExpectMsgBox(Lire_Message(957), vb::vbYes);
  Demarrer(a, b);
  EXPECT_TRUE(ecrite);
  EXPECT_EQ(PersonneCourante, a);
  EXPECT_EQ(reaffichages, 1);
  EXPECT_TRUE(messages_.AllUsed());
}

TEST_F(EtapesFusion, UnionsOfPerson2OnlyAreListedInOrder) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  const int32_t w1 = P("B;Marie;;;", "F"), w2 = P("C;Anne;;;", "F");
  const int32_t u1 = U(b, w1), u2 = U(b, w2);
  FrmFusion& f = Demarrer(a, b);
  EXPECT_FALSE(f.CmdSuite.Enabled());
  // Entry 0 is unused, so two matches give a size of 3.
  ASSERT_EQ(f.UnionsAppariees.size(), 3u);
  // Slot 0 is unused, slots 1 and 2 hold the unions of person 1 and person 2, and slots 3 and 4
  // their spouses when these are two different records. A union of person 2 alone therefore has
  // only slot 2 filled.
  EXPECT_EQ(f.UnionsAppariees[1], (std::array<int32_t, 5>{0, 0, u1, 0, 0}));
  EXPECT_EQ(f.UnionsAppariees[2], (std::array<int32_t, 5>{0, 0, u2, 0, 0}));
  EXPECT_EQ(Unions(a), (std::vector<int32_t>{u1, u2}));
}

TEST_F(EtapesFusion, TheSameSpouseAndDataGiveNoPage) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;"), w = P("B;Marie;;;", "F");
  // The spouse is the same record and the year and place are equal, so the two unions are joined
  // without a question and u1 is the one that stays. The spouse slots are 0, as there are no two
  // spouses to propose as a pair.
  const int32_t u1 = U(a, w, " @Lyon", "1860"), u2 = U(b, w, " @Lyon", "1860");
  FrmFusion& f = Demarrer(a, b);
  EXPECT_FALSE(f.CmdSuite.Enabled());
  ASSERT_EQ(f.UnionsAppariees.size(), 2u);
  EXPECT_EQ(f.UnionsAppariees[1], (std::array<int32_t, 5>{0, u1, u2, 0, 0}));
  EXPECT_EQ(Unions(a), std::vector<int32_t>{u1});
  // The same spouse but another date: the page waits, its frame disabled.
  const int32_t c = P("A;Jean;;;"), d = P("A;Jean;;;"), w2 = P("B;Anne;;;", "F");
  U(c, w2, " @Lyon", "1860");
  // Only the year differs, 1860 against 1861. The match itself is certain, so the frame of spouses
  // is locked on its first entry, and the page waits only for the choice of the date.
  U(d, w2, " @Lyon", "1861");
  FrmFusion& g = Demarrer(c, d);
  EXPECT_TRUE(g.PnlConjoint.Visible());
  EXPECT_FALSE(g.PnlConjoint2.Enabled());
  EXPECT_EQ(g.LstConjoint.ListIndex(), 0);
  EXPECT_EQ(g.LblConjoint.Caption(), Nom_DatesVie(w2));
}

TEST_F(EtapesFusion, AUnionPageLeftWithoutAChoiceMovesPerson2sUnions) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  const int32_t w1 = P("B;Marie;;;", "F"), w2 = P("C;Anne;;;", "F");
  const int32_t u1 = U(a, w1), u2 = U(b, w2);
  FrmFusion& f = Demarrer(a, b);
  ASSERT_TRUE(f.PnlConjoint.Visible());
  EXPECT_TRUE(f.PnlConjoint2.Enabled());
  // Two different spouses give no preselection: the window does not guess that they are one
  // person.
  EXPECT_EQ(f.LstConjoint.ListIndex(), -1);
  ASSERT_EQ(f.LstConjoint.ListCount(), 1);
  EXPECT_EQ(f.LstConjoint.List(0), Nom_DatesVie(w2));
  f.CmdSuite.SetValue(true);
  EXPECT_FALSE(f.CmdSuite.Enabled());
  ASSERT_EQ(f.UnionsAppariees.size(), 2u);
  // Leaving the page without a choice means that u2 is a union of its own. It gets an entry with
  // slot 1 at 0, while u1 needs none because it already belongs to person 1.
  EXPECT_EQ(f.UnionsAppariees[1], (std::array<int32_t, 5>{0, 0, u2, 0, 0}));
  EXPECT_EQ(Unions(a), (std::vector<int32_t>{u1, u2}));
}

TEST_F(EtapesFusion, TwoSpousesChosenByTheUserBecomeAPair) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  const int32_t w1 = P("B;Marie;;;", "F"), w2 = P("B;Mary;;;", "F");
  const int32_t u1 = U(a, w1), u2 = U(b, w2);
  FrmFusion& f = Demarrer(a, b);
  ASSERT_TRUE(f.PnlConjoint.Visible());
  f.LstConjoint.SetListIndex(0);
  f.CmdSuite.SetValue(true);
  ASSERT_EQ(f.UnionsAppariees.size(), 2u);
  // The choice joins u1 and u2, and the two wives go into the last slots because they are
  // different records.
  EXPECT_EQ(f.UnionsAppariees[1], (std::array<int32_t, 5>{0, u1, u2, w1, w2}));
  // The wives are only proposed as a pair; merging them is left to a later merge.
  EXPECT_TRUE(f.PaireExistante(w1, w2));
  EXPECT_EQ(Unions(a), std::vector<int32_t>{u1});
}

TEST_F(EtapesFusion, AfterASpouselessUnionTheNextIsTheOneChosen) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  const int32_t w1 = P("B;Marie;;;", "F"), w2 = P("B;Mary;;;", "F");
  // The union without spouse is made before the one with Mary, so that it comes first in the list
  // of person 2 and shifts the position of the other.
  const int32_t u1 = U(a, w1), seul = U(b, 0), u2 = U(b, w2);
  FrmFusion& f = Demarrer(a, b);
  ASSERT_TRUE(f.PnlConjoint.Visible());
  // One entry for every union of person 2, "?" for the one without spouse.
  ASSERT_EQ(f.LstConjoint.ListCount(), 2);
  EXPECT_EQ(f.LstConjoint.List(0), "?");
  EXPECT_EQ(f.LstConjoint.List(1), Nom_DatesVie(w2));
  // Position 1 must lead to u2. If the spouseless union had no entry of its own, positions in the
  // list and unions of person 2 would no longer go together.
  f.LstConjoint.SetListIndex(1);
  f.CmdSuite.SetValue(true);
  ASSERT_EQ(f.UnionsAppariees.size(), 3u);
  EXPECT_EQ(f.UnionsAppariees[1], (std::array<int32_t, 5>{0, u1, u2, w1, w2}));
  // The union not chosen is added after the matched one and moves to person 1 as it is.
  EXPECT_EQ(f.UnionsAppariees[2], (std::array<int32_t, 5>{0, 0, seul, 0, 0}));
  // Two unions without spouse never match by themselves.
  const int32_t c = P("A;Jean;;;"), d = P("A;Jean;;;");
  // Both spouses are 0 here. Equal numbers would look like the same spouse, so 0 has to be
  // excluded from the automatic match.
  U(c, 0);
  U(d, 0);
  FrmFusion& g = Demarrer(c, d);
  EXPECT_TRUE(g.PnlConjoint.Visible());
  EXPECT_TRUE(g.PnlConjoint2.Enabled());
}

TEST_F(EtapesFusion, TheChildrenOffered) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
  const int32_t fils = P("A;Paul;;;"), fille = P("A;Anne;;;", "F"), inconnu = P("A;Camille;;;", "I");
  const int32_t fils2 = P("A;Pol;;;");
  testing_support::Enfant_Base(fils, a, 0);
  // The order is daughter, undetermined, son. With the daughter left out, list positions no longer
  // equal ranks among the children, so the child chosen must come from the item data.
  for (int32_t c : {fille, inconnu, fils2}) testing_support::Enfant_Base(c, b, 0);
  FrmFusion& f = Demarrer(a, b);
  ASSERT_TRUE(f.PnlEnfant.Visible());
  EXPECT_EQ(f.LblEnfant.Caption(), Nom_DatesVie(fils));
  // A son is not offered a daughter; a child of undetermined sex is offered.
  ASSERT_EQ(f.LstEnfant.ListCount(), 2);
  EXPECT_EQ(f.LstEnfant.ItemData(0), inconnu);
  EXPECT_EQ(f.LstEnfant.ItemData(1), fils2);
  EXPECT_EQ(f.LstEnfant.ListIndex(), -1);
  // Position 1 is fils2, the third child of person 2 but the second one offered.
  f.LstEnfant.SetListIndex(1);
  f.CmdSuite.SetValue(true);
  EXPECT_FALSE(f.CmdSuite.Enabled());
  // One unused entry, the match made on the page, then the two children left over in the order of
  // person 2's list. The daughter is among them although she was not offered.
  ASSERT_EQ(f.EnfantsApparies.size(), 4u);
  EXPECT_EQ(f.EnfantsApparies[1], (std::array<int32_t, 3>{0, fils, fils2}));
  EXPECT_EQ(f.EnfantsApparies[2], (std::array<int32_t, 3>{0, 0, fille}));
  EXPECT_EQ(f.EnfantsApparies[3], (std::array<int32_t, 3>{0, 0, inconnu}));
  // The two sons remain two persons, now proposed as a pair.
  EXPECT_TRUE(f.PaireExistante(fils, fils2));
}

TEST_F(EtapesFusion, AChildAlreadyInAPairGivesNoPageAndIsMoved) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;"), fils = P("A;Paul;;;"), fils2 = P("A;Pol;;;");
  testing_support::Enfant_Base(fils, a, 0);
  testing_support::Enfant_Base(fils2, b, 0);
  // The two sons are already in the list, so there is no reason to ask about them again.
  FrmFusion& f = Demarrer(a, b, {{fils, fils2}, {a, b}});
  EXPECT_FALSE(f.CmdSuite.Enabled());
  ASSERT_EQ(f.EnfantsApparies.size(), 2u);
  // With no question asked, fils2 is treated as a child without a match: slot 1 is 0 and he is
  // moved to person 1. The pair in the list remains for a later merge.
  EXPECT_EQ(f.EnfantsApparies[1], (std::array<int32_t, 3>{0, 0, fils2}));
  EXPECT_EQ(Lire_Pere(fils2), a);
  EXPECT_EQ(Lignes(f), (Paires{{fils, fils2}}));
}

TEST_F(EtapesFusion, WithoutChildrenOfPerson1AllOfPerson2sAreListed) {
  const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;"), c1 = P("A;Paul;;;"), c2 = P("A;Anne;;;", "F");
  testing_support::Enfant_Base(c1, b, 0);
  testing_support::Enfant_Base(c2, b, 0);
  FrmFusion& f = Demarrer(a, b);
  EXPECT_FALSE(f.CmdSuite.Enabled());
  // Person 1 has no child to compare with, so no page is needed and both children get entries,
  // after the unused entry 0.
  ASSERT_EQ(f.EnfantsApparies.size(), 3u);
  EXPECT_EQ(f.EnfantsApparies[1], (std::array<int32_t, 3>{0, 0, c1}));
  EXPECT_EQ(f.EnfantsApparies[2], (std::array<int32_t, 3>{0, 0, c2}));
  EXPECT_EQ(Enfants(a), (std::vector<int32_t>{c1, c2}));
}

// A couple entered twice with their children: the husbands merged first
// propose the wives, whose merge leaves one couple with all the children.
TEST_F(EtapesFusion, ACoupleEnteredTwiceBecomesOne) {
  const int32_t h1 = P("MARTIN;Jean;;;"), f1 = P("DURAND;Marie;;;", "F");
  const int32_t h2 = P("MARTIN;Jean;;;"), f2 = P("DURAND;Marie;;;", "F");
  const int32_t u1 = U(h1, f1, "", "1860"), u2 = U(h2, f2, "", "1860");
  const int32_t e1 = P("MARTIN;Paul;;;"), e2 = P("MARTIN;Anne;;;", "F");
  testing_support::Enfant_Base(e1, h1, f1);
  testing_support::Enfant_Base(e2, h2, f2);
  FrmFusion& f = Demarrer(h1, h2, {{h1, h2}});
  // The union page: different spouse records, the user says they are one.
  ASSERT_TRUE(f.PnlConjoint.Visible());
  ASSERT_EQ(f.LstConjoint.ListCount(), 1);
  f.LstConjoint.SetListIndex(0);
  Jusqu_AuBout(f);
  // The first merge removes its own pair and leaves the wives as the only one.
  EXPECT_EQ(Lignes(f), (Paires{{f1, f2}}));
  EXPECT_EQ(Unions(h1), std::vector<int32_t>{u1});
  // The wives now: their unions have the same husband, matched at once.
  FrmFusion& g = Demarrer(f1, f2);
  Jusqu_AuBout(g);
  EXPECT_EQ(g.GrdFusion.Rows(), 0);
  EXPECT_EQ(Unions(h1), std::vector<int32_t>{u1});
  EXPECT_EQ(Unions(f1), std::vector<int32_t>{u1});
  EXPECT_EQ(Lire_Epoux(u1), h1);
  EXPECT_EQ(Lire_Epouse(u1), f1);
  // This child was entered under the second couple, so both his parents have changed, one in each
  // merge.
  EXPECT_EQ(Lire_Pere(e2), h1);
  EXPECT_EQ(Lire_Mere(e2), f1);
  EXPECT_EQ(Lire_Mere(e1), f1);
  EXPECT_EQ(Enfants(h1).size(), 2u);
  EXPECT_EQ(Enfants(f1).size(), 2u);
  // The second union is left without a husband, so it cannot be taken for a second marriage of h1.
  EXPECT_EQ(Lire_Epoux(u2), 0);
}

}  // namespace

namespace {

// Close kin merged as the user would, with or without the pair in the list
// and with nothing or the first entry chosen on each page that waits: the
// base stays consistent and the check finds nothing new, except a person
// left with no tie when his only ties were to the person merged into him.
TEST_F(EtapesFusion, MergesOfCloseKinLeaveTheBaseConsistent) {
  struct Cas {
    const char* quoi;
    // The family is built by a function because a merge uses up its persons: each of the 4 runs of
    // a case needs new ones. The 8 cases give 32 merges in the same base.
    std::function<std::pair<int32_t, int32_t>()> construire;
    bool isole;
  };
  const Cas cas[] = {
      {"husband and wife, one union",
       [] {
         // One of the two has sex "I", as a man and a woman would be refused at the start and
         // there would be no merge to examine.
         const int32_t h = P("DUPONT;Claude;;;"), w = P("DUPONT;Claude;;;", "I");
         U(h, w);
         return std::pair{h, w};
       },
       true},
      {"the wife kept, two unions with her husband and one with another man",
       [] {
         const int32_t h = P("DUPONT;Claude;;;", "I"), w = P("DUPONT;Claude;;;", "F"), autre = P("MARTIN;Paul;;;");
         // The union with the other man lies between the two that must disappear, so removing the
         // first must not make the walk over the list skip an entry.
         U(h, w);
         U(autre, w, " @Lyon", "1870");
         U(h, w);
         return std::pair{w, h};
       },
       false},
      {"two unions with each other, one with a third, one without spouse",
       [] {
         const int32_t h = P("DUPONT;Claude;;;"), w = P("DUPONT;Claude;;;", "I"), t = P("MARTIN;Rose;;;", "F");
         U(h, w);
         U(h, t);
         U(h, w);
         U(w, 0);
         return std::pair{h, w};
       },
       false},
      {"husband and wife with their child",
       [] {
         const int32_t h = P("DUPONT;Claude;;;"), w = P("DUPONT;Claude;;;", "I"), c = P("DUPONT;Paul;;;");
         U(h, w);
         // Husband and wife are father and mother of the same child. Replacing one by the other
         // without care would make one person both parents, which Incoherences reports.
         testing_support::Enfant_Base(c, h, w);
         return std::pair{h, w};
       },
       false},
      {"the wife kept with their child and a child of hers alone",
       [] {
         const int32_t h = P("DUPONT;Claude;;;", "I"), w = P("DUPONT;Claude;;;", "F");
         const int32_t c = P("DUPONT;Paul;;;"), d = P("DUPONT;Pol;;;");
         U(h, w);
         testing_support::Enfant_Base(c, h, w);
         testing_support::Enfant_Base(d, 0, w);
         return std::pair{w, h};
       },
       false},
      {"the same child in both child lists, no union",
       [] {
         const int32_t a = P("DUPONT;Claude;;;"), b = P("DUPONT;Claude;;;", "I"), c = P("DUPONT;Paul;;;");
         testing_support::Enfant_Base(c, a, b);
         return std::pair{a, b};
       },
       false},
      {"a link from person 1 to person 2 alone",
       [] {
         const int32_t a = P("DUPONT;Jean;;;"), b = P("DUPONT;Jean;;;"), o = P("AMI;Paul;;;");
         // After the merge this link would lead from person 1 to himself, so it has to go, while
         // the link of person 2 goes to a third person.
         Maj_LiensPersonne(a, b, "FRIE", "A");
         Maj_LiensPersonne(b, o, "GODF", "A");
         return std::pair{a, b};
       },
       false},
      {"brothers",
       [] {
         const int32_t pere = P("DUPONT;Louis;;;"), mere = P("MARTIN;Anne;;;", "F");
         const int32_t a = P("DUPONT;Jean;;;"), b = P("DUPONT;Jean;;;");
         U(pere, mere);
         testing_support::Enfant_Base(a, pere, mere);
         testing_support::Enfant_Base(b, pere, mere);
         return std::pair{a, b};
       },
       false},
  };
  // Kept through all runs, so each check also covers the persons merged away in the earlier ones.
  std::set<int32_t> fusionnes;
  for (const Cas& c : cas)
    for (const bool listee : {false, true})
      for (const int choix : {-1, 0}) {
        SCOPED_TRACE(std::string(c.quoi) + (listee ? ", listed" : "") + (choix == 0 ? ", first entries" : ""));
        const auto [a, b] = c.construire();
        std::set<std::pair<int32_t, int32_t>> admises;
        // What the check already reports before the merge is admitted afterwards. An anomaly of
        // person 2 is admitted on person 1, since he takes over the data that cause it.
        for (const auto& [message, p] : Anomalies()) admises.insert({message, p == b ? a : p});
        // In this case the only tie of each was the union with the other. It disappears with the
        // merge, and person 1 may then be reported with message 509.
        if (c.isole) admises.insert({509, a});
        FrmFusion& f = Demarrer(a, b, listee ? Paires{{a, b}} : Paires{});
        // At most 20 presses: a page that never lets go ends in the failed assertion below instead
        // of an endless loop.
        for (int n = 0; f.CmdSuite.Enabled() && n < 20; ++n) {
          // A choice is made only where the frame is enabled. A disabled frame means that the
          // window has fixed the match itself, and the test must not change it.
          if (choix == 0 && f.PnlConjoint.Visible() && f.PnlConjoint2.Enabled() && f.LstConjoint.ListCount() > 0)
            f.LstConjoint.SetListIndex(0);
          if (choix == 0 && f.PnlEnfant.Visible() && f.PnlEnfant2.Enabled() && f.LstEnfant.ListCount() > 0)
            f.LstEnfant.SetListIndex(0);
          f.CmdSuite.SetValue(true);
        }
        ASSERT_FALSE(f.CmdSuite.Enabled());
        fusionnes.insert(b);
        EXPECT_EQ(Incoherences(fusionnes), std::vector<std::string>{});
        // The pairs left in the list must be usable: no person against himself and none who has
        // been merged away, in this run or before.
        for (const auto& [x, y] : f.Paires.Vivantes()) {
          EXPECT_NE(x, y);
          EXPECT_FALSE(fusionnes.count(x) || fusionnes.count(y)) << x << " " << y;
        }
        // Only new anomalies fail. One that was there before and has vanished is accepted.
        for (const auto& anomalie : Anomalies())
          EXPECT_TRUE(admises.count(anomalie)) << anomalie.first << " on " << anomalie.second;
      }
}

// The unions of the two persons with each other are neither shown nor
// offered; the merge empties them and they leave both lists.
TEST_F(EtapesFusion, TheUnionsOfTheTwoPersonsWithEachOtherAreDropped) {
  const int32_t h = P("DUPONT;Claude;;;"), w = P("DUPONT;Claude;;;", "I"), t = P("MARTIN;Rose;;;", "F");
  // The two unions to be dropped stand around the one with Rose, and the first has a place and a
  // year, so the emptiness checked at the end is a real change.
  const int32_t entreEux = U(h, w, " @Lyon", "1860"), avecRose = U(h, t), encore = U(h, w);
  const int32_t seul = U(w, 0);
  FrmFusion& f = Demarrer(h, w, {{h, w}});
  // The one page: the union with Rose against the union without spouse.
  ASSERT_TRUE(f.PnlConjoint.Visible());
  EXPECT_EQ(f.LblConjoint.Caption(), Nom_DatesVie(t));
  ASSERT_EQ(f.LstConjoint.ListCount(), 1);
  EXPECT_EQ(f.LstConjoint.ItemData(0), seul);
  // No entry is chosen, so the spouseless union is not joined to the one with Rose but moves to
  // person 1 as a union of its own.
  f.CmdSuite.SetValue(true);
  EXPECT_FALSE(f.CmdSuite.Enabled());
  EXPECT_EQ(Unions(h), (std::vector<int32_t>{avecRose, seul}));
  // In this union the merged person stood as husband; person 1 takes that place.
  EXPECT_EQ(Lire_Epoux(seul), h);
  for (const int32_t u : {entreEux, encore}) {
    // The two records are blanked completely, spouses, text and year, so nothing of them can still
    // be read as a marriage.
    EXPECT_EQ(Lire_Epoux(u), 0);
    EXPECT_EQ(Lire_Epouse(u), 0);
    EXPECT_EQ(Lire_TexteMariage(u), "");
    EXPECT_EQ(Lire_AnneeDebutMariage(u), "");
  }
}

// A child of both persons is not offered against a child of person 1: it
// is the same child, and the merge leaves it person 1's child once.
TEST_F(EtapesFusion, AChildOfBothPersonsIsNotOffered) {
  const int32_t a = P("DUPONT;Claude;;;"), b = P("DUPONT;Claude;;;", "I");
  const int32_t commun = P("DUPONT;Paul;;;"), autre = P("DUPONT;Pol;;;"), sien = P("DUPONT;Pierre;;;");
  // This child has person 1 as father and person 2 as mother, so he is in both children lists
  // before the merge.
  testing_support::Enfant_Base(commun, a, b);
  testing_support::Enfant_Base(autre, a, 0);
  testing_support::Enfant_Base(sien, 0, b);
  FrmFusion& f = Demarrer(a, b);
  // The pages of the common child and of the other child of person 1 offer
  // only the child of person 2 alone.
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(f.PnlEnfant.Visible());
    ASSERT_EQ(f.LstEnfant.ListCount(), 1);
    EXPECT_EQ(f.LstEnfant.ItemData(0), sien);
    // Both pages are left without a choice, so the child of person 2 alone is simply moved.
    f.CmdSuite.SetValue(true);
  }
  EXPECT_FALSE(f.CmdSuite.Enabled());
  // The common child appears once and keeps his first place; the child who was moved comes last.
  EXPECT_EQ(Enfants(a), (std::vector<int32_t>{commun, autre, sien}));
  EXPECT_EQ(Lire_Pere(commun), a);
  // The mother was person 2. The slot is cleared and not filled with person 1, who would otherwise
  // be both father and mother.
  EXPECT_EQ(Lire_Mere(commun), 0);
  // With nothing chosen on the pages, no two children are proposed as a pair.
  EXPECT_TRUE(f.Paires.Vivantes().empty());
}

}  // namespace
