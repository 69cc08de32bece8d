/*
 * Keeps a list of persons and runs kinship searches on it. The list lives twice, in liste_ and in
 * Grille1, row r matching entry r; Ajouter and CmdEcarter_Click change both together. The searches
 * put their result in the globals EnsembleVisu, ModeVisu and GenerationsRecherche, then open the
 * tree viewer, so these have to be set first. The two cousinship analyses are reached through
 * hooks that other code fills, and receive this window itself.
 */
#include "ui/genealogy/frm_rech_ascendant.h"

#include <algorithm>
#include <cmath>

#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/record_layer.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "genealogy/parente.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/pickers/frm_nom.h"
#include "ui/search/resultats.h"
#include "ui/texts/traduire_feuille.h"

// Both stay empty until their code registers. Form_Load enables the two buttons from them, and the
// click handlers test them again before calling.
std::function<void(FrmRechAscendant&)> Analyser_AscendanceSelection;
std::function<void(FrmRechAscendant&)> Classer_CousinagesSelection;

namespace {

constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;
constexpr int kToucheF12 = 123;
constexpr double kMarge = 60, kBouton = 375, kLargeurInitiale = 7200, kHauteurInitiale = 4800;

// The list as the tree viewer reads it.
std::string Ensemble(const std::vector<int32_t>& personnes) {
  // The codes follow one another in list order, with nothing added between them here.
  std::string e;
  for (int32_t p : personnes) e += Coder_NumeroListe(p);
  return e;
}

// A name inside a double-quoted script string.
std::string Chaine_Script(const std::string& texte) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (const char c : texte) {
    // Unsigned, because a byte of 0x80 or more may be negative as a char: it would pass for a
    // control character and give a negative index into kHex.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (u < 0x20 || u == 0x7F) {
      // Two hexadecimal digits, high half first: a tab, 0x09, becomes \x09.
      s += "\\x";
      s += kHex[u >> 4];
      s += kHex[u & 15];
    } else {
      s += c;
    }
  }
  return s;
}

void Ouvrir_Visionneuse() {
  if (vb::Form* arbre = vb::NewInstance("FrmParentéVisu")) vb::BringForward(arbre);
}

}  // namespace

// Builds a script function that fills an array with the listed persons in name order, whatever
// their order in the window.
std::string Texte_ListeCousins(const std::vector<int32_t>& liste) {
  struct Cousin {
    std::string cle, nom, prenom;
    int32_t numero;
  };
  std::vector<Cousin> cousins;
  cousins.reserve(liste.size());
  for (int32_t p : liste) {
    Cousin c{"", Lire_Nom(p), Lire_Prenom(p), p};
    // The folded name serves for comparing alone and is computed once per person; the script gets
    // the name as stored.
    c.cle = Normaliser_Majuscules(c.nom + " " + c.prenom);
    cousins.push_back(std::move(c));
  }
  // Persons with the same folded name keep their order in the list.
  std::stable_sort(cousins.begin(), cousins.end(), [](const Cousin& a, const Cousin& b) { return a.cle < b.cle; });
  std::string t = "function LoadListeCousins()\r\n{\r\n  ListeCousins = new Array();\r\n";
  for (size_t k = 0; k < cousins.size(); ++k) {
    const Cousin& c = cousins[k];
    // The index is the rank after sorting, and the person number is written less one: person 12
    // sorted first gives ListeCousins[0] with 11. The wider type keeps the subtraction from
    // overflowing.
    t += "   ListeCousins[" + std::to_string(k) + "] = new Cousin(\"" + Chaine_Script(c.nom + " " + c.prenom) +
         "\"," + std::to_string(static_cast<int64_t>(c.numero) - 1) + ");\r\n";
  }
  t += "}\r\n";
  return t;
}

