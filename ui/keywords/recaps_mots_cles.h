// The outputs of the value picker's menu Impression: the recap of the
// listed type (every value with its number of occurrences) on the printer,
// as an RTF document or as an HTML page, and, for an indexed type, the
// persons of every value on the printer, as one RTF document, one HTML page
// or a small HTML site of frames.
//
// The rows come from the picker's source: every entry of ListeEntreesIndex
// for an indexed type, whatever page the picker shows, or the rows of
// Grille1 in their order. The window's Quit, Escape, close box or a choice
// stop an output (DemandeArret), which then writes no closing part and asks
// nothing.
#pragma once

class FrmLMotClé;

void Recap_Imprimante(FrmLMotClé& f);
void Recap_Rtf(FrmLMotClé& f);
void Recap_Html(FrmLMotClé& f);
// MnuEnsemble: the options window, then the persons of each value.
void Personnes_ChaqueValeur(FrmLMotClé& f);

// The page head of each page of a printed recap, at f.PositionVerticale.
void Imprimer_EnteteRecap(FrmLMotClé& f);

// Gives the picker's menu these four commands.
void Installer_SortiesMotsCles();
