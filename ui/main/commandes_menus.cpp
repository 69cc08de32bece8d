// The commands of the main window's menus that bring up other windows, the
// items still waiting for the window or command that will run them, and the
// toolbar, whose buttons run the commands of the menu items.
#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "base/base_file.h"
#include "base/keywords.h"
#include "base/ranks.h"
#include "base/sauvegarde.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "maintenance/controle.h"
#include "platform/draw/printer.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/cp1252.h"
#include "platform/ui/form_ways.h"
#include "ui/main/anniversaires_commandes.h"
#include "ui/main/barre_outils.h"
#include "ui/main/commandes_maintenance.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/page_web.h"
#include "ui/main/r_affich.h"
#include "ui/main/releve_commande.h"
#include "ui/main/sorties_web.h"

int32_t DocumentCourant = 0;

namespace {

// How a command brings up its window.
enum class Facon {
  Avant,        // brought forward
  Reactiver,    // re-activated, then brought forward
  Nouvelle,     // a new instance, brought forward
  TagPersonne,  // loaded, its tag the displayed person, brought forward
  Modale,       // shown modally
  SansAttendre, // shown without waiting
};

struct CommandeFenetre {
  const char* menu;
  const char* fenetre;
  Facon facon;
};

// The items that bring up a window. An item stays disabled until the
// window's class is registered (vb::RegisterForm) by whoever builds it.
constexpr CommandeFenetre kFenetres[] = {
    {"CmdFusionFiches", "FrmFusion", Facon::Avant},
    {"MnuDoublonMariage", "FrmFusion", Facon::Avant},
    {"CmdRemplacement", "FrmRemplacement", Facon::SansAttendre},
    {"MnuArbAsc", "FrmBrancheAsc", Facon::TagPersonne},
    {"MnuArbDesc", "FrmBrancheDesc", Facon::TagPersonne},
    {"MnuCalendrier", "FrmCalendrier", Facon::Avant},
    {"MnuCommune", "FrmCommune", Facon::Avant},
    {"MnuEvénements", "FrmLstEvt", Facon::Avant},
    {"MnuExporterSélectif", "FrmExporter", Facon::Avant},
    {"MnuGraphisme", "FrmGraphisme", Facon::Avant},
    {"MnuImage", "FrmLstImage", Facon::Avant},
    {"MnuImprimer", "FrmImpression", Facon::Avant},
    {"MnuMotClé", "FrmMotClé", Facon::Avant},
    {"MnuParamêtres", "FrmParametre", Facon::Modale},
    {"MnuParenté", "FrmRechAscendant", Facon::Nouvelle},
    {"MnuRechCouple", "FrmRechCouple", Facon::Nouvelle},
    {"MnuRecherche", "FrmRecherche", Facon::Avant},
    {"MnuRechEvt", "FrmRechEvt", Facon::Avant},
    {"MnuRechTexte", "FrmRechTexte", Facon::Nouvelle},
    {"MnuUsuels", "FrmUsuels", Facon::Avant},
    {"MnuAscendants", "FrmAscendants", Facon::Reactiver},
    {"MnuDescendant", "FrmDescendants", Facon::Reactiver},
    // Commands of their own below, with the window they need.
    {"MnuAnniv", "FrmAnniv", Facon::Avant},
    {"MnuStatistiques", "FrmStats", Facon::Avant},
    {"MnuDescription", "FrmDesImage", Facon::Avant},
    {"MnuWeb", "FrmOLE", Facon::Avant},
    {"MnuModif", "FrmMisajour", Facon::Avant},
    {"MnuNouvInd", "FrmMisajour", Facon::Avant},
    {"MnuListe", "FrmNom", Facon::Modale},
    {"MnuAller1_1", "FrmNom", Facon::Modale},
    {"MnuAller1_2", "FrmNom", Facon::Modale},
    {"MnuDeCujus1", "FrmNom", Facon::Modale},
    {"MnuDeCujus2", "FrmNom", Facon::Modale},
};

// The menus of the bar that hold base commands only, and the File menu's
// base commands.
constexpr const char* kMenusDeBase[] = {"MnuEditer", "MnuRech", "MnuUtilitaires", "MnuAffichage", "MnuFenêtre"};
constexpr const char* kCommandesDeBaseFichier[] = {"MnuEnregistrer", "MnuFermer", "MnuImprimer", "MnuExporterSélectif",
                                                   "MnuGénéanet", "MnuIntégrerTelvora", "MnuSauvegarde"};

bool Commande_DeBaseFichier(std::string_view nom) {
  for (const char* n : kCommandesDeBaseFichier)
    if (nom == n) return true;
  return false;
}

bool Commande_DeBase(const vb::Menu& item) {
  if (Commande_DeBaseFichier(item.Name())) return true;
  // The settings open with or without a base, although their item sits in
  // a menu of base commands (the toolbar reaches it when that menu is hidden).
  if (item.Name() == "MnuParamêtres") return false;
  for (const vb::Menu* m = &item; m; m = m->ParentMenu())
    for (const char* nom : kMenusDeBase)
      if (m->Name() == nom) return true;
  return false;
}

void Amener(const CommandeFenetre& c) {
  switch (c.facon) {
    case Facon::Avant:
      vb::BringForward(c.fenetre);
      break;
    case Facon::Reactiver:
      // The lists of the chart's person, computed again when they activate.
      if (std::string_view(c.fenetre) == "FrmAscendants") {
        RacineAscendants = PersonneAffichee;
        RecalculAscendants = true;
      } else if (std::string_view(c.fenetre) == "FrmDescendants") {
        RacineDescendants = PersonneAffichee;
        RecalculDescendants = true;
      }
      vb::Reactivate(c.fenetre);
      break;
    case Facon::Nouvelle:
      vb::BringForward(vb::NewInstance(c.fenetre));
      break;
    case Facon::TagPersonne:
      if (vb::Form* f = vb::DefaultForm(c.fenetre)) {
        f->SetTag(std::to_string(PersonneAffichee));
        vb::BringForward(f);
      }
      break;
    case Facon::Modale:
      vb::ShowModal(c.fenetre);
      break;
    case Facon::SansAttendre:
      vb::ShowModeless(c.fenetre);
      break;
  }
}

// Outils > Doublon Mariage: the duplicate merge window on every union, once
// the surnames are indexed (the search goes by their index).
void Doublon_Mariage(MDIForm1& principale) {
  if (principale.Refuser_PendantTravail()) return;
  int16_t d = 1;
  while (d <= NombreMotsCles && !Lire_Indice(d).starts_with("|")) ++d;
  if (d > NombreMotsCles || Lire_PositionIndice(d) == 0) {
    vb::MsgBox(Lire_Message(1338), vb::vbOKOnly);
    return;
  }
  if (Ouvrir_FusionUnions) Ouvrir_FusionUnions(1, NumeroMaxMariage);
}

}  // namespace

