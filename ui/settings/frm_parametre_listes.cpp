// The three list editors of the settings window: the toolbar's buttons, the
// parts of the displayed name and the name particles. They change only the
// window's lists; validation writes them into the settings.
#include "common/message.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/settings/frm_parametre.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// The item data of a separator on the toolbar lists.
constexpr int kSeparateur = 99;
// A particle that applies neither to surnames nor to first names.
constexpr int kMessageSansDrapeau = 927;
// The slots of the displayed name.
constexpr int kPartiesMaximum = 10;

// The help lines of the case conversions, by option.
constexpr int32_t kAidesConversionNom[] = {1228, 1229, 1230};
constexpr int32_t kAidesConversionPrenom[] = {1225, 1226, 1227};

// Exchanges the texts and the item data of two entries.
void Echanger(vb::ListBox& l, int a, int b) {
  const std::string texte = l.List(a);
  const int32_t donnee = l.ItemData(a);
  l.SetList(a, l.List(b));
  l.SetItemData(a, l.ItemData(b));
  l.SetList(b, texte);
  l.SetItemData(b, donnee);
}

// Appends entry i of `de` (text and item data) at the end of `vers`.
void Copier_Entree(vb::ListBox& de, int i, vb::ListBox& vers) {
  vers.AddItem(de.List(i));
  vers.SetItemData(vers.NewIndex(), de.ItemData(i));
}

// The move buttons of a list whose entry is selected: up unless it is first,
// down unless it is last.
void Autoriser_Deplacements(const vb::ListBox& l, vb::CommandButton& haut, vb::CommandButton& bas) {
  const int i = l.ListIndex();
  haut.SetEnabled(i > 0);
  bas.SetEnabled(i >= 0 && i < l.ListCount() - 1);
}

}  // namespace

void FrmParametre::Brancher_Listes() {
  for (vb::CommandButton* b : {&CmdAjtParticule, &CmdSupParticule, &CmdAjtNom, &CmdSupNom, &CmdNomUp, &CmdNomDown,
                               &CmdAjoutBarre, &CmdSuppBarre, &CmdBarreUp, &CmdBarreDown})
    b->SetEnabled(false);

  LstIcones.Click = [this] { LstIcones_Click(); };
  CmdAjoutBarre.Click = [this] { CmdAjoutBarre_Click(); };
  LstBarre.Click = [this] { LstBarre_Click(); };
  CmdSuppBarre.Click = [this] { CmdSuppBarre_Click(); };
  CmdBarreUp.Click = [this] { Deplacer_Barre(-1); };
  CmdBarreDown.Click = [this] { Deplacer_Barre(1); };

  LstNomDisp.Click = [this] { LstNomDisp_Click(); };
  CmdAjtNom.Click = [this] { CmdAjtNom_Click(); };
  LstNomAff.Click = [this] { LstNomAff_Click(); };
  CmdSupNom.Click = [this] { CmdSupNom_Click(); };
  CmdNomUp.Click = [this] { Deplacer_Nom(-1); };
  CmdNomDown.Click = [this] { Deplacer_Nom(1); };

  TxtParticule.Change = [this] { CmdAjtParticule.SetEnabled(!TxtParticule.Text().empty()); };
  CmdAjtParticule.Click = [this] { CmdAjtParticule_Click(); };
  LstParticule.Click = [this] { CmdSupParticule.SetEnabled(LstParticule.ListIndex() >= 0); };
  CmdSupParticule.Click = [this] { CmdSupParticule_Click(); };

  // The case conversions and the first-name keyword: each option its line.
  for (int i = 0; i < 3; ++i) {
    textes::Poser_LignesAide({{&ChkCnvNom(i), kAidesConversionNom[i]}});
    textes::Poser_LignesAide({{&ChkCnvPrénom(i), kAidesConversionPrenom[i]}});
  }
  for (int i : OptMPrénom.Indexes()) textes::Poser_LignesAide({{&OptMPrénom(i), i == 0 ? 1235 : 1236}});
}

// ---- toolbar ----

void FrmParametre::LstIcones_Click() {
  if (LstIcones.ListIndex() >= 0) CmdAjoutBarre.SetEnabled(true);
}

void FrmParametre::CmdAjoutBarre_Click() {
  const int i = LstIcones.ListIndex();
  if (i < 0) return;
  Copier_Entree(LstIcones, i, LstBarre);
  // The separator entry stays, so that the bar can take any number of them.
  if (LstIcones.ItemData(i) != kSeparateur) LstIcones.RemoveItem(i);
  LstIcones.SetListIndex(-1);
  CmdAjoutBarre.SetEnabled(false);
}

