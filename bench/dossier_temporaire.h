// A folder of the benchmark run under the system's temporary folder, removed
// with everything in it when the run ends. Held in a function's static, its
// destructor runs at exit while the path is still alive (a function given to
// atexit from inside the static's own initialiser would run after it is gone).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct DossierTemporaire {
  explicit DossierTemporaire(const char* prefixe) {
    std::string modele = (std::filesystem::temp_directory_path() / (std::string(prefixe) + "-XXXXXX")).string();
    if (::mkdtemp(modele.data())) chemin = modele;
  }
  ~DossierTemporaire() {
    std::error_code e;
    if (!chemin.empty()) std::filesystem::remove_all(chemin, e);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  std::string chemin;
};
