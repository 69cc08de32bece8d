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
    g_dossierASynchroniser = true;
  }
  // A journal left by an earlier checkpoint (one that could not be deleted)
  // must not follow the new records.
  if (LongueurJournal == 0) {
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

JournalTrouve Lire_Journal(const std::string& chemin, int64_t tailleBase) {
  JournalTrouve j;
  std::string octets = vb::ReadAll(chemin);
  size_t n = octets.size() / kTailleEnregistrementJournal;  // a cut last record is not used
  for (size_t i = 0; i < n; ++i) {
    std::string_view e(octets.data() + i * kTailleEnregistrementJournal, kTailleEnregistrementJournal);
    int32_t p = Decoder_Long(e.substr(0, 4));
    if (p < 1 || p > tailleBase) j.plausible = false;
    j.enregistrements.emplace_back(p, std::string(e.substr(4)));
  }
  return j;
}

bool Rejouer_Journal() {
  vb::Hourglass sablier;
  JournalTrouve j = Lire_Journal(CheminJournal, FichierBase().Lof());
  if (!j.plausible) {
    std::string question = Remplacer_Param1(Lire_Message(kMsgJournalDouteux), CheminJournal);
    int reponse = vb::MsgBox(question, vb::vbYesNoCancel | vb::vbExclamation | vb::vbDefaultButton3);
    if (reponse == vb::vbCancel) return false;
    if (reponse == vb::vbNo) j.enregistrements.clear();
  }
  vb::Jobs().Begin(Lire_Message(543));
  vb::Jobs().SetLine1(Lire_Message(835));
  vb::Jobs().SetLine2("");
  struct FinCadre {
    ~FinCadre() { vb::Jobs().End(); }
  } finCadre;
  int64_t taille = FichierBase().Lof();
  // Last record first: where two records cover the same byte, the one taken
  // first holds its bytes of the last save.
  for (auto it = j.enregistrements.rbegin(); it != j.enregistrements.rend(); ++it)
    if (it->first >= 1 && it->first <= taille) {
      Point_Ecriture();
      FichierBase().Put(it->first, it->second);
    }
  Point_Ecriture();
  FichierBase().Flush();
  g_journal.Close();
  Point_Ecriture();
  vb::Kill(CheminJournal);
  SynchroniserDossier(CheminJournal);
  LongueurJournal = 0;
  return true;
}
