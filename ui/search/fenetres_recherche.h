// The search windows, registered by name with the program: the Search menu
// and the toolbar reach them through the forms registry.
#pragma once

// Registers the search windows; called once at start-up.
void Enregistrer_FenetresRecherche();
