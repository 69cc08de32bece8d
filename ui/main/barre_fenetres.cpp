#include "ui/main/barre_fenetres.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/ranks.h"
#include "common/report_options.h"
#include "platform/strings.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

int Onglet_Sous(double x, double largeur, int parLigne, int onglets) {
  if (onglets < 1) return -1;
  int i = 0;
  if (largeur > 0 && parLigne > 0) i = static_cast<int>(x / (largeur / parLigne));
  return std::clamp(i, 0, onglets - 1);
}

vb::Form* Fenetre_Onglet(int i) {
  const std::vector<vb::Form*>& fenetres = vb::Forms();
  if (i < 0 || static_cast<size_t>(i) + 2 >= fenetres.size()) return nullptr;
  return fenetres[i + 2];
}

void MDIForm1::Minuterie2_Timer() {
  const std::vector<vb::Form*> fenetres = vb::Forms();
  const int n = static_cast<int>(fenetres.size());
  if (n < 3) {
    Fenetre.SetVisible(false);
    return;
  }
  // The selection set here follows the active window: it brings none forward.
  majOnglets_ = true;
  try {
    Fenetre.SetVisible(true);
    Fenetre.Move(0, vb::kKeep, BarreFenetre.ScaleWidth());
    Fenetre.SetTabs(n - 2);
    Fenetre.SetTabsPerRow(n - 2);
    vb::Form* active = ActiveChild();
    for (int i = 0; i <= n - 3; ++i) {
      Fenetre.SetTabCaption(i, fenetres[i + 2]->Caption());
      if (fenetres[i + 2] == active) Fenetre.SetTab(i);
    }
    Fenetre.SetHeight(BarreFenetre.ScaleHeight());
  } catch (...) {
    majOnglets_ = false;
    throw;
  }
  majOnglets_ = false;
}

void MDIForm1::Fenetre_Click(int /*PreviousTab*/) {
  if (majOnglets_) return;
  vb::Form* fenetre = Fenetre_Onglet(Fenetre.Tab());
  if (fenetre && fenetre->Visible()) fenetre->ZOrder(0);
}

namespace {

void Montrer_Personne(vb::Form& fenetre, const char* etiquette, int32_t p) {
  if (vb::Control* c = fenetre.FindControl(etiquette)) c->SetCaption(Nom_DatesVie(p));
}

}  // namespace

void MDIForm1::Fenetre_DragDrop(const vb::DragSource& Source, double X, double /*Y*/) {
  // A document ("I") or an event ("E") is nobody to show.
  if (!Source.Tag.empty() && (Source.Tag[0] == 'I' || Source.Tag[0] == 'E')) return;
  vb::Form* w = Fenetre_Onglet(Onglet_Sous(X, Fenetre.Width(), Fenetre.TabsPerRow(), Fenetre.Tabs()));
  if (!w) return;
  // Only a person of the base: not 0, a number within the records, not deleted.
  const int32_t p = Personne_Valide(Source.Tag);
  if (p == 0) return;
  auto est = [w](const char* nom) { return vb::EqualsText(w->Name(), nom); };
  // A window that reads its input when it activates is sent behind first
  // when it is the active one, so that the focus activates it again.
  auto reactiver = [this, w] {
    if (ActiveChild() == w) w->ZOrder(1);
    w->SetFocus();
  };
  if (est("FrmMisajour")) {
    if (SaisieEnCours && !Valider_FicheEnCours()) return;
    PersonneCourante = p;
    reactiver();
  } else if (est("FrmImpression")) {
    PersonneRapport = p;
    Montrer_Personne(*w, "E_Pers", p);
    w->SetFocus();
  } else if (est("FrmAscendants") || est("FrmDescendants")) {
    // A row of the list's own grid dropped back on it changes nothing.
    if (vb::EqualsText(Source.FormName, w->Name()) && vb::EqualsText(Source.Name, "Grille1")) return;
    const bool ascendants = est("FrmAscendants");
    (ascendants ? RacineAscendants : RacineDescendants) = p;
    (ascendants ? RecalculAscendants : RecalculDescendants) = true;
    reactiver();
  } else if (est("FrmExporter")) {
    PersonneChoisie = p;
    Montrer_Personne(*w, "EtiNom", p);
    w->SetFocus();
  }
}
