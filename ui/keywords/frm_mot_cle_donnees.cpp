// The data keyword tab of FrmMotClé: the types that may be listed, and the
// two ordered lists of persons and unions.
#include <set>
#include <string_view>

#include "base/base_file.h"
#include "base/keywords.h"
#include "common/message.h"
#include "platform/strings.h"
#include "ui/keywords/frm_mot_cle.h"

namespace {

// Codes, without their marker, whose dated column starts with message 724 in the list of types.
// Other codes start with 725: "CHR" is dated, "OCCU" is not.
const std::set<std::string_view> kTypesEvenements = {
    "ADOP", "BARM", "BASM", "BURI", "CHR",  "CHRP", "CONF", "EMIG", "IMMI", "NATU", "ORDN", "WILL", "MARL",
    "MARC", "ENGA", "DIV",  "DIVF", "ANUL", "BLES", "CENS", "CREM", "ENDL", "FCOM", "MARB", "RETI", "LEGA"};

// The types never listed: names, and the events that the person window
// has fields of its own for. The load and the add of a new type differ.
const std::set<std::string_view> kExclusChargement = {"BIRN", "FNAM", "BIRT", "DEAT", "MARR",
                                                      "BIRP", "DEAP", "NAIP", "MARP"};
const std::set<std::string_view> kExclusAjout = {"BIRN", "FNAM", "NAIS", "DEAT", "MARR",
                                                 "BIRP", "DEAP", "NAIP", "MARP"};

// Lire_Indice gives the marker and the code in one string, so "\OCCU" becomes "OCCU". The test for
// empty matters because substr(1) throws on an empty string.
std::string Sans_Premier(const std::string& t) { return t.empty() ? t : t.substr(1); }

// The first definition with that marker, 0 when none.
int16_t Definition_De(const std::string& marqueur) {
  // An empty marker has to match nothing: substr(0, 1) of an empty definition is empty as well and
  // would compare equal.
  for (int16_t n = 1; n <= NombreMotsCles; ++n)
    if (!marqueur.empty() && Lire_Indice(n).substr(0, 1) == marqueur) return n;
  return 0;
}

// Entries 1 up to the first blank marker, at most 10.
int Longueur_Liste(const std::string (&codes)[11]) {
  // Slot 0 is not read, and the bound on k stops the look-ahead at codes[10]. The markers "\",
  // "°", " ", "%" give 2, since whatever follows a blank is ignored.
  int k = 0;
  while (k < 10 && !codes[k + 1].empty() && codes[k + 1] != " ") ++k;
  return k;
}

// A marker without a definition still gets its row, with an empty label, so the marker survives
// being read back by Relire_Liste.
void Remplir_Liste(vb::MSFlexGrid& g, const std::string (&codes)[11], const std::string (&affichage)[11]) {
  g.SetRows(1);
  for (int k = 1; k <= Longueur_Liste(codes); ++k) {
    const int16_t d = Definition_De(codes[k]);
    g.AddItem((d ? Sans_Premier(Lire_LibelleIndice(d)) : std::string()) + "\t" +
              Lire_Message(affichage[k] == "1" ? 724 : 725) + "\t" + codes[k]);
  }
}

// Row r goes to slot r. The ten slots are blanked first, so a list that became shorter leaves no
// old entry behind its new end.
void Relire_Liste(const vb::MSFlexGrid& g, std::string (&codes)[11], std::string (&affichage)[11],
                  std::string (&libelles)[11]) {
  for (int k = 1; k <= 10; ++k) codes[k] = affichage[k] = " ";
  for (int r = 1; r < g.Rows() && r <= 10; ++r) {
    codes[r] = g.TextMatrix(r, 2);
    // The flag has no column of its own: it is recovered by comparing the cell with message 724,
    // the text that the filling and toggling code writes.
    affichage[r] = g.TextMatrix(r, 1) == Lire_Message(724) ? "1" : " ";
  }
  const int n = Longueur_Liste(codes);
  // This pass needs the markers already in place. The label stored is the definition's code, such
  // as "RESI", not the text shown in column 0; slots past the end get an empty one.
  for (int k = 1; k <= 10; ++k) {
    const int16_t d = k <= n ? Definition_De(codes[k]) : 0;
    libelles[k] = d ? Sans_Premier(Lire_Indice(d)) : std::string();
  }
}

}  // namespace