void MDIForm1::Brancher_Commandes() {
  for (const CommandeFenetre& c : kFenetres) {
    if (!Mnu(c.menu).Click) Mnu(c.menu).Click = [&c] { Amener(c); };
  }
  Mnu("MnuDescription").Click = [this] { MnuDescription_Click(); };
  Mnu("MnuGénéanet").Click = [this] { MnuGénéanet_Click(); };
  Mnu("MnuHTML").Click = [this] { MnuHTML_Click(*this); };
  Mnu("MnuImpAnniv").Click = [this] { MnuImpAnniv_Click(*this); };
  Mnu("MnuRTFAnniv").Click = [this] { MnuRTFAnniv_Click(*this); };
  Mnu("MnuHTMLAnniv").Click = [this] { MnuHTMLAnniv_Click(*this); };
  Mnu("MnuWeb").Click = [] { Commande_Web(); };
  Mnu("MnuAnniv").Click = [this] { MnuAnniv_Click(); };
  Mnu("MnuModif").Click = [this] { MnuModif_Click(); };
  Mnu("MnuNouveau").Click = [this] { MnuNouveau_Click(); };
  Mnu("MnuNouvInd").Click = [this] { MnuNouvInd_Click(); };
  Mnu("MnuStatistiques").Click = [this] { MnuStatistiques_Click(); };
  Mnu("MnuRéorganiser").Click = [this] { MnuRéorganiser_Click(*this); };
  Mnu("MnuDépannage").Click = [this] { MnuDépannage_Click(*this); };
  Mnu("MnuDoublonMariage").Click = [this] { Doublon_Mariage(*this); };
  Mnu("MnuControle").Click = [] { Controler_Base(); };
  Mnu("MnuPrécédent").Click = [this] { MnuPrécédent_Click(); };
  Mnu("MnuSuivant").Click = [this] { MnuSuivant_Click(); };
  Mnu("MnuListe").Click = [this] { MnuListe_Click(); };
  Mnu("MnuDeCujus1").Click = [this] { MnuDeCujus1_Click(); };
  Mnu("MnuDeCujus2").Click = [this] { MnuDeCujus2_Click(); };
  Mnu("MnuAller1_1").Click = [this] { MnuAller1_1_Click(); };
  Mnu("MnuAller1_2").Click = [this] { MnuAller1_2_Click(); };
  Mnu("MnuArranger").Click = [this] { MnuArranger_Click(); };
  Mnu("MnuFenêtre").Click = [this] { Lister_Fenetres(); };
  Mnu("MnuImprimante").Click = [this] { MnuImprimante_Click(); };
  Mnu("MnuAgrandir").Click = [] {
    if (FrmDébut* g = Graphique()) g->MnuAgrandir_Click();
  };
  Mnu("MnuDiminuer").Click = [] {
    if (FrmDébut* g = Graphique()) g->MnuDiminuer_Click();
  };
  Mnu("MnuGauche").Click = [] {
    if (FrmDébut* g = Graphique()) g->MnuGauche_Click();
  };
  Mnu("MnuDroite").Click = [] {
    if (FrmDébut* g = Graphique()) g->MnuDroite_Click();
  };
  Toolbar1.ButtonClick = [this](vb::Button& b) { Toolbar1_ButtonClick(b); };
  Toolbar1.ButtonMenuClick = [this](vb::ButtonMenu& m) { Toolbar1_ButtonMenuClick(m); };

  // The commands wired so far take the same guard.
  for (vb::Menu* item : Menus())
    if (item->Click && item->ParentMenu() && item->Index() < 0) Brancher(item->Name(), std::move(item->Click));
  Brancher_Releves(*this);
}

