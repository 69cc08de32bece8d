#include "ui/main/mdi_form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/messages_commands.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/reprises.h"
#include "base/sauvegarde.h"
#include "ui/main/minuterie.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/charsets.h"
#include "common/chart_geometry.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/guard.h"
#include "ui/main/barre_outils.h"
#include "ui/main/frm_about.h"
#include "ui/main/frm_debut.h"
#include "ui/main/help_menu.h"
#include "ui/main/historiques.h"
#include "ui/main/principale_base.h"
#include "ui/main/r_affich.h"
#include "ui/texts/traduire_feuille.h"

std::string LigneCommande;
int16_t MinutesSansSauvegarde = 0;

std::function<bool()> EcritureBase_EnCours;

namespace {

MDIForm1* g_principale = nullptr;

// Writes the open base back (`ecrire`: a save, or the close of the base);
// false after message 2603 naming the cause when a file error stopped it.
// The base then stays open with every change it had, its journal keeping
// the last save, so that the user can make room and save again.
bool Ecrire_BaseOuverte(void (*ecrire)()) {
  try {
    ecrire();
    return true;
  } catch (const vb::RuntimeError& e) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEnregistrementImpossible), e.description()), vb::vbExclamation);
    return false;
  }
}

// The menu tree with the captions it has before the catalogue gives its own.
// An element of a menu array has its index; "-" is a separator.
struct ElementMenu {
  const char* parent;  // "" for a menu of the menu bar
  const char* nom;
  int indice;
  const char* caption;
};

