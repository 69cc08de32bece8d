/*
 * Fills in missing roles of event participants. Rectifier_Liens goes through the events by number,
 * derives up to eight roles from the event type and, for a marriage, from the wording of its
 * comment, then writes them to the participants' own event lists. Link k receives role k - 1, so
 * the order in which Roles_Mariage adds roles must follow the order of the links.
 */
#include "base/link_repair.h"

#include <cstdint>

#include "base/base_file.h"
#include "base/events.h"
#include "base/messages_events.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "common/rtf_text.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/strings.h"

namespace {

using vb::InStr;

// The role of a deceased or living parent named in one side of the comment.
std::string Role_Pere(const std::string& cote) {
  if (InStr(cote, "Père") == 0) return {};
  // The blanks on both sides keep "feue", said of the mother, from matching.
  if (InStr(cote, " feu ") > 0) return "Père décédé";
  // A "+" before the mother's name marks the father.
  if (InStr(vb::Left(cote, InStr(cote, "Mère ")), "+") > 0) return "Père décédé";
  return "FATH";
}

std::string Role_Mere(const std::string& cote) {
  if (InStr(cote, "Mère") == 0) return {};
  if (InStr(cote, " feue ") > 0) return "Mère décédée";
  const long mere = InStr(cote, "Mère ");
  // The first test accepts "Mère" without a following blank, so this position can be 0 and is
  // checked before it serves as a start.
  if (mere > 0 && InStr(vb::Mid(cote, mere), "+") > 0) return "Mère décédée";
  return "MOTH";
}

// Index of event e in person p's event list (from 1), 0 when not there.
int32_t Entree_Evenement(const int32_t& p, const int32_t& e) {
  for (int32_t j = 1; j <= 200; ++j) {
    const int32_t ej = Evenement_Personne(p, j);
    if (ej == 0) return 0;
    if (ej == e) return j;
  }
  return 0;
}

bool Personne_Valide(int32_t p) { return p >= 1 && p <= NumeroMaxPersonne; }

// True when a participant of e has no role in its own event list.
bool A_Rectifier(const int32_t& e) {
  // A zero link ends the participants, and invalid person numbers are passed over.
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t p = Lien_Evenement(e, k);
    if (p == 0) return false;
    if (!Personne_Valide(p)) continue;
    const int32_t j = Entree_Evenement(p, e);
    if (j == 0 || Libelle_RoleEvenement(p, j).empty()) return true;
  }
  return false;
}

}  // namespace

std::array<std::string, 8> Roles_Mariage(const std::string& commentaire) {
  const long epouse = InStr(commentaire, "Epouse");
  // Without "Epouse" the whole comment belongs to the husband's side, and "WIFE" is still added.
  const std::string mari = epouse > 0 ? vb::Left(commentaire, epouse - 1) : commentaire;
  const std::string femme = epouse > 0 ? vb::Mid(commentaire, epouse) : std::string();
  std::array<std::string, 8> roles;
  size_t i = 0;
  auto ajouter = [&](const std::string& role) {
    // An empty role takes no slot, so later ones move up: with only the husband's father named,
    // the list is HUSB, FATH, WIFE. Four roles a side at most fill the eight slots.
    if (!role.empty() && i < roles.size()) roles[i++] = role;
  };
  ajouter("HUSB");
  if (InStr(mari, "Veuf de") > 0) ajouter("Conjointe décédée");
  ajouter(Role_Pere(mari));
  ajouter(Role_Mere(mari));
  ajouter("WIFE");
  if (InStr(femme, "Veuve de") > 0) ajouter("Conjoint décédé");
  ajouter(Role_Pere(femme));
  ajouter(Role_Mere(femme));
  return roles;
}

void Rectifier_Liens() {
  vb::JobHost& job = vb::Jobs();
  if (job.Visible()) {
    vb::MsgBox("Rectification liens", vb::vbOKOnly);
    return;
  }
  const vb::Job travail(Lire_Message(kMsgTitreRectification));
  job.SetLine1(Lire_Message(kMsgPatienter));
  job.SetLine2("");
  for (int32_t e = 1; e <= NumeroMaxEvenement; ++e) {
    // Pending events are handled first so that a stop request can be seen; events already
    // corrected stay so.
    vb::DoEvents();
    if (DemandeArret) break;
    if (Position_Evenement(e) == 0 || !A_Rectifier(e)) continue;

    // Declared inside the loop so that no role carries over from the previous event.
    std::array<std::string, 8> roles;
    const std::string type = Lire_TypeEvenement(e);
    if (type == "MARR") {
      job.SetLine2("Correction Evt " + std::to_string(e));
      // Converted to plain text so that the searches see words and not formatting codes.
      roles = Roles_Mariage(Convertir_RtfTexte(Lire_CommentaireEvenement(e)));
    } else if (type == "CHR") {
      roles = {"CHIL", "FATH", "MOTH"};
    }

    for (int32_t k = 1; k <= 200; ++k) {
      const int32_t p = Lien_Evenement(e, k);
      if (p == 0) break;
      // There are eight roles only, so a later link would index past the array.
      if (k > 8 || !Personne_Valide(p)) continue;
      const int32_t j = Entree_Evenement(p, e);
      // A role already present is kept, and a person whose list lacks the event is left alone.
      if (j != 0 && Libelle_RoleEvenement(p, j).empty())
        Maj_EvenementsPersonne(p, j, roles[static_cast<size_t>(k - 1)], "M");
    }
  }
}
