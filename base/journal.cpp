#include "base/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "base/base_file.h"
#include "base/messages_base.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"

int32_t LongueurJournal = 0;

namespace {

vb::BinaryFile g_journal;    // open from the first record to the checkpoint
// The records go to the file in pieces of this size at most, and all of them
// before the journal is flushed: a save's records cost a write or two.
constexpr size_t kTamponJournal = 64 * 1024;
bool g_aSynchroniser = false;
bool g_dossierASynchroniser = false;

// Puts the folder of a file on the disk, so that a file created or deleted
// there stays so after a crash.
void SynchroniserDossier(const std::string& chemin) {
  std::filesystem::path p = vb::OsPath(chemin);
  std::filesystem::path dossier = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void Ecrire_Enregistrement(int32_t p) {
  std::string enregistrement = Coder_Long(p) + Lire_Base(p, kTaillePreImage);
  Point_Ecriture();
  g_journal.Put(LongueurJournal + 1, enregistrement);
  LongueurJournal += kTailleEnregistrementJournal;
}

}  // namespace

void Journaliser_Bloc(const int32_t& position, const int32_t& taille) {
  if (taille <= 0) return;
  if (g_journal.IsOpen() && g_journal.Path() != CheminJournal) g_journal.Close();
  if (!g_journal.IsOpen()) {
    g_journal.Open(CheminJournal);
    g_journal.HoldAppends(kTamponJournal);
    g_dossierASynchroniser = true;
  }
  // A journal left by an earlier checkpoint (one that could not be deleted)
  // must not follow the new records; a journal just created has nothing to
  // cut.
  if (LongueurJournal == 0 && g_journal.Lof() != 0) {
    Point_Ecriture();
    g_journal.Truncate(0);
  }
  int32_t fin = position + taille - 1;
  int32_t p = position;
  for (; p + kTaillePreImage - 1 <= fin; p += kTaillePreImage) Ecrire_Enregistrement(p);
  // What is left (an index block's last 800 bytes, a map, the header) gets a
  // record that ends on the item's last byte; the bytes it covers before the
  // item are copied as they are now, and replay, last record first, gives
  // every byte the first copy taken of it.
  if (p <= fin) Ecrire_Enregistrement(std::max<int32_t>(1, fin - kTaillePreImage + 1));
  g_aSynchroniser = true;
}

void Synchroniser_Journal() {
  if (!g_aSynchroniser) return;
  Point_Ecriture();
  g_journal.Flush();
  if (g_dossierASynchroniser) SynchroniserDossier(CheminJournal);
  g_aSynchroniser = g_dossierASynchroniser = false;
}

namespace {
std::string Blancs_Pour(int32_t compte, int32_t parBloc) {
  return compte <= 0 ? std::string() : std::string(static_cast<size_t>((compte - 1) / parBloc + 1), ' ');
}
}  // namespace

void Valider_Journal() {
  CartePersonnes.Journalises = Blancs_Pour(NumeroMaxPersonne, 100);
  CarteMariages.Journalises = Blancs_Pour(NumeroMaxMariage, 100);
  CarteDocuments.Journalises = Blancs_Pour(NumeroMaxDocument, 1000);
  CarteEvenements.Journalises = Blancs_Pour(NumeroMaxEvenement, 1000);
  CarteIndex.Journalises = Blancs_Pour(NombreEntreesIndex, 400);
  CarteTriPersonnes.Journalises = Blancs_Pour(NbPersonnesTriees, 1000);
  CarteTriDocuments.Journalises = Blancs_Pour(NombreDocuments, 1000);
  CarteTriEvenements.Journalises = Blancs_Pour(NombreEvenements, 1000);
  for (CarteBlocs* c : {&CartePersonnes, &CarteMariages, &CarteDocuments, &CarteEvenements, &CarteIndex,
                        &CarteTriPersonnes, &CarteTriDocuments, &CarteTriEvenements})
    c->Agrandie = " ";
  bool existe = g_journal.IsOpen() || vb::FileExists(CheminJournal);
  g_journal.Close();
  g_aSynchroniser = g_dossierASynchroniser = false;
  LongueurJournal = 0;
  if (!existe) return;
  // What the journal protects must be on the disk before it goes.
  Point_Ecriture();
  if (FichierBase().IsOpen()) FichierBase().Flush();
  try {
    Point_Ecriture();
    vb::Kill(CheminJournal);
  } catch (const vb::RuntimeError&) {
    return;  // the next record truncates it
  }
  SynchroniserDossier(CheminJournal);
}

namespace {
bool Plausible(int64_t position, int64_t tailleBase) {
  return position >= 1 && position + kTaillePreImage - 1 <= tailleBase;
}
}  // namespace

JournalTrouve Lire_Journal(const std::string& chemin, int64_t tailleBase) {
  JournalTrouve j;
  std::string octets = vb::ReadAll(chemin);
  size_t n = octets.size() / kTailleEnregistrementJournal;  // a cut last record is not used
  for (size_t i = 0; i < n; ++i) {
    std::string_view e(octets.data() + i * kTailleEnregistrementJournal, kTailleEnregistrementJournal);
    int32_t p = Decoder_Long(e.substr(0, 4));
    if (!Plausible(p, tailleBase)) j.plausible = false;
    j.enregistrements.emplace_back(p, std::string(e.substr(4)));
  }
  return j;
}

void Garder_Plausibles(JournalTrouve& journal, int64_t tailleBase) {
  std::erase_if(journal.enregistrements, [&](const auto& e) { return !Plausible(e.first, tailleBase); });
}

OctetsRemplaces Rejouer_Journal(const JournalTrouve& journal) {
  vb::Hourglass sablier;
  const vb::Job travail(Lire_Message(543));
  vb::Jobs().SetLine1(Lire_Message(835));
  vb::Jobs().SetLine2("");
  OctetsRemplaces remplaces;
  int64_t taille = FichierBase().Lof();
  // Last record first: where two records cover the same byte, the one taken
  // first holds its bytes of the last save.
  for (auto it = journal.enregistrements.rbegin(); it != journal.enregistrements.rend(); ++it) {
    if (!Plausible(it->first, taille)) continue;
    remplaces.emplace_back(it->first, Lire_Base(it->first, kTaillePreImage));
    Point_Ecriture();
    FichierBase().Put(it->first, it->second);
  }
  Point_Ecriture();
  FichierBase().Flush();
  g_journal.Close();
  LongueurJournal = 0;
  return remplaces;
}

void Defaire_Rejeu(const OctetsRemplaces& remplaces) {
  if (remplaces.empty() || !FichierBase().IsOpen()) return;
  for (auto it = remplaces.rbegin(); it != remplaces.rend(); ++it) {
    Point_Ecriture();
    FichierBase().Put(it->first, it->second);
  }
  Point_Ecriture();
  FichierBase().Flush();
}
