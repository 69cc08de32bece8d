// The three items of the main window's hidden menu MnuRécapAnniv, which the
// anniversary window pops up over its year grid: the year's anniversary list
// printed, written as an RTF document or as an HTML page.
#pragma once

class GrilleAnniv;
class MDIForm1;

// The year grid the three commands read: set by the anniversary window
// before it pops the menu up (nullptr: the commands do nothing).
extern const GrilleAnniv* GrilleAnniversaires;

// The commands (each refused with message 503 while a long job runs).
void MnuImpAnniv_Click(MDIForm1& principale);
void MnuRTFAnniv_Click(MDIForm1& principale);
void MnuHTMLAnniv_Click(MDIForm1& principale);
// The header of a page of the printed list: banner and date at the left,
// "Page n" at the right, the title in a box; sets LigneAnniv below it.
void Impression_EnteteAnniv();
// The vertical print position of the printed list (twips).
extern double LigneAnniv;
