/*
 * Builds the places window and turns its events into reads and writes of the open places base.
 * PremierMotAffiche drives the word grid: a search or a near match sets it, Placer_Page clamps it
 * and moves the scroll bar, and the bar's Change handler redraws the page. A clicked word fills
 * LstCommune with names that carry their place number as item data, and the place handlers work
 * from that number. baseChargee_ guards the reads of the base, and reorganisation_ makes clicks on
 * words, places and commands give way while Reorganiser_Communes runs.
 */
#include "ui/pickers/frm_commune.h"

#include <QMdiArea>
#include <algorithm>

#include "base/settings_general.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/clipboard.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/places/communes.h"
#include "ui/pickers/places/messages_places.h"
#include "ui/pickers/places/reorganiser_communes.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// Words on one page of the grid. The last full page starts 14 words before the last one: with 300
// words, at word 286.
constexpr int32_t kLignesPage = 15;
constexpr double kLargeur = 8400, kHauteur = 8100;

// The control receives a function instead of a text, so no message has to be read while the window
// is being built. The number is captured by value because the function outlives this call.
void Aide(vb::Control& c, int32_t message) {
  c.SetHelpLine([message] { return Lire_Message(message); });
}

}  // namespace

// The result has as many characters as the name, so an added or missing letter cannot compare
// equal. The apostrophe bypasses the folding, which keeps it distinct from a space or a period
// typed in its place.
std::string Reduire_NomCommune(const std::string& nom) {
  std::string r = nom;
  for (char& c : r) c = c == '\'' ? '.' : Normaliser_Caractere(c);
  return r;
}

std::string Partie_Departement(const std::string& nom) {
  size_t p = nom.find('(');
  // In "Ormes (96)" the parenthesis is at offset 6, so the tail is "96)" and dropping the last
  // character leaves "96".
  std::string s = p == std::string::npos ? nom : nom.substr(p + 1);
  // An empty name, or one that ends in its "(", leaves nothing here, and pop_back on an empty
  // string is undefined.
  if (!s.empty()) s.pop_back();
  return s;
}

