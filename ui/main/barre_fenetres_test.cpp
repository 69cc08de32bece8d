#include "ui/main/barre_fenetres.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "common/report_options.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "platform/ui/basic_controls.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

// The main window without its start-up (no settings, no catalogue search).
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// A child window standing for one that later parts of the program make: it
// counts its activations and may carry a person label or a list grid.
class Fille : public vb::Form {
 public:
  Fille(const std::string& nom, const std::string& titre, const char* etiquette = nullptr) : vb::Form(nom, true) {
    SetCaption(titre);
    // Only windows given a label name own one; the drop handler looks it up by that name to show
    // the person.
    if (etiquette) label = std::make_unique<vb::Label>(*this, etiquette);
  }
  void Form_Activate() override { ++activations; }
  int activations = 0;
  std::unique_ptr<vb::Label> label;
};

class BarreFenetres : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (const char* identite : {"DUPONT;Jean;;;", "MARTIN;Anne;;;", "DURAND;Paul;;;"}) {
      const int32_t n = Nouvelle_Personne();
      Ecrire_Identite(n, identite);
    }
    // Gives a person's own number as rank, and 0 outside the records or for supprimee_. With three
    // persons, 3 counts as deleted and 4 as beyond the records, two separate ways for a drop to be
    // turned down.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != supprimee_ ? n : 0; };
    PersonneCourante = RacineAscendants = RacineDescendants = PersonneRapport = PersonneChoisie = 0;
    RecalculAscendants = RecalculDescendants = false;
    SaisieEnCours = SaisieMariageEnCours = 0;
    EnregistrerFicheEnCours = nullptr;
    // The main window is shown before the chart, so that they take the first two places in the
    // list of windows and the children opened later get tabs from 0 on.
    principale_.Show();
    principale_.BarreFenetre.SetVisible(true);
    principale_.ArrangeAligned();
    graphique_.Show();
  }
  void TearDown() override {
    for (auto& f : filles_)
      if (f->Loaded()) f->Unload();
    if (graphique_.Loaded()) graphique_.Unload();
    // The main window leaves the list of windows when it is destroyed.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    // The save callback may capture a test's local variables by reference, so it must not outlive
    // that test.
    EnregistrerFicheEnCours = nullptr;
    SaisieEnCours = SaisieMariageEnCours = 0;
    BaseTest::TearDown();
  }
  Fille& Ouvrir(const std::string& nom, const std::string& titre, const char* etiquette = nullptr) {
    // Held by pointer, so a reference returned earlier stays valid when the vector grows.
    filles_.push_back(std::make_unique<Fille>(nom, titre, etiquette));
    filles_.back()->Show();
    return *filles_.back();
  }
  std::vector<std::string> Titres() const {
    std::vector<std::string> titres;
    for (int i = 0; i < principale_.Fenetre.Tabs(); ++i) titres.push_back(principale_.Fenetre.TabCaption(i));
    return titres;
  }
  // The middle of tab i, as the user drops there.
  double Milieu(int i) const {
    // For a width of 9000 and three tabs, tab 1 gives 1.5 * 9000 / 3 = 4500, well inside its 3000
    // to 6000.
    return (i + 0.5) * principale_.Fenetre.Width() / principale_.Fenetre.TabsPerRow();
  }
  void Deposer(int onglet, const std::string& tag, const std::string& fenetre = "FrmRecherche",
               const std::string& controle = "Liste") {
    vb::DragSource source;
    source.Tag = tag;
    source.FormName = fenetre;
    source.Name = controle;
    principale_.Fenetre.DropFrom(source, Milieu(onglet), 100);
  }

  // Static, so that the rank lambda can read it without capturing the fixture.
  static inline int32_t supprimee_ = 3;
  Principale principale_;
  Fille graphique_{"FrmDébut", "Famille"};
  std::vector<std::unique_ptr<Fille>> filles_;
};

