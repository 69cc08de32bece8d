// Opening, creating, saving and closing the base of the current edition.
// The program reaches these through the seam of base/record_layer.h.
#pragma once

#include <string>
#include <string_view>

namespace Ouverture {

// Opens the base named by CheminBase (CheminJournal set beside it): replays
// a journal left by a crash, loads header, maps and stores, and starts a new
// checkpoint. A missing file, a file that is not a base or a journal the
// user chose not to apply is refused with a message: nothing is changed,
// no base is open, and the result is false.
bool Ouvrir_Base();
bool Ouvrir_Fichiers();
// The text of the message that refuses `octets`, the whole of the file
// `chemin`, as a base (as the open would refuse its header, its maps or its
// keyword directory): "" when they can be a base's.
std::string Refus_Fichier(std::string_view octets, const std::string& chemin);
// Makes CheminBase a new, empty base (an existing file is emptied and a
// journal left beside it deleted) and fills it; false with a message when
// the file cannot be written.
bool Nouvelle_Base();
// Writes back everything that changed, then closes the base file.
void Fermer_Fichiers();
// Closes the base: saves its settings, writes it back, puts it at the head
// of the recent bases. The state in memory stays as it is and matches the
// file, so that the base file can be reopened to go on working.
void Fermer_Base();
// Reopens the base file after Fermer_Base (a save); false with a message
// when it cannot be opened.
bool Rouvrir_FichierBase();
// A save: Fermer_Base then the file reopened, caches kept.
bool Enregistrer_Base();

// The journal path of a base path: the same path with the extension "log".
std::string Chemin_Journal(const std::string& cheminBase);

}  // namespace Ouverture
