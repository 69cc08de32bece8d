// Test support of the search windows: stand-ins for the windows they open
// and a press on a grid row as the mouse makes it.
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include <functional>
#include <string>

#include "base/keywords.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/reports/frm_printer1.h"

namespace recherche_test {

// A window that stands for one not built here, with the caption it has.
class Remplacante : public vb::Form {
 public:
  Remplacante(std::string nom, std::string titre) : vb::Form(std::move(nom)), titre_(std::move(titre)) {}
  void Form_Load() override { SetCaption(titre_); }

 private:
  std::string titre_;
};

// Keyword definition d without its index (a new base indexes the surnames).
inline void Desindexer(int16_t d) {
  const std::string indice = Lire_Indice(d);
  std::string code = indice.substr(1);
  Ecrire_Indice(d, indice.substr(0, 1), code, 0);
}

// The left button pressed over row r of the grid, then released.
inline void Presser_Ligne(vb::MSFlexGrid& grille, int r) {
  auto* table = static_cast<QTableWidget*>(grille.widget());
  table->scrollToItem(table->item(r, grille.Cols() - 1));
  const QPoint point = table->visualRect(table->model()->index(r, grille.Cols() - 1)).center();
  QWidget* zone = table->viewport();
  QMouseEvent appui(QEvent::MouseButtonPress, point, zone->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(zone, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, point, zone->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(zone, &relache);
}

// Presses a list-output button with the options window validated on
// `format` (1 RTF, 2 one HTML page) after `reglage`, the save dialog
// answered `fichier`, then question 569 answered `reponse` (-1: not
// asked); returns the bytes written ("" when no file).
inline std::string Sortie(vb::CommandButton& bouton, int format, const std::string& fichier, int reponse,
                          const std::function<void(FrmPrinter1&)>& reglage = {}) {
  testing_support::ScriptedMessages messages;
  vb::ModalHook hook("FrmPrinter1", [&](vb::Form& f) {
    auto& o = static_cast<FrmPrinter1&>(f);
    if (reglage) reglage(o);
    o.OptFormat(format).SetValue(true);
    o.MnuValider.Choose();
  });
  messages.ExpectSaveFile(fichier);
  if (reponse >= 0) messages.ExpectMsgBox("M569", reponse);
  bouton.Click();
  ModeSite = 0;
  return vb::FileExists(fichier) ? testing_support::ReadFile(fichier) : std::string();
}

}  // namespace recherche_test
