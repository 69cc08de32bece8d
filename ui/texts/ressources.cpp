#include "ui/texts/ressources.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace textes {

namespace {

// One resource: a theme icon, or (where the themes have no fitting picture)
// a sign drawn in the given colour.
struct Ressource {
  GenreRessource genre;
  int numero;
  const char* icone;   // icon name of the theme, or nullptr
  const char16_t* signe = nullptr;
  QRgb couleur = 0;
  int hotX = 0, hotY = 0;  // cursors: the hot spot in a 32 x 32 picture
};

const Ressource kRessources[] = {
    // The program's icon, which every window shows.
    {GenreRessource::Icon, 1, "x-office-address-book"},
    // Previous and next page of the choosers.
    {GenreRessource::Icon, 101, "go-previous"},
    {GenreRessource::Icon, 102, "go-next"},
    // Pointer over the family chart, drag pointer of grids and lists.
    {GenreRessource::Cursor, 101, "input-mouse", nullptr, 0, 0, 0},
    {GenreRessource::Cursor, 102, "contact-new", nullptr, 0, 16, 8},
    // Buttons and image lists.
    {GenreRessource::Bitmap, 117, "system-log-out"},          // close
    {GenreRessource::Bitmap, 123, "text-html"},               // HTML output
    {GenreRessource::Bitmap, 125, "x-office-document"},       // RTF output
    {GenreRessource::Bitmap, 126, "zoom-out"},                // reduce
    {GenreRessource::Bitmap, 110, "go-down"},                 // children, no union
    {GenreRessource::Bitmap, 111, "system-users"},            // union and children
    {GenreRessource::Bitmap, 127, "emblem-favorite"},         // union
    {GenreRessource::Bitmap, 128, nullptr, u"\u2640", qRgb(200, 30, 90)},   // woman
    {GenreRessource::Bitmap, 130, "system-users"},            // man and woman
    {GenreRessource::Bitmap, 131, nullptr, u"\u2642", qRgb(30, 80, 200)},   // man
    {GenreRessource::Bitmap, 136, "zoom-in"},                 // enlarge
    {GenreRessource::Bitmap, 145, "edit-copy"},
    {GenreRessource::Bitmap, 146, "edit-cut"},                // cut, delete
    {GenreRessource::Bitmap, 148, "folder-open"},
    {GenreRessource::Bitmap, 149, "edit-paste"},
    {GenreRessource::Bitmap, 151, "document-print"},
    {GenreRessource::Bitmap, 154, "accessories-text-editor"},  // note
    {GenreRessource::Bitmap, 155, "list-add"},
    {GenreRessource::Bitmap, 157, "format-text-bold"},
    {GenreRessource::Bitmap, 159, "format-justify-center"},
    {GenreRessource::Bitmap, 162, "format-text-italic"},
    {GenreRessource::Bitmap, 163, "format-justify-left"},
    {GenreRessource::Bitmap, 164, "format-justify-right"},
    {GenreRessource::Bitmap, 165, "process-stop"},            // abandon
    {GenreRessource::Bitmap, 166, "format-text-underline"},
    {GenreRessource::Bitmap, 167, "document-save"},
    {GenreRessource::Bitmap, 168, "view-refresh"},            // usual word, update
    {GenreRessource::Bitmap, 171, nullptr, u"\u2640", qRgb(200, 30, 90)},   // female role
    {GenreRessource::Bitmap, 172, nullptr, u"\u2642", qRgb(30, 80, 200)},   // male role
    // The toolbar's catalogue.
    {GenreRessource::Bitmap, 101, nullptr, u"1", qRgb(0, 110, 0)},      // reference person 1
    {GenreRessource::Bitmap, 102, nullptr, u"2", qRgb(0, 70, 160)},     // reference person 2
    {GenreRessource::Bitmap, 103, "face-smile-big"},           // anniversaries
    {GenreRessource::Bitmap, 105, "go-up"},                    // ancestors
    {GenreRessource::Bitmap, 106, "go-home"},                  // places
    {GenreRessource::Bitmap, 107, "go-bottom"},                // descendant outline
    {GenreRessource::Bitmap, 108, "go-down"},                  // descendants
    {GenreRessource::Bitmap, 109, "go-next"},                  // shift right
    {GenreRessource::Bitmap, 112, "system-search"},            // event search
    {GenreRessource::Bitmap, 115, "document-send"},            // export
    {GenreRessource::Bitmap, 118, "mail-reply-all"},           // merge
    {GenreRessource::Bitmap, 119, "go-previous"},              // shift left
    {GenreRessource::Bitmap, 120, "utilities-system-monitor"}, // statistics
    {GenreRessource::Bitmap, 124, "go-top"},                   // ancestor outline
    {GenreRessource::Bitmap, 129, "emblem-symbolic-link"},     // kinship
    {GenreRessource::Bitmap, 138, "x-office-calendar"},        // calendar
    {GenreRessource::Bitmap, 141, "bookmark-new"},             // keywords
    {GenreRessource::Bitmap, 142, "document-properties"},      // person update
    {GenreRessource::Bitmap, 143, "x-office-address-book"},    // list of persons
    {GenreRessource::Bitmap, 147, "contact-new"},              // new person
    {GenreRessource::Bitmap, 152, "media-floppy"},             // backup
    {GenreRessource::Bitmap, 153, "edit-find"},                // search
    {GenreRessource::Bitmap, 156, "window-close"},             // close the base
    {GenreRessource::Bitmap, 158, "image-x-generic"},          // documents
    {GenreRessource::Bitmap, 160, "view-sort-ascending"},      // reorganise
    {GenreRessource::Bitmap, 169, "preferences-system"},       // settings
    {GenreRessource::Bitmap, 170, "document-open"},            // import
    {GenreRessource::Bitmap, 173, "application-exit"},         // quit
    {GenreRessource::Bitmap, 174, "go-home"},                  // web viewer, home page
    {GenreRessource::Bitmap, 175, "process-stop"},             // web viewer, stop
    {GenreRessource::Bitmap, 176, "view-refresh"},             // web viewer, reload
    {GenreRessource::Bitmap, 177, "document-open-recent"},     // chart history
    {GenreRessource::Bitmap, 178, "appointment-new"},          // events
};

const Ressource* Trouver(GenreRessource genre, int numero) {
  for (const Ressource& r : kRessources)
    if (r.genre == genre && r.numero == numero) return &r;
  return nullptr;
}

// The icon theme: Tango, then Adwaita, unless the desktop has chosen one.
// Platforms without a desktop (offscreen, minimal) give no search path: the
// icon folders of the data folders are added.
void ChoisirTheme() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  QStringList chemins = QIcon::themeSearchPaths();
  for (const QString& dossier : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    QString icones = dossier + QStringLiteral("/icons");
    if (!chemins.contains(icones) && QDir(icones).exists()) chemins << icones;
  }
  QIcon::setThemeSearchPaths(chemins);
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
    QIcon::setThemeName(QStringLiteral("Tango"));
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QIcon Signe(const Ressource& r) {
  QIcon icone;
  for (int taille : {16, 24, 32}) {
    QPixmap image(taille, taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(taille);
    police.setBold(true);
    p.setFont(police);
    p.setPen(QColor::fromRgb(r.couleur));
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf16(r.signe));
    p.end();
    icone.addPixmap(image);
  }
  return icone;
}

}  // namespace