// Lays out the controls and wires their events without touching the places base, which Form_Load
// opens later. The handlers can capture this because the controls are members of the window.
FrmCommune::FrmCommune() : vb::Form("FrmCommune", true) {
  SetCaption("Recherche Commune");
  // Lets Form_KeyPress see Escape and Enter before the control that has the focus.
  SetKeyPreview(true);
  Move(0, 0, kLargeur, kHauteur);
  // Word index, left.
  CdrMots.SetCaption("Mots directeurs");
  CdrMots.Move(120, 60, 3900, 4860);
  // These controls join the frame first, since the positions given below count from the frame's
  // corner.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtIndex, &Commande1, &Grille1, &DéfilementV1})
    c->SetContainer(&CdrMots);
  TxtIndex.Move(120, 300, 2040, 330);
  Commande1.SetCaption("Mot directeur >");
  Commande1.Move(2220, 285, 1560, 360);
  Grille1.SetCols(2);
  // With no fixed rows, grid row 0 is the first word of the page; Grille1_Click relies on this to
  // turn a row into a word number.
  Grille1.SetFixedCols(0);
  Grille1.SetFixedRows(0);
  Grille1.SetRows(0);
  Grille1.Move(120, 750, 3405, 3960);
  DéfilementV1.Move(3525, 750, 255, 3960);
  DéfilementV1.SetMin(1);
  DéfilementV1.SetMax(1);
  // Near matches, below it.
  CdrApprochants.SetCaption("Approchants");
  CdrApprochants.Move(120, 5000, 3900, 1800);
  LstApprochants.SetContainer(&CdrApprochants);
  LstApprochants.Move(120, 270, 3660, 1410);
  // Places of the word and the place's details, right.
  CdrCommunes.SetCaption("Liste communes");
  CdrCommunes.Move(4140, 60, 4080, 2040);
  LstCommune.SetContainer(&CdrCommunes);
  LstCommune.Move(120, 270, 3840, 1650);
  CdrCommune.SetCaption("Commune");
  CdrCommune.Move(4140, 2160, 4080, 4640);
  // One row of the details frame. The value is held as a plain Control so that the same loop can
  // place labels and the name box.
  struct Ligne {
    vb::Label& libelle;
    const char* texte;
    vb::Control& valeur;
  };
  Ligne lignes[] = {{LblTno, "Numéro", TxtNo},          {LblLcom, "Commune", TxtCommune},
                    {LblLAgl, "Agglomération", TxtAgglo}, {LblLLoc, "Localité", TxtComReg},
                    {LblLdep, "Département", LblDépartement}, {LblLcp, "Code postal", TxtCodPos},
                    {LblLPop, "Population", LblPopulation}, {LblLSup, "Superficie (Ha)", LblSuperficie}};
  double y = 300;
  for (Ligne& l : lignes) {
    l.libelle.SetContainer(&CdrCommune);
    l.valeur.SetContainer(&CdrCommune);
    l.libelle.SetCaption(l.texte);
    l.libelle.Move(120, y + 30, 1500, 270);
    l.valeur.Move(1650, y, 2310, 330);
    y += 390;
  }
  TxtComment.SetContainer(&CdrCommune);
  // Eight rows of 390 bring y to 3420, so the comment box starts at 3480 and is 1040 high, ending
  // 120 above the bottom of the frame.
  TxtComment.Move(120, y + 60, 3840, 4640 - y - 180);
  // What a comment record gives back.
  TxtComment.SetMaxLength(kLongueurMaxCommentaire);
  // Buttons, at the bottom.
  MnuMaj.SetCaption("Mise à jour");
  MnuMaj.Move(120, 7050, 2000, 390);
  MnuRéorganiser.SetCaption("Réorganiser");
  MnuRéorganiser.Move(2280, 7050, 2000, 390);
  MnuFin.SetCaption("Quitter");
  MnuFin.Move(6220, 7050, 2000, 390);

  Commande1.Click = [this] { Commande1_Click(); };
  DéfilementV1.Change = [this] { DéfilementV1_Change(); };
  // The grid holds a single page, so the wheel over it has to move the bar to reach other words.
  DéfilementV1.FollowWheelOf(Grille1);
  Grille1.Click = [this] { Grille1_Click(); };
  LstApprochants.Click = [this] { LstApprochants_Click(); };
  LstCommune.Click = [this] { LstCommune_Click(); };
  LstCommune.DblClick = [this] { LstCommune_DblClick(); };
  TxtCommune.LostFocus = [this] { TxtCommune_LostFocus(); };
  TxtIndex.GotFocus = [this] { TxtIndex_GotFocus(); };
  TxtIndex.LostFocus = [this] { TxtIndex_LostFocus(); };
  TxtComment.GotFocus = [this] { TxtComment_GotFocus(); };
  MnuMaj.Click = [this] { MnuMaj_Click(); };
  MnuRéorganiser.Click = [this] { MnuRéorganiser_Click(); };
  MnuFin.Click = [this] { MnuFin_Click(); };

  Aide(Commande1, 1284);
  Aide(Grille1, 1285);
  Aide(LblPopulation, 1286);
  Aide(LblSuperficie, 1287);
  Aide(LstApprochants, 1288);
  Aide(LstCommune, 1289);
  Aide(MnuMaj, 1290);
  Aide(MnuRéorganiser, 1291);
  Aide(TxtAgglo, 1292);
  Aide(TxtCodPos, 1293);
  Aide(TxtComment, 1294);
  Aide(TxtCommune, 1295);
  Aide(TxtComReg, 1296);
  Aide(TxtIndex, 1297);
  Aide(TxtNo, 1298);
  Aide(LblDépartement, 1299);
  Aide(MnuFin, kMsgAideQuitter);
}

