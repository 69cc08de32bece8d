/*
 * Lets the user keep lists of words by category and send one of them to a field of another window.
 * The category codes are the value names of one settings section, and each category has a section
 * of its own whose value names are the codes of its words. Form_Load fills the combo, and choosing
 * an entry refills the word list through Remplir_Mots. The add and delete handlers change the
 * store at once and then patch the controls, so closing the window has nothing to save.
 */
#include "ui/pickers/frm_usuels.h"

#include <algorithm>

#include "common/code_table.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/texts/ressources.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr const char* kListeRubriques = "Liste Rubriques";

// The code "TITL" gives "Rubrique TITL"; an empty code gives the prefix with its trailing space,
// which is a section name too.
std::string Section_De(const std::string& code) { return "Rubrique " + code; }

}  // namespace

FrmUsuels::FrmUsuels() : vb::Form("FrmUsuels", true) {
  SetCaption("Mots Usuels");
  Panel3D1.SetCaption("Rubriques");
  Panel3D2.SetCaption("Mots");
  // Once in a panel, a control is placed from the panel's own corner, which is what Form_Resize
  // counts on.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CboRubrique, &CmdNouvRubr, &CmdSupRub})
    c->SetContainer(&Panel3D1);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&LstMot, &TxtMot, &CmdMotNouveau, &CmdMotSup})
    c->SetContainer(&Panel3D2);
  // The glyph buttons: add and delete.
  const QIcon ajouter = textes::Image_Ressource(textes::GenreRessource::Bitmap, 155);
  const QIcon supprimer = textes::Image_Ressource(textes::GenreRessource::Bitmap, 146);
  CmdNouvRubr.SetPicture(ajouter);
  CmdMotNouveau.SetPicture(ajouter);
  CmdSupRub.SetPicture(supprimer);
  CmdMotSup.SetPicture(supprimer);
  Move(vb::kKeep, vb::kKeep, 3900, 6300);

  const std::pair<vb::Control*, int> aides[] = {{&CmdMotNouveau, 1194}, {&CmdMotSup, 1195}, {&CmdNouvRubr, 1196},
                                                {&CmdSupRub, 1197},     {&LstMot, 1198},    {&TxtMot, 1199}};
  // The help text is given as a function, so it is looked up when it is wanted and not while the
  // window is being built.
  for (auto [controle, message] : aides) controle->SetHelpLine([message] { return Lire_Message(message); });

  CboRubrique.Click = [this] { CboRubrique_Click(); };
  CmdNouvRubr.Click = [this] { CmdNouvRubr_Click(); };
  CmdSupRub.Click = [this] { CmdSupRub_Click(); };
  CmdMotNouveau.Click = [this] { CmdMotNouveau_Click(); };
  CmdMotSup.Click = [this] { CmdMotSup_Click(); };
  LstMot.DblClick = [this] { LstMot_DblClick(); };
}

void FrmUsuels::Form_Load() {
  // Replaces the captions set in the constructor with those of the open catalogue.
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  Move(0, 0);
  for (const auto& [code, valeur] : vb::GetAllSettings(textes::kApplication, kListeRubriques))
    CboRubrique.AddItem(Convertir_CodeLibelle(code));
  if (CboRubrique.ListCount() > 0) {
    // Setting the text does not stand in for choosing an entry, so the words of entry 0 are filled
    // in explicitly.
    CboRubrique.SetText(CboRubrique.List(0));
    Remplir_Mots(0);
  }
}

void FrmUsuels::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) Unload();
}

void FrmUsuels::Form_Resize() {
  // A minimised or maximised window keeps the layout it had.
  if (WindowState() != vb::vbNormal) return;
  constexpr double marge = 60, haut = 300, bouton = 375, ligne = 315;
  // The floor of 4 * 375 = 1500 leaves room for the buttons and margins in a very narrow window.
  const double largeur = std::max(ScaleWidth() - 2 * marge, 4 * bouton);
  const double hauteur1 = haut + bouton + 2 * marge;
  Panel3D1.Move(marge, marge, largeur, hauteur1);
  // A row: the box, then the two buttons at the right.
  auto rangee = [&](vb::Control& boite, vb::Control& ajout, vb::Control& suppr, double top) {
    // With a panel 3780 wide, droite is 2910: the box runs from 120 to 2910 and the buttons start
    // at 2970 and 3345, ending at 3720, one margin inside the panel. The box is 315 high in a row
    // of 375, hence the 30 added to its top.
    const double droite = largeur - marge - 2 * bouton - marge;
    boite.Move(2 * marge, top + (bouton - ligne) / 2, std::max(droite - 2 * marge, 0.0), ligne);
    ajout.Move(droite + marge, top, bouton, bouton);
    suppr.Move(droite + marge + bouton, top, bouton, bouton);
  };
  rangee(CboRubrique, CmdNouvRubr, CmdSupRub, haut);
  // Three margins are taken off: above the first panel, between the two and below the second.
  const double hauteur2 = std::max(ScaleHeight() - hauteur1 - 3 * marge, haut + 2 * bouton + 2 * marge);
  Panel3D2.Move(marge, hauteur1 + 2 * marge, largeur, hauteur2);
  const double basListe = hauteur2 - bouton - 2 * marge;
  LstMot.Move(2 * marge, haut, largeur - 4 * marge, std::max(basListe - marge - haut, 0.0));
  rangee(TxtMot, CmdMotNouveau, CmdMotSup, basListe);
}