FrmRechAscendant::FrmRechAscendant() : vb::Form("FrmRechAscendant", true) {
  Move(0, 0, kLargeurInitiale, kHauteurInitiale);
  for (vb::CommandButton* b : {&CmdRechercher, &CmdEcarter}) b->SetContainer(&Panel3D2);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&LblGénérations, &TxtGénérations, &UDGénérations})
    c->SetContainer(&Panel3D4);
  for (vb::CommandButton* b : {&CmdAscCom, &CmdAscComMult, &CmdSpécial}) b->SetContainer(&CdrAsc);
  // The form texts name the frame of the ancestor searches, not its buttons.
  CmdAscCom.SetCaption("Les plus proches");
  CmdAscComMult.SetCaption("Cousinages");
  CmdSpécial.SetCaption("Par personne");
  TxtGénérations.SetAlignment(vb::vbCenter);
  // The same bounds as the clamp in Form_Load.
  UDGénérations.SetMin(2);
  UDGénérations.SetMax(30);
  UDGénérations.SetIncrement(1);
  UDGénérations.SetBuddyControl(&TxtGénérations);

  // Name, dates and group mark. Without a fixed row, a grid row number is directly an index into
  // liste_.
  Grille1.SetCols(3);
  Grille1.SetRows(0);
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetSelectionMode(vb::flexSelectionByRow);
  Grille1.SetBackColor(kBlanc);
  Grille1.Click = [this] { Grille1_Click(); };
  Grille1.DblClick = [this] { Grille1_DblClick(); };
  Grille1.KeyDown = [this](int& k, int s) { Grille1_KeyDown(k, s); };
  Grille1.DragOver = [this](const vb::DragSource& s, double, double, int etat) { Grille1_DragOver(s, etat); };
  Grille1.DragDrop = [this](const vb::DragSource& s, double, double) { Grille1_DragDrop(s); };
  CmdRechercher.Click = [this] { CmdRechercher_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdAscCom.Click = [this] { CmdAscCom_Click(); };
  CmdDescCom.Click = [this] { CmdDescCom_Click(); };
  CmdFiliation.Click = [this] { CmdFiliation_Click(); };
  CmdAscComMult.Click = [this] { CmdAscComMult_Click(); };
  CmdSpécial.Click = [this] { CmdSpécial_Click(); };
  textes::Poser_LignesAide({{&CmdEcarter, 1182}, {&CmdRechercher, 1184}, {&Grille1, 1185}});
}

void FrmRechAscendant::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  SetCaption(Lire_Message(180));
  // vb::Str puts a space before a number that is not negative, and substr(1) drops it: " 3" gives
  // "3".
  TxtGénérations.SetCaption(vb::Str(MaximumRechercheParente).substr(1));
  UDGénérations.SetValue(std::clamp<int>(MaximumRechercheParente, 2, 30));
  // Written again after the up-down control, so the text ends on the stored setting even when the
  // clamp changed it: a setting of 40 leaves 30 in the control and 40 in the text, which is what
  // Generations reads.
  TxtGénérations.SetCaption(vb::Str(MaximumRechercheParente).substr(1));
  // Stays disabled until a row is clicked.
  CmdEcarter.SetEnabled(false);
  // The analyses come with their own code.
  CmdAscComMult.SetEnabled(static_cast<bool>(Analyser_AscendanceSelection));
  CmdSpécial.SetEnabled(static_cast<bool>(Classer_CousinagesSelection));
  CmdAscCom.SetEnabled(recherche::Arbre_Disponible());
  CmdDescCom.SetEnabled(recherche::Arbre_Disponible());
  CmdFiliation.SetEnabled(recherche::Arbre_Disponible());
  Grille1.SetColAlignment(0, vb::flexAlignLeftBottom);
  Grille1.SetColAlignment(1, vb::flexAlignLeftBottom);
  Form_Resize();
  vb::Centrer_DansCadre(*this);
  // A base without persons starts with an empty list.
  if (const int32_t p = Personne_Valide(PersonneAffichee)) Ajouter(p);
}