// Rebuilds the three grids from the definitions and the program-wide arrays, so list changes that
// Enregistrer_Donnees has not stored are lost.
void FrmMotClé::Remplir_Donnees() {
  GrdMotClé.SetRows(1);
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    const std::string code = Sans_Premier(Lire_Indice(n));
    // The exclusion limits what can be chosen here; an excluded type that already stands in a
    // stored list keeps its row there.
    if (kExclusChargement.count(code)) continue;
    GrdMotClé.AddItem(Sans_Premier(Lire_LibelleIndice(n)) + "\t" + Lire_Message(kTypesEvenements.count(code) ? 724 : 725) +
                      "\t" + Lire_Indice(n).substr(0, 1));
  }
  Remplir_Liste(GrdDonnéeInd, CodesDonneesIndividu, AffichageDonneesIndividu);
  Remplir_Liste(GrdDonnéeMar, CodesDonneesMariage, AffichageDonneesMariage);
  // The three grids' columns: the label, the dated flag, the marker unseen.
  for (vb::MSFlexGrid* g : {&GrdMotClé, &GrdDonnéeInd, &GrdDonnéeMar}) {
    const double date = TextWidth("Date   ");
    g->SetColWidth(1, date);
    g->SetColWidth(2, 1);
    // The label column takes what the date column leaves, less four pixels expressed in twips.
    g->SetColWidth(0, g->Width() - date - 4 * vb::kTwipsPerPixel);
    g->SetTextMatrix(0, 0, Lire_Message(162));
    g->SetTextMatrix(0, 1, Lire_Message(915));
  }
  for (vb::MSFlexGrid* g : {&GrdDonnéeInd, &GrdDonnéeMar}) {
    // Row 1 exists only in a filled list, but Grille_Clic runs for an empty one too, to hide its
    // arrows.
    if (g->Rows() > 1) g->SetRow(1);
    Grille_Clic(*g);
  }
  ListesDonneesModifiees = "0";
}

void FrmMotClé::Ajouter_TypeDonnee(int16_t n) {
  const std::string code = Sans_Premier(Lire_Indice(n));
  if (kExclusAjout.count(code)) return;
  const bool evenement = kTypesEvenements.count(code) || code == "BURP";
  GrdMotClé.AddItem(Sans_Premier(Lire_LibelleIndice(n)) + "\t" + Lire_Message(evenement ? 724 : 725) + "\t" +
                    Lire_Indice(n).substr(0, 1));
}

// The list is recognised by its address: any grid other than GrdDonnéeInd gets the union buttons.
vb::CommandButton& FrmMotClé::Monter(vb::MSFlexGrid& liste) { return &liste == &GrdDonnéeInd ? CmdMotIndUp : CmdMotMarUp; }
vb::CommandButton& FrmMotClé::Descendre(vb::MSFlexGrid& liste) {
  return &liste == &GrdDonnéeInd ? CmdMotIndDown : CmdMotMarDown;
}

// The arrows of a list follow its current row; an empty list shows none.
void FrmMotClé::Grille_Clic(vb::MSFlexGrid& liste) {
  // Rows() counts the heading, so the last entry is Rows() - 1. With a single entry, row 1 is both
  // first and last and both arrows disappear.
  const bool lignes = liste.Rows() > 1 && liste.Row() >= 1;
  Monter(liste).SetVisible(lignes && liste.Row() != 1);
  Descendre(liste).SetVisible(lignes && liste.Row() != liste.Rows() - 1);
}