void FrmParametre::LstBarre_Click() {
  if (LstBarre.ListIndex() < 0) return;
  CmdSuppBarre.SetEnabled(true);
  Autoriser_Deplacements(LstBarre, CmdBarreUp, CmdBarreDown);
}

void FrmParametre::CmdSuppBarre_Click() {
  const int i = LstBarre.ListIndex();
  if (i < 0) return;
  // A button goes back to the end of the offered ones; a separator goes.
  if (LstBarre.ItemData(i) != kSeparateur) Copier_Entree(LstBarre, i, LstIcones);
  LstBarre.RemoveItem(i);
  LstBarre.SetListIndex(-1);
  for (vb::CommandButton* b : {&CmdSuppBarre, &CmdBarreUp, &CmdBarreDown}) b->SetEnabled(false);
}

void FrmParametre::Deplacer_Barre(int sens) {
  const int i = LstBarre.ListIndex(), j = i + sens;
  if (i < 0 || j < 0 || j >= LstBarre.ListCount()) return;
  Echanger(LstBarre, i, j);
  LstBarre.SetListIndex(j);
  LstBarre_Click();
}

// ---- displayed name ----

void FrmParametre::LstNomDisp_Click() {
  // The displayed name has ten slots: no part beyond them.
  if (LstNomDisp.ListIndex() >= 0) CmdAjtNom.SetEnabled(LstNomAff.ListCount() < kPartiesMaximum);
}

void FrmParametre::CmdAjtNom_Click() {
  const int i = LstNomDisp.ListIndex();
  if (i < 0 || LstNomAff.ListCount() >= kPartiesMaximum) return;
  LstNomAff.AddItem(LstNomDisp.List(i));
  LstNomDisp.RemoveItem(i);
  LstNomDisp.SetListIndex(-1);
  CmdAjtNom.SetEnabled(false);
}

void FrmParametre::LstNomAff_Click() {
  if (LstNomAff.ListIndex() < 0) return;
  CmdSupNom.SetEnabled(true);
  Autoriser_Deplacements(LstNomAff, CmdNomUp, CmdNomDown);
}

void FrmParametre::CmdSupNom_Click() {
  const int i = LstNomAff.ListIndex();
  if (i < 0) return;
  // The offered parts are sorted: the part takes its alphabetical place.
  LstNomDisp.AddItem(LstNomAff.List(i));
  LstNomAff.RemoveItem(i);
  LstNomAff.SetListIndex(-1);
  for (vb::CommandButton* b : {&CmdSupNom, &CmdNomUp, &CmdNomDown}) b->SetEnabled(false);
  // A part may be added again now that a slot is free.
  if (LstNomDisp.ListIndex() >= 0) LstNomDisp_Click();
}

void FrmParametre::Deplacer_Nom(int sens) {
  const int i = LstNomAff.ListIndex(), j = i + sens;
  if (i < 0 || j < 0 || j >= LstNomAff.ListCount()) return;
  Echanger(LstNomAff, i, j);
  LstNomAff.SetListIndex(j);
  LstNomAff_Click();
}

// ---- particles ----

void FrmParametre::CmdAjtParticule_Click() {
  const bool nom = ChkPartNom.Value() == vb::vbChecked, prenom = ChkPartPrénom.Value() == vb::vbChecked;
  if (!nom && !prenom) {
    vb::MsgBox(Lire_Message(kMessageSansDrapeau), vb::vbOKOnly);
    return;
  }
  // No test for a particle listed already; one with blanks inside ("de la")
  // is kept whole, validation reads it back up to its last " (".
  std::string entree = vb::Trim(TxtParticule.Text());
  entree.append(" (");
  if (nom) entree.append("N");
  if (prenom) entree.append("P");
  entree.append(")");
  LstParticule.AddItem(entree);
  ChkPartNom.SetValue(vb::vbChecked);
  ChkPartPrénom.SetValue(vb::vbChecked);
  TxtParticule.SetText("");
  LstParticule.SetListIndex(-1);
}

void FrmParametre::CmdSupParticule_Click() {
  const int i = LstParticule.ListIndex();
  if (i < 0) return;
  LstParticule.RemoveItem(i);
  LstParticule.SetListIndex(-1);
}