bool Ressource_Existe(GenreRessource genre, int numero) { return Trouver(genre, numero) != nullptr; }

QIcon Image_Ressource(GenreRessource genre, int numero) {
  const Ressource* r = Trouver(genre, numero);
  if (!r) return {};
  if (r->signe) return Signe(*r);
  ChoisirTheme();
  return QIcon::fromTheme(QString::fromLatin1(r->icone));
}

QIcon Image_Cellule(int numero) {
  struct Taille {
    int numero, largeur, hauteur;
  };
  static constexpr Taille kTailles[] = {{171, 13, 17}, {172, 13, 17}, {111, 15, 12}, {110, 15, 12}, {127, 15, 10}};
  const QIcon image = Image_Ressource(GenreRessource::Bitmap, numero);
  for (const Taille& t : kTailles) {
    if (t.numero != numero) continue;
    QPixmap cellule(t.largeur, t.hauteur);
    cellule.fill(Qt::transparent);
    const QPixmap dessin = image.pixmap(QSize(t.largeur, t.hauteur));
    QPainter p(&cellule);
    p.drawPixmap((t.largeur - dessin.width()) / 2, (t.hauteur - dessin.height()) / 2, dessin);
    p.end();
    return QIcon(cellule);
  }
  return image;
}

QCursor Curseur_Ressource(int numero) {
  const Ressource* r = Trouver(GenreRessource::Cursor, numero);
  if (!r) return QCursor(Qt::ArrowCursor);
  QPixmap image = Image_Ressource(GenreRessource::Cursor, numero).pixmap(32, 32);
  if (image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(image, r->hotX, r->hotY);
}

}  // namespace textes