void FrmRechAscendant::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  // The buttons' column, as wide as its longest caption.
  double bouton = 0;
  for (vb::CommandButton* b : {&CmdRechercher, &CmdEcarter, &CmdAscCom, &CmdAscComMult, &CmdSpécial, &CmdDescCom,
                               &CmdFiliation})
    bouton = std::max(bouton, TextWidth(b->Caption()) + 300);
  for (vb::Frame* f : {&Panel3D2, &CdrAsc}) bouton = std::max(bouton, TextWidth(f->Caption()) + 120);
  // Frame titles and the generations label count too, with 1800 as the least width.
  bouton = std::max({bouton, TextWidth(LblGénérations.Caption()) + 120, 1800.0});
  // The frame leaves 120 on each side of its buttons. With buttons of 1800 and a client width of
  // 7100, the frame is 2040 wide and starts at 7100 - 2040 - 60 = 5000. The floor of 2000 keeps
  // room for the grid.
  const double cadre = bouton + 240, gauche = std::max(ScaleWidth() - cadre - kMarge, 2000.0);
  const double haut = kBouton + 60;
  // y runs down the column: each block is placed at y, then adds its own height and a margin.
  double y = kMarge;
  Panel3D2.Move(gauche, y, cadre, 300 + 2 * haut);
  CmdRechercher.Move(120, 260, bouton, kBouton);
  CmdEcarter.Move(120, 260 + haut, bouton, kBouton);
  y += Panel3D2.Height() + kMarge;
  Panel3D4.Move(gauche, y, cadre, 600);
  LblGénérations.Move(60, 30, cadre - 120, 255);
  TxtGénérations.Move(cadre / 2 - 420, 300, 480, 255);
  UDGénérations.Move(cadre / 2 + 90, 270, 255, 315);
  y += Panel3D4.Height() + kMarge;
  CdrAsc.Move(gauche, y, cadre, 300 + 3 * haut);
  CmdAscCom.Move(120, 260, bouton, kBouton);
  CmdAscComMult.Move(120, 260 + haut, bouton, kBouton);
  CmdSpécial.Move(120, 260 + 2 * haut, bouton, kBouton);
  y += CdrAsc.Height() + kMarge;
  CmdDescCom.Move(gauche + 120, y, bouton, kBouton);
  CmdFiliation.Move(gauche + 120, y + haut, bouton, kBouton);
  const double bas = y + 2 * haut + kMarge;
  // Enlarges the window when the column does not fit, keeping the height taken by borders and
  // title. The column needs 4545: a window 4800 high with 4400 inside becomes 4800 - 4400 + 4545 =
  // 4945.
  if (ScaleHeight() < bas) SetHeight(Height() - ScaleHeight() + bas);
  Grille1.Move(kMarge, kMarge, gauche - 2 * kMarge, std::max(ScaleHeight() - 2 * kMarge, 600.0));
  const double dates = TextWidth("99999999999"), marque = TextWidth("99");
  // The name takes what is left after a width of 16 digits; dates and mark use 11 and 2 of them,
  // which leaves a little free on the right.
  Grille1.SetColWidth(0, std::max(Grille1.Width() - TextWidth("9999999999999999"), 600.0));
  Grille1.SetColWidth(1, dates);
  Grille1.SetColWidth(2, marque);
}

void FrmRechAscendant::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != vb::vbKeyEscape) return;
  KeyAscii = 0;
  Unload();
}

void FrmRechAscendant::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != kToucheF12 || EditionCourante().Programme() != Edition::Telvora2001) return;
  Ecrire_ListeCousins();
}

void FrmRechAscendant::Ecrire_ListeCousins() const {
  const std::string texte = Texte_ListeCousins(liste_);
  try {
    // Replaces the file as a whole, so a failed write does not leave half a script. Whatever the
    // cause, the caller sees the path access error.
    vb::AtomicReplace(vb::JoinPath(DossierTravail, "ListeCousins.js"), texte);
  } catch (const vb::RuntimeError&) {
    vb::Raise(vb::ErrPathFileAccess);
  }
}

