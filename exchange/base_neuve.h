// A base that an import builds in place of the file at CheminBase: it is
// made beside that file ("<base>.import") and renamed over it only once it
// is complete and on the disk, so that the base an import replaces is never
// lost, whatever stops the import.
#pragma once

#include <string>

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
  // Saves the complete base under the settings of its final path, renames
  // it over the file there (a journal of the base that was there is
  // deleted: it must never be replayed over the new one) and opens it
  // again. False after a message when it cannot be reopened: no base is
  // then open. A file error is raised as it comes, the work file dropped.
  bool Mettre_EnPlace();
  // Closes and deletes the work file and its journal, and gives CheminBase
  // and CheminJournal back their values; no base is then open.
  void Abandonner();

  const std::string& Chemin() const { return final_; }
  const std::string& Provisoire() const { return provisoire_; }

 private:
  std::string final_, journalFinal_, provisoire_, journalProvisoire_;
  bool enPlace_ = false;
};
