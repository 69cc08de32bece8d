// A base that an import builds in place of the file at CheminBase: it is
// made beside that file ("<base>.import") and renamed over it only once it
// is complete and on the disk, so that the base an import replaces is never
// lost, whatever stops the import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BaseNeuve {
 public:
  // Keeps CheminBase and CheminJournal, and points them at the work file.
  BaseNeuve();
  // An import that did not reach Mettre_EnPlace leaves nothing behind.
  ~BaseNeuve();
  BaseNeuve(const BaseNeuve&) = delete;
  BaseNeuve& operator=(const BaseNeuve&) = delete;

  // The new, empty base at the work file, open; false after the message of
  // Nouvelle_Base.
  bool Commencer();
  // Writes what the base holds back to the work file and opens it again
  // there, nothing held in memory any more (the records read from then on
  // come from the disk); no settings are saved. A file error is raised.
  void Ecrire();
  // What becomes of the settings kept under the final path: the new base's
  // are saved over them, or they are emptied first (a base whose settings
  // are those of an imported file, and none other).
  enum class Reglages { Ajoutes, Seuls };
  // Writes the complete base back to the work file, renames it over the
  // file there (a journal of the base that was there is deleted: it must
  // never be replayed over the new one), then saves its settings under its
  // final path and opens it again: the base replaced keeps its settings
  // until then. A file error before the rename is raised as it comes, the
  // work file dropped and the old base kept. Whatever can fail belongs
  // before this call: after the rename, false after a message that says
  // the new base is in place but could not be opened (no base is then open).
  bool Mettre_EnPlace(Reglages reglages = Reglages::Ajoutes);
  // Closes and deletes the work file and its journal, and gives CheminBase
  // and CheminJournal back their values; no base is then open.
  void Abandonner();

  const std::string& Chemin() const { return final_; }
  const std::string& Provisoire() const { return provisoire_; }

 private:
  std::string final_, journalFinal_, provisoire_, journalProvisoire_;
  bool enPlace_ = false;
};

// The end message `message` of an import that cut texts to what the base
// reads back: its "&1" the lines of the file that held them, the first
// thirty then "…" (enough to find them); nothing when none were cut.
void Dire_LignesCoupees(int32_t message, const std::vector<int64_t>& lignes);