constexpr ElementMenu kMenus[] = {
    {"", "MnuFichier", -1, "&Fichier"},
    {"MnuFichier", "MnuNouveau", -1, "&Nouveau"},
    {"MnuFichier", "MnuOuvrir", -1, "&Ouvrir"},
    {"MnuFichier", "MnuEnregistrer", -1, "&Enregistrer"},
    {"MnuFichier", "MnuFermer", -1, "&Fermer"},
    {"MnuFichier", "MnuSep99", -1, "-"},
    {"MnuFichier", "MnuLangue", -1, "&Langue"},
    {"MnuLangue", "MnuLng", 0, ""},
    {"MnuFichier", "MnuSép10", -1, "-"},
    {"MnuFichier", "MnuSauvegarde", -1, "&Sauvegarde"},
    {"MnuFichier", "MnuRestauration", -1, "&Restauration"},
    {"MnuFichier", "MnuSép11", -1, "-"},
    {"MnuFichier", "MnuImporter", -1, "&Importer"},
    {"MnuFichier", "MnuExporterSélectif", -1, "&Exporter"},
    {"MnuFichier", "MnuGénéanet", -1, "GénéaNet"},
    {"MnuFichier", "MnuIntégrerTelvora", -1, "In&tégrer"},
    {"MnuFichier", "MnuTelvora97", -1, "De Telvora 3 à Telvora 97"},
    {"MnuFichier", "MnuRelevé", -1, "Relevé"},
    {"MnuRelevé", "MnuRelevéMariage", -1, "Mariage"},
    {"MnuRelevé", "MnuBaptème", -1, "Baptême"},
    {"MnuRelevé", "MnuSépulture", -1, "Sépulture"},
    {"MnuRelevé", "MnuRelevéAscendance", -1, "Ascendance"},
    {"MnuFichier", "MnuSép12", -1, "-"},
    {"MnuFichier", "MnuImprimer", -1, "Im&primer"},
    {"MnuFichier", "MnuImprimante", -1, "Confi&guration"},
    {"MnuFichier", "MnuSép13", -1, "-"},
    {"MnuFichier", "MnuQuitter", -1, "&Quitter"},
    {"MnuFichier", "Rien2", -1, "-"},
    {"MnuFichier", "MnuHisto", 0, ""},
    {"MnuFichier", "MnuHisto", 1, ""},
    {"MnuFichier", "MnuHisto", 2, ""},
    {"MnuFichier", "MnuHisto", 3, ""},
    {"MnuFichier", "MnuHisto", 4, ""},

    {"", "MnuEditer", -1, "&Editer"},
    {"MnuEditer", "MnuModif", -1, "&Fiche"},
    {"MnuEditer", "MnuNouvInd", -1, "&Nouvelle fiche"},
    {"MnuEditer", "CmdFusionFiches", -1, "Fusion de Fiches"},
    {"MnuEditer", "MnuDescription", -1, "Description"},
    {"MnuEditer", "MnuSép20", -1, "-"},
    {"MnuEditer", "MnuPrécédent", -1, "&Précédent"},
    {"MnuEditer", "MnuSuivant", -1, "&Suivant"},
    {"MnuEditer", "MnuListe", -1, "&Lister"},
    {"MnuEditer", "MnuAller1_1", -1, "Aller au [1]"},
    {"MnuEditer", "MnuAller1_2", -1, "Aller au {1}"},
    {"MnuEditer", "MnuSép22", -1, "-"},
    {"MnuEditer", "MnuDeCujus", -1, "De Cujus"},
    {"MnuDeCujus", "MnuDeCujus1", -1, "De Cujus &1"},
    {"MnuDeCujus", "MnuDeCujus2", -1, "De Cujus &2"},
    {"MnuEditer", "MnuSép21", -1, "-"},
    {"MnuEditer", "MnuEvénements", -1, "&Evénements"},
    {"MnuEditer", "MnuImage", -1, "&Documents"},
    {"MnuEditer", "Rien", -1, "-"},
    {"MnuEditer", "MnuArbAsc", -1, "Arborescence Ascendants"},
    {"MnuEditer", "MnuArbDesc", -1, "Arborescence Descendants"},

    {"", "MnuRech", -1, "&Recherche"},
    {"MnuRech", "MnuRecherche", -1, "Recherche N&om"},
    {"MnuRech", "MnuRechTexte", -1, "Recherche &Mot-clé"},
    {"MnuRech", "MnuRechCouple", -1, "Recherche Couple"},
    {"MnuRech", "MnuRechEvt", -1, "Recherche E&vénement"},
    {"MnuRech", "MnuSép23", -1, "-"},
    {"MnuRech", "MnuAscendants", -1, "&Ascendants"},
    {"MnuRech", "MnuDescendant", -1, "&Descendants"},
    {"MnuRech", "MnuSep24", -1, "-"},
    {"MnuRech", "MnuParenté", -1, "Parenté"},

    {"", "MnuUtilitaires", -1, "&Outils"},
    {"MnuUtilitaires", "MnuGraphisme", -1, "&Graphisme"},
    {"MnuUtilitaires", "Menu35", -1, "-"},
    {"MnuUtilitaires", "MnuInternet", -1, "Internet"},
    {"MnuInternet", "MnuWeb", -1, "Web"},
    {"MnuInternet", "MnuHTML", -1, "Générer HTML"},
    {"MnuUtilitaires", "MnuSép32", -1, "-"},
    {"MnuUtilitaires", "MnuRéorganiser", -1, "&Réorganiser"},
    {"MnuUtilitaires", "MnuControle", -1, "Con&trôle cohérence"},
    {"MnuUtilitaires", "MnuDépannage", -1, "Dépa&nnage"},
    {"MnuUtilitaires", "MnuRePMinMaj", -1, "Reprise Minuscules/Majuscules"},
    {"MnuUtilitaires", "MnuRepPrénom", -1, "Reprise Mots-clés Nom/Prénom"},
    {"MnuUtilitaires", "MnuDoublonMariage", -1, "Doublon Mariage"},
    {"MnuUtilitaires", "CmdRemplacement", -1, "Remplacement"},

    {"", "MnuAffichage", -1, "&Affichage"},
    {"MnuAffichage", "MnuParamêtres", -1, "&Paramêtres"},
    {"MnuAffichage", "MnuSep41", -1, "-"},
    {"MnuAffichage", "MnuMotClé", -1, "&Mots-clés"},
    {"MnuAffichage", "MnuCommune", -1, "&Commune"},
    {"MnuAffichage", "MnuCalendrier", -1, "C&alendrier"},
    {"MnuAffichage", "MnuStatistiques", -1, "&Statistiques"},
    {"MnuAffichage", "MnuAnniv", -1, "Anniversaires"},
    {"MnuAffichage", "MnuUsuels", -1, "&Mots usuels"},
    {"MnuAffichage", "MnuAfffic", -1, "Base de données"},

    {"", "MnuFenêtre", -1, "&Fenêtre"},
    {"MnuFenêtre", "MnuGauche", -1, "Décalage gauche"},
    {"MnuFenêtre", "MnuDroite", -1, "Décalage droit"},
    {"MnuFenêtre", "MnuSep42", -1, "-"},
    {"MnuFenêtre", "MnuAgrandir", -1, "&Agrandir"},
    {"MnuFenêtre", "MnuDiminuer", -1, "&Réduire"},
    {"MnuFenêtre", "MnuArranger", -1, "&Arranger"},

    {"", "CHMenus", -1, "?"},
    {"CHMenus", "HelpMenu", 1, "&Index"},
    {"CHMenus", "HelpMenu", 5, "-"},
    {"CHMenus", "HelpMenu", 6, "&A Propos"},
    {"CHMenus", "HelpMenu", 7, "-"},
    {"CHMenus", "HelpMenu", 8, "&Fichier d'Aide"},

    // Pop-up menus, never on the menu bar.
    {"", "MnuFamille", -1, "Famille"},
    {"MnuFamille", "MnuIndividu", 0, ""},
    {"", "MnuHistorique", -1, "Historique"},
    {"MnuHistorique", "MnuEdit", 1, ""},
    {"MnuHistorique", "MnuEdit", 2, ""},
    {"MnuHistorique", "MnuEdit", 3, ""},
    {"MnuHistorique", "MnuEdit", 4, ""},
    {"MnuHistorique", "MnuEdit", 5, ""},
    {"MnuHistorique", "MnuEdit", 6, ""},
    {"MnuHistorique", "MnuEdit", 7, ""},
    {"MnuHistorique", "MnuEdit", 8, ""},
    {"MnuHistorique", "MnuEdit", 9, ""},
    {"MnuHistorique", "MnuEdit", 10, ""},
    {"", "MnuRécapAnniv", -1, "Impression"},
    {"MnuRécapAnniv", "MnuImpAnniv", -1, "Imprimante"},
    {"MnuRécapAnniv", "MnuRTFAnniv", -1, "RTF"},
    {"MnuRécapAnniv", "MnuHTMLAnniv", -1, "HTML"},
};

