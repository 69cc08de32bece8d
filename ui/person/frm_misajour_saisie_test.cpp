// The entry fields of the person window, driven as the user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include "base/keyword_values.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "testing/test_folder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/frm_texte.h"

namespace {

struct Principale : MDIForm1 {
  void Form_Load() override {}
};

class ChampsFiche : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // One dated person row and one value union row.
    CodesDonneesIndividu[1] = "%";
    LibellesDonneesIndividu[1] = "OCCU";
    AffichageDonneesIndividu[1] = "1";
    CodesDonneesMariage[1] = "&";
    LibellesDonneesMariage[1] = "RESI";
    ConversionNom = "1";
    ConversionPrenom = "2";
    ConversionLieu = "1";
    Installer_FrmMisajour();
    principale_.Show();
    ListePolices = {"Alpha"};
  }
  void TearDown() override {
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    ConversionNom = ConversionPrenom = ConversionLieu = "";
    ListePolices.clear();
    BaseTest::TearDown();
  }
  // A married person, shown in the window.
  FrmMisajour& Ouvrir() {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, "Martin;Jean;;;");
    Ecrire_Sexe(n, "H");
    const int32_t femme = Nouvelle_Personne();
    Ecrire_Identite(femme, "Durand;Marie;;;");
    Ecrire_Sexe(femme, "F");
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, n);
    Ecrire_Epouse(m, femme);
    Ecrire_AnneeDebutMariage(m, "1875");
    Maj_UnionsPersonne(n, m, "A");
    Maj_UnionsPersonne(femme, m, "A");
    Ouvrir_FichePersonne(n);
    FrmMisajour* f = FicheChargee();
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(SaisieEnCours, 0);
    return *f;
  }
  static void Quitter(vb::Control& c) { vb::Control::RaiseEvent(c.LostFocus); }
  static void Entrer(vb::Control& c) { vb::Control::RaiseEvent(c.GotFocus); }
  Principale principale_;
};

TEST_F(ChampsFiche, NamesAndPlacesAreCapitalisedByTheBasesSettings) {
  FrmMisajour& f = Ouvrir();
  f.T_Nom.SetText("");
  f.T_Nom.SetSelText("dupont");  // typed at the end
  EXPECT_EQ(f.T_Nom.Text(), "dupont");
  EXPECT_NE(SaisieEnCours, 0);
  f.T_Nom.SetSelStart(2);
  f.T_Nom.SetSelText("x");  // inside: at once, the caret after the letter
  EXPECT_EQ(f.T_Nom.Text(), "DUXPONT");
  EXPECT_EQ(f.T_Nom.SelStart(), 3);
  f.T_Nom.SetText("");
  f.T_Nom.SetSelText("durand");
  Quitter(f.T_Nom);
  EXPECT_EQ(f.T_Nom.Text(), "DURAND");

  f.T_Prénom.SetText("");
  f.T_Prénom.SetSelText("JEAN-PIERRE");
  EXPECT_EQ(f.T_Prénom.Text(), "JEAN-PIERRE");
  Quitter(f.T_Prénom);
  EXPECT_EQ(f.T_Prénom.Text(), "Jean-Pierre");

  f.TxtLieuNaiss.SetText("");
  f.TxtLieuNaiss.SetSelText("lyon");
  Quitter(f.TxtLieuNaiss);
  EXPECT_EQ(f.TxtLieuNaiss.Text(), "LYON");

  // Without a setting, texts stay as typed.
  ConversionNom = "0";
  f.T_Nom.SetText("");
  f.T_Nom.SetSelText("lenoir");
  Quitter(f.T_Nom);
  EXPECT_EQ(f.T_Nom.Text(), "lenoir");
}

TEST_F(ChampsFiche, DayAndMonthAreWrittenInWordsOnLeaving) {
  FrmMisajour& f = Ouvrir();
  struct Cas {
    vb::TextBox* boite;
    const char* tape;
    const char* attendu;
  };
  const Cas cas[] = {{&f.TxtJNaiss, "3/5", "3 mai"},
                     {&f.TxtJDécès, "1/5", "1er mai"},
                     {&f.TxtJMar, "31/2", "31/2"},
                     {&f.TxtIndJ(0), "12/3", "12 mars"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tape);
    c.boite->SetText(c.tape);
    Quitter(*c.boite);
    EXPECT_EQ(c.boite->Text(), c.attendu);
  }
}

