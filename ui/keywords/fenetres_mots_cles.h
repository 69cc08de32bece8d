// The keyword windows join the forms registry, by which the main window's
// menus, the toolbar and the other windows open them.
#pragma once

void Enregistrer_FenetresMotsCles();