// The pop-up menus: shown where a window asks, never on the menu bar.
constexpr const char* kMenusSurgissants[] = {"MnuFamille", "MnuHistorique", "MnuRécapAnniv"};


// The captions of the window from the catalogue, in the order they are set.
struct TexteControle {
  const char* nom;
  int indice;
  int32_t message;
};

constexpr TexteControle kTextes[] = {
    {"CmdAnnuler", -1, 2}, {"LblAccueil", -1, 3}, {"MnuFichier", -1, 4}, {"MnuNouveau", -1, 5},
    {"MnuOuvrir", -1, 6}, {"MnuEnregistrer", -1, 7}, {"MnuFermer", -1, 8}, {"MnuImporter", -1, 9},
    {"MnuExporterSélectif", -1, 14}, {"MnuIntégrerTelvora", -1, 18}, {"MnuImprimer", -1, 19},
    {"MnuImprimante", -1, 20}, {"MnuQuitter", -1, 21}, {"MnuEditer", -1, 22}, {"MnuRech", -1, 121},
    {"MnuModif", -1, 23}, {"MnuNouvInd", -1, 24}, {"MnuPrécédent", -1, 25}, {"MnuSuivant", -1, 26},
    {"MnuListe", -1, 27}, {"MnuRecherche", -1, 28}, {"MnuRechTexte", -1, 29}, {"MnuAscendants", -1, 30},
    {"MnuDescendant", -1, 31}, {"MnuParenté", -1, 860}, {"MnuArbAsc", -1, 364}, {"MnuArbDesc", -1, 365},
    {"MnuUtilitaires", -1, 34}, {"MnuRechEvt", -1, 43}, {"MnuParamêtres", -1, 35}, {"MnuMotClé", -1, 36},
    {"MnuCommune", -1, 37}, {"MnuCalendrier", -1, 38}, {"MnuStatistiques", -1, 557},
    {"MnuEvénements", -1, 43}, {"MnuUsuels", -1, 39}, {"MnuImage", -1, 40}, {"MnuGraphisme", -1, 44},
    {"MnuRéorganiser", -1, 46}, {"MnuControle", -1, 47}, {"MnuDépannage", -1, 48},
    {"MnuRePMinMaj", -1, 49}, {"MnuRepPrénom", -1, 50}, {"MnuAffichage", -1, 51},
    {"MnuAgrandir", -1, 52}, {"MnuDiminuer", -1, 53}, {"MnuFenêtre", -1, 54}, {"MnuArranger", -1, 55},
    {"MnuGauche", -1, 56}, {"MnuDroite", -1, 57}, {"MnuSauvegarde", -1, 41}, {"MnuRestauration", -1, 42},
    {"MnuLangue", -1, 944}, {"MnuAnniv", -1, 953}, {"MnuHTML", -1, 1335}, {"MnuAfffic", -1, 60},
    {"CmdFusionFiches", -1, 346}, {"MnuAller1_1", -1, 357}, {"MnuAller1_2", -1, 358},
    {"MnuDescription", -1, 967}, {"MnuRechCouple", -1, 367}, {"MnuRelevé", -1, 976},
    {"MnuRelevéMariage", -1, 977}, {"MnuDoublonMariage", -1, 980}, {"HelpMenu", 1, 59},
    {"HelpMenu", 6, 62}, {"HelpMenu", 8, 345},
};

// The language name of a catalogue file: the name up to its first ".", its
// first character in capitals and the others in small letters.
std::string Nom_Langue(const std::string& fichier) {
  const std::string nom = fichier.substr(0, fichier.find('.'));
  return vb::UCase(vb::Left(nom, 1)) + vb::LCase(vb::Mid(nom, 2));
}

constexpr int kMsgQuitter = 2978;  // the question before the program ends

bool Confirmer_Quitter() {
  return vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgQuitter), Banniere_Programme()),
                    vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
}

}  // namespace

MDIForm1* FenetrePrincipale() { return g_principale; }

