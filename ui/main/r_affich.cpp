/*
 * Settles an entry in progress before a command goes on, returning false only when its save fails.
 */
#include "ui/main/r_affich.h"

#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"

int16_t SaisieEnCours = 0;
int16_t SaisieMariageEnCours = 0;
std::function<bool()> EnregistrerFicheEnCours;

bool Valider_FicheEnCours() {
  if (SaisieEnCours) {
    // No, or Yes with no save function set, still clears both flags.
    if (vb::MsgBox(Lire_Message(847), vb::vbYesNo) == vb::vbYes && EnregistrerFicheEnCours) {
      const bool enregistree = EnregistrerFicheEnCours();
      vb::DoEvents();
      if (!enregistree) return false;
    }
  }
  SaisieEnCours = 0;
  SaisieMariageEnCours = 0;
  return true;
}
