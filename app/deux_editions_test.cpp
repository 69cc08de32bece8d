// The two programs side by side: the same family imported into a new base
// by each, then the base opened from the command line and every item of
// the menus and every toolbar button walked, their states and what each
// brings up written down; both walks must agree item for item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/testing_programme.h"
#include "base/personne.h"
#include "common/edition.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "testing/recording_desktop.h"
#include "testing/test_folder.h"

namespace {

using testing_programme::Programme;
using testing_support::WriteFile;

// Three generations: the parents, the couple with its marriage and its two
// children, births, a death, a baptism and a note.
const char kFamille[] =
    "0 HEAD\r\n1 CHAR ANSI\r\n"
    "0 @I1@ INDI\r\n1 NAME Jean Marie /MARTIN/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 12 MAR 1820\r\n2 PLAC Saint-Malo\r\n"
    "1 CHR\r\n2 DATE 13 MAR 1820\r\n2 PLAC Saint-Malo\r\n1 DEAT\r\n2 DATE 1880\r\n1 NOTE Meunier à Dinan\r\n"
    "1 FAMS @F1@\r\n1 FAMC @F2@\r\n"
    "0 @I2@ INDI\r\n1 NAME Marie /DURAND/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1822\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Pierre /MARTIN/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1795\r\n1 FAMS @F2@\r\n"
    "0 @I4@ INDI\r\n1 NAME Anne /MOREL/\r\n1 SEX F\r\n1 FAMS @F2@\r\n"
    "0 @I5@ INDI\r\n1 NAME Luc /MARTIN/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1846\r\n1 FAMC @F1@\r\n"
    "0 @I6@ INDI\r\n1 NAME Lise /MARTIN/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1850\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I5@\r\n1 CHIL @I6@\r\n1 MARR\r\n2 DATE 1845\r\n"
    "2 PLAC Brest\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I3@\r\n1 WIFE @I4@\r\n1 CHIL @I1@\r\n"
    "0 TRLR\r\n";

// The windows a command may show modally, each answered by closing it.
constexpr const char* kModales[] = {"FrmParametre", "FrmNom",     "FrmAbout",  "FrmPrinter1", "FrmChoixImpression",
                                    "FrmChoix",     "FrmChoixLieu", "FrmRechAscendant", "FrmImpression"};

// Answers every question as a user who declines: No, Cancel, an empty
// answer, a cancelled dialog; writes down what was asked, the test folder,
// the edition's base extension and the program's name taken out of the texts.
class Refus : public vb::MessageService {
 public:
  Refus(std::string dossier, std::string base)
      : dossier_(std::move(dossier)), base_(std::move(base)), avant_(vb::SetMessageService(this)) {}
  ~Refus() override { vb::SetMessageService(avant_); }
  Refus(const Refus&) = delete;
  Refus& operator=(const Refus&) = delete;

  std::string Neutre(std::string t) const {
    const std::string programme = Banniere_Programme();
    for (const std::string& de : {base_, dossier_, programme}) {
      const std::string vers = de == base_ ? "<base>" : de == dossier_ ? "<dossier>" : "<programme>";
      for (size_t p = t.find(de); !de.empty() && p != std::string::npos; p = t.find(de, p + vers.size()))
        t.replace(p, de.size(), vers);
    }
    return t;
  }
  int MsgBox(const std::string& prompt, int buttons, const std::string&) override {
    journal.push_back("question " + Neutre(prompt));
    switch (buttons & 7) {
      case vb::vbYesNo:
        return vb::vbNo;
      case vb::vbOKCancel:
      case vb::vbYesNoCancel:
      case vb::vbRetryCancel:
        return vb::vbCancel;
      default:
        return vb::vbOK;
    }
  }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
    journal.push_back("saisie " + Neutre(prompt));
    return "";
  }
  std::string GetOpenFileName(const vb::FileDialogRequest& r) override {
    journal.push_back("ouvrir " + Neutre(r.title));
    return "";
  }
  std::string GetSaveFileName(const vb::FileDialogRequest& r) override {
    journal.push_back("enregistrer " + Neutre(r.title));
    return "";
  }
  std::string GetFolder(const std::string& title, const std::string&) override {
    journal.push_back("dossier " + Neutre(title));
    return "";
  }
  bool ChooseColor(int32_t&, const std::string& title) override {
    journal.push_back("couleur " + title);
    return false;
  }
  bool ChooseFont(vb::FontChoice&) override {
    journal.push_back("police");
    return false;
  }
  bool ShowPrinterSetup(vb::PrinterSetupRequest& r) override {
    journal.push_back("imprimante " + r.title);
    return false;
  }

  // What was asked, in order.
  std::vector<std::string> journal;

 private:
  std::string dossier_, base_;
  vb::MessageService* avant_;
};

