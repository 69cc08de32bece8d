// A benchmark's session on a copy of its own of the deep pedigree: the Qt
// application (offscreen), the catalogue of the build, the base opened with
// its work folder beside it, the windows of `fenetres` registered by
// `enregistrer` and unloaded at the end, an event pump that does nothing,
// and the answer OK to every message (a window's refusals and limits).
#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/grande_base.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/ui/form.h"

namespace grande_base {

struct SessionProfonde {
  SessionProfonde(const std::string& nom, const std::function<void()>& enregistrer, std::vector<std::string> fenetres)
      : chemin(profonde::Copie(nom)), fenetres_(std::move(fenetres)) {
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    Ouvrir_Base();
    DossierTravail = std::filesystem::path(chemin).parent_path().string();
    NomBase = nom;
    enregistrer();
    vb::Jobs().SetEventPump([] {});
  }
  ~SessionProfonde() {
    for (const std::string& nom : fenetres_)
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::Jobs().SetEventPump(nullptr);
    Fermer_Base();
    Fermer_Catalogue();
  }
  SessionProfonde(const SessionProfonde&) = delete;
  SessionProfonde& operator=(const SessionProfonde&) = delete;
  QApplication& application = Application();
  std::string chemin;
  Reponses ok{vb::vbOK};

 private:
  std::vector<std::string> fenetres_;
};

}  // namespace grande_base
