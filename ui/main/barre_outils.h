// The toolbar of the main window: the catalogue of its 35 keyed images, the
// buttons chosen by the setting "Icones", and the menu item each key runs.
#pragma once

#include <string>
#include <vector>

namespace vb {
class ImageList;
class Toolbar;
}  // namespace vb

namespace barre {

// The number of images in the catalogue.
constexpr int kNombreIcones = 35;

// The key of catalogue entry `index` (1 to 35), "" outside.
std::string Cle_Icone(int index);
// The menu item whose command a button of that key runs; "" for the
// "Historique" drop-down, a separator or a key the catalogue does not have.
std::string Menu_DuBouton(const std::string& cle);

// Fills the catalogue: each image at its index with its key and, as its Tag,
// its tool tip from the catalogue of messages. A step that fails is skipped;
// on a list already filled only the Tags change (after a language switch).
void Charger_Catalogue(vb::ImageList& images);

// The catalogue entries that the setting chooses, in order, 0 for a
// separator. Entries out of range, 7, and entries already given (6 and 8
// are the same one) are skipped.
std::vector<int> Entrees_Icones(const std::string& icones);

// Replaces every button: the "Historique" drop-down, then the buttons the
// setting chooses, each with its key, image and the image's Tag as tool tip.
void Construire(vb::Toolbar& barre, const vb::ImageList& images, const std::string& icones);

}  // namespace barre