// What one edition's walk gives: the state of each item and each button,
// then what choosing each brought up.
struct Parcours {
  std::vector<std::string> etats, effets;
  std::string base;
};

std::string Nom_Item(const vb::Menu& m) {
  return m.Index() < 0 ? m.Name() : m.Name() + "(" + std::to_string(m.Index()) + ")";
}

// The user reaches the item: it and every menu above it visible.
bool Atteignable(const vb::Menu& m) {
  for (const vb::Menu* p = &m; p; p = p->ParentMenu())
    if (!p->Visible()) return false;
  return true;
}

// Runs a command the way the user does; writes down the modal windows it
// showed, the windows it left loaded, the files given to the desktop, a
// run-time error, and whether a base is open; then puts the program back:
// the windows it left unloaded, the walk's base (none: "") open again.
void Choisir(Programme& p, const std::string& quoi, const std::function<void()>& commande, Parcours& parcours,
             Refus& refus, testing_support::RecordingDesktop& bureau, const std::string& base) {
  std::vector<std::string> vu;
  std::vector<std::unique_ptr<vb::ModalHook>> crochets;
  for (const char* nom : kModales)
    crochets.push_back(std::make_unique<vb::ModalHook>(nom, [&vu, nom](vb::Form& f) {
      vu.push_back(std::string("modale ") + nom);
      f.Hide();
    }));
  // A dialog of Qt's own shown modally (the About box) is written down and
  // closed the same way.
  QTimer veille;
  QObject::connect(&veille, &QTimer::timeout, [&vu] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    vu.push_back("dialogue " + S(w->objectName()));
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  });
  veille.start(10);
  // The windows loaded before, by name: a window unloaded and made again
  // (the family chart when a base opens) is no new window.
  auto charges = [] {
    std::multiset<std::string> noms;
    for (vb::Form* f : vb::Forms())
      if (f->Loaded()) noms.insert(f->Name());
    return noms;
  };
  const std::multiset<std::string> avant = charges();
  const std::set<vb::Form*> presentes(vb::Forms().begin(), vb::Forms().end());
  refus.journal.clear();
  bureau.opened.clear();
  try {
    commande();
  } catch (const vb::RuntimeError& e) {
    vu.push_back("erreur " + refus.Neutre(e.what()));
  }
  Programme::Attendre();
  veille.stop();
  const std::multiset<std::string> apres = charges();
  for (auto n = apres.begin(); n != apres.end(); n = apres.upper_bound(*n)) {
    if (apres.count(*n) <= avant.count(*n)) continue;
    // The last one of that name is the one the command loaded.
    const vb::Form* f = nullptr;
    for (const vb::Form* g : vb::Forms())
      if (g->Loaded() && g->Name() == *n) f = g;
    vu.push_back("fenêtre " + *n + (f && !f->Visible() ? " cachée" : ""));
  }
  for (const std::string& o : bureau.opened) vu.push_back("bureau " + refus.Neutre(o));
  if ((BaseOuverte == "1") != !base.empty()) vu.push_back(BaseOuverte == "1" ? "base ouverte" : "base fermée");
  std::string ligne = quoi + ":";
  for (const std::string& d : refus.journal) ligne += " [" + d + "]";
  for (const std::string& j : vu) ligne += " [" + j + "]";
  parcours.effets.push_back(ligne);

  crochets.clear();
  const std::vector<vb::Form*> maintenant = vb::Forms();
  for (vb::Form* f : maintenant)
    if (!presentes.count(f) && f->Loaded() && f != p.Graphique() && f != &p.F()) f->Unload();
  vb::CollectUnloaded();
  if (base.empty() && BaseOuverte == "1") {
    p.F().MnuFermer_Click();
  } else if (!base.empty() && (BaseOuverte != "1" || CheminBase != base)) {
    p.F().FichierDemande = base;
    p.F().MnuOuvrir_Click();
  }
  Programme::Attendre();
}