void MDIForm1::Brancher(std::string_view menu, std::function<void()> commande) {
  vb::Menu& item = Mnu(menu);
  commandes_[std::string(menu)] = commande;
  if (!Commande_DeBase(item)) {
    item.Click = std::move(commande);
    return;
  }
  item.Click = [commande = std::move(commande)] {
    if (BaseOuverte == "1" && commande) commande();
  };
}

bool MDIForm1::Commande_EnAttente(const std::string& menu) const {
  if (menu == "MnuImporter") return !MnuImporter_Click;
  if (menu == "MnuControle") return !vb::FormRegistered("FrmControle");
  if (menu == "MnuRéorganiser") return Reorganisation_Absente();
  if (Releve_EnAttente(menu)) return true;
  for (const CommandeFenetre& c : kFenetres)
    if (menu == c.menu) return !vb::FormRegistered(c.fenetre);
  return false;
}

void MDIForm1::Appliquer_EtatMenus(bool baseOuverte, bool nouvelleBase) {
  menusDeBase_ = baseOuverte;
  for (const char* nom : kCommandesDeBaseFichier)
    if (!nouvelleBase || std::string_view(nom) != "MnuSauvegarde") Mnu(nom).SetEnabled(baseOuverte);
  if (!nouvelleBase) Mnu("MnuRestauration").SetEnabled(!baseOuverte);
  for (const char* nom : kMenusDeBase) {
    Mnu(nom).SetVisible(baseOuverte);
    Mnu(nom).SetEnabled(baseOuverte);
  }
  // The items of the two tables: available once their command is there.
  auto suivre = [&](const char* nom) {
    Mnu(nom).SetEnabled(!Commande_EnAttente(nom) && (baseOuverte || !Commande_DeBaseFichier(nom)));
  };
  for (const CommandeFenetre& c : kFenetres) suivre(c.menu);
  suivre("MnuImporter");
  suivre("MnuControle");
  suivre("MnuRéorganiser");
  for (const char* nom : kMenusReleve) suivre(nom);
  Synchroniser_BarreOutils();
}

