// The windows of the program in a benchmark: the Qt application (offscreen),
// the catalogue of the build, and the large base opened on a copy of its
// own with the event types and the windows registered, under a main window.
#pragma once

#include <QApplication>

#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "common/dates.h"
#include "common/message.h"
#include "platform/ui/form.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/keywords/fenetres_mots_cles.h"
#include "ui/main/mdi_form1.h"

namespace grande_base {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

struct Session {
  Session(int32_t personnes, const char* nom) : chemin(Copie(personnes, nom)) {
    // The catalogue built beside the program (build-bench/bin).
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
    Ouvrir_Catalogue((exe.parent_path().parent_path() / "bin" / "Français.mes").string());
    // The date order of a French desktop, as the program reads it at start-up.
    OrdreDate = "dd/mm/yyyy";
    Ouvrir_Base();
    Lire_ListeEvenements();
    Enregistrer_FenetresEvenements();
    Enregistrer_FenetresMotsCles();
    principale.Show();
  }
  ~Session() {
    for (const char* nom : {"FrmDesEvt", "FrmLstEvt", "FrmRechEvt"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    principale.Unload();
    vb::CollectUnloaded();
    Fermer_Base();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // The application comes before any window.
  QApplication& application = Application();
  std::string chemin;
  Principale principale;
};

}  // namespace grande_base