// Follows the text in the box, not the selected index, so a name that was typed but not added
// counts as well.
std::string FrmUsuels::Section_Rubrique() const {
  return Section_De(Convertir_LibelleCode(vb::Trim(CboRubrique.Text())));
}

void FrmUsuels::Remplir_Mots(int i) {
  const std::string code = Convertir_LibelleCode(vb::Trim(CboRubrique.List(i)));
  const auto mots = vb::GetAllSettings(textes::kApplication, Section_De(code));
  LstMot.Clear();
  // The unnamed value only keeps a new category's section in the store.
  for (const auto& [mot, valeur] : mots)
    if (!mot.empty()) LstMot.AddItem(Convertir_CodeLibelle(mot));
}

void FrmUsuels::CboRubrique_Click() {
  const std::string texte = CboRubrique.Text();
  // Text that matches no entry leaves the word list as it is.
  for (int i = 0; i < CboRubrique.ListCount(); ++i)
    if (CboRubrique.List(i) == texte) {
      Remplir_Mots(i);
      return;
    }
}

void FrmUsuels::CmdNouvRubr_Click() {
  const std::string code = Convertir_LibelleCode(vb::Trim(CboRubrique.Text()));
  // A category needs a name: an unnamed one would be listed as an empty entry.
  if (code.empty()) return;
  vb::SaveSetting(textes::kApplication, kListeRubriques, code, "");
  vb::SaveSetting(textes::kApplication, Section_De(code), "", "");
  CboRubrique.AddItem(CboRubrique.Text());
  // NewIndex tells where the sorted list put the entry; selecting it runs CboRubrique_Click, which
  // shows the new category's words.
  CboRubrique.SetListIndex(CboRubrique.NewIndex());
}

void FrmUsuels::CmdSupRub_Click() {
  const std::string texte = CboRubrique.Text();
  if (vb::Trim(texte).empty()) return;
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo) != vb::vbYes) return;
  const std::string code = Convertir_LibelleCode(vb::Trim(texte));
  vb::DeleteSetting(textes::kApplication, kListeRubriques, code);
  vb::DeleteSetting(textes::kApplication, Section_De(code));
  for (int i = 0; i < CboRubrique.ListCount(); ++i)
    if (CboRubrique.List(i) == texte) {
      CboRubrique.RemoveItem(i);
      break;
    }
  // The word list is not cleared here and goes on showing the deleted category's words.
  CboRubrique.SetListIndex(-1);
  CboRubrique.SetText("");
}

void FrmUsuels::CmdMotNouveau_Click() {
  vb::SaveSetting(textes::kApplication, Section_Rubrique(), Convertir_LibelleCode(vb::Trim(TxtMot.Text())), "");
  // The line shows the text as typed, while the store has the code of the trimmed text;
  // CmdMotSup_Click trims and converts again to find the same value.
  LstMot.AddItem(TxtMot.Text());
  TxtMot.SetText("");
}

void FrmUsuels::CmdMotSup_Click() {
  const int i = LstMot.ListIndex();
  if (i < 0) return;
  const std::string code = Convertir_LibelleCode(vb::Trim(LstMot.List(i)));
  // An empty word is the section's unnamed value: deleting it by its empty
  // name would take the whole category with it.
  if (!code.empty()) vb::DeleteSetting(textes::kApplication, Section_Rubrique(), code);
  LstMot.RemoveItem(i);
}

void FrmUsuels::LstMot_DblClick() {
  const int i = LstMot.ListIndex();
  if (i < 0) return;
  ChampUsuel.Remplacer_Selection(LstMot.List(i));
}