void FrmMotClé::Grille_DoubleClic(vb::MSFlexGrid& liste) {
  // A double click on the heading row toggles nothing.
  if (liste.MouseRow() < liste.FixedRows() || liste.Rows() <= 1) return;
  // MouseRow only filters out the heading; the row that is toggled is the current one.
  const int r = liste.Row();
  if (r < 1 || liste.TextMatrix(r, 2).empty()) return;
  liste.SetTextMatrix(r, 1, Lire_Message(liste.TextMatrix(r, 1) == Lire_Message(724) ? 725 : 724));
  // The person window lays its rows out from the flags: a toggle is a change.
  ListesDonneesModifiees = "1";
}

void FrmMotClé::Ajouter_Donnee(vb::MSFlexGrid& liste) {
  // With the heading counted, more than 10 rows means ten entries, which is all that slots 1 to 10
  // of the arrays can hold.
  if (liste.Rows() > 10) return;
  // Only a row that holds a type.
  const int r = GrdMotClé.Row();
  if (GrdMotClé.Rows() <= 1 || r < 1 || GrdMotClé.TextMatrix(r, 2).empty()) return;
  // The new entry starts with the type's own dated flag. Nothing looks for the marker in the list
  // first, so a type can stand there twice.
  liste.AddItem(GrdMotClé.TextMatrix(r, 0) + "\t" + GrdMotClé.TextMatrix(r, 1) + "\t" + GrdMotClé.TextMatrix(r, 2));
  liste.SetRow(1);
  Grille_Clic(liste);
  ListesDonneesModifiees = "1";
}

void FrmMotClé::Retirer_Donnee(vb::MSFlexGrid& liste) {
  const int r = liste.Row();
  if (liste.Rows() <= 1 || r < 1 || liste.TextMatrix(r, 2).empty()) return;
  // The classic MSFlexGrid control refuses RemoveItem on its last row that is not fixed, so a
  // single entry goes by cutting the grid back to its heading.
  if (liste.Rows() == 2) liste.SetRows(1);
  else liste.RemoveItem(r);
  Grille_Clic(liste);
  ListesDonneesModifiees = "1";
}

void FrmMotClé::Deplacer_Donnee(vb::MSFlexGrid& liste, int sens) {
  const int r = liste.Row(), autre = r + sens;
  // A sens of -1 exchanges with the row above, 1 with the row below. The test on autre keeps the
  // heading out of the exchange.
  if (liste.Rows() <= 1 || r < 1 || autre < 1 || autre >= liste.Rows()) return;
  for (int c = 0; c <= 2; ++c) {
    const std::string t = liste.TextMatrix(r, c);
    liste.SetTextMatrix(r, c, liste.TextMatrix(autre, c));
    liste.SetTextMatrix(autre, c, t);
  }
  // The selection follows the moved entry, so pressing the same arrow again carries it further.
  liste.SetRow(autre);
  Grille_Clic(liste);
  ListesDonneesModifiees = "1";
}

void FrmMotClé::Renommer_Donnee(const std::string& marqueur, const std::string& libelle) {
  for (vb::MSFlexGrid* g : {&GrdMotClé, &GrdDonnéeInd, &GrdDonnéeMar})
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 2) == marqueur) {
        g->SetTextMatrix(r, 0, libelle);
        // A new label in the list of types alone does not count as a change to the data lists.
        if (g != &GrdMotClé) ListesDonneesModifiees = "1";
        break;
      }
}

void FrmMotClé::Supprimer_Donnee(const std::string& marqueur) {
  for (vb::MSFlexGrid* g : {&GrdMotClé, &GrdDonnéeInd, &GrdDonnéeMar})
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 2) == marqueur) {
        if (g->Rows() == 2) g->SetRows(1);
        else g->RemoveItem(r);
        if (g != &GrdMotClé) ListesDonneesModifiees = "1";
        break;
      }
}

// Relire_Liste looks the labels up in the definitions, so the base must still be open here.
// BaseModifiee is set whether or not a list was edited.
void FrmMotClé::Enregistrer_Donnees() {
  Relire_Liste(GrdDonnéeInd, CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu);
  Relire_Liste(GrdDonnéeMar, CodesDonneesMariage, AffichageDonneesMariage, LibellesDonneesMariage);
  BaseModifiee = "1";
  ListesDonneesModifiees = "";
}