MDIForm1::MDIForm1() : vb::MDIForm("MDIForm1") {
  g_principale = this;
  SetCaption(Banniere_Programme());

  L_Accueil.SetAlign(vb::vbAlignTop);
  L_Accueil.SetHeight(1800);
  L_Accueil.SetBackColor(0xF0E8E0);
  LblAccueil.SetContainer(&L_Accueil);
  LblAccueil.SetAlignment(vb::vbCenter);
  LblAccueil.SetWordWrap(true);
  LblAccueil.SetFontSize(14);
  LblAccueil.SetFontBold(true);

  CadreGénéral.SetAlign(vb::vbAlignTop);
  CadreGénéral.SetVisible(false);
  TxAccueil.SetContainer(&CadreGénéral);
  Minuterie1.SetContainer(&CadreGénéral);
  Minuterie2.SetContainer(&CadreGénéral);
  Minuterie1.SetInterval(60000);
  Minuterie1.OnTimer = [this] { Minuterie1_Timer(); };
  Minuterie2.SetInterval(1000);
  Minuterie2.SetEnabled(false);
  Minuterie2.OnTimer = [this] { Minuterie2_Timer(); };

  CdrExecution.SetAlign(vb::vbAlignTop);
  CdrExecution.SetHeight(900);
  CdrExecution.SetVisible(false);
  for (vb::Label* l : {&LblExecution, &Message1, &Message2}) l->SetContainer(&CdrExecution);
  LblExecution.Move(120, 60, 6000, 270);
  LblExecution.SetFontBold(true);
  Message1.Move(120, 330, 6000, 240);
  Message2.Move(120, 570, 6000, 240);
  CmdAnnuler.SetContainer(&CdrExecution);
  CmdAnnuler.Move(6300, 240, 1500, 400);
  CmdAnnuler.Click = [this] { CmdAnnuler_Click(); };

  PicAide.SetAlign(vb::vbAlignBottom);
  PicAide.SetHeight(330);
  PicAide.SetBackColor(0x80FFFF);  // yellow
  Aide.SetContainer(&PicAide);
  // The help line always fills its panel.
  PicAide.Resize = [this] { Aide.Move(0, 0, PicAide.ScaleWidth(), PicAide.ScaleHeight()); };
  PicAide.Resize();
  vb::SetHelpLineHook([this](const std::string& texte) { Aide.SetCaption(texte); });

  BarreFenetre.SetAlign(vb::vbAlignBottom);
  BarreFenetre.SetHeight(400);
  BarreFenetre.SetVisible(false);
  Fenetre.SetContainer(&BarreFenetre);
  Fenetre.SetVisible(false);
  Fenetre.TabClick = [this](int PreviousTab) { Fenetre_Click(PreviousTab); };
  Fenetre.DragDrop = [this](const vb::DragSource& Source, double X, double Y) { Fenetre_DragDrop(Source, X, Y); };
  Toolbar1.SetAlign(vb::vbAlignTop);
  ImageList1.SetImageSize(24, 24);
  Toolbar1.SetImageList(&ImageList1);
  // Built and shown once a base is open.
  Toolbar1.SetVisible(false);

  MnuImporter_Click = [this] { MnuImporter_Executer(); };
  Construire_Menus();
  FilesDropped = [this](const std::vector<std::string>& fichiers) { MDIForm_OLEDragDrop(fichiers); };
  SetBaseNotifications(this);
  vb::Jobs().SetView(this);
}

MDIForm1::~MDIForm1() {
  vb::Jobs().SetView(nullptr);
  if (&Notifications() == this) SetBaseNotifications(nullptr);
  vb::SetHelpLineHook(nullptr);
  if (g_principale == this) g_principale = nullptr;
}