TEST_F(ChampsFiche, UnionFieldsMarkTheUnionButItsYearsOnlyThePerson) {
  FrmMisajour& f = Ouvrir();
  ASSERT_EQ(f.L_Conjoint.Rows(), 1);
  struct Cas {
    const char* champ;
    std::function<void()> saisir;
    bool personne, mariage;
  };
  const Cas cas[] = {
      {"T_Dmar", [&] { f.T_Dmar.SetText("1876"); }, true, false},
      {"T_Fmar", [&] { f.T_Fmar.SetText("1900"); }, true, false},
      {"TxtJMar", [&] { f.TxtJMar.SetText("2/2"); }, true, true},
      {"TxtLieuMar", [&] { f.TxtLieuMar.SetText("Paris"); }, true, true},
      {"TxtMar", [&] { f.TxtMar.SetText("notes"); }, true, true},
      {"TxtMarL", [&] { f.TxtMarL(0).SetText("Lyon"); }, true, true},
      {"TxtIndL", [&] { f.TxtIndL(0).SetText("Tailleur"); }, true, false},
      {"TxtLien", [&] { f.TxtLien.SetText("parrain"); }, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.champ);
    SaisieEnCours = SaisieMariageEnCours = 0;
    c.saisir();
    EXPECT_EQ(SaisieEnCours != 0, c.personne);
    EXPECT_EQ(SaisieMariageEnCours != 0, c.mariage);
    // Filled while a union (a link) is being shown, nothing is flagged.
    SaisieEnCours = SaisieMariageEnCours = 0;
    f.UnionEnChargement = f.LienEnChargement = "1";
    c.saisir();
    f.UnionEnChargement = f.LienEnChargement = "";
    if (std::string(c.champ) != "TxtIndL") {
      EXPECT_EQ(SaisieEnCours, 0);
    }
    EXPECT_EQ(SaisieMariageEnCours, 0);
  }
  // A value row takes the place setting at once when set by code.
  EXPECT_EQ(f.TxtMarL(0).Text(), "LYON");
}

// The fields that take usual words are the target while they have the focus;
// places (and the notes) stay so for the places window too.
TEST_F(ChampsFiche, TheUsualWordTargetFollowsTheFocus) {
  FrmMisajour& f = Ouvrir();
  struct Cas {
    vb::Control* champ;
    bool gardePourCommune;
  };
  const Cas cas[] = {{&f.T_Nom, false},    {&f.TxtLieuNaiss, true}, {&f.TxtJMar, false},
                     {&f.TxtLieuMar, true}, {&f.TxtInd, true},      {&f.TxtMar, true},
                     {&f.TxtIndL(0), true}, {&f.TxtIndJ(0), false}, {&f.TxtLien, false}};
  struct Fenetre : vb::Form {
    explicit Fenetre(const char* nom) : vb::Form(nom, true) {}
  };
  Fenetre communes("FrmCommune");
  communes.Show();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.champ->Name());
    ChampLieu.Set(nullptr);
    Entrer(*c.champ);
    EXPECT_EQ(ChampUsuel.Get(), c.champ);
    // Only the fields that take places are the places window's target.
    EXPECT_EQ(ChampLieu.Get(), c.gardePourCommune ? c.champ : nullptr);
    // Leaving for the places window.
    QApplication::setActiveWindow(principale_.window());
    communes.Show();
    Quitter(*c.champ);
    EXPECT_EQ(ChampUsuel.Get(), c.gardePourCommune ? c.champ : nullptr);
  }
  communes.Unload();
  // The notes box takes the save's Enter away while it has the focus.
  Entrer(f.TxtInd);
  EXPECT_FALSE(f.C_Maj.Default());
  Quitter(f.TxtInd);
  EXPECT_TRUE(f.C_Maj.Default());
}

