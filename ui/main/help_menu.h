// The "?" menu: the help file in the program the desktop opens it with, and
// the choice of another help file (FichierAide, saved with the settings).
#pragma once

namespace Aide {

// Index 1 opens the help file, 8 chooses it; other indices do nothing here.
void HelpMenu_Click(int Index);

}  // namespace Aide