void MDIForm1::Construire_Menus() {
  for (const ElementMenu& e : kMenus) {
    vb::Menu* parent = *e.parent ? &Mnu(e.parent) : nullptr;
    vb::Menu* menu;
    if (e.indice < 0) {
      menus_.push_back(std::make_unique<vb::Menu>(*this, e.nom, -1, parent));
      menu = menus_.back().get();
    } else {
      auto& tableau = tableaux_[e.nom];
      if (!tableau) tableau = std::make_unique<vb::ControlArray<vb::Menu>>(*this, e.nom, parent);
      menu = &tableau->Add(e.indice);
    }
    menu->SetCaption(e.caption);
  }
  for (const char* nom : kMenusSurgissants) Mnu(nom).SetVisible(false);
  Mnu("Rien2").SetVisible(false);
  for (int i = 0; i <= 4; ++i) {
    MnuHisto()(i).SetVisible(false);
    MnuHisto()(i).Click = [this, i] { MnuHisto_Click(i); };
  }
  for (int k = 1; k <= 10; ++k) MnuEdit()(k).Click = [this, k] { MnuEdit_Click(k); };
  MnuLng()(0).Click = [this] { MnuLng_Click(0); };
  MnuLng().Wire([this](vb::Menu& m) { m.Click = [this, i = m.Index()] { MnuLng_Click(i); }; });
  Mnu("MnuOuvrir").Click = [this] { MnuOuvrir_Click(); };
  Mnu("MnuEnregistrer").Click = [this] { MnuEnregistrer_Click(); };
  Mnu("MnuFermer").Click = [this] { MnuFermer_Click(); };
  Mnu("MnuQuitter").Click = [this] { MnuQuitter_Click(); };
  Mnu("MnuAfffic").Click = [this] { MnuAfffic_Click(); };
  Mnu("MnuSauvegarde").Click = [this] {
    if (!Refuser_PendantTravail()) Sauvegarde::Sauvegarder_Base();
  };
  Mnu("MnuRestauration").Click = [this] {
    if (Refuser_PendantTravail()) return;
    std::string restauree = Sauvegarde::Restaurer_Base();
    if (restauree.empty()) return;
    FichierDemande = restauree;
    MnuOuvrir_Click();
  };
  Mnu("MnuRePMinMaj").Click = [] { Reprises::Reprise_MinMaj(); };
  Mnu("HelpMenu", 1).Click = [] { Aide::HelpMenu_Click(1); };
  Mnu("HelpMenu", 6).Click = [] { About::Afficher(nullptr); };
  Mnu("HelpMenu", 8).Click = [] { Aide::HelpMenu_Click(8); };
  Mnu("MnuRepPrénom").Click = [] { Reprises::Reprise_MotsCles(); };
  Mnu("MnuImporter").Click = [this] {
    if (MnuImporter_Click) MnuImporter_Click();
  };
  Mnu("MnuIntégrerTelvora").Click = [this] { MnuIntegrer_Executer(); };
  // An item of earlier editions: never shown, and it does nothing.
  Mnu("MnuTelvora97").SetVisible(false);
  Mnu("MnuTelvora97").SetEnabled(false);
  Mnu("MnuTelvora97").Click = [] {};
  Brancher_Commandes();
  Appliquer_EtatMenus(false);
}

vb::Menu& MDIForm1::Mnu(std::string_view name, int index) const {
  auto* menu = dynamic_cast<vb::Menu*>(FindControl(name, index));
  if (!menu) vb::Raise(vb::ErrSubscript, "MDIForm1." + std::string(name));
  return *menu;
}

// ---- start-up and shut-down --------------------------------------------

void MDIForm1::Form_Load() {
  Records().Lire_Reglages();
  Verifier_DossierTravail();
  Detecter_OrdreDate();
  DemandeArret = false;
  SetWindowState(vb::vbNormal);
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect zone = ecran->availableGeometry();
    Move(vb::ToTwips(zone.left()), vb::ToTwips(zone.top()), vb::ToTwips(zone.width()),
         vb::ToTwips(zone.height()));
  }
  Charger_Icones();
  Placer_Bandes();
  ModeTri = "1";
  TxAccueil.SetVisible(false);
  Construire_MenuLangues();
  Appliquer_EtatMenus(false);
  RecentBasesChanged();
  JeuCaracteres = "1";
  FichierDemande.clear();
  Traiter_Fichier(LigneCommande);
}

void MDIForm1::Placer_Bandes() {
  L_Accueil.SetTop(0);
  LblAccueil.Move(0, 300, L_Accueil.ScaleWidth(), L_Accueil.ScaleHeight() - 300);
}

void MDIForm1::Construire_MenuLangues() {
  int i = 0;
  for (const std::string& fichier : vb::DirList(vb::JoinPath(vb::ProgramFolder(), "*.mes"))) {
    vb::Menu& item = i == 0 ? MnuLng()(0) : MnuLng().Load(i);
    const std::string langue = Nom_Langue(fichier);
    item.SetCaption(langue);
    // The item opens the file it was made from, whatever the case of its name.
    item.SetTag(vb::JoinPath(vb::ProgramFolder(), fichier));
    item.SetChecked(langue == Langue);
    item.SetVisible(true);
    ++i;
  }
}

void MDIForm1::Traiter_Fichier(const std::string& nomme) {
  if (nomme.empty()) return;
  // A path relative to the current folder is taken whole from there, so that
  // the base is known by one path (its settings and its place in the recent bases).
  const std::string fichier = nomme.front() == '/' ? nomme : vb::JoinPath(vb::CurDir(), nomme);
  if (Refuser_BaseAutreEdition(fichier)) return;
  const std::string extension = vb::UCase(vb::Right(fichier, 4));
  if (extension == vb::UCase(std::string(".").append(Extension_Dialogue()))) {
    if (!vb::FileExists(fichier)) return;
    FichierDemande = fichier;
    MnuOuvrir_Click();
  } else if (extension == ".TVR" || extension == ".GED") {
    if (!vb::FileExists(fichier) || !MnuImporter_Click) return;
    FichierDemande = fichier;
    MnuImporter_Click();
  }
}

