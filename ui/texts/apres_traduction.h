// Windows whose contents show catalogue texts that their text table does not
// set (a grid's cells) show them again each time the window gets its texts,
// after a language switch as at load.
#pragma once

#include <functional>

namespace vb {
class Form;
}

namespace textes {

// Runs `faire` after every Traduire_Feuille of `feuille`, until it is unloaded.
void Apres_Traduction(vb::Form& feuille, std::function<void()> faire);

}  // namespace textes
