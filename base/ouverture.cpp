#include "base/ouverture.h"

#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/messages_base.h"
#include "base/notifications.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/stored_text.h"
#include "base/vider_base.h"
#include "common/edition_base.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace Ouverture {
namespace {

void Signaler(int32_t message, const std::string& detail = {}) {
  std::string texte = Remplacer_Param1(Lire_Message(message), CheminBase);
  vb::MsgBox(Remplacer_Param2(texte, detail), vb::vbExclamation);
}

bool Refuser(int32_t raison, const OctetsRemplaces& rejeu = {}) {
  try {
    Defaire_Rejeu(rejeu);
  } catch (const vb::RuntimeError&) {
    // The journal stays: the next open replays it again.
  }
  FichierBase().Close();
  BaseOuverte.clear();
  Signaler(kMsgPasUneBase, Lire_Message(raison));
  return false;
}

// The header as it will read once the journal's records are written back.
std::string Entete_AprèsJournal(const JournalTrouve& j) {
  std::string entete = Lire_Base(1, kTailleEntete);
  for (auto it = j.enregistrements.rbegin(); it != j.enregistrements.rend(); ++it) {
    int64_t p = it->first;
    for (int64_t i = 0; i < kTaillePreImage; ++i)
      if (p + i >= 1 && p + i <= kTailleEntete) entete[static_cast<size_t>(p + i - 1)] = it->second[static_cast<size_t>(i)];
  }
  return entete;
}

// The journal found beside the base, with the records that will be written
// back: a journal whose records do not all lie inside the base is applied
// only as far as they do, and only when the user says so. False when the
// user chose not to open the base.
bool Journal_AAppliquer(JournalTrouve& j, int64_t taille) {
  j = Lire_Journal(CheminJournal, taille);
  if (j.plausible) return true;
  std::string question = Remplacer_Param1(Lire_Message(kMsgJournalDouteux), CheminJournal);
  int reponse = vb::MsgBox(question, vb::vbYesNoCancel | vb::vbExclamation | vb::vbDefaultButton3);
  if (reponse == vb::vbCancel) return false;
  if (reponse == vb::vbNo) j.enregistrements.clear();
  Garder_Plausibles(j, taille);
  return true;
}

// The code texts of the data keywords, from the first definition whose
// marker they hold; a slot whose marker matches none keeps its text.
void Lire_LibellesDonnees(const std::vector<std::string>& definitions, std::string* codes, std::string* libelles) {
  for (int k = 1; k <= 10; ++k) {
    if (codes[k].empty() || codes[k] == " ") break;
    for (const std::string& d : definitions) {
      if (!d.empty() && d[0] == codes[k][0]) {
        libelles[k] = d.substr(1);
        break;
      }
    }
  }
}

}  // namespace

std::string Chemin_Journal(const std::string& cheminBase) {
  size_t sep = cheminBase.find_last_of("/\\");
  size_t point = cheminBase.find_last_of('.');
  const std::string extension = std::string(".").append(Extensions_Base(EditionCourante()).journal);
  if (point == std::string::npos || (sep != std::string::npos && point < sep)) return cheminBase + extension;
  return cheminBase.substr(0, point) + extension;
}

std::string Refus_Fichier(std::string_view octets, const std::string& chemin) {
  int32_t raison = Verifier_Fichier(octets);
  if (raison == 0) return {};
  return Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgPasUneBase), chemin), Lire_Message(raison));
}

bool Ouvrir_Base() {
  vb::Hourglass sablier;
  bool ouverte = Ouvrir_Fichiers();
  BaseModifiee = " ";
  return ouverte;
}