void MDIForm1::MDIForm_OLEDragDrop(const std::vector<std::string>& fichiers) {
  if (!fichiers.empty()) Traiter_Fichier(fichiers.front());
}

void MDIForm1::Ajuster_AuBureau() {
  QWidget* w = window();
  QScreen* ecran = w ? w->screen() : nullptr;
  if (ajusteAuBureau_ || !ecran || !w->isVisible()) return;
  const QRect zone = ecran->availableGeometry();
  const QRect cadre = w->frameGeometry(), interieur = w->geometry();
  // The window manager puts its frame round the window a little after the
  // window shows: until then the frame is the window itself. It is looked
  // for again for two seconds; a desktop without frames has none.
  if (cadre == interieur && essaisAuBureau_ < 40) {
    ++essaisAuBureau_;
    QTimer::singleShot(50, w, [this] { Ajuster_AuBureau(); });
    return;
  }
  ajusteAuBureau_ = true;
  if (zone.contains(cadre)) return;
  // The frame's edges taken off the area, so that the status line shows.
  const QMargins bords(interieur.left() - cadre.left(), interieur.top() - cadre.top(),
                       cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom());
  w->setGeometry(zone.marginsRemoved(bords));
}

void MDIForm1::Form_Activate() {
  Ajuster_AuBureau();
  const auto& fenetres = vb::Forms();
  for (size_t i = 1; i < fenetres.size(); ++i) {
    if (!fenetres[i]->MDIChild()) {
      fenetres[i]->ZOrder(0);
      return;
    }
  }
}

void MDIForm1::Form_Resize() {
  // The welcome caption keeps covering its panel.
  if (L_Accueil.Visible()) Placer_Bandes();
  if (!BaseOuverte.empty()) Placer_FrmDebut();
}

void MDIForm1::MnuQuitter_Click() {
  // A running job is tested first, so that a refused quit leaves every
  // window as it was; then the pending edit; then the question.
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  if (!Confirmer_Quitter()) return;
  fermetureAcceptee_ = true;
  Decharger_AutresFenetres();
  if (!Unload()) fermetureAcceptee_ = false;
}

void MDIForm1::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (fermetureAcceptee_) return;
  if (Refuser_PendantTravail()) {
    Cancel = true;
    return;
  }
  if (SaisieEnCours && !Valider_FicheEnCours()) {
    Cancel = true;
    return;
  }
  if (!Confirmer_Quitter()) {
    Cancel = true;
    return;
  }
  fermetureAcceptee_ = true;
}

void MDIForm1::Form_Unload(int& Cancel) {
  // A base that cannot be written back keeps the program open.
  if (!CheminBase.empty() && !BaseOuverte.empty() && !Fermer_BaseOuverte()) {
    Cancel = 1;
    fermetureAcceptee_ = false;
    return;
  }
  Sauver_Reglages();
  for (const char* prefixe : {"Crit", "Suit"}) {
    const std::string travail = vb::JoinPath(DossierTravail, prefixe + NomBase + ".tmp");
    try {
      if (!NomBase.empty() && vb::FileExists(travail)) vb::Kill(travail);
    } catch (const vb::RuntimeError&) {
    }
  }
  QCoreApplication::quit();
}

bool MDIForm1::Fermer_BaseOuverte() { return Ecrire_BaseOuverte([] { Fermer_Base(); }); }

void MDIForm1::Decharger_AutresFenetres() { Decharger_FenetresFilles(*this); }

void Decharger_FenetresFilles(MDIForm1& principale) {
  const std::vector<vb::Form*> fenetres = vb::Forms();
  for (vb::Form* f : fenetres)
    if (f != &principale && f->Loaded()) f->Unload();
}

// ---- the long-job frame --------------------------------------------------

bool MDIForm1::Refuser_PendantTravail() {
  // A job that has hidden its frame to ask a question is still running.
  if (!vb::Jobs().Visible() && !vb::Jobs().Running() && !convertisseurEnCours_) return false;
  vb::MsgBox(Lire_Message(503), vb::vbOKOnly);
  return true;
}

void MDIForm1::CmdAnnuler_Click() { vb::Jobs().RequestStop(); }

void MDIForm1::JobChanged() {
  const vb::JobHost& travail = vb::Jobs();
  LblExecution.SetCaption(travail.Title());
  Message1.SetCaption(travail.Line1());
  Message2.SetCaption(travail.Line2());
  CmdAnnuler.SetEnabled(travail.CancelEnabled());
  const bool montree = CdrExecution.Visible() != travail.Visible();
  if (montree) {
    CdrExecution.SetVisible(travail.Visible());
    ArrangeAligned();
  }
  CdrExecution.Refresh();
  // A job that never turns the event loop (the reorganisation) would show
  // nothing of its stages: the frame is painted at once, at most every 50 ms.
  static QElapsedTimer peint;
  static bool arretPeint = true;
  if (travail.Visible() && CdrExecution.widget() &&
      (montree || arretPeint != travail.CancelEnabled() || !peint.isValid() || peint.elapsed() >= 50)) {
    CdrExecution.widget()->repaint();
    peint.restart();
    arretPeint = travail.CancelEnabled();
  }
}

