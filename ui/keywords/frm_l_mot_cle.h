// FrmLMotClé: the modal value picker. It lists every value of one data type
// (a surname, first name or place, or any keyword type) in ascending order
// of the folded value with its number of occurrences, scrolled to a start
// text, and returns the value clicked. The caller sets MarqueDonnee,
// ValeurChoisie and TexteDepart (base/keyword_values.h) and shows it through
// Afficher_ChoixValeur (ui/main/choix_valeur.h).
//
// An indexed type is read from its index list, one page of 17 entries at a
// time; any other type is gathered from the complete text of every person.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class FrmLMotClé : public vb::Form {
 public:
  FrmLMotClé();

  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::VScrollBar VScroll1{*this, "VScroll1"};
  vb::Label EtiRecherche{*this, "EtiRecherche"};
  vb::Menu MnuFin{*this, "MnuFin"};
  vb::Menu MnuImpression{*this, "MnuImpression"};
  vb::Menu MnuRécap{*this, "MnuRécap", -1, &MnuImpression};
  vb::Menu MnuRécapImp{*this, "MnuRécapImp", -1, &MnuRécap};
  vb::Menu MnuRécapRTF{*this, "MnuRécapRTF", -1, &MnuRécap};
  vb::Menu MnuRécapHTML{*this, "MnuRécapHTML", -1, &MnuRécap};
  vb::Menu MnuEnsemble{*this, "MnuEnsemble", -1, &MnuImpression};

  // The rows shown at once.
  static constexpr int kLignesVisibles = 17;

  // The definition listed (from 1, 0 when no definition has the marker),
  // its marker and label, and its index list ("" when not indexed).
  int16_t NumeroMotCle = 0;
  std::string LibelleMotCle;
  std::string ListeEntreesIndex;
  // The counts of the list: values and occurrences.
  int64_t NombreValeurs = 0, NombreOccurrences = 0;
  // The vertical print position of a printed recap on its current page.
  double PositionVerticale = 0;
  // The page of frame M of the persons-of-every-value site.
  std::string PagePrincipale;

  // The outputs of the menu MnuImpression, plugged in by the windows that
  // write them; an item stays disabled while its command is missing.
  struct Commandes {
    std::function<void(FrmLMotClé&)> RecapImprimante, RecapRtf, RecapHtml, Ensemble;
  };
  static Commandes& Sorties();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  void Grille1_Click();
  void VScroll1_Change();
  void MnuFin_Click();

 private:
  void Remplir();
  void Remplir_ParParcours();
  void Remplir_DepuisIndex();
  void Afficher_Page();
  void Terminer_Remplissage();
  void Choisir(const std::string& valeur);
  void Quitter();
  // The main window's hourglass, shown from the load to the end of the filling.
  void Sablier(bool actif);
  // The design's inner size, and the window centred on the screen.
  void Centrer();
  double largeur_ = 0, hauteur_ = 0;

  bool rempli_ = false;
  // While the persons are read: what the user asked meanwhile, done once
  // the reading has stopped.
  bool parcours_ = false;
  bool arret_ = false, quitter_ = false, choix_ = false;
  std::string valeurCliquee_;
  bool pagination_ = false;
  bool sablier_ = false;
  // While an output of the menu runs: a choice, Quit, Escape or the close
  // box stop it (DemandeArret) and are done once it has returned.
  bool sortie_ = false;
  void Lancer_Sortie(const std::function<void(FrmLMotClé&)>& commande);
};