int FrmRechAscendant::Generations() const {
  // Val reads a leading number and gives 0 for text without one. The clamp comes before the
  // rounding so that a huge entry still fits an int; it is wider than the up-down's 2 to 30, since
  // the text is what counts.
  return static_cast<int>(std::lround(std::clamp(vb::Val(TxtGénérations.Caption()), 0.0, 1000.0)));
}

bool FrmRechAscendant::Listee(int32_t p) const { return std::find(liste_.begin(), liste_.end(), p) != liste_.end(); }

// The one place where the list grows. It checks neither validity nor duplicates: callers do that
// first, or pass a person to a still empty list.
void FrmRechAscendant::Ajouter(int32_t p) {
  liste_.push_back(p);
  const int r = Grille1.Rows();
  Grille1.SetRows(r + 1);
  Grille1.SetRow(r);
  Grille1.SetTextMatrix(r, 0, Nom_Personne(p));
  Grille1.SetTextMatrix(r, 1, Calculer_DatesVie(p));
  Grille1.SetCol(1);
}

void FrmRechAscendant::CmdRechercher_Click() {
  // The modal window answers through this global. If it leaves the value alone, the displayed
  // person is the one considered.
  PersonneChoisie = PersonneAffichee;
  vb::NewForm<FrmNom>().Show(vb::vbModal);
  // A number that names no person of the base lists nothing.
  const int32_t p = Personne_Valide(PersonneChoisie);
  if (p == 0) return;
  if (Listee(p)) {
    vb::MsgBox(Lire_Message(588), vb::vbOKOnly);
    return;
  }
  Ajouter(p);
}

void FrmRechAscendant::Grille1_DragOver(const vb::DragSource& Source, int State) {
  recherche::Survol_Grille(Grille1, Source.Tag, Source.control, State);
}

void FrmRechAscendant::Grille1_DragDrop(const vb::DragSource& Source) {
  if (!recherche::Source_Acceptee(Grille1, Source.Tag, Source.control)) return;
  // The drop counts only while the grid is black. White is restored before the returns and
  // messages below, so none of them leaves it black.
  if (Grille1.BackColor() != kNoir) return;
  Grille1.SetBackColor(kBlanc);
  const std::string& tag = Source.Tag;
  // Several numbers in one tag are split in one edition; otherwise the whole tag is read as a
  // single person. A duplicate is reported for a single person and skipped quietly in a series.
  if (tag.find(' ') == std::string::npos || EditionCourante().Programme() != Edition::Telvora2001) {
    PersonneChoisie = Personne_Valide(tag);
    if (PersonneChoisie == 0) return;
    if (Listee(PersonneChoisie)) vb::MsgBox(Lire_Message(588), vb::vbOKOnly);
    else Ajouter(PersonneChoisie);
    return;
  }
  // Runs of spaces count as one separator: " 12  40" starts at 1 and ends at 3 for "12", then
  // starts at 5 and, finding no further space, takes the rest, "40".
  size_t debut = tag.find_first_not_of(' ');
  while (debut != std::string::npos) {
    const size_t fin = tag.find(' ', debut);
    PersonneChoisie = Personne_Valide(tag.substr(debut, fin == std::string::npos ? fin : fin - debut));
    // Listee sees the persons just added, so a number repeated in the tag is listed once.
    if (PersonneChoisie != 0 && !Listee(PersonneChoisie)) Ajouter(PersonneChoisie);
    debut = fin == std::string::npos ? fin : tag.find_first_not_of(' ', fin);
  }
}

void FrmRechAscendant::Grille1_Click() {
  if (Grille1.Rows() >= 1) CmdEcarter.SetEnabled(true);
}

void FrmRechAscendant::Grille1_DblClick() {
  if (Grille1.Rows() == 0) return;
  // Text reads and writes the current cell, so the mark column has to be selected first. A second
  // double-click removes the star.
  Grille1.SetCol(2);
  Grille1.SetText(Grille1.Text().empty() ? "*" : "");
}