// The walk over one state of the program: the state of every item of the
// menus and every toolbar button, then each reachable one chosen; each line
// begins with the item's name.
void Parcourir_Menus(Programme& p, Parcours& parcours, Refus& refus, testing_support::RecordingDesktop& bureau,
                     const std::string& base) {
  MDIForm1& f = p.F();
  const std::string titre = f.Caption();
  std::vector<vb::Menu*> items;
  for (vb::Menu* m : f.Menus()) {
    parcours.etats.push_back(Nom_Item(*m) + " \"" + refus.Neutre(m->Caption()) + "\"" + (m->Enabled() ? " actif" : "") +
                             (m->Checked() ? " coché" : "") + (m->Visible() ? " visible" : "") +
                             (f.Commande_Disponible(*m) ? " disponible" : ""));
    if (m->Items().empty() && m->Caption() != "-" && Atteignable(*m) && f.Commande_Disponible(*m)) items.push_back(m);
  }
  std::vector<std::string> boutons;
  for (int i = 1; i <= f.Toolbar1.Count(); ++i) {
    vb::Button& b = f.Toolbar1.Buttons(i);
    parcours.etats.push_back("bouton " + b.Key() + (b.Enabled() ? " actif" : "") + (b.Visible() ? " visible" : ""));
    if (b.Enabled() && b.Visible() && f.Toolbar1.Visible() && !b.Key().empty()) boutons.push_back(b.Key());
  }
  // Close and Quit last: Quit is declined, Close ends the walk's base.
  std::stable_partition(items.begin(), items.end(),
                        [](const vb::Menu* m) { return m->Name() != "MnuFermer" && m->Name() != "MnuQuitter"; });
  std::vector<std::string> noms;
  for (const vb::Menu* m : items) noms.push_back(Nom_Item(*m));
  for (size_t i = 0; i < noms.size(); ++i) {
    vb::Menu* m = items[i];
    Choisir(p, noms[i], [m] { m->Choose(); }, parcours, refus, bureau, base);
  }
  for (const std::string& cle : boutons) {
    Choisir(p, "bouton " + cle,
            [&f, cle] {
              for (int i = 1; i <= f.Toolbar1.Count(); ++i)
                if (f.Toolbar1.Buttons(i).Key() == cle) return f.Toolbar1_ButtonClick(f.Toolbar1.Buttons(i));
            },
            parcours, refus, bureau, base);
  }
  EXPECT_EQ(f.Caption(), titre);
}

Parcours Parcourir(Edition edition) {
  testing_support::TestFolder dossier;
  Parcours parcours;
  const std::string extension = edition == Edition::Telvora99 ? "TVD" : "tv2";
  WriteFile(dossier.File("Famille.ged"), kFamille);
  parcours.base = dossier.File("Famille." + extension);
  {
    // The family given on the command line becomes a new base of the edition.
    Refus refus(dossier.Path(), "." + extension);
    Programme importe(edition, dossier.File("Famille.ged"));
    EXPECT_EQ(CheminBase, parcours.base);
    EXPECT_EQ(NumeroMaxPersonne, 6);
    std::string import = "import:";
    for (const std::string& d : refus.journal) import += " [" + d + "]";
    parcours.effets.push_back(import);
  }
  Refus refus(dossier.Path(), "." + extension);
  testing_support::RecordingDesktop bureau;
  {
    // Started without a base: the welcome, the commands that need none.
    Programme p(edition);
    EXPECT_TRUE(BaseOuverte.empty());
    parcours.etats.push_back("sans base:");
    parcours.effets.push_back("sans base:");
    Parcourir_Menus(p, parcours, refus, bureau, "");
  }
  // Started on the base.
  Programme p(edition, parcours.base);
  EXPECT_EQ(CheminBase, parcours.base);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_NE(p.Graphique(), nullptr);
  std::string ouverture = "ouverture:";
  for (const std::string& d : refus.journal) ouverture += " [" + d + "]";
  parcours.etats.push_back(ouverture);
  parcours.effets.push_back(ouverture);
  Parcourir_Menus(p, parcours, refus, bureau, parcours.base);
  return parcours;
}

TEST(DeuxEditions, EveryMenuItemAndButtonHasTheSameStateAndBringsUpTheSameWindowInBothPrograms) {
  const Parcours courante = Parcourir(Edition::Telvora2001);
  const Parcours anterieure = Parcourir(Edition::Telvora99);
  ASSERT_FALSE(courante.etats.empty());
  // Side by side, item for item: the first word names the item.
  auto comparer = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const std::string x = i < a.size() ? a[i] : "(rien)", y = i < b.size() ? b[i] : "(rien)";
      EXPECT_EQ(x, y) << "Telvora2001 / Telvora99";
      if (x.substr(0, x.find_first_of(" :")) != y.substr(0, y.find_first_of(" :"))) return;
    }
  };
  comparer(courante.etats, anterieure.etats);
  comparer(courante.effets, anterieure.effets);
  if (std::getenv("TELVORA_PARCOURS"))
    for (const std::vector<std::string>* v : {&anterieure.etats, &anterieure.effets})
      for (const std::string& e : *v) std::cout << e << "\n";
  // The walk reached the windows of the program, not only the menus.
  std::string tout;
  for (const std::string& e : courante.effets) tout += e + "\n";
  for (const char* attendu : {"MnuEvénements: [fenêtre FrmLstEvt]", "MnuStatistiques: [fenêtre FrmStats]",
                              "MnuModif: [fenêtre FrmMisajour]", "[modale FrmParametre]", "[modale FrmNom]"})
    EXPECT_NE(tout.find(attendu), std::string::npos) << attendu << "\n" << tout;
}

}  // namespace
