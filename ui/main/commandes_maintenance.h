// The maintenance commands of the main window's Tools menu.
#pragma once

class MDIForm1;

// MnuRéorganiser: refused during a long job (503) and while another window
// than the main window and the family chart is loaded (544); otherwise the
// reorganisation, then the chart history emptied and the chart redrawn.
void MnuRéorganiser_Click(MDIForm1& principale);
// True when this program has no reorganisation (its item stays disabled).
bool Reorganisation_Absente();
// MnuDépannage: refused during a long job (503); a pending edit of the
// person window offered for saving first; the link repair; then the person
// window shows its person again from the base.
void MnuDépannage_Click(MDIForm1& principale);