TEST_F(BarreFenetres, UnOngletParFenetreChargeeApresLaPrincipaleEtLeGraphique) {
  vb::SSTab& onglets = principale_.Fenetre;
  // Only the main window and the chart are loaded, so there is nothing to show a tab for.
  principale_.Minuterie2_Timer();
  EXPECT_FALSE(onglets.Visible());

  Fille& fiche = Ouvrir("FrmMisajour", "DUPONT Jean");
  principale_.Minuterie2_Timer();
  EXPECT_TRUE(onglets.Visible());
  EXPECT_EQ(Titres(), (std::vector<std::string>{"DUPONT Jean"}));
  EXPECT_EQ(onglets.TabsPerRow(), 1);
  EXPECT_EQ(onglets.Width(), principale_.BarreFenetre.ScaleWidth());

  Fille& liste = Ouvrir("FrmLstEvt", "Evénements");
  // A changed title reaches its tab only at the next timer call.
  fiche.SetCaption("MARTIN Anne");
  principale_.Minuterie2_Timer();
  EXPECT_EQ(Titres(), (std::vector<std::string>{"MARTIN Anne", "Evénements"}));
  EXPECT_EQ(onglets.TabsPerRow(), 2);
  EXPECT_EQ(onglets.Tab(), 1);  // the active child

  fiche.ZOrder(0);
  principale_.Minuterie2_Timer();
  EXPECT_EQ(onglets.Tab(), 0);
  // The family chart has no tab: the selection stays where it was.
  graphique_.ZOrder(0);
  principale_.Minuterie2_Timer();
  EXPECT_EQ(onglets.Tab(), 0);

  // An unloaded window loses its tab; rewriting the tabs brings no window forward.
  Fille& recherche = Ouvrir("FrmRecherche", "Recherche");
  principale_.Minuterie2_Timer();
  ASSERT_EQ(onglets.Tab(), 2);
  recherche.Unload();
  fiche.ZOrder(0);
  // The selection moves from the lost tab 2 to tab 0; comparing the count afterwards shows that
  // the rewrite did not activate the other child.
  const int avant = liste.activations;
  principale_.Minuterie2_Timer();
  EXPECT_EQ(Titres(), (std::vector<std::string>{"MARTIN Anne", "Evénements"}));
  EXPECT_EQ(principale_.ActiveChild(), &fiche);
  EXPECT_EQ(onglets.Tab(), 0);
  EXPECT_EQ(liste.activations, avant);

  fiche.Unload();
  liste.Unload();
  principale_.Minuterie2_Timer();
  EXPECT_FALSE(onglets.Visible());
}

TEST_F(BarreFenetres, UnClicAmeneLaFenetreDeLOngletSaufCachee) {
  Fille& fiche = Ouvrir("FrmMisajour", "Fiche");
  Fille& liste = Ouvrir("FrmLstEvt", "Evénements");
  Fille& cachee = Ouvrir("FrmRecherche", "Recherche");
  principale_.Minuterie2_Timer();
  ASSERT_EQ(principale_.Fenetre.Tab(), 2);

  // Selecting a tab runs the click handler, as a user's click would, and this time the window must
  // come forward.
  principale_.Fenetre.SetTab(0);
  EXPECT_EQ(principale_.ActiveChild(), &fiche);
  EXPECT_EQ(vb::ActiveForm(), &fiche);

  // A hidden window is still loaded and keeps its tab; the click handler has to leave it hidden.
  cachee.Hide();
  const int avant = cachee.activations;
  principale_.Fenetre.SetTab(2);
  EXPECT_EQ(cachee.activations, avant);
  EXPECT_EQ(vb::ActiveForm(), &fiche);
  EXPECT_FALSE(cachee.Visible());
  (void)liste;
}

// What a drop left in the windows' inputs.
struct Entrees {
  int32_t courante, rapport, choisie, racineAsc, racineDesc;
  bool recalculAsc, recalculDesc;
  // Compares all seven members, so a drop that also changes another window's input fails the case.
  bool operator==(const Entrees&) const = default;
};
Entrees Lire_Entrees() {
  return {PersonneCourante, PersonneRapport, PersonneChoisie, RacineAscendants, RacineDescendants,
          RecalculAscendants, RecalculDescendants};
}

