/*
 * Builds the main toolbar from a fixed catalogue of icons and a comma-separated setting that
 * chooses them. Charger_Catalogue must fill the image list first, because Construire takes the
 * tool tips from its tags. Entrees_Icones turns the setting into catalogue indexes, and a button's
 * key leads back through Menu_DuBouton to the menu item whose command it runs.
 */
#include "ui/main/barre_outils.h"

#include <algorithm>
#include <cstdint>

#include "common/message.h"
#include "platform/runtime.h"
#include "platform/ui/common_controls.h"
#include "ui/texts/ressources.h"

namespace barre {

namespace {

struct EntreeCatalogue {
  const char* cle;
  int bitmap;
  int32_t message;  // tool tip
  const char* menu;  // the item whose command the button runs
};

// In index order, 1 to 35. Keys are compared exactly, accents and spaces
// included.
constexpr EntreeCatalogue kCatalogue[kNombreIcones] = {
    {"Historique", 177, 1071, ""},
    {"Ouvrir", 148, 63, "MnuOuvrir"},
    {"Fermer", 156, 64, "MnuFermer"},
    {"Enregistrer", 167, 65, "MnuEnregistrer"},
    {"Imprimer", 151, 66, "MnuImprimer"},
    {"Sauvegarde", 152, 67, "MnuSauvegarde"},
    {"Importer", 170, 837, "MnuImporter"},
    {"Couple", 127, 367, "MnuRechCouple"},
    {"Exporter", 115, 652, "MnuExporterSélectif"},
    {"Quitter", 173, 73, "MnuQuitter"},
    {"Mise à jour", 142, 74, "MnuModif"},
    {"Nouvelle fiche", 147, 75, "MnuNouvInd"},
    {"Liste", 143, 76, "MnuListe"},
    {"Recherche", 153, 77, "MnuRechTexte"},
    {"Evénements", 178, 78, "MnuEvénements"},
    {"Documents", 158, 79, "MnuImage"},
    {"Ascendants", 105, 80, "MnuAscendants"},
    {"Descendants", 108, 81, "MnuDescendant"},
    {"Parenté", 129, 82, "MnuParenté"},
    {"Arbre Ascendants", 124, 364, "MnuArbAsc"},
    {"Arbre Descendants", 107, 365, "MnuArbDesc"},
    {"Paramètres", 169, 85, "MnuParamêtres"},
    {"Mots-clés", 141, 86, "MnuMotClé"},
    {"Communes", 106, 87, "MnuCommune"},
    {"Calendrier", 138, 88, "MnuCalendrier"},
    {"Statistiques", 120, 89, "MnuStatistiques"},
    {"Mots usuels", 168, 90, "MnuUsuels"},
    {"Gauche", 119, 91, "MnuGauche"},
    {"Droite", 109, 92, "MnuDroite"},
    {"Anniversaires", 103, 953, "MnuAnniv"},
    {"Recherche événement", 112, 58, "MnuRechEvt"},
    {"Fusion", 118, 346, "CmdFusionFiches"},
    {"De Cujus 1", 101, 357, "MnuAller1_1"},
    {"De Cujus 2", 102, 358, "MnuAller1_2"},
    {"Réorganiser", 160, 344, "MnuRéorganiser"},
};

constexpr int kSeparateur = 99;

}  // namespace

std::string Cle_Icone(int index) {
  // Indexes count from 1 while the array starts at 0; outside the range the key is "".
  if (index < 1 || index > kNombreIcones) return {};
  return kCatalogue[index - 1].cle;
}

std::string Menu_DuBouton(const std::string& cle) {
  for (const EntreeCatalogue& e : kCatalogue)
    if (cle == e.cle) return e.menu;
  // An unknown key gives the same "" as "Historique", whose menu field is empty.
  return {};
}

void Charger_Catalogue(vb::ImageList& images) {
  for (int i = 1; i <= kNombreIcones; ++i) {
    const EntreeCatalogue& e = kCatalogue[i - 1];
    try {
      images.Add(i, e.cle, textes::Image_Ressource(textes::GenreRessource::Bitmap, e.bitmap));
    } catch (const vb::RuntimeError&) {
      // Already there (a language switch), or out of place: the images stay.
    }
    try {
      // Kept in its own try, so that the tool tip is still rewritten in the new language when the
      // image was already there.
      images.SetTag(i, Lire_Message(e.message));
    } catch (const vb::RuntimeError&) {
    }
  }
}

// Gives catalogue indexes in the order of the setting, with 0 for a separator: "0,99,10,10"
// becomes 2, 0, 10.
std::vector<int> Entrees_Icones(const std::string& icones) {
  std::vector<int> entrees;
  std::string reste = icones;
  while (!reste.empty()) {
    std::string entree;
    const size_t virgule = reste.find(',');
    if (virgule != std::string::npos) {
      entree = reste.substr(0, virgule);
      reste = reste.substr(virgule + 1);
    } else {
      entree = reste;
      reste.clear();
    }
    // The leading number of the entry; none counts as 0.
    const double valeur = vb::Val(entree);
    if (valeur < -32768.5 || valeur > 32767.5) continue;
    int n = vb::CInt(valeur);
    // Tested before the range and duplicate checks, so separators may repeat.
    if (n == kSeparateur) {
      entrees.push_back(0);
      continue;
    }
    if (n == 7 || n < 0 || n > kNombreIcones) continue;
    // Entries 0 to 6 stand for icons 2 to 8, and from 8 on the number is the index itself. The
    // duplicate check runs after this shift, so "6,8" gives icon 8 once.
    if (n <= 6) n += 2;
    // A hand-edited setting may name an entry twice: its first place holds.
    if (std::find(entrees.begin(), entrees.end(), n) != entrees.end()) continue;
    entrees.push_back(n);
  }
  return entrees;
}

void Construire(vb::Toolbar& barre, const vb::ImageList& images, const std::string& icones) {
  // An image that could not be added may leave the list short; such a button gets an empty tool
  // tip.
  auto texte = [&](int index) { return index <= images.Count() ? images.Tag(index) : std::string(); };
  barre.Clear();
  // Always first and not chosen by the setting: after the shift no entry can give index 1.
  barre.Add(-1, kCatalogue[0].cle, {}, vb::tbrDropdown, 1).SetToolTipText(texte(1));
  for (int n : Entrees_Icones(icones)) {
    if (n == 0) {
      barre.Add(-1, {}, {}, vb::tbrSeparator);
      continue;
    }
    vb::Button& bouton = barre.Add(-1, kCatalogue[n - 1].cle, {}, vb::tbrDefault, n);
    bouton.SetToolTipText(texte(n));
  }
}

}  // namespace barre