bool MDIForm1::Commande_Disponible(const vb::Menu& item) const {
  for (const vb::Menu* m = &item; m; m = m->ParentMenu())
    if (!m->Enabled()) return false;
  return true;
}

// ---- commands ----------------------------------------------------------------

void MDIForm1::MnuDescription_Click() {
  if (DocumentTitre != 0) {
    Ouvrir_DescriptionDocument(DocumentTitre);
    return;
  }
  // No description yet: a new document made ready for it.
  DocumentCourant = 0;
  vb::Form* f = vb::NewInstance("FrmDesImage");
  if (!f) return;
  f->SetTag("I0");
  Preparer_DescriptionBase(*f);
  vb::BringForward(f);
}

void Ouvrir_DescriptionDocument(int32_t d) {
  DocumentCourant = d;
  const std::string tag = "I" + std::to_string(d);
  if (vb::Form* ouverte = vb::FindFormByTag("FrmDesImage", tag)) {
    vb::BringForward(ouverte);
    return;
  }
  vb::Form* f = vb::NewInstance("FrmDesImage");
  if (!f) return;
  f->SetTag(tag);
  if (d == DocumentTitre) Preparer_DescriptionBase(*f);
  vb::BringForward(f);
}

void Preparer_DescriptionBase(vb::Form& f) {
  // An e-mail address in place of a file.
  if (vb::Control* c = f.FindControl("Label", 1)) c->SetCaption("E-Mail");
  for (const char* nom : {"CmdVisu", "ChkOle", "OLE1", "CmdFichier"})
    if (vb::Control* c = f.FindControl(nom)) c->SetVisible(false);
  if (vb::Control* c = f.FindControl("CboTypeDoc")) c->SetText(Lire_Message(967));
}

void MDIForm1::MnuArranger_Click() {
  area()->cascadeSubWindows();
  Placer_FrmDebut();
}

void MDIForm1::Placer_FrmDebut() {
  if (FrmDébut* g = Graphique()) g->Move(0, 0, ScaleWidth(), ScaleHeight());
}

void MDIForm1::Lister_Fenetres() {
  QMenu* menu = Mnu("MnuFenêtre").SubMenu();
  for (QAction* a : fenetresListees_) {
    menu->removeAction(a);
    delete a;
  }
  fenetresListees_.clear();
  std::vector<vb::Form*> fenetres;
  for (vb::Form* f : Children())
    if (f->Visible()) fenetres.push_back(f);
  if (fenetres.empty()) return;
  fenetresListees_.push_back(menu->addSeparator());
  const vb::Form* active = ActiveChild();
  int numero = 0;
  for (vb::Form* f : fenetres) {
    ++numero;
    QAction* a = menu->addAction(QStringLiteral("&%1 ").arg(numero) + Q(f->Caption()));
    a->setCheckable(true);
    a->setChecked(f == active);
    QObject::connect(a, &QAction::triggered, a, [f] {
      for (vb::Form* g : vb::Forms())
        if (g == f) vb::BringForward(f);
    });
    fenetresListees_.push_back(a);
  }
}