TEST_F(BarreFenetres, UnePersonneDeposeeSurUnOngletVaASaFenetre) {
  // Tabs 0 to 5.
  Fille* fenetres[] = {&Ouvrir("FrmMisajour", "Fiche"),          &Ouvrir("FrmImpression", "Impression", "E_Pers"),
                       &Ouvrir("FrmAscendants", "Ascendants"),  &Ouvrir("FrmDescendants", "Descendants"),
                       &Ouvrir("FrmExporter", "Exporter", "EtiNom"), &Ouvrir("FrmLstEvt", "Evénements")};
  // Value-initialised to zeros and false, the same state each case starts from.
  const Entrees vide{};
  struct Cas {
    const char* quoi;
    int onglet;
    std::string tag;
    std::string source;  // window of the dragged control ("" another window)
    Entrees attendu;     // equal to `vide` when nothing may change
    bool reactivee = false;  // activated again, to read its input
  };
  // Tabs follow the opening order above, and person 2 is the valid one. On tab 2, for example, it
  // must set racineAsc to 2 and recalculAsc to true and nothing else. A list's row dropped on its
  // own tab changes nothing, while a row from the descendants' list is accepted by the ascendants'
  // tab.
  const Cas cas[] = {
      {"fiche", 0, "2", "", {2, 0, 0, 0, 0, false, false}, true},
      {"choix du rapport", 1, "2", "", {0, 2, 0, 0, 0, false, false}},
      {"ascendants", 2, "2", "", {0, 0, 0, 2, 0, true, false}, true},
      {"descendants", 3, "2", "", {0, 0, 0, 0, 2, false, true}, true},
      {"exportation", 4, "2", "", {0, 0, 2, 0, 0, false, false}},
      {"autre fenêtre", 5, "2", "", vide},
      {"document", 0, "I2", "", vide},
      {"événement", 2, "E2", "", vide},
      {"document sur le choix du rapport", 1, "I1", "", vide},
      {"zéro", 0, "0", "", vide},
      {"pas un nombre", 2, "Jean", "", vide},
      {"au-delà des fiches", 0, "4", "", vide},
      {"fiche supprimée", 4, "3", "", vide},
      {"vide", 3, "", "", vide},
      {"ligne de la liste sur elle-même", 2, "2", "FrmAscendants", vide},
      {"ligne des descendants sur elle-même", 3, "2", "FrmDescendants", vide},
      {"ligne des descendants sur les ascendants", 2, "2", "FrmDescendants", {0, 0, 0, 2, 0, true, false}, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    PersonneCourante = RacineAscendants = RacineDescendants = PersonneRapport = PersonneChoisie = 0;
    RecalculAscendants = RecalculDescendants = false;
    for (Fille* f : fenetres)
      if (f->label) f->label->SetCaption("");
    // The target is the active window: the drop must activate it again.
    fenetres[c.onglet]->ZOrder(0);
    principale_.Minuterie2_Timer();
    std::vector<int> avant;
    // Counted after the target came to the front, so only activations caused by the drop are
    // compared.
    for (Fille* f : fenetres) avant.push_back(f->activations);

    // An empty source uses Deposer's default window and control; a named one drags from its
    // "Grille1", the control the handler checks for.
    if (c.source.empty()) Deposer(c.onglet, c.tag);
    else Deposer(c.onglet, c.tag, c.source, "Grille1");

    EXPECT_EQ(Lire_Entrees(), c.attendu);
    const bool agit = !(c.attendu == vide);
    // A window that reads its input on activation is sent behind and focused again, which adds
    // exactly one; the others must not be activated again.
    EXPECT_EQ(fenetres[c.onglet]->activations, avant[c.onglet] + (c.reactivee ? 1 : 0));
    EXPECT_EQ(vb::ActiveForm(), fenetres[c.onglet]);
    if (fenetres[c.onglet]->label) {
      // The labels were blanked before the drop, so text here can only come from it.
      EXPECT_EQ(fenetres[c.onglet]->label->Caption(), agit ? Nom_DatesVie(2) : "");
    }
  }
  // A window behind the others comes to the front.
  for (int onglet : {1, 0, 2}) {
    // Puts another window in front first, so here the target gains the focus without being the
    // active one.
    fenetres[5]->ZOrder(0);
    Deposer(onglet, "1");
    EXPECT_EQ(vb::ActiveForm(), fenetres[onglet]) << onglet;
  }
  // The three drops add up: tab 1 sets rapport, tab 0 courante and tab 2 racineAsc, replacing the
  // 2 left by the last case.
  EXPECT_EQ(Lire_Entrees(), (Entrees{1, 1, 0, 1, 0, true, false}));
}

TEST_F(BarreFenetres, UneFicheEnCoursEstProposeeALEnregistrementAvantLeDepot) {
  Fille& fiche = Ouvrir("FrmMisajour", "Fiche");
  Ouvrir("FrmLstEvt", "Evénements");
  principale_.Minuterie2_Timer();
  int enregistrements = 0;
  bool accepte = true;
  // Captures accepte by reference, so changing it later makes the same callback refuse.
  EnregistrerFicheEnCours = [&] {
    ++enregistrements;
    return accepte;
  };
  testing_support::ScriptedMessages messages;

  // Saved: the dropped person is shown.
  SaisieEnCours = SaisieMariageEnCours = -1;
  messages.ExpectMsgBox("M847", vb::vbYes);
  const int avant = fiche.activations;
  Deposer(0, "2");
  EXPECT_EQ(enregistrements, 1);
  EXPECT_EQ(PersonneCourante, 2);
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(fiche.activations, avant + 1);

  // The save refused: the edit stays and the person window keeps its person.
  accepte = false;
  // The successful save above set it back to 0; without a new edit the question would not come up.
  SaisieEnCours = -1;
  messages.ExpectMsgBox("M847", vb::vbYes);
  Deposer(0, "1");
  EXPECT_EQ(enregistrements, 2);
  // The refusal ends the drop before the new person is stored, so the one from the first drop
  // remains.
  EXPECT_EQ(PersonneCourante, 2);
  EXPECT_NE(SaisieEnCours, 0);
}

TEST(OngletSous, PartageLaLargeurEtResteDansLesOnglets) {
  struct Cas {
    double x, largeur;
    int parLigne, onglets, attendu;
  };
  // Three tabs over 9000 are 3000 wide each, so 2999 falls in tab 0 and 3000 in tab 1. Points past
  // either end go to the nearest tab: 9000 gives 3, held to 2. A zero width skips the division and
  // gives 0, and no tabs at all give -1.
  for (const Cas& c : {Cas{0, 9000, 3, 3, 0}, Cas{2999, 9000, 3, 3, 0}, Cas{3000, 9000, 3, 3, 1},
                       Cas{8999, 9000, 3, 3, 2}, Cas{9000, 9000, 3, 3, 2}, Cas{20000, 9000, 3, 3, 2},
                       Cas{-50, 9000, 3, 3, 0}, Cas{4000, 9000, 1, 1, 0}, Cas{100, 0, 2, 2, 0},
                       Cas{100, 9000, 2, 0, -1}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Onglet_Sous(c.x, c.largeur, c.parLigne, c.onglets), c.attendu);
  }
}

}  // namespace
