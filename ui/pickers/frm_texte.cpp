/*
 * Runs a modal editor on a copy of a rich text. The toolbar, the font list, the size arrows and
 * the panel of usual words all act on the selection of Texte1, and Rafraichir_Barre carries the
 * state of that selection back to the buttons and boxes. Because the refresh writes to the same
 * controls the user works with, a flag and the remembered size text tell the two apart. While the
 * window is active, the main window's timer is held off and ChampUsuel points to Texte1; unloading
 * undoes both.
 */
#include "ui/pickers/frm_texte.h"

#include <cmath>

#include <QFontDatabase>

#include "common/code_table.h"
#include "common/message.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/texts/traduire_feuille.h"

std::vector<std::string> ListePolices;

namespace {

int lecturesPolices = 0;

// The toolbar: key, tool tip and style of positions 1 to 16.
struct BoutonBarre {
  // Toolbar1_ButtonClick and Rafraichir_Barre find the buttons by this text, accents included, so
  // a key changed here must be changed there too.
  const char* cle;
  const char* aide;
  int style;
};
const BoutonBarre kBoutons[] = {
    {"Sauve", "Enregistrer", vb::tbrDefault},       {"Abandon", "Abandonner", vb::tbrDefault},
    {"", "", vb::tbrSeparator},                     {"Gras", "Gras", vb::tbrCheck},
    {"Souligné", "Souligné", vb::tbrCheck},         {"Italique", "Italique", vb::tbrCheck},
    {"", "", vb::tbrSeparator},                     {"Gauche", "Aligner à gauche", vb::tbrCheck},
    {"Centre", "Centrer", vb::tbrCheck},            {"Droite", "Aligner à droite", vb::tbrCheck},
    {"", "", vb::tbrSeparator},                     {"Couper", "Couper", vb::tbrDefault},
    {"Copier", "Copier", vb::tbrDefault},           {"Coller", "Coller", vb::tbrDefault},
    {"", "", vb::tbrSeparator},                     {"Mot Usuel", "Mots usuels", vb::tbrDropdown},
};

// The sizes the size box may apply, in points.
constexpr int kTailleMin = 1, kTailleMax = 1638;

bool Est_Taille(const std::string& texte) {
  if (!vb::IsNumeric(texte)) return false;
  const double v = vb::Val(texte);
  return v >= kTailleMin && v <= kTailleMax;
}

// Rounds to the nearest half point, the unit in which RTF stores sizes: 10 gives 20 halves and
// "10", 10.3 gives 21 halves and "10.5".
std::string Texte_Taille(double points) {
  const long demis = std::lround(points * 2);
  return demis % 2 == 0 ? std::to_string(demis / 2) : std::to_string(demis / 2) + ".5";
}

}  // namespace

void Remplir_ListePolices() {
  // An empty list also means not yet read, so if the system reports no fonts, the next call reads
  // again.
  if (!ListePolices.empty()) return;
  ++lecturesPolices;
  for (const QString& famille : QFontDatabase::families()) ListePolices.push_back(S(famille));
}

int Lectures_ListePolices() { return lecturesPolices; }

FrmTexte::FrmTexte() : vb::Form("FrmTexte") {
  SetCaption("Notes");
  Toolbar1.SetAlign(vb::vbAlignTop);
  for (const BoutonBarre& b : kBoutons) {
    vb::Button& bouton = Toolbar1.Add(-1, b.cle, "", b.style);
    bouton.SetToolTipText(b.aide);
  }
  Toolbar1.ButtonClick = [this](vb::Button& b) { Toolbar1_ButtonClick(b); };
  Toolbar1.ButtonMenuClick = [this](vb::ButtonMenu& m) { Toolbar1_ButtonMenuClick(m); };
  Toolbar1.MouseMove = [](int bouton, int, double, double) {
    if (bouton & vb::vbLeftButton) vb::WriteHelpLine(Lire_Message(1072));
    else if (bouton & vb::vbRightButton) vb::WriteHelpLine(Lire_Message(1073));
  };

  CboPolice.DropDown = [this] { policeParUtilisateur_ = true; };
  CboPolice.Click = [this] { CboPolice_Click(); };
  UDTaille.SetMin(kTailleMin);
  UDTaille.SetMax(kTailleMax);
  UDTaille.SetBuddyControl(&TxtTaille);
  TxtTaille.Change = [this] {
    // The old text must be saved before it is overwritten. When an arrow turns "12" into "13",
    // UDTaille_Change then finds "12" in tailleAvant_ and knows that the step began from a real
    // size.
    tailleAvant_ = tailleAffichee_;
    tailleAffichee_ = TxtTaille.Text();
  };
  UDTaille.Change = [this] { UDTaille_Change(); };

  Texte1.SetHelpLine([] { return Lire_Message(1074); });
  Texte1.SelChange = [this] { Rafraichir_Barre(); };
  Texte1.DragDrop = [this](const vb::DragSource& source, double x, double y) {
    if (source.control == &CdrMot) CdrMot.Move(Texte1.Left() + x, Texte1.Top() + y);
  };

  CdrMot.SetVisible(false);
  CdrMot.SetDragMode(vb::vbAutomatic);
  CdrMot.Move(0, 0, 2700, 3300);
  LstMot.SetContainer(&CdrMot);
  CmdMot.SetContainer(&CdrMot);
  CmdMot.Move(2700 - 420, 180, 330, 330);
  LstMot.Move(90, 540, 2700 - 180, 3300 - 630);
  LstMot.Click = [this] { LstMot_Click(); };
  CmdMot.Click = [this] { CdrMot.SetVisible(false); };
  Move(vb::kKeep, vb::kKeep, 9000, 6000);
}

