/*
 * Fills the list of chart data items, turns a chosen entry back into its marker, and wires the
 * sheet-count boxes. List position and definition number must stay equal, since Marque_Donnee uses
 * the index directly.
 */
#include "ui/reports/donnees_graphe.h"

#include "base/base_file.h"
#include "base/keywords.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

namespace {

constexpr int32_t kMsgConjoints = 579, kMsgFeuillets = 586;

}  // namespace

void Remplir_ListeDonnees(vb::ListBox& liste) {
  liste.Clear();
  liste.AddItem(Lire_Message(kMsgConjoints));
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    const std::string libelle = Lire_LibelleIndice(n);
    // An empty label still takes an entry, to keep the later positions right; substr(1) on it
    // would throw.
    liste.AddItem(libelle.empty() ? libelle : libelle.substr(1));
  }
}

std::string Marque_Donnee(int index) {
  if (index < 0) return {};
  if (index == 0) return "#";
  return Lire_Indice(static_cast<int16_t>(index)).substr(0, 1);
}

void Brancher_Feuillets(vb::TextBox& boite) {
  boite.GotFocus = [&boite] {
    // The start is set first, since moving it drops any selection.
    boite.SetSelStart(0);
    boite.SetSelLength(static_cast<long>(boite.Text().size()));
  };
  boite.LostFocus = [&boite] {
    // A window being closed checks nothing: Enter validates the text as typed.
    if (!boite.Parent().Loaded()) return;
    if (boite.Text().empty()) boite.SetText("1");
    else if (vb::Val(boite.Text()) == 0) vb::MsgBox(Lire_Message(kMsgFeuillets), vb::vbOKOnly);
  };
}