bool Ouvrir_Fichiers() {
  FichierBase().Close();
  BaseOuverte.clear();
  if (!vb::FileExists(CheminBase)) {
    Signaler(kMsgBaseIntrouvable);
    return false;
  }
  // Bytes replaced by the journal's replay: put back if the base is refused
  // afterwards, so that it keeps its bytes and its journal.
  OctetsRemplaces rejeu;
  try {
    FichierBase().Open(CheminBase, vb::BinaryFile::Mode::ReadWrite, false);
    int64_t taille = FichierBase().Lof();
    JournalTrouve journal;
    bool avecJournal = vb::FileExists(CheminJournal);
    if (avecJournal && !Journal_AAppliquer(journal, taille)) {
      FichierBase().Close();
      return false;
    }
    // Nothing is applied or read before the header, as the replay will
    // leave it, is known to be a base's.
    if (int32_t raison = Verifier_Entete(Entete_AprèsJournal(journal), taille)) return Refuser(raison);
    if (avecJournal) rejeu = Rejouer_Journal(journal);
  } catch (const vb::RuntimeError& e) {
    try {
      Defaire_Rejeu(rejeu);
    } catch (const vb::RuntimeError&) {
    }
    FichierBase().Close();
    Signaler(kMsgOuvertureImpossible, e.description());
    return false;
  }
  BaseOuverte = "1";

  std::vector<std::string> definitions;
  try {
    Personne::Initialiser_Personnes();
    Mariage::Initialiser_Mariages();
    Initialiser_Index();
    Initialiser_Documents();
    Initialiser_Evenements();
    Effacer_CacheIndice();
    Oublier_Incidents();

    Lire_Parametres();
    if (int32_t raison = Verifier_Cartes()) return Refuser(raison, rejeu);

    Charger_TriPersonnes();
    Charger_TriDocuments();
    Charger_TriEvenements();
    TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = " ";
    Numeroter_References();
    for (int16_t i = 1; i <= NombreMotsCles; ++i) definitions.push_back(Lire_Indice(i));
  } catch (const std::exception&) {
    // Whatever the checks above let through and a reader could not take.
    return Refuser(kMsgBaseEndommagee, rejeu);
  }

  // The base has opened: the checkpoint deletes the journal it was replayed from.
  Valider_Journal();
  Notifications().PersonHistoryCleared();
  Lire_LibellesDonnees(definitions, CodesDonneesIndividu, LibellesDonneesIndividu);
  Lire_LibellesDonnees(definitions, CodesDonneesMariage, LibellesDonneesMariage);

  if (!NomImage.empty()) Notifications().BackgroundPicture(NomImage);

  Notifications().CaptionChanged(DocumentTitre == 0 ? CheminBase : Lire_TitreDocument(DocumentTitre));
  return true;
}

bool Vider_FichierBase() {
  FichierBase().Close();
  BaseOuverte.clear();
  try {
    FichierBase().Open(CheminBase, vb::BinaryFile::Mode::ReadWrite, true);
    FichierBase().Truncate(0);
    // A journal of the file that was there must never be replayed over the new base.
    if (vb::FileExists(CheminJournal)) vb::Kill(CheminJournal);
  } catch (const vb::RuntimeError& e) {
    FichierBase().Close();
    Signaler(kMsgOuvertureImpossible, e.description());
    return false;
  }
  return true;
}

bool Nouvelle_Base() {
  if (!Vider_FichierBase()) return false;
  BaseOuverte = "1";
  Creer_Base();
  return true;
}

void Fermer_Fichiers() {
  if (BaseModifiee == "1" || TriPersonnesModifie == "1" || TriDocumentsModifie == "1" ||
      TriEvenementsModifie == "1") {
    BanniereBase = kBanniere;
    // Every block to be rewritten in place goes to the journal first, which
    // then reaches the disk once, before the first of those writes.
    Personne::Journaliser_Personnes();
    Mariage::Journaliser_Mariages();
    Journaliser_Index();
    Journaliser_Tris();
    Journaliser_Documents();
    Journaliser_Evenements();
    Personne::Ecrire_Personnes();
    Mariage::Ecrire_Mariages();
    if (TriPersonnesModifie == "1") {
      Ecrire_TriPersonnes();
      TriPersonnesModifie = " ";
    }
    Ecrire_Index();
    Ecrire_Documents();
    if (TriDocumentsModifie == "1") {
      Ecrire_TriDocuments();
      TriDocumentsModifie = " ";
    }
    Ecrire_Evenements();
    if (TriEvenementsModifie == "1") {
      Ecrire_TriEvenements();
      TriEvenementsModifie = " ";
    }
    Ecrire_Parametres();
  }
  FichierBase().Close();
}

void Fermer_Base() {
  vb::Hourglass sablier;
  Sauver_ReglagesBase(CheminBase);
  Fermer_Fichiers();
  BaseOuverte.clear();
  BaseModifiee = " ";
  if (Placer_EnTete(HistoriqueBases, CheminBase)) {
    Sauver_Historique(HistoriqueBases);
    Notifications().RecentBasesChanged();
  }
}

bool Rouvrir_FichierBase() {
  try {
    FichierBase().Open(CheminBase, vb::BinaryFile::Mode::ReadWrite, false);
  } catch (const vb::RuntimeError& e) {
    Signaler(kMsgOuvertureImpossible, e.description());
    return false;
  }
  BaseOuverte = "1";
  return true;
}

bool Enregistrer_Base() {
  Fermer_Base();
  return Rouvrir_FichierBase();
}

}  // namespace Ouverture