void MDIForm1::HourglassChanged(bool busy) {
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

// ---- opening, saving and closing ---------------------------------------------

void MDIForm1::MnuOuvrir_Click() {
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  if (BaseOuverte == "1" && !Fermer_BaseOuverte()) return;
  std::string fichier, nomBase;
  if (FichierDemande.empty()) {
    vb::FileDialogRequest demande;
    demande.title = Lire_Message(543);
    demande.filter = Filtre_Bases();
    demande.defaultExt = Extension_Dialogue();
    demande.initialFolder = Dossier_Bases();
    demande.fileMustExist = true;
    demande.overwritePrompt = false;
    fichier = vb::Messages().GetOpenFileName(demande);
    nomBase = NomBase_Choisi(fichier);
  } else {
    fichier = FichierDemande;
    nomBase = NomBase_Demande(fichier);
    FichierDemande.clear();
  }
  // A cancelled dialog, a file that is not there or the other edition's
  // base: the base that was open goes on as after a save. No base file is
  // ever made here.
  if (!fichier.empty() && Refuser_BaseAutreEdition(fichier)) {
    Reprendre_BasePrecedente();
    return;
  }
  if (fichier.empty() || !vb::FileExists(fichier)) {
    if (!fichier.empty()) vb::MsgBox(Remplacer_Param1(Lire_Message(700), fichier), vb::vbOKOnly);
    Reprendre_BasePrecedente();
    return;
  }
  if (!Ouvrir_Choisi(fichier, nomBase)) return;
  if (Afficher_Famille) Afficher_Famille();
}

void MDIForm1::MnuHisto_Click(int Index) {
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  const std::string fichier = MnuHisto()(Index).Tag();
  // Tested before anything is closed: the open base stays as it is.
  if (Refuser_BaseAutreEdition(fichier)) return;
  if (fichier.empty() || !vb::FileExists(fichier)) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(700), fichier), vb::vbOKOnly);
    return;
  }
  if (BaseOuverte == "1" && !Fermer_BaseOuverte()) return;
  if (!Ouvrir_Choisi(fichier, NomBase_Choisi(fichier))) return;
  if (Afficher_Famille) Afficher_Famille();
}

bool MDIForm1::Ouvrir_Choisi(const std::string& fichier, const std::string& nomBase) {
  // The windows go first, while the paths are still those of the base they
  // belong to (the merge window saves its pairs beside it).
  Decharger_AutresFenetres();
  const std::string ancienBase = CheminBase, ancienJournal = CheminJournal, ancienExport = CheminExport,
                    ancienGedcom = CheminGedcom;
  NomFichier = fichier;
  Deriver_Chemins(fichier);
  if (!Ouvrir_Base()) {
    // Refused with its own message: the base that was open is taken up again.
    CheminBase = ancienBase;
    CheminJournal = ancienJournal;
    CheminExport = ancienExport;
    CheminGedcom = ancienGedcom;
    Reprendre_BasePrecedente();
    return false;
  }
  NomBase = nomBase;
  Vider_HistoriqueGraphique();
  L_Accueil.SetVisible(false);
  CadreGénéral.SetVisible(false);
  TxAccueil.SetVisible(false);
  Decharger_AutresFenetres();
  vb::DoEvents();
  Preparer_BaseOuverte();
  return true;
}

void MDIForm1::Reprendre_BasePrecedente() {
  if (CheminBase.empty()) return;
  Ouverture::Rouvrir_FichierBase();
}

void MDIForm1::Preparer_BaseOuverte() { Preparer_FenetreBase(*this); }

void Preparer_FenetreBase(MDIForm1& f) {
  f.Mnu("MnuTelvora97").SetVisible(false);
  if (BarreMenus != "1") f.Construire_BarreOutils();
  f.Toolbar1.SetVisible(BarreMenus != "1");
  const bool barre = BarreFenetres != "0";
  f.BarreFenetre.SetVisible(barre);
  f.Minuterie2.SetEnabled(barre);
  f.PicAide.SetVisible(Assistant != "1");
  // The bands first, so that the chart takes the area they leave.
  f.ArrangeAligned();
  f.Placer_FrmDebut();
  f.Appliquer_EtatMenus(true);
  f.SetCaption(CheminBase);
  if (DocumentTitre != 0) {
    const std::string titre = Lire_TitreDocument(DocumentTitre);
    if (!titre.empty()) f.SetCaption(titre);
  }
  f.ArrangeAligned();
}

