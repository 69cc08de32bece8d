// The program's picture resources (bitmaps, icons and cursors chosen by
// number), drawn from the desktop icon theme through one table.
#pragma once

#include <QCursor>
#include <QIcon>

namespace textes {

enum class GenreRessource { Bitmap, Icon, Cursor };

// The picture of resource `numero` of the given kind; a null icon for a
// number the program does not have.
QIcon Image_Ressource(GenreRessource genre, int numero);
// The bitmaps a grid cell shows at their design size (the sex signs 13 x 17
// pixels, the family pictures 15 x 12 and 15 x 10): one picture of exactly
// that size; any other number as Image_Ressource gives it.
QIcon Image_Cellule(int numero);
// The pointer of cursor resource `numero` (its picture and hot spot); the
// standard arrow for a number the program does not have.
QCursor Curseur_Ressource(int numero);
// True when the program has that resource.
bool Ressource_Existe(GenreRessource genre, int numero);

}  // namespace textes