// ---- load and unload ---------------------------------------------------------------

void FrmCommune::Form_Load() {
  textes::Traduire_Feuille(*this);
  Disposer();
  CdrCommune.SetVisible(false);
  MnuMaj.SetEnabled(false);
  CdrApprochants.SetVisible(false);
  const std::string chemin = vb::GetSetting(kAppReglages, kSectionDefaut, "Fichier Communes");
  // A missing setting and a missing file get the same message. A file that exists but cannot be
  // opened leaves baseChargee_ false and joins them in the disabled state below.
  if (chemin.empty() || !vb::FileExists(chemin)) {
    vb::MsgBox(Lire_Message(kMsgFichierCommunesAbsent));
  } else {
    baseChargee_ = Ouvrir_Communes(chemin);
  }
  if (!baseChargee_) {
    // Without a places base nothing can be searched, changed or reorganised.
    Commande1.SetEnabled(false);
    MnuMaj.SetEnabled(false);
    MnuRéorganiser.SetEnabled(false);
    DéfilementV1.SetEnabled(false);
    return;
  }
  // The details on screen were read before the reorganisation, so they are hidden and must be
  // chosen again. The function captures this, which is why Form_Unload clears it.
  FinReorganisationCommunes = [this] {
    CdrCommune.SetVisible(false);
    MnuMaj.SetEnabled(false);
  };
  // The scroll bar covers every word, even fewer than a page.
  DéfilementV1.SetMin(1);
  // With 10 words the difference is -4 and the maximum is raised to 1; with 300 words it is 286.
  DéfilementV1.SetMax(std::max<int32_t>(1, NombreMots - (kLignesPage - 1)));
  DéfilementV1.SetSmallChange(1);
  // One word less than a page, so the last word of a page is still there as the first of the next.
  DéfilementV1.SetLargeChange(kLignesPage - 1);
  PremierMotAffiche = 1;
  DernierMotAffiche = kLignesPage;
  DéfilementV1.SetValue(1);
  // Drawn explicitly, because the bar may already stand at 1 and then has no change to report.
  Afficher_Mots();
  // The grid as tall as a page of words, the frames below it following.
  if (Grille1.Rows() > 0) {
    // A row must exist before its height can be measured. With rows of 270 twips the grid becomes
    // 4110 high, 150 more than designed, and the frames grow or move down by the same 150.
    const double grille = kLignesPage * Grille1.RowHeight(0) + 60;
    const double decalage = grille - Grille1.Height();
    Grille1.SetHeight(grille);
    DéfilementV1.SetHeight(grille);
    CdrMots.SetHeight(CdrMots.Height() + decalage);
    CdrApprochants.SetTop(CdrApprochants.Top() + decalage);
  }
}

// Right edge of the main window's client area, centred vertically; the grid's
// columns as wide as their numbers need.
void FrmCommune::Disposer() {
  if (vb::MDIForm* cadre = vb::TheMDIFrame()) {
    double largeur = vb::ToTwips(cadre->area()->width()), hauteur = vb::ToTwips(cadre->area()->height());
    // A main window smaller than this one would give negative positions; max keeps the top left
    // corner in view. An area 15000 wide puts the left edge at 6600.
    Move(std::max(0.0, largeur - kLargeur), std::max(0.0, (hauteur - kHauteur) / 2), kLargeur, kHauteur);
  }
  Grille1.SetColWidth(1, TextWidth("9999"));
  // The word column leaves five digits' width free where the number column takes four, which keeps
  // a margin beside it.
  Grille1.SetColWidth(0, Grille1.Width() - TextWidth("99999") - DéfilementV1.Width());
}

// The reorganisation runs inside a handler of this window and uses the base that unloading would
// close, so closing is cancelled until it ends.
void FrmCommune::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (Refuser_PendantReorganisation()) Cancel = 1;
}