void FrmRechAscendant::Grille1_KeyDown(int& KeyCode, int /*Shift*/) {
  // The key works even while the button is disabled, so CmdEcarter_Click checks the row itself.
  if (KeyCode == vb::vbKeyDelete) CmdEcarter_Click();
}

void FrmRechAscendant::CmdEcarter_Click() {
  const int r = Grille1.Row();
  if (liste_.empty() || r < 0 || r >= static_cast<int>(liste_.size())) return;
  liste_.erase(liste_.begin() + r);
  // The grid's last row goes by setting the count to zero, since RemoveItem does not accept it.
  if (Grille1.Rows() >= 2) Grille1.RemoveItem(r);
  else Grille1.SetRows(0);
  CmdEcarter.SetEnabled(false);
}

// True means the caller has to stop. A running job is tested first, and an empty list brings its
// own message.
bool FrmRechAscendant::Refuser(bool tache) const {
  if (tache && recherche::Refuser_PendantTache()) return true;
  if (!liste_.empty()) return false;
  vb::MsgBox(Lire_Message(555), vb::vbOKOnly);
  return true;
}

void FrmRechAscendant::Chercher_Communs(bool ascendants) {
  if (Refuser(true)) return;
  // The search reads a copy: the list may change while it yields.
  const std::vector<int32_t> liste = liste_;
  // Read once before the search, so the depth given to the viewer is the one searched, even if the
  // text changes meanwhile.
  const int generations = Generations();
  EnsembleVisu = Ensemble(liste);
  // Cleared so that a stop request left from an earlier search does not end this one.
  DemandeArret = false;
  parente::Resultat r;
  {
    // The block ends the job before the message or the viewer opens, and also when the search
    // throws.
    const vb::Job cadre(Caption(), this);
    r = parente::Chercher_Communs(
        liste, generations, ascendants ? parente::Sens::Ascendants : parente::Sens::Descendants,
        [](int d) { vb::Jobs().SetLine1(Lire_Message(693) + vb::Str(d) + Lire_Message(694)); },
        [] { return !vb::Ceder(); });
  }
  // A stopped search ends without a message or viewer, and leaves ModeVisu as it was.
  if (r.fin == parente::Resultat::Arrete) return;
  ModeVisu = ascendants ? "A" : "D";
  if (r.fin == parente::Resultat::Aucun) {
    vb::MsgBox(Lire_Message(ascendants ? 695 : 696), vb::vbOKOnly);
    return;
  }
  EnsembleVisu = Ensemble(r.personnes);
  GenerationsRecherche = generations;
  Ouvrir_Visionneuse();
}

void FrmRechAscendant::CmdAscCom_Click() { Chercher_Communs(true); }

void FrmRechAscendant::CmdDescCom_Click() { Chercher_Communs(false); }

void FrmRechAscendant::CmdFiliation_Click() {
  if (Refuser(true)) return;
  // No search here: the viewer gets the listed persons themselves, in descendant mode.
  EnsembleVisu = Ensemble(liste_);
  ModeVisu = "D";
  GenerationsRecherche = Generations();
  Ouvrir_Visionneuse();
}

void FrmRechAscendant::CmdAscComMult_Click() {
  if (!Analyser_AscendanceSelection || Refuser(true)) return;
  // The job lasts for the whole call, including an exit by exception, so the analysis can write
  // its progress lines on the frame.
  const vb::Job cadre(Caption(), this);
  // Set before the hook because the result window's "Afficher" opens the viewer without giving a
  // depth of its own.
  GenerationsRecherche = Generations();
  Analyser_AscendanceSelection(*this);
}

void FrmRechAscendant::CmdSpécial_Click() {
  // Started during another job, it would take over that job's frame.
  if (!Classer_CousinagesSelection || Refuser(true)) return;
  const vb::Job cadre(Caption(), this);
  GenerationsRecherche = Generations();
  Classer_CousinagesSelection(*this);
}

void Enregistrer_FenetreRechAscendant() {
  vb::RegisterForm("FrmRechAscendant", [] { return new FrmRechAscendant; });
}