void FrmTexte::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  if (MDIForm1* principale = FenetrePrincipale())
    Move(principale->Left(), principale->Top(), principale->Width(), principale->Height());
  Remplir_ListePolices();
  for (const std::string& police : ListePolices) CboPolice.AddItem(police);
}

void FrmTexte::Form_Activate() {
  if (MDIForm1* principale = FenetrePrincipale()) {
    // The flag is only ever set here, not cleared: a second activation finds the timer already
    // stopped by the first and must not forget that it was running.
    if (principale->Minuterie2.TimerEnabled()) minuterieArretee_ = true;
    principale->Minuterie2.SetEnabled(false);
  }
  Texte1.SetSelStart(0);
  ChampUsuel.Set(&Texte1);
  Rafraichir_Barre();
}

void FrmTexte::Form_Resize() {
  const double haut = Toolbar1.Height();
  Texte1.Move(0, haut, std::max(ScaleWidth(), 0.0), std::max(ScaleHeight() - haut, 0.0));
  // The font and size boxes sit in the toolbar, right of its buttons.
  const double gauche = std::max(ScaleWidth() - 3750, 6300.0);
  CboPolice.Move(gauche, 45, 2700, 315);
  TxtTaille.Move(gauche + 2760, 45, 600, 315);
  UDTaille.Move(gauche + 3360, 45, 255, 315);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CboPolice, &TxtTaille, &UDTaille}) c->ZOrder(0);
  CdrMot.Move(std::max(ScaleWidth() - CdrMot.Width(), 0.0), haut);
  CdrMot.ZOrder(0);
}

void FrmTexte::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    // Unloads without setting the tag; Editer_Texte learns of it through OnUnloaded. The key is
    // zeroed first so that no control receives it.
    Unload();
  }
}

void FrmTexte::Form_Unload(int&) {
  ChampUsuel.Set(nullptr);
  // The timer runs again, unless it was already off when the editor came.
  if (MDIForm1* principale = FenetrePrincipale())
    if (minuterieArretee_) principale->Minuterie2.SetEnabled(true);
  minuterieArretee_ = false;
}

void FrmTexte::Toolbar1_ButtonClick(vb::Button& Button) {
  const std::string& cle = Button.Key();
  vb::ClipboardService& presse = vb::Clipboard();
  if (cle == "Sauve" || cle == "Abandon") {
    SetTag(cle == "Sauve" ? "1" : "0");
    // Hiding ends the modal Show but keeps the window loaded, so that Editer_Texte can still read
    // the tag and the text.
    Hide();
    return;
  } else if (cle == "Gras") {
    // The toggle starts from the text, not from the button. A partly bold selection reads as not
    // bold, so the first click makes all of it bold and the second removes it.
    Texte1.SetSelBold(!Texte1.SelBold());
  } else if (cle == "Souligné") {
    Texte1.SetSelUnderline(!Texte1.SelUnderline());
  } else if (cle == "Italique") {
    Texte1.SetSelItalic(!Texte1.SelItalic());
  } else if (cle == "Gauche") {
    Texte1.SetSelAlignment(vb::vbLeftJustify);
  } else if (cle == "Centre") {
    Texte1.SetSelAlignment(vb::vbCenter);
  } else if (cle == "Droite") {
    Texte1.SetSelAlignment(vb::vbRightJustify);
  } else if (cle == "Couper" || cle == "Copier") {
    // Nothing selected leaves the clipboard as it is.
    if (Texte1.SelLength() > 0) {
      // Clearing first leaves no older format behind. The selection is stored twice, as RTF to
      // keep its formatting and as plain text for programs that take only that; a cut deletes it
      // last, once both are read.
      presse.Clear();
      presse.SetText(Texte1.SelRTF(), vb::vbCFRTF);
      presse.SetText(Texte1.SelText(), vb::vbCFText);
      if (cle == "Couper") Texte1.SetSelText("");
    }
  } else if (cle == "Coller") {
    // A text copied from another program comes as plain text; with nothing
    // on the clipboard the selection stays.
    if (presse.GetFormat(vb::vbCFRTF)) Texte1.SetSelRTF(presse.GetText(vb::vbCFRTF));
    else if (presse.GetFormat(vb::vbCFText)) Texte1.SetSelText(presse.GetText(vb::vbCFText));
  } else if (cle == "Mot Usuel") {
    // The caption stays empty until a category is picked from the menu; afterwards the button
    // reopens the panel on the last one.
    if (!CdrMot.Caption().empty()) CdrMot.SetVisible(true);
  }
  Rafraichir_Barre();
}

