#include "base/sauvegarde.h"

#include <filesystem>
#include <system_error>

#include "base/base_file.h"
#include "base/messages_commands.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "common/edition_base.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace Sauvegarde {

namespace {

// True when the two paths name the same file (or would, once it exists).
bool Meme_Fichier(const std::string& a, const std::string& b) {
  std::error_code e1, e2;
  auto pa = std::filesystem::weakly_canonical(vb::OsPath(a), e1);
  auto pb = std::filesystem::weakly_canonical(vb::OsPath(b), e2);
  if (e1 || e2) return a == b;
  return pa == pb;
}

std::string Dossier(const std::string& chemin) {
  size_t sep = chemin.find_last_of("/\\");
  return sep == std::string::npos ? std::string() : chemin.substr(0, sep);
}

void Signaler(int32_t numero, const std::string& p1, const std::string& p2 = {}) {
  std::string texte = Remplacer_Param1(Lire_Message(numero), p1);
  texte = Remplacer_Param2(texte, p2);
  vb::MsgBox(texte, vb::vbExclamation);
}

// Writes `octets`, read from `source`, over `destination`: the old
// destination stays whole until the copy is complete.
bool Ecrire_Copie(const std::string& source, const std::string& octets, const std::string& destination) {
  vb::Hourglass sablier;
  try {
    vb::AtomicReplace(destination, octets);
    return true;
  } catch (const vb::RuntimeError& e) {
    Signaler(kMsgCopieImpossible, source, e.description());
    return false;
  }
}

// The bytes of `source`; false with a message when it cannot be read.
bool Lire_Copie(const std::string& source, std::string& octets) {
  vb::Hourglass sablier;
  try {
    octets = vb::ReadAll(source);
    return true;
  } catch (const vb::RuntimeError& e) {
    Signaler(kMsgCopieImpossible, source, e.description());
    return false;
  }
}

}  // namespace

std::string Chemin_Extension(const std::string& chemin, const std::string& extension) {
  size_t sep = chemin.find_last_of("/\\");
  size_t point = chemin.find_last_of('.');
  if (point == std::string::npos || (sep != std::string::npos && point < sep)) return chemin + "." + extension;
  return chemin.substr(0, point + 1) + extension;
}

bool Sauvegarder_Base() {
  if (BaseOuverte != "1" || CheminBase.empty()) return false;
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(kMsgTitreSauvegarde);
  demande.filter = "Sauve Telvora (*.sav) |*.sav|";
  demande.fileName = Chemin_Extension(CheminBase, "sav");
  demande.initialFolder = Dossier(CheminBase);
  demande.overwritePrompt = true;
  std::string destination = vb::Messages().GetSaveFileName(demande);
  if (destination.empty()) return false;
  if (Meme_Fichier(destination, CheminBase) || Meme_Fichier(destination, CheminJournal)) {
    Signaler(kMsgSauvegardeSurBase, CheminBase);
    return false;
  }
  // Written back and checkpointed: the base file alone is the whole base.
  // A base that cannot be written back stays open with its changes.
  try {
    Fermer_Base();
  } catch (const vb::RuntimeError& e) {
    Signaler(kMsgCopieImpossible, CheminBase, e.description());
    return false;
  }
  std::string octets;
  bool copie = Lire_Copie(CheminBase, octets) && Ecrire_Copie(CheminBase, octets, destination);
  Ouverture::Rouvrir_FichierBase();
  return copie;
}

std::string Restaurer_Base() {
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(kMsgTitreRestauration);
  // The files that the backup writes.
  demande.filter = "Sauve Telvora (*.sav) |*.sav|";
  demande.defaultExt = "sav";
  demande.fileMustExist = true;
  std::string copie = vb::Messages().GetOpenFileName(demande);
  if (copie.empty()) return {};
  std::string cible = Chemin_Extension(copie, Extensions_Base(EditionCourante()).base);
  if (Meme_Fichier(copie, cible)) {
    Signaler(kMsgRestaurationSurSoi, copie);
    return {};
  }
  // A file that cannot be a base (truncated, damaged, of the other edition,
  // of another kind) is refused before anything is closed or replaced.
  std::string octets;
  if (!Lire_Copie(copie, octets)) return {};
  std::string refus = Refus_Fichier(octets, copie);
  if (!refus.empty()) {
    vb::MsgBox(refus, vb::vbExclamation);
    return {};
  }
  if (vb::FileExists(cible)) {
    int reponse = vb::MsgBox(Lire_Message(kMsgRemplacerBase) + cible + "?",
                             vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                             Lire_Message(kMsgTitreRemplacer));
    if (reponse != vb::vbYes) return {};
  }
  // The open base is closed under its own paths, so that its settings and its
  // place among the recent bases stay its own.
  bool ouverte = BaseOuverte == "1" && !CheminBase.empty();
  if (ouverte) {
    // A base that cannot be written back stays open with its changes, and
    // nothing is restored.
    try {
      Fermer_Base();
    } catch (const vb::RuntimeError& e) {
      vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEnregistrementImpossible), e.description()), vb::vbExclamation);
      return {};
    }
  }
  if (!Ecrire_Copie(copie, octets, cible)) {
    if (ouverte) Ouverture::Rouvrir_FichierBase();
    return {};
  }
  CheminBase = cible;
  CheminJournal = Ouverture::Chemin_Journal(cible);
  // A journal left beside the replaced file belongs to the old base: replayed
  // on the restored copy it would damage it.
  if (vb::FileExists(CheminJournal)) {
    try {
      vb::Kill(CheminJournal);
    } catch (const vb::RuntimeError&) {
    }
  }
  return cible;
}

}  // namespace Sauvegarde