void MDIForm1::MnuFermer_Click() {
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  // The windows go while the base and its paths are still there.
  Decharger_AutresFenetres();
  if (!CheminBase.empty() && BaseOuverte == "1" && !Fermer_BaseOuverte()) return;
  FichierBase().Close();
  BaseOuverte.clear();
  NbPersonnesTriees = 0;
  FinBase = 0;
  PersonneAffichee = 0;
  RangPersonneAffichee = 0;
  NumeroMaxMariage = 0;
  NombreMotsCles = 0;
  NumeroMaxPersonne = NumeroMaxEvenement = NumeroMaxDocument = 0;
  NombreEvenements = NombreDocuments = 0;
  CheminExport.clear();
  CheminBase.clear();
  CheminJournal.clear();
  SetCaption(Banniere_Programme());
  Vider_HistoriqueGraphique();
  Appliquer_EtatMenus(false);
  Decharger_AutresFenetres();
  NombreCasesUtilisees = 0;
}

void MDIForm1::MnuEnregistrer_Click() {
  // Without a base there is nothing to save.
  if (CheminBase.empty() || BaseOuverte != "1") return;
  Ecrire_BaseOuverte([] { Enregistrer_Base(); });
}

void MDIForm1::Minuterie1_Timer() {
  // Never in the middle of a long job: the flush or the save comes on a
  // later tick, once the job has ended; nor in the middle of a merge, which
  // saves the base itself once it is written whole.
  if (vb::Jobs().Visible() || (EcritureBase_EnCours && EcritureBase_EnCours())) return;
  if (MinutesSansSauvegarde <= FrequenceSauvegarde) {
    if (!CheminBase.empty()) {
      if (BaseOuverte == "1") FichierBase().Flush();
      MinutesSansSauvegarde = static_cast<int16_t>(MinutesSansSauvegarde + 1);
    }
  } else if (!CheminBase.empty()) {
    vb::Hourglass sablier;
    MnuEnregistrer_Click();
    MinutesSansSauvegarde = 0;
  }
  if (Numeroter_DeCujusDemandes) Numeroter_DeCujusDemandes();
}

// ---- the language and the counts ---------------------------------------------

void MDIForm1::MnuLng_Click(int Index) {
  vb::Menu& item = MnuLng()(Index);
  if (item.Checked()) return;
  // The new catalogue is opened first; the one in use stays when it cannot be.
  if (!Ouvrir_Catalogue(item.Tag())) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(700), item.Tag()), vb::vbOKOnly);
    return;
  }
  Reinitialiser_Messages();
  Charger_Icones();
  const std::vector<vb::Form*> fenetres = vb::Forms();
  for (vb::Form* f : fenetres) {
    if (f == this) continue;
    vb::Guard([f] { textes::Traduire_Feuille(*f); });
  }
  for (int i = 0; i <= MnuLng().UBound(); ++i)
    if (MnuLng().Exists(i)) MnuLng()(i).SetChecked(false);
  item.SetChecked(true);
  Langue = item.Caption();
}

void MDIForm1::MnuAfffic_Click() {
  const std::string texte = Lire_Message(156) + vb::Str(NbPersonnesTriees) + "\n\r" + Lire_Message(659) +
                            vb::Str(NumeroMaxMariage) + "\n\r" + Lire_Message(643) + vb::Str(NombreEvenements) +
                            "\n\r" + Lire_Message(645) + vb::Str(NombreDocuments);
  vb::MsgBox(texte, vb::vbOKOnly, Lire_Message(60));
}

void MDIForm1::Charger_Icones() {
  Aide.SetCaption(Lire_Message(1));
  barre::Charger_Catalogue(ImageList1);
  for (const TexteControle& t : kTextes) {
    if (vb::Control* c = FindControl(t.nom, t.indice)) c->SetCaption(Lire_Message(t.message));
  }
  // The welcome names the running edition.
  LblAccueil.SetCaption(Remplacer_Param1(Lire_Message(3), Banniere_Programme()));
}

// ---- what the store tells the window -----------------------------------------

void MDIForm1::CaptionChanged(const std::string& caption) { SetCaption(caption); }

void MDIForm1::RecentBasesChanged() {
  for (int i = 0; i <= 4; ++i) {
    const ElementHistorique& e = HistoriqueBases.elements[i];
    vb::Menu& item = MnuHisto()(i);
    item.SetTag(e.Tag);
    item.SetCaption(e.Caption);
    item.SetVisible(e.Visible && !e.Tag.empty());
  }
  Mnu("Rien2").SetVisible(HistoriqueBases.separateurVisible);
}

void MDIForm1::ChartGenerations(int16_t ascendantes, int16_t descendantes) {
  GenerationsAscendantes = ascendantes;
  GenerationsDescendantes = descendantes;
}

void MDIForm1::ReferencePersonCaption(int reference, const std::string& caption) {
  Mnu(reference == 2 ? "MnuDeCujus2" : "MnuDeCujus1").SetCaption(caption);
}