void FrmTexte::Toolbar1_ButtonMenuClick(vb::ButtonMenu& ButtonMenu) {
  CdrMot.SetCaption(ButtonMenu.Text());
  LstMot.Clear();
  // The words are the names of the settings, and their values are not used. Key TITL reads the
  // section "Rubrique TITL"; an entry without a name is skipped.
  for (const auto& [mot, valeur] : vb::GetAllSettings(textes::kApplication, "Rubrique " + ButtonMenu.Key()))
    if (!mot.empty()) LstMot.AddItem(Convertir_CodeLibelle(mot));
  CdrMot.SetVisible(true);
}

void FrmTexte::CboPolice_Click() {
  // Selecting a font from code raises Click too. Only a click that follows DropDown applies the
  // font, and the flag serves once, so Rafraichir_Barre can move the list without altering the
  // text.
  if (!policeParUtilisateur_) return;
  policeParUtilisateur_ = false;
  if (!CboPolice.Text().empty()) Texte1.SetSelFontName(CboPolice.Text());
}

void FrmTexte::UDTaille_Change() {
  // The arrows step from what the box showed: a text that is no size is
  // never applied.
  if (!Est_Taille(tailleAvant_)) {
    Rafraichir_Barre();
    return;
  }
  if (Est_Taille(TxtTaille.Text())) Texte1.SetSelFontSize(vb::Val(TxtTaille.Text()));
}

void FrmTexte::LstMot_Click() {
  const int i = LstMot.ListIndex();
  if (i < 0) return;
  Texte1.SetSelText(LstMot.List(i));
  CdrMot.SetVisible(false);
  Texte1.SetFocus();
}

void FrmTexte::Rafraichir_Barre() {
  auto presse = [&](const char* cle, bool oui) {
    Toolbar1.Buttons(cle).SetValue(oui ? vb::tbrPressed : vb::tbrUnpressed);
  };
  presse("Gras", Texte1.SelBold());
  presse("Souligné", Texte1.SelUnderline());
  presse("Italique", Texte1.SelItalic());
  const int alignement = Texte1.SelAlignment();
  presse("Gauche", alignement == vb::vbLeftJustify);
  presse("Centre", alignement == vb::vbCenter);
  presse("Droite", alignement == vb::vbRightJustify);
  // The font list follows without applying anything.
  const std::string police = Texte1.SelFontName();
  // With no font name for the selection, or one missing from the list, the box keeps what it
  // showed.
  if (!police.empty() && police != CboPolice.Text()) {
    for (int i = 0; i < CboPolice.ListCount(); ++i)
      if (CboPolice.List(i) == police) {
        policeParUtilisateur_ = false;
        CboPolice.SetListIndex(i);
        break;
      }
  }
  const double taille = Texte1.SelFontSize();
  if (taille > 0) TxtTaille.SetText(Texte_Taille(taille));
}

bool Editer_Texte(vb::RichTextBox& champ) {
  auto* editeur = new FrmTexte;
  editeur->SetDeleteOnUnload(true);
  // Escape and the close box unload the editor at once: nothing is saved.
  bool dechargee = false;
  editeur->OnUnloaded([&dechargee] { dechargee = true; });
  editeur->Load();
  editeur->Texte1.SetTextRTF(champ.TextRTF());
  editeur->Show(vb::vbModal);
  // The window deletes itself on unloading, so after Escape or the close box the pointer must not
  // be used again.
  if (dechargee) return false;
  const bool sauve = editeur->Tag() == "1";
  if (sauve) champ.SetTextRTF(editeur->Texte1.TextRTF());
  editeur->Unload();
  return sauve;
}
