/*
 * Lists the values of the type whose marker is in MarqueDonnee and returns the clicked one through
 * ValeurChoisie and the clipboard. Form_Load lays the window out and the first Form_Activate fills
 * it, from the index list if the type has one, otherwise by reading the persons' texts. Events can
 * arrive during that reading or during a menu output, so a choice, Quit or a close made then only
 * raises flags. The interrupted code acts on them after it has stopped, because Form_QueryUnload
 * refuses to close before that.
 */
#include "ui/keywords/frm_l_mot_cle.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "base/base_file.h"
#include "base/index.h"
#include "base/index_nombre.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/rtf_text.h"
#include "platform/clipboard.h"
#include "platform/jobs.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// The design, in twips.
constexpr double kMarge = 120, kLargeurGrille = 5100, kLargeurDefilement = 255, kHauteurEtiquette = 480;
// The persons' texts are read without freezing the windows: the event loop
// runs at least this often.
constexpr auto kIntervalleEvenements = std::chrono::milliseconds(25);

}  // namespace

// One table serves all pickers and is built at the first call, so the outputs can be plugged in
// before any window exists.
FrmLMotClé::Commandes& FrmLMotClé::Sorties() {
  static Commandes commandes;
  return commandes;
}

FrmLMotClé::FrmLMotClé() : vb::Form("FrmLMotClé") {
  Grille1.Click = [this] { Grille1_Click(); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  MnuFin.Click = [this] { MnuFin_Click(); };
  auto brancher = [this](vb::Menu& item, std::function<void(FrmLMotClé&)> Commandes::*commande) {
    // The member pointer is resolved at the click, not here, so the item runs whatever command the
    // table holds at that moment.
    item.Click = [this, commande] { Lancer_Sortie(Sorties().*commande); };
  };
  brancher(MnuRécapImp, &Commandes::RecapImprimante);
  brancher(MnuRécapRTF, &Commandes::RecapRtf);
  brancher(MnuRécapHTML, &Commandes::RecapHtml);
  brancher(MnuEnsemble, &Commandes::Ensemble);
  Grille1.SetHelpLine([] { return Lire_Message(1119); });
}

// Runs one output with sortie_ raised, then carries out what the user asked meanwhile: a choice
// goes before Quit, and Quit before a plain close.
void FrmLMotClé::Lancer_Sortie(const std::function<void(FrmLMotClé&)>& commande) {
  // Not over a list still being gathered, nor twice at once.
  if (!commande || parcours_ || sortie_) return;
  sortie_ = true;
  commande(*this);
  // Lowered before anything below unloads the window, since Form_QueryUnload cancels the close as
  // long as it is up.
  sortie_ = false;
  if (!arret_) return;
  arret_ = false;
  if (choix_) Choisir(valeurCliquee_);
  else if (quitter_) Quitter();
  else Unload();
}

void FrmLMotClé::Form_Load() {
  MnuRécapHTML.SetCaption("&HTML");
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  MnuRécapImp.SetEnabled(static_cast<bool>(Sorties().RecapImprimante));
  MnuRécapRTF.SetEnabled(static_cast<bool>(Sorties().RecapRtf));
  MnuRécapHTML.SetEnabled(static_cast<bool>(Sorties().RecapHtml));
  MnuEnsemble.SetEnabled(static_cast<bool>(Sorties().Ensemble));

  // The grid shows 17 rows; the scroll bar beside it, the counts below.
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetCols(2);
  // One row is added only to measure its height, then removed; the grid stays empty until the
  // filling.
  Grille1.SetRows(1);
  const double hauteurLigne = Grille1.RowHeight(0);
  Grille1.SetRows(0);
  const double hauteurGrille = hauteurLigne * kLignesVisibles + 2 * vb::kTwipsPerPixel;
  Grille1.Move(kMarge, kMarge, kLargeurGrille, hauteurGrille);
  VScroll1.Move(kMarge + kLargeurGrille, kMarge, kLargeurDefilement, hauteurGrille);
  // Stays off unless Remplir_DepuisIndex finds more than 17 entries.
  VScroll1.SetEnabled(false);
  EtiRecherche.Move(kMarge, 2 * kMarge + hauteurGrille, kLargeurGrille + kLargeurDefilement, kHauteurEtiquette);
  Grille1.SetColWidth(1, TextWidth("999999"));
  Grille1.SetColWidth(0, kLargeurGrille - TextWidth("99999999"));
  Grille1.SetColAlignment(0, vb::flexAlignLeftBottom);
  Grille1.SetColAlignment(1, vb::flexAlignLeftCenter);

  largeur_ = 2 * kMarge + kLargeurGrille + kLargeurDefilement;
  hauteur_ = 3 * kMarge + hauteurGrille + kHauteurEtiquette;
  Centrer();
  Sablier(true);

  NumeroMotCle = Definition_Marqueur(MarqueDonnee);
  if (NumeroMotCle != 0) {
    LibelleMotCle = Lire_LibelleIndice(NumeroMotCle);
    // The caption is the label without its first character. The min keeps an empty label from
    // making substr throw.
    SetCaption(LibelleMotCle.substr(std::min<size_t>(1, LibelleMotCle.size())));
  }
}

// The list is filled once the window is on the screen, so that it stays
// responsive while a type that is not indexed is gathered.
void FrmLMotClé::Centrer() {
  // The difference between outer and inner size is the room taken by the frame and menu bar;
  // adding it leaves the design size for the controls. The second move centres the size so
  // obtained.
  Move(0, 0, largeur_ + (Width() - ScaleWidth()), hauteur_ + (Height() - ScaleHeight()));
  Move((vb::ScreenWidth() - Width()) / 2, (vb::ScreenHeight() - Height()) / 2);
}

void FrmLMotClé::Form_Activate() {
  // The window may be activated again later; only the first activation fills it. The flag is
  // raised before the filling because that can run events, and so a nested activation.
  if (rempli_) return;
  rempli_ = true;
  // Shown, the window knows the room its menu bar takes.
  Centrer();
  Remplir();
}

void FrmLMotClé::Remplir() {
  NombreValeurs = NombreOccurrences = 0;
  NumeroMotCle = Definition_Marqueur(MarqueDonnee);
  if (NumeroMotCle != 0 && Lire_PositionIndice(NumeroMotCle) != 0) Remplir_DepuisIndex();
  else Remplir_ParParcours();
}

// Counts the values over all persons' texts, then writes the whole sorted list into the grid,
// which scrolls by itself; VScroll1 is not used here. An empty marker reads nothing and gives an
// empty list.
void FrmLMotClé::Remplir_ParParcours() {
  Grille1.SetRows(0);
  ListeEntreesIndex.clear();
  MnuEnsemble.SetEnabled(false);

  // Each value with its occurrences, kept sorted by character code.
  std::map<std::string, int64_t> valeurs;
  const char marqueur = MarqueDonnee.empty() ? '\0' : MarqueDonnee[0];
  parcours_ = true;
  // Set one interval back so that the first pass runs the events at once: a close already asked
  // for is seen before any text is read.
  auto dernierTour = std::chrono::steady_clock::now() - kIntervalleEvenements;
  for (int32_t p = 1; p <= NbPersonnesTriees && marqueur != '\0'; ++p) {
    if (std::chrono::steady_clock::now() - dernierTour >= kIntervalleEvenements) {
      vb::DoEvents();
      dernierTour = std::chrono::steady_clock::now();
    }
    if (arret_ || !Loaded()) break;
    const int32_t n = Personne_Triee(p);
    if (n == 0) continue;
    // Plain text, as the index reads it: the codes of a rich-text note would
    // otherwise be taken for values of the "\" type.
    const std::string texte = Convertir_RtfTexte(Lire_TexteComplet(n));
    // The search resumes just after the marker, not after the value, so a marker inside a value
    // also starts its own: "$Paris$Lyon " counts PARIS$LYON and LYON. A value ends at a blank, a
    // carriage return or the end of the text.
    for (size_t i = texte.find(marqueur); i != std::string::npos; i = texte.find(marqueur, i + 1)) {
      size_t fin = texte.find_first_of(" \r", i + 1);
      if (fin == std::string::npos) fin = texte.size();
      // Spellings that fold to the same key share one count: "Saint-Étienne" and "saint.etienne"
      // both go to SAINT ETIENNE.
      ++valeurs[Normaliser_Majuscules(std::string_view(texte).substr(i + 1, fin - i - 1))];
      ++NombreOccurrences;
    }
  }
  // Lowered before the stop is handled, otherwise the Unload below would be refused as a close
  // during the reading.
  parcours_ = false;
  if (arret_) {
    TexteDepart.clear();
    Sablier(false);
    if (choix_) Choisir(valeurCliquee_);
    else if (quitter_) Quitter();
    else Unload();
    return;
  }

  // The keys in grid row order, which the search below relies on.
  std::vector<std::string> cles;
  cles.reserve(valeurs.size());
  NombreValeurs = static_cast<int64_t>(valeurs.size());
  Grille1.SetRows(static_cast<int>(valeurs.size()));
  int r = 0;
  for (const auto& [valeur, nombre] : valeurs) {
    Grille1.SetTextMatrix(r, 0, valeur);
    Grille1.SetTextMatrix(r, 1, std::to_string(nombre));
    cles.push_back(valeur);
    ++r;
  }

  int haut = 0;
  const int lignes = Grille1.Rows();
  if (lignes > kLignesVisibles && !TexteDepart.empty()) {
    const std::string s = Normaliser_Majuscules(TexteDepart);
    int lo = 0, hi = lignes - 1, mid = 0;
    // Binary search that keeps the last row probed when nothing matches. With 20 values AVILLE to
    // TVILLE, "cville" probes rows 10, 5 and 2 and stops on CVILLE.
    while (lo <= hi) {
      mid = (lo + hi + 1) / 2;
      const std::string t = Normaliser_Majuscules(cles[static_cast<size_t>(mid)]);
      if (t == s) break;
      if (t > s) hi = mid - 1;
      else lo = mid + 1;
    }
    // The top row goes no further than the one that still leaves 17 rows to show.
    haut = std::min(mid, lignes - kLignesVisibles);
  }
  if (lignes > 0) Grille1.SetTopRow(haut);
  Terminer_Remplissage();
}

// Goes through the whole index list for the totals, but puts only one page of it in the grid;
// VScroll1 holds the rank, from 1, of the entry in the top row.
void FrmLMotClé::Remplir_DepuisIndex() {
  ListeEntreesIndex = Lire_ListeIndice(NumeroMotCle);
  const int32_t n = Nombre_NumerosListe(ListeEntreesIndex);
  for (int32_t i = 1; i <= n; ++i) {
    NombreOccurrences += Lire_NombreIndex(Lire_NumeroListe(ListeEntreesIndex, i));
    ++NombreValeurs;
  }
  int32_t pos = 1;
  if (!TexteDepart.empty()) {
    const std::string s = Normaliser_Majuscules(TexteDepart);
    int32_t lo = 1, hi = n;
    // The same search over ranks from 1; it needs the index list in ascending order of the folded
    // keys. With NOM01 to NOM30, "NOM20" probes ranks 16, 24 and 20.
    while (lo <= hi) {
      const int32_t mid = (lo + hi + 1) / 2;
      pos = mid;
      const std::string t = Normaliser_Majuscules(Lire_CleIndex(Lire_NumeroListe(ListeEntreesIndex, mid)));
      if (t == s) break;
      if (t > s) hi = mid - 1;
      else lo = mid + 1;
    }
  }
  if (n == 0) {
    // Nothing to list: only the start text is spent, so that it does not
    // carry over to the next opening.
    TexteDepart.clear();
    Sablier(false);
    return;
  }
  // Setting the bar can raise its Change event; the flag holds back the redraw until range and
  // value are both set, and the page is then drawn once.
  pagination_ = true;
  if (n <= kLignesVisibles) {
    Grille1.SetRows(n);
    VScroll1.SetSmallChange(1);
    VScroll1.SetLargeChange(n);
    VScroll1.SetValue(1);
  } else {
    Grille1.SetRows(kLignesVisibles);
    Grille1.SetScrollBars(vb::flexScrollBarNone);
    VScroll1.SetMin(1);
    // The highest rank that still fills the page: 2 for 18 entries, 14 for 30.
    VScroll1.SetMax(n - (kLignesVisibles - 1));
    VScroll1.SetSmallChange(1);
    // A page step of 16 keeps one entry in view from the page before.
    VScroll1.SetLargeChange(kLignesVisibles - 1);
    VScroll1.SetValue(std::min(pos, n - (kLignesVisibles - 1)));
    VScroll1.SetEnabled(true);
  }
  pagination_ = false;
  Afficher_Page();
  Terminer_Remplissage();
}

void FrmLMotClé::VScroll1_Change() {
  if (!pagination_) Afficher_Page();
}

// Row r shows the entry of rank Value() + r, so moving the bar rewrites the texts of the same
// rows.
void FrmLMotClé::Afficher_Page() {
  const int32_t n = Nombre_NumerosListe(ListeEntreesIndex);
  for (int r = 0; r < Grille1.Rows(); ++r) {
    const int32_t rang = VScroll1.Value() + r;
    if (rang < 1 || rang > n) break;
    const int32_t k = Lire_NumeroListe(ListeEntreesIndex, rang);
    Grille1.SetTextMatrix(r, 0, Lire_CleIndex(k));
    Grille1.SetTextMatrix(r, 1, std::to_string(Lire_NombreIndex(k)));
  }
}

void FrmLMotClé::Terminer_Remplissage() {
  TexteDepart.clear();
  if (NombreValeurs == 0) MnuImpression.SetEnabled(false);
  EtiRecherche.SetCaption(Lire_Message(571) + " " + std::to_string(NombreValeurs) + "\n" + Lire_Message(572) + " " +
                          std::to_string(NombreOccurrences));
  if (Grille1.Rows() > 0) {
    Grille1.SetRow(0);
    Grille1.SetCol(0);
  }
  Sablier(false);
}

void FrmLMotClé::Grille1_Click() {
  if (Grille1.Rows() == 0) return;
  // Only the row matters, so a click on a count gives the value beside it.
  const std::string valeur = Grille1.TextMatrix(Grille1.Row(), 0);
  if (parcours_ || sortie_) {
    valeurCliquee_ = valeur;
    choix_ = arret_ = true;
    // A running output is told to stop through DemandeArret; the reading of the persons looks at
    // arret_ itself.
    if (sortie_) DemandeArret = true;
    return;
  }
  Choisir(valeur);
}

// Called only once parcours_ and sortie_ are both down, so that the Unload goes through.
void FrmLMotClé::Choisir(const std::string& valeur) {
  ValeurChoisie = valeur;
  vb::Clipboard().Clear();
  vb::Clipboard().SetText(valeur, vb::vbCFText);
  DemandeArret = true;
  Unload();
}

void FrmLMotClé::MnuFin_Click() {
  if (parcours_ || sortie_) {
    quitter_ = arret_ = true;
    if (sortie_) DemandeArret = true;
    return;
  }
  Quitter();
}

void FrmLMotClé::Quitter() {
  DemandeArret = true;
  Unload();
}

void FrmLMotClé::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyEscape) return;
  // Zeroed so that the key counts as handled and goes no further.
  KeyCode = 0;
  MnuFin_Click();
}

void FrmLMotClé::Sablier(bool actif) {
  // The hourglass is switched only on a change, so repeated calls do no harm and each switch on is
  // matched by one off.
  if (actif == sablier_) return;
  sablier_ = actif;
  vb::Jobs().SetHourglass(actif);
}

// Covers a window closed before its filling has ended.
void FrmLMotClé::Form_Unload(int&) { Sablier(false); }

void FrmLMotClé::Form_QueryUnload(int& Cancel, int) {
  // Closed while the persons are read or an output runs: it stops first.
  if (!parcours_ && !sortie_) return;
  // The close is refused for now. Neither choix_ nor quitter_ is raised, so the code that stops
  // will simply unload the window.
  Cancel = 1;
  arret_ = true;
  if (sortie_) DemandeArret = true;
}
