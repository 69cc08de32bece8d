// Emptying the base file for a new base, shared by the creators of both
// base layouts.
#pragma once

namespace Ouverture {

// Opens CheminBase as the base file, emptied: a file already there is
// truncated and a journal left beside it (CheminJournal) deleted, so that
// it is never replayed over the new base. No base is open on return; false,
// with the message that the base cannot be opened or written and the file
// closed, when the file cannot be written.
bool Vider_FichierBase();

}  // namespace Ouverture
