// Backup and restore of a whole base file: a backup is a byte copy of the
// base file taken right after the base was written back, so it is a complete
// base under another extension (".sav" by default). The journal and the
// settings are not part of it.
#pragma once

#include <string>

namespace Sauvegarde {

// The path with the extension of its file name replaced by `extension`; a
// name without "." gets one.
std::string Chemin_Extension(const std::string& chemin, const std::string& extension);

// The Backup command: proposes the base's path with ".sav", asks where to
// write, writes the open base back and copies its file there; the same base
// stays open, freshly saved. Refuses the base file itself and its journal as
// destination. Nothing happens without an open base or when the dialog is
// cancelled. True when the copy was made.
bool Sauvegarder_Base();

// The Restore command: asks for a backup file, refuses with a message one
// whose header cannot be a base's of the installed layer (truncated,
// damaged, of the other edition, another kind of file), confirms replacing
// the base file of the same name with ".tv2" beside it, closes the open base
// (under its own paths), copies the backup over that base file and points
// CheminBase and CheminJournal at it. Gives the restored base's path, which
// the caller opens; "" when nothing was restored (the open base, if any, is
// then still open).
std::string Restaurer_Base();

}  // namespace Sauvegarde
