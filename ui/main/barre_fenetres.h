// The window tab bar along the bottom of the main window: one tab for each
// loaded window from the third on (the main window and the family chart come
// first and have none), in load order. The main window's one-second timer
// rewrites the tabs; a click brings the tab's window to the front; a person
// dropped on a tab is given to the window of that tab.
#pragma once

namespace vb {
class Form;
}

// The tab under point x (twips) of a tab control `largeur` wide whose tabs
// share the width `parLigne` to a row, kept within the `onglets` tabs there are.
int Onglet_Sous(double x, double largeur, int parLigne, int onglets);
// The loaded window of tab i (the loaded window i + 2), nullptr when there
// is none.
vb::Form* Fenetre_Onglet(int i);
