// The installed record layer's write-back without the settings: what changed
// reaches the base file, which is closed, while the settings store and the
// recent bases are left alone (the tools that write a base outside the
// program). Each layer answers it beside its RecordLayer members.
#pragma once

class FermetureFichiers {
 public:
  virtual ~FermetureFichiers() = default;
  virtual void Fermer_Fichiers() = 0;
};

// The installed layer's Fermer_Fichiers; run-time error 5 for a layer that
// has none.
void Fermer_Fichiers();