void FrmCommune::Form_Unload(int& /*Cancel*/) {
  // The places base is shared by the whole program: a window that did not open it must not close
  // it.
  if (!baseChargee_) return;
  FinReorganisationCommunes = nullptr;
  Fermer_Communes();
  baseChargee_ = false;
}

void FrmCommune::Form_KeyPress(int& KeyAscii) {
  // Setting the key to 0 consumes it, so the focused control does not receive it as well.
  if (KeyAscii == 27) {
    KeyAscii = 0;
    MnuFin_Click();
  } else if (KeyAscii == 13) {
    KeyAscii = 0;
    Commande1_Click();
  }
}

bool FrmCommune::Refuser_PendantReorganisation() {
  // The message is a side effect of asking. Handlers that should ignore a click silently read
  // reorganisation_ directly.
  if (!reorganisation_) return false;
  vb::MsgBox(Lire_Message(kMsgTraitementEnCoursCommunes));
  return true;
}

// ---- the word index -------------------------------------------------------------------

void FrmCommune::Afficher_Mots() {
  // Emptied before the check, so that a window without a base shows no words.
  Grille1.SetRows(0);
  if (!baseChargee_) return;
  for (int32_t w = PremierMotAffiche; w <= DernierMotAffiche && w <= NombreMots; ++w) {
    if (w < 1) continue;
    // The tab separates the two columns: the word, then how many places its packed list holds.
    Grille1.AddItem(Lire_MotIndex(w) + "\t" + std::to_string(Nombre_Numeros(Lire_CommunesMot(w))));
  }
}

void FrmCommune::Placer_Page() {
  // The upper limit comes first and the lower one second. With 10 words the first gives -4 and the
  // second brings it back to 1; in the other order -4 would remain.
  if (PremierMotAffiche > NombreMots - (kLignesPage - 1)) PremierMotAffiche = NombreMots - (kLignesPage - 1);
  if (PremierMotAffiche < 1) PremierMotAffiche = 1;
  DernierMotAffiche = PremierMotAffiche + kLignesPage - 1;
  // Moving the bar raises its Change handler, which redraws the grid.
  DéfilementV1.SetValue(PremierMotAffiche);
}

void FrmCommune::Commande1_Click() {
  if (!baseChargee_ || Refuser_PendantReorganisation()) return;
  // Repeating the same search keeps the page the user has scrolled to, as PremierMotAffiche
  // follows the bar.
  if (TxtIndex.Text() != MotRecherche) {
    MotRecherche = TxtIndex.Text();
    PremierMotAffiche = Chercher_Mot(MotRecherche);
  }
  CdrApprochants.SetVisible(false);
  Placer_Page();
}

void FrmCommune::DéfilementV1_Change() {
  PremierMotAffiche = DéfilementV1.Value();
  DernierMotAffiche = PremierMotAffiche + kLignesPage - 1;
  Afficher_Mots();
}

void FrmCommune::LstApprochants_Click() {
  if (!baseChargee_ || Refuser_PendantReorganisation()) return;
  int i = LstApprochants.ListIndex();
  if (i < 0) return;
  TxtIndex.SetText(LstApprochants.List(i));
  // Recorded as the last search, so that pressing the button next does not search it again. The
  // near matches stay visible here, unlike after Commande1_Click, and another can be tried.
  MotRecherche = TxtIndex.Text();
  PremierMotAffiche = Chercher_Mot(MotRecherche);
  Placer_Page();
}