void MDIForm1::MnuImprimante_Click() {
  // The printer chosen becomes the program's current printer; the system's
  // default printer is left as it is.
  try {
    vb::PrinterSetupRequest demande;
    demande.title = Lire_Message(540);
    for (const vb::PrinterInfo& p : vb::Printers())
      demande.printers.push_back({p.DeviceName, p.Orientation, p.PaperSize});
    demande.current = {vb::Printer().DeviceName(), vb::Printer().Orientation(), vb::Printer().PaperSize()};
    if (!vb::Messages().ShowPrinterSetup(demande)) return;
    const vb::PrinterSetupChoice& choix = demande.current;
    bool installee = false;
    for (const vb::PrinterSetupChoice& p : demande.printers) installee = installee || p.DeviceName == choix.DeviceName;
    if (!installee) return;
    vb::SetPrinter({choix.DeviceName, choix.Orientation, choix.PaperSize});
    vb::Printer().SetOrientation(choix.Orientation);
    vb::Printer().SetPaperSize(choix.PaperSize);
  } catch (const vb::RuntimeError&) {
  }
}

void MDIForm1::MnuModif_Click() {
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  vb::Form* fiche = vb::SendBack("FrmMisajour");
  if (!fiche) return;
  PersonneCourante = NbPersonnesTriees != 0 ? PersonneAffichee : 0;
  vb::BringForward(fiche);
}

void MDIForm1::MnuNouvInd_Click() {
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  PersonneCourante = 0;
  vb::Form* fiche = vb::DefaultForm("FrmMisajour");
  if (!fiche) return;
  if (ActiveChild() == fiche) fiche->ZOrder(1);
  vb::BringForward(fiche);
}

void MDIForm1::MnuAnniv_Click() {
  if (Refuser_PendantTravail()) return;
  vb::BringForward("FrmAnniv");
}

void MDIForm1::MnuStatistiques_Click() {
  if (Refuser_PendantTravail()) return;
  // The statistics cover the whole base.
  EnsembleVisu.clear();
  vb::BringForward("FrmStats");
}

// ---- the toolbar -------------------------------------------------------------

void MDIForm1::Construire_BarreOutils() {
  barre::Construire(Toolbar1, ImageList1, Icones);
  Synchroniser_BarreOutils();
}

void MDIForm1::Synchroniser_BarreOutils() {
  for (int i = 1; i <= Toolbar1.Count(); ++i) {
    vb::Button& b = Toolbar1.Buttons(i);
    const std::string menu = barre::Menu_DuBouton(b.Key());
    if (menu.empty()) continue;
    // Fermer still closes the windows left without a base.
    const auto* item = dynamic_cast<const vb::Menu*>(FindControl(menu));
    const bool sansBase = !menusDeBase_ && item && menu != "MnuFermer" && Commande_DeBase(*item);
    b.SetEnabled(!Commande_EnAttente(menu) && !sansBase);
  }
}

void MDIForm1::Toolbar1_ButtonClick(vb::Button& Button) {
  const std::string menu = barre::Menu_DuBouton(Button.Key());
  if (menu.empty()) return;
  if (Commande_EnAttente(menu)) return;
  // With no base open, the commands that need one do nothing, as their
  // items do; Fermer still closes the windows left.
  if (auto* item = dynamic_cast<vb::Menu*>(FindControl(menu));
      item && BaseOuverte != "1" && menu != "MnuFermer" && Commande_DeBase(*item))
    return;
  auto commande = commandes_.find(menu);
  if (commande != commandes_.end() && commande->second) {
    // A copy: the command may rebuild the toolbar or rewire the menus.
    const std::function<void()> lancer = commande->second;
    lancer();
  } else if (auto* item = dynamic_cast<vb::Menu*>(FindControl(menu)); item && item->Click) {
    item->Click();
  }
}

void MDIForm1::Toolbar1_ButtonMenuClick(vb::ButtonMenu& ButtonMenu) {
  // A key that names no person of the base (a deleted record, a number out
  // of range) is ignored.
  const std::string& cle = ButtonMenu.Key();
  if (cle.size() < 2 || cle[0] != 'I') return;
  const int32_t p = Personne_Valide(cle.substr(1));
  if (p == 0) return;
  PersonneAffichee = p;
  if (Afficher_Famille) Afficher_Famille();
}
