// The texts of a shown window that their control does not show whole: a
// label, a button, an option or check box, a text box or a tab too narrow
// (or a wrapped label too low) for its text in the control's own font, and
// the cells of a grid (its headings included) narrower than their text.
#pragma once

#include <string>
#include <vector>

namespace vb {
class Form;
}

namespace testing_support {

// One "name(index): text" entry per cut text, the control named by the
// window's control that holds the widget.
std::vector<std::string> Textes_Coupes(const vb::Form& fenetre);

}  // namespace testing_support