TEST_F(ChampsFiche, TheNotesButtonsEditTheNotesInTheNoteEditor) {
  FrmMisajour& f = Ouvrir();
  int editions = 0;
  std::function<void(FrmTexte&)> reponse;
  vb::ModalHook crochet("FrmTexte", [&](vb::Form& fenetre) {
    ++editions;
    reponse(dynamic_cast<FrmTexte&>(fenetre));
  });

  // Escape: the notes and the edit flag as they were.
  reponse = [](FrmTexte& e) {
    e.Texte1.SetSelText("perdu");
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(e.Texte1.widget(), &echap);
  };
  f.C_Texte.SetValue(true);
  EXPECT_EQ(f.TxtInd.Text(), "");
  EXPECT_EQ(SaisieEnCours, 0);

  // Saved: the notes come back, the window is edited, the notes tab marked.
  reponse = [](FrmTexte& e) {
    e.Texte1.SetSelText("Laboureur");
    e.Toolbar1_ButtonClick(e.Toolbar1.Buttons("Sauve"));
  };
  f.C_Texte.SetValue(true);
  EXPECT_EQ(f.TxtInd.Text(), "Laboureur");
  EXPECT_NE(SaisieEnCours, 0);
  EXPECT_EQ(editions, 2);

  SaisieEnCours = 0;
  f.CmdTxtMar.SetValue(true);
  EXPECT_EQ(f.TxtMar.Text(), "Laboureur");
  EXPECT_NE(SaisieMariageEnCours, 0);
  EXPECT_EQ(editions, 3);
  // With no union row, the union notes button does nothing.
  f.L_Conjoint.SetRows(0);
  f.CmdTxtMar.SetValue(true);
  EXPECT_EQ(editions, 3);
}

TEST_F(ChampsFiche, TheScrollBarsSlideTheRows) {
  FrmMisajour& f = Ouvrir();
  f.VscInd.SetMax(1000);
  f.VscInd.SetValue(300);
  EXPECT_EQ(f.Onglet(0).Top(), -300);
  f.VscMar.SetMax(1000);
  f.VscMar.SetValue(150);
  EXPECT_EQ(f.Onglet(2).Top(), -150);
}

}  // namespace

// ---- the pick buttons and the row window -------------------------------------