void FrmCommune::Grille1_Click() {
  if (!baseChargee_ || reorganisation_) return;
  const int r = Grille1.Row();
  // A row past the last word names no word.
  if (r < 0 || r >= Grille1.Rows()) return;
  // Row 3 of a page that starts at word 286 is word 289.
  const int32_t w = PremierMotAffiche + r;
  if (w < 1 || w > NombreMots) return;
  LstCommune.Clear();
  CommunesMotAffiche = Lire_CommunesMot(w);
  for (int32_t i = 1; i <= Nombre_Numeros(CommunesMotAffiche); ++i) {
    CommuneAffichee = Lire_Numero(CommunesMotAffiche, i);
    // A number outside the base is skipped, so a line's position in the list does not tell its
    // position in the packed list.
    if (CommuneAffichee < 1 || CommuneAffichee > NombreCommunes) continue;
    LstCommune.AddItem(Lire_NomCommune(CommuneAffichee));
    // NewIndex gives the line where the name was really inserted, which in a sorted list need not
    // be the last.
    LstCommune.SetItemData(LstCommune.NewIndex(), CommuneAffichee);
  }
  CdrCommune.SetVisible(false);
  MnuMaj.SetEnabled(false);
  LstApprochants.Clear();
  const int32_t k = Chercher_CleSoundex(Lire_CleSoundexMot(w));
  if (k != 0) {
    // The words of one phonetic key are read until a 0 ends them. The clicked word is among them
    // and is left out.
    for (int16_t i = 1;; ++i) {
      const int32_t v = Lire_MotSoundex(k, i);
      if (v == 0) break;
      if (v != w && v >= 1 && v <= NombreMots) LstApprochants.AddItem(Lire_MotIndex(v));
    }
  }
  CdrApprochants.SetVisible(LstApprochants.ListCount() > 0);
}

// ---- a place ----------------------------------------------------------------------------

void FrmCommune::LstCommune_Click() {
  int i = LstCommune.ListIndex();
  if (!baseChargee_ || reorganisation_ || i < 0) return;
  const int32_t n = LstCommune.ItemData(i);
  CommuneAffichee = n;
  TxtNo.SetCaption(Lire_CodeCommune(n));
  TxtCommune.SetText(Lire_NomCommune(n));
  std::string codes = " " + Lire_CodesPostaux(n);
  // Codes stored as "96000/96100" are shown as " 96000 96100".
  std::replace(codes.begin(), codes.end(), '/', ' ');
  TxtCodPos.SetCaption(codes);
  TxtComment.SetText(Lire_Commentaire(n));
  TxtAgglo.SetCaption(Lire_Agglomeration(n));
  LblPopulation.SetCaption(std::to_string(Lire_Population(n)));
  LblSuperficie.SetCaption(std::to_string(Lire_Superficie(n)));
  const std::string comReg = Lire_CodeComReg(n);
  if (comReg.empty()) {
    TxtComReg.SetCaption("");
  } else {
    const int32_t m = Chercher_CodeCommune(comReg);
    // A related place that the base does not know is shown by its code.
    TxtComReg.SetCaption(m == 0 ? comReg : Lire_NomCommune(m));
  }
  const std::string departement = Partie_Departement(TxtCommune.Text());
  std::string nomDepartement;
  // Only a leading digit makes the part a code worth looking up: "96" is searched, while "Orme",
  // from a name without parentheses, is not. A code such as "2A" passes too.
  if (!departement.empty() && departement[0] >= '0' && departement[0] <= '9') {
    const int32_t d = Chercher_CodeCommune(departement);
    if (d != 0) nomDepartement = Lire_NomCommune(d);
  }
  LblDépartement.SetCaption(nomDepartement);
  CdrCommune.SetVisible(true);
  MnuMaj.SetEnabled(true);
}

void FrmCommune::TxtCommune_LostFocus() {
  const int i = LstCommune.ListIndex();
  if (!baseChargee_ || i < 0) return;
  const std::string ancien = Lire_NomCommune(LstCommune.ItemData(i));
  // Both names are reduced, so changes of case or accents pass and a changed letter does not. A
  // refused text is replaced by the stored name, which lets MnuMaj_Click take the box as it
  // stands.
  if (Reduire_NomCommune(ancien) == Reduire_NomCommune(TxtCommune.Text())) return;
  vb::MsgBox(Lire_Message(kMsgNomCommuneRefuse));
  TxtCommune.SetText(ancien);
}

