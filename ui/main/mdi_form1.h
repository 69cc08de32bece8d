// The main window: the MDI frame of the program, its start-up and shut-down,
// the base commands of the File menu, the automatic save, the execution frame
// of long jobs and the Language menu.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifications.h"
#include "platform/jobs.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class QAction;

// The program's command line, taken whole as one path.
extern std::string LigneCommande;
// Timer ticks that flushed the base since the last automatic save.
extern int16_t MinutesSansSauvegarde;

class MDIForm1 : public vb::MDIForm, public BaseNotifications, public vb::JobView {
 public:
  MDIForm1();
  ~MDIForm1() override;

  // ---- controls ----
  vb::ImageList ImageList1{*this, "ImageList1"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  vb::PictureBox L_Accueil{*this, "L_Accueil"};
  vb::Label LblAccueil{*this, "LblAccueil"};
  vb::PictureBox CadreGénéral{*this, "CadreGénéral"};
  vb::TextBox TxAccueil{*this, "TxAccueil"};
  vb::Timer Minuterie1{*this, "Minuterie1"};
  vb::Timer Minuterie2{*this, "Minuterie2"};
  vb::PictureBox CdrExecution{*this, "CdrExecution"};
  vb::Label LblExecution{*this, "LblExecution"};
  vb::Label Message1{*this, "Message1"};
  vb::Label Message2{*this, "Message2"};
  vb::CommandButton CmdAnnuler{*this, "CmdAnnuler"};
  vb::PictureBox PicAide{*this, "PicAide"};
  vb::Label Aide{*this, "Aide"};
  vb::PictureBox BarreFenetre{*this, "BarreFenetre"};
  vb::SSTab Fenetre{*this, "Fenetre", -1, 1};

  // A menu item by name (and index, for an element of a menu array).
  vb::Menu& Mnu(std::string_view name, int index = -1) const;
  vb::ControlArray<vb::Menu>& MnuLng() const { return *tableaux_.at("MnuLng"); }
  vb::ControlArray<vb::Menu>& MnuHisto() const { return *tableaux_.at("MnuHisto"); }
  vb::ControlArray<vb::Menu>& MnuIndividu() const { return *tableaux_.at("MnuIndividu"); }
  vb::ControlArray<vb::Menu>& MnuEdit() const { return *tableaux_.at("MnuEdit"); }

  // The file that the next Open or Import takes without asking.
  std::string FichierDemande;

  // What later parts of the main window plug in: the import of an exchange or
  // GEDCOM file (takes FichierDemande), the family chart window.
  std::function<void()> MnuImporter_Click;
  std::function<void()> Afficher_Famille;
  // Renumbers the relatives of the reference persons when the store asked.
  std::function<void()> Numeroter_DeCujusDemandes;

  // ---- events ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void MDIForm_OLEDragDrop(const std::vector<std::string>& fichiers);

  void MnuOuvrir_Click();
  // Fichier > Nouveau (nouvelle_base.cpp).
  void MnuNouveau_Click();
  // Import (importer_commande.cpp): a GEDCOM file read into a new base
  // beside it, which is then opened; what MnuImporter_Click runs.
  void MnuImporter_Executer();
  // Integrate (integrer_commande.cpp): an exchange file merged into the open
  // base, which is then saved and redrawn.
  void MnuIntegrer_Executer();
  // GénéaNet (geneanet_commande.cpp): the base written for the genealogy-site
  // converter, which is then run on it.
  void MnuGénéanet_Click();
  void MnuHisto_Click(int Index);
  void MnuFermer_Click();
  void MnuEnregistrer_Click();
  void MnuQuitter_Click();
  void Minuterie1_Timer();
  void CmdAnnuler_Click();
  void MnuLng_Click(int Index);
  void MnuAfffic_Click();

  // Wires the command of a menu item. Through the menu, a command of the
  // base menus or a base command of the File menu does nothing while no base
  // is open; its toolbar button runs the command itself, which decides.
  void Brancher(std::string_view menu, std::function<void()> commande);

  // The commands of the menus that this window runs itself.
  void MnuDescription_Click();
  void MnuArranger_Click();
  // Places the family chart window, when it is loaded, over the whole inner area.
  void Placer_FrmDebut();
  void MnuImprimante_Click();
  void MnuAnniv_Click();
  // Édition > Fiche: the person window on the displayed person (a new
  // person in an empty base); Édition > Nouvelle fiche: on a new person.
  void MnuModif_Click();
  void MnuNouvInd_Click();
  void MnuStatistiques_Click();
  // The moves of the displayed person (no wrap-around at either end of the
  // person order) and the reference persons, chosen in the person chooser.
  void MnuPrécédent_Click();
  void MnuSuivant_Click();
  void MnuListe_Click();
  void MnuDeCujus1_Click();
  void MnuDeCujus2_Click();
  void MnuAller1_1_Click();
  void MnuAller1_2_Click();
  // Draws the family chart of the displayed person.
  void Dessiner_Famille();
  // The "&Fenêtre" menu lists the open child windows below its items; the one
  // chosen comes to the front. Refreshed each time the menu opens.
  void Lister_Fenetres();

  // ---- the toolbar ----
  // Replaces every button from the setting "Icones" (this empties the chart
  // history).
  void Construire_BarreOutils();
  // Runs the command of the button's menu item whatever the state of that
  // item: the command decides what to do (Close with no base open does what
  // Close does then). A command still waiting for its window runs nothing.
  void Toolbar1_ButtonClick(vb::Button& Button);
  // A person of the chart history chosen: the chart shows that person.
  void Toolbar1_ButtonMenuClick(vb::ButtonMenu& ButtonMenu);
  // A button is disabled while its command waits for a window or a command
  // not built yet, and, with no base open, when its command needs one (as
  // its menu item is); called whenever the menu states change.
  void Synchroniser_BarreOutils();
  // True when the item and every menu above it are enabled.
  bool Commande_Disponible(const vb::Menu& item) const;

  // Loads the toolbar's image catalogue, then sets the captions of the
  // window and its menus from the catalogue of messages.
  void Charger_Icones();
  // True, after message 503, while a long job or the GénéaNet converter runs.
  bool Refuser_PendantTravail();
  // Writes the open base back and closes it (Fermer_Base); false after
  // message 2603 when a file error stopped it (a full disk): the base then
  // stays open with every change it had, and the command goes no further.
  static bool Fermer_BaseOuverte();
  // The states of the menus without a base and with a base open. A new base
  // takes the open-base state but leaves the backup and restore items as
  // they were.
  void Appliquer_EtatMenus(bool baseOuverte, bool nouvelleBase = false);

  // ---- what the store and the job host tell the window ----
  void CaptionChanged(const std::string& caption) override;
  void RecentBasesChanged() override;
  void ReferencePersonCaption(int reference, const std::string& caption) override;
  void JobChanged() override;
  void HourglassChanged(bool busy) override;
  // The family chart's generation window of the level read from the base.
  void ChartGenerations(int16_t ascendantes, int16_t descendantes) override;
  void BackgroundPicture(const std::string& path) override;  // the chart's (frm_debut.cpp)

  // ---- the window tab bar (barre_fenetres.cpp) ----
  void Minuterie2_Timer();
  void Fenetre_Click(int PreviousTab);
  void Fenetre_DragDrop(const vb::DragSource& Source, double X, double Y);
  // ---- the edit history (historiques.cpp) ----
  void MnuEdit_Click(int Index);
  void PersonHistoryCleared() override;

 private:
  void Construire_Menus();
  void Brancher_Commandes();
  bool Commande_EnAttente(const std::string& menu) const;
  void Construire_MenuLangues();
  void Traiter_Fichier(const std::string& fichier);
  void Preparer_BaseOuverte();
  void Decharger_AutresFenetres();
  bool Ouvrir_Choisi(const std::string& fichier, const std::string& nomBase);
  void Reprendre_BasePrecedente();
  void Placer_Bandes();

  std::vector<std::unique_ptr<vb::Menu>> menus_;
  std::map<std::string, std::unique_ptr<vb::ControlArray<vb::Menu>>, std::less<>> tableaux_;
  // The commands of the menu items as wired, without the menu's base guard:
  // what the toolbar runs.
  std::map<std::string, std::function<void()>, std::less<>> commandes_;
  bool fermetureAcceptee_ = false;
  // The window fills the screen's available area with its frame: the
  // frame's size is known once the window is on the screen.
  void Ajuster_AuBureau();
  bool ajusteAuBureau_ = false;
  int essaisAuBureau_ = 0;
  // True while the GénéaNet converter runs: the window stays usable, but the
  // base must stay open and a second run would share its file.
  bool convertisseurEnCours_ = false;
  // The menus' state as last applied: with a base open or without.
  bool menusDeBase_ = false;
  std::vector<QAction*> fenetresListees_;
  // True while the timer rewrites the tabs: the selection it sets is no click.
  bool majOnglets_ = false;
};

// The main window of the program while it is loaded, nullptr otherwise.
MDIForm1* FenetrePrincipale();

// The document that the description window shows (0: a new one).
extern int32_t DocumentCourant;