namespace {

// The keyword rows window as the person window opens it: its mode and union.
class MotsFactice : public vb::Form {
 public:
  MotsFactice() : vb::Form("FrmMot") {}
  vb::PictureBox PnlCmd{*this, "PnlCmd"};
};

// The value picker stands in for the user: it answers the key `choix_`
// ("" for a picker left without a choice) and counts its openings.
class ChoixFiche : public ChampsFiche {
 protected:
  void SetUp() override {
    ChampsFiche::SetUp();
    // Person row 1 is a value row ("%" OCCU), union row 1 too ("&" RESI).
    AffichageDonneesIndividu[1] = " ";
    vb::RegisterForm("FrmLMotClé", [] { return new vb::Form("FrmLMotClé"); });
    ConversionNom = ConversionPrenom = ConversionLieu = "";
  }
  void TearDown() override {
    vb::UnregisterForm("FrmLMotClé");
    vb::UnregisterForm("FrmMot");
    ChampsFiche::TearDown();
  }
  // The values of the base: Le Goff first in every entry, then Rivière.
  void Valeurs() {
    const int32_t p = Nouvelle_Personne();
    Ecrire_Identite(p, "Le Goff;Yann;;;");
    Ecrire_TextePersonne(p, "|Le.Goff ¶Yann $ $Saint-Malo ~Brest %Marin");
    Placer_TriPersonnes(NbPersonnesTriees, p);
    const int32_t q = Nouvelle_Personne();
    Ecrire_Identite(q, "LE GOFF;YANN;;;");
    Ecrire_TextePersonne(q, "|LE.GOFF ¶YANN $SAINT-MALO");
    Placer_TriPersonnes(NbPersonnesTriees, q);
    for (const char* u : {"@Dinan", "@saint-malo &Rennes"}) {
      const int32_t m = Nouveau_Mariage();
      Ecrire_Epoux(m, p);
      Ecrire_TexteMariage(m, u);
      Maj_UnionsPersonne(p, m, "A");
    }
    for (const char* m : {"|", "¶", "$", "~", "@"}) Indexer(m);
    Indexer("%", "OCCU");
    Indexer("&", "RESI");
  }
  std::string choix_;
};

TEST_F(ChoixFiche, EachPickButtonPutsTheValueAsTheFirstPersonWritesIt) {
  FrmMisajour& f = Ouvrir();
  Valeurs();
  f.L_Conjoint.SetRow(0);
  vb::ModalHook picker("FrmLMotClé", [this](vb::Form&) { ValeurChoisie = choix_; });
  struct Cas {
    vb::CommandButton* bouton;
    vb::TextBox* boite;
    const char* cle;
    const char* ecrite;
  };
  const Cas cas[] = {
      {&f.CmdSelNom, &f.T_Nom, "LE GOFF", "Le Goff"},
      {&f.CmdSelPrénom, &f.T_Prénom, "YANN", "Yann"},
      {&f.CmdLieuNaiss, &f.TxtLieuNaiss, "SAINT MALO", "Saint-Malo"},  // past "$ " before it
      {&f.CmdLieuDécès, &f.TxtLieuDécès, "BREST", "Brest"},
      {&f.CmdLieuMar, &f.TxtLieuMar, "SAINT MALO", "saint-malo"},  // the matching union's, as stored
      {&f.CmdIndSel(0), &f.TxtIndL(0), "MARIN", "Marin"},
      {&f.CmdMarSel(0), &f.TxtMarL(0), "RENNES", "Rennes"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cle);
    c.boite->SetText("avant");
    choix_ = c.cle;
    c.bouton->SetValue(true);
    EXPECT_EQ(c.boite->Text(), c.ecrite);
    choix_ = "";  // a picker left without a choice
    c.bouton->SetValue(true);
    EXPECT_EQ(c.boite->Text(), c.ecrite);
    choix_ = "DUPONT";  // a key the index no longer has
    c.bouton->SetValue(true);
    EXPECT_EQ(c.boite->Text(), c.ecrite);
  }
  EXPECT_EQ(picker.Calls(), 3 * 7);
  // The box set by the picker is converted as a typed value.
  ConversionLieu = "1";
  choix_ = "SAINT MALO";
  f.TxtLieuNaiss.SetText("");
  f.CmdLieuNaiss.SetValue(true);
  EXPECT_EQ(f.TxtLieuNaiss.Text(), "SAINT-MALO");
}

TEST_F(ChoixFiche, WithoutAnIndexedTypeTheButtonOpensNothing) {
  FrmMisajour& f = Ouvrir();
  std::string code = "NAME";
  Ecrire_Indice(1, "|", code, 0);  // surnames no longer indexed
  vb::ModalHook picker("FrmLMotClé", [](vb::Form&) { ValeurChoisie = "MARTIN"; });
  f.T_Nom.SetText("Martin");
  f.CmdSelNom.SetValue(true);
  f.CmdLieuNaiss.SetValue(true);  // a new base indexes no birth place
  EXPECT_EQ(picker.Calls(), 0);
  EXPECT_EQ(f.T_Nom.Text(), "Martin");
}

TEST_F(ChoixFiche, TheUnionRowWindowGetsTheSelectedUnion) {
  // A person of two unions.
  const int32_t n = Nouvelle_Personne();
  Ecrire_Identite(n, "Martin;Jean;;;");
  Ecrire_Sexe(n, "H");
  for (const char* conjoint : {"Durand;Marie;;;", "Petit;Louise;;;"}) {
    const int32_t femme = Nouvelle_Personne();
    Ecrire_Identite(femme, conjoint);
    Ecrire_Sexe(femme, "F");
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, n);
    Ecrire_Epouse(m, femme);
    Maj_UnionsPersonne(n, m, "A");
    Maj_UnionsPersonne(femme, m, "A");
  }
  Ouvrir_FichePersonne(n);
  FrmMisajour& f = *FicheChargee();
  ASSERT_EQ(f.L_Conjoint.Rows(), 2);
  vb::RegisterForm("FrmMot", [] { return new MotsFactice(); });
  std::vector<std::pair<std::string, std::string>> vus;
  vb::ModalHook mots("FrmMot", [&vus](vb::Form& w) { vus.emplace_back(w.Tag(), w.FindControl("PnlCmd")->Tag()); });
  for (int r = 0; r < 2; ++r) {
    f.L_Conjoint.SetRow(r);
    f.CmdPnlMotMar.SetValue(true);
  }
  f.CmdPnlMot.SetValue(true);
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_EQ(vus[0].first, "Mariage");
  EXPECT_EQ(vus[0].second, std::to_string(f.Union_Grille(1)));
  EXPECT_EQ(vus[1].second, std::to_string(f.Union_Grille(2)));
  EXPECT_NE(vus[0].second, vus[1].second);
  EXPECT_EQ(vus[2].first, "Individu");
}

}  // namespace