void FrmCommune::MnuMaj_Click() {
  const int i = LstCommune.ListIndex();
  if (!baseChargee_ || Refuser_PendantReorganisation() || i < 0) return;
  // The name guard runs first when the click comes straight from the name box.
  TxtCommune_LostFocus();
  const int32_t n = LstCommune.ItemData(i);
  // Ecrire_Commune takes the whole record, so the fields this window does not edit are read first
  // and handed back unchanged.
  const std::string code = Lire_CodeCommune(n), agglo = Lire_CodeAgglo(n), comReg = Lire_CodeComReg(n),
                    codesPostaux = Lire_CodesPostaux(n);
  const int32_t population = Lire_Population(n), superficie = Lire_Superficie(n);
  int32_t c = Lire_NumeroCommentaire(n);
  const std::string nom = TxtCommune.Text(), commentaire = TxtComment.Text();
  if (commentaire.empty() && c != 0) {
    Ecrire_Commentaire(c, "");
    // With 0 the place no longer refers to a comment, and the difference from its stored number
    // forces the record to be written below.
    c = 0;
  } else if (!commentaire.empty()) {
    if (c == 0) {
      if (NombreCommentaires >= kMaxRecordsCommunes) return;  // no number left
      c = ++NombreCommentaires;
    }
    // The comment is written before the place that will refer to it. A new number always gets here
    // with a difference, since the place still has no comment.
    if (Lire_Commentaire(n) != commentaire) Ecrire_Commentaire(c, commentaire);
  }
  // A new text under the same comment number needs no new place record.
  if (nom != Lire_NomCommune(n) || c != Lire_NumeroCommentaire(n)) {
    if (!Ecrire_Commune(n, agglo, code, nom, c, comReg, codesPostaux, population, superficie)) return;
  }
  LstCommune.SetList(i, nom);
}

void FrmCommune::LstCommune_DblClick() {
  const int i = LstCommune.ListIndex();
  if (!baseChargee_ || reorganisation_ || i < 0) return;
  // Taken from the base and not from the name box, so a correction that has not been saved is not
  // handed on.
  const std::string nom = Lire_NomCommune(LstCommune.ItemData(i));
  vb::Clipboard().Clear();
  vb::Clipboard().SetText(nom, vb::vbCFText);
  // Only into a field that takes places; with none, the clipboard only.
  ChampLieu.Remplacer_Selection(nom);
}

// ---- the boxes -------------------------------------------------------------------------

void FrmCommune::TxtIndex_GotFocus() {
  const long debut = TxtIndex.SelStart();
  const long longueur = static_cast<long>(TxtIndex.Text().size());
  // In "Brume", a caret at 0 or 5 selects the whole word for overtyping; a caret at 2 was put
  // there on purpose and stays.
  if (debut == 0 || debut >= longueur) {
    TxtIndex.SetSelStart(0);
    TxtIndex.SetSelLength(longueur);
  }
}

void FrmCommune::TxtIndex_LostFocus() {
  const std::string texte = TxtIndex.Text();
  const std::string capitalise = Capitaliser_Mot(texte);
  if (capitalise != texte) TxtIndex.SetText(capitalise);
}

void FrmCommune::TxtComment_GotFocus() {
  TxtComment.SetSelStart(static_cast<long>(TxtComment.Text().size()));
}

// ---- buttons ---------------------------------------------------------------------------

void FrmCommune::MnuRéorganiser_Click() {
  // Any long job blocks the command, not only a reorganisation started here.
  if (vb::Jobs().Visible()) {
    vb::MsgBox(Lire_Message(kMsgTraitementEnCoursCommunes));
    return;
  }
  if (!baseChargee_) return;
  // Events are still served during the call, so other handlers of this window can run before it
  // returns. The flag is what makes them refuse.
  reorganisation_ = true;
  Reorganiser_Communes();
  reorganisation_ = false;
}

// Unloading passes through Form_QueryUnload, so this too is refused during a reorganisation.
void FrmCommune::MnuFin_Click() { Unload(); }
