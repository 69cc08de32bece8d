#include "testing/textes_coupes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/cp1252.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace testing_support {

namespace {

// The width of the longest line of a text, and its number of lines.
int Largeur(const QFontMetrics& fm, const QString& texte, int* lignes = nullptr) {
  const QStringList parties = texte.split(u'\n');
  int largeur = 0;
  for (const QString& p : parties) largeur = std::max(largeur, fm.horizontalAdvance(p));
  if (lignes) *lignes = static_cast<int>(parties.size());
  return largeur;
}

QString Sans_Touche(QString texte) { return texte.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

bool Label_Coupe(const QLabel& l) {
  if (l.text().isEmpty() || l.textFormat() == Qt::RichText) return false;
  const QRect r = l.contentsRect();
  if (l.wordWrap()) return l.heightForWidth(r.width()) > r.height() + 1;
  // A framed label without an indent of its own indents its text by half an "x".
  const int retrait = l.indent() >= 0 ? l.indent() : l.frameWidth() > 0 ? l.fontMetrics().horizontalAdvance(u'x') / 2 : 0;
  int lignes = 1;
  const int largeur = Largeur(l.fontMetrics(), l.text(), &lignes);
  return largeur > r.width() - retrait || lignes * l.fontMetrics().height() > r.height() + 2;
}

bool Bouton_Coupe(const QAbstractButton& b) {
  if (b.text().isEmpty()) return false;
  if (qobject_cast<const QRadioButton*>(&b) || qobject_cast<const QCheckBox*>(&b))
    return b.sizeHint().width() > b.width();
  return Largeur(b.fontMetrics(), Sans_Touche(b.text())) + 4 > b.width();
}

// The cells of a grid whose text does not fit its column (headings in its
// fixed rows included): "[row,col] text". A text is drawn from the cell's
// margin (after its picture) and clipped at the cell's edge. Columns and rows of no width are
// hidden on purpose.
void Cellules_Coupees(const QTableWidget& t, const std::function<void(const QString&)>& noter) {
  const int marge = t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1;
  for (int c = 0; c < t.columnCount(); ++c) {
    const int largeur = t.columnWidth(c) - (t.showGrid() ? 1 : 0);
    if (t.isColumnHidden(c) || t.columnWidth(c) <= 0) continue;
    for (int r = 0; r < t.rowCount(); ++r) {
      const QTableWidgetItem* it = t.item(r, c);
      if (!it || it->text().isEmpty() || t.isRowHidden(r) || t.rowHeight(r) <= 0) continue;
      const int image = it->icon().isNull() ? 0 : t.iconSize().width() + 2 * marge;
      // The text starts after the cell's margin and may run to its edge.
      if (QFontMetrics(it->font()).horizontalAdvance(it->text()) + marge + image > largeur)
        noter(QStringLiteral("[%1,%2] ").arg(r).arg(c) + it->text());
    }
  }
}

}  // namespace

std::vector<std::string> Textes_Coupes(const vb::Form& fenetre) {
  std::map<const QWidget*, std::string> noms;
  for (const vb::Control* c : fenetre.Controls())
    if (c->widget())
      noms[c->widget()] = c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : std::string());
  auto nom = [&](const QWidget* w) {
    for (; w; w = w->parentWidget())
      if (auto it = noms.find(w); it != noms.end()) return it->second;
    return std::string("?");
  };
  std::vector<std::string> coupes;
  auto noter = [&](const QWidget* w, const QString& texte) { coupes.push_back(nom(w) + ": " + S(texte)); };
  const QWidget* racine = fenetre.window();
  if (!racine) return coupes;
  for (const QWidget* w : racine->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (Label_Coupe(*l)) noter(w, l->text());
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
      if (Bouton_Coupe(*b)) noter(w, b->text());
    } else if (auto* t = qobject_cast<const QLineEdit*>(w)) {
      if (!t->text().isEmpty() && t->fontMetrics().horizontalAdvance(t->text()) + 8 > t->width()) noter(w, t->text());
    } else if (auto* grille = qobject_cast<const QTableWidget*>(w)) {
      Cellules_Coupees(*grille, [&](const QString& texte) { noter(w, texte); });
    } else if (auto* barre = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < barre->count(); ++i) {
        const QString texte = Sans_Touche(barre->tabText(i));
        if (barre->isTabVisible(i) && barre->fontMetrics().horizontalAdvance(texte) + 8 > barre->tabRect(i).width())
          noter(w, texte);
      }
    }
  }
  return coupes;
}

}  // namespace testing_support
