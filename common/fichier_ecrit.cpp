/*
 * Puts the file's path into a catalogue message and shows it; a Yes to the question opens nothing
 * by itself, the caller does that with Ouvrir_AvecBureau.
 */
#include "common/fichier_ecrit.h"

#include "common/message.h"
#include "platform/messages.h"
#include "platform/programs.h"

namespace {
constexpr int32_t kMsgAfficher = 569, kMsgAucunProgramme = 576;
}  // namespace

bool Demander_Affichage(const std::string& chemin) {
  return vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgAfficher), chemin), vb::vbYesNo + vb::vbQuestion) == vb::vbYes;
}

bool Ouvrir_AvecBureau(const std::string& chemin) {
  if (vb::Desktop().OpenFile(chemin)) return true;
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgAucunProgramme), chemin), vb::vbOKOnly + vb::vbExclamation);
  return false;
}
