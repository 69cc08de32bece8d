// The reorganisation of the open base (module R_REORG): every record kind
// renumbered from 1 without gaps in the order of the base's sorted orders
// and lists, and the whole base written again, strictly forward, into the
// work file "Reorg.fic" beside the base file. The open base is only read,
// through its accessors; its own values change only when the work file
// takes its place.
//
// Work file, in file order (positions from 1, LongCode big-endian):
//   1 to 500     header placeholder (NUL)
//   501 to 700   keyword directory placeholder (NUL)
//   701 ...      keyword definitions, unpadded: text "#", or for an indexed
//                one text, FF, LongCode(own position + length + 6), "#",
//                followed at once by its list (count, then entry numbers)
//   index map placeholder; per 400 entries their key texts and person
//                lists, then the 4800-byte block
//   person order map placeholder; the order's 4000-byte blocks
//   person map placeholder; per 100 persons their texts and lists, then
//                the 6000-byte block
//   union map placeholder; per 100 unions their texts, then the 3000-byte
//                block
//   document order and directory map placeholders; per 1000 documents the
//                order block, each record followed by its comment, the
//                directory block
//   event order and directory map placeholders; per 1000 events the order
//                block, each event's link list, document list, comment, main
//                text and 20-byte header, the directory block
// The maps are complete in memory; the completion writes them, the keyword
// directory and the header into their places, and the file then takes the
// base file's place in one rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb { class BinaryFile; }

namespace R_REORG {

// ---- the question shared by the reorganisation and the link repair ----------

enum class Preparation {
  Annulee,    // Cancel: nothing closed, copied or changed
  Copiee,     // Yes: written back, copied to <stem>.sav, reopened
  SansCopie,  // No: written back and reopened
  Echec       // the copy or the reopening failed (said): stop
};
// Asks message 842 titled `titre` (Yes / No / Cancel). On Yes the base is
// written back as by a save, its file copied to `sauvegarde` (by default
// <stem>.sav) and reopened, record caches kept; on No the same without the
// copy when `sauverSurNon`, else nothing. A save or a copy that fails is
// said (the copy with message 2972, the save with `echec`) and the base is
// left open as it was.
Preparation Preparer_Base(int32_t titre, bool sauverSurNon, int32_t echec, const std::string& sauvegarde = {});

// ---- the run --------------------------------------------------------------------

// Bytes of the work file gathered in memory before they go to the disk in
// one write (tests make it small).
extern size_t TamponReorg;

// What the run leaves out although the base still holds it (told at the end).
struct PertesReorg {
  int32_t references = 0;    // fields and list entries naming a record that is not copied
  int32_t unions = 0;        // unions with a spouse that no person of the order lists
  int32_t entreesIndex = 0;  // index entries with persons that no keyword lists
  bool Aucune() const { return references == 0 && unions == 0 && entreesIndex == 0; }
};

// The renumbering tables (element 0 unused; in an old-to-new table 0 means
// "not copied"), the counts of the fresh base and the work file's state.
struct EtatReorg {
  EtatReorg();
  ~EtatReorg();
  EtatReorg(const EtatReorg&) = delete;
  EtatReorg& operator=(const EtatReorg&) = delete;

  std::vector<int32_t> NouveauNumeroDocument, AncienNumeroDocument;
  std::vector<int32_t> NouveauNumeroEvenement, AncienNumeroEvenement;
  std::vector<int32_t> NouveauNumeroMariage, AncienNumeroMariage;
  std::vector<int32_t> NouveauNumeroIndex, AncienNumeroIndex;
  std::vector<int32_t> NouveauNumeroPersonne, AncienNumeroPersonne;

  // The documents recounted from the directory, and the base's title
  // document under its new number (0 stays 0).
  int32_t NombreDocuments = 0, NumeroMaxDocument = 0, DocumentTitre = 0;
  // Records numbered, that is the counts of the fresh base.
  int32_t NombreDocumentsReorg = 0, NombreEvenementsReorg = 0, NombreMariagesReorg = 0;
  int32_t NombreEntreesReorg = 0, NombrePersonnesReorg = 0;
  PertesReorg pertes;

  // ---- the work file ----
  std::string CheminReorg;
  std::unique_ptr<vb::BinaryFile> fichier;
  int64_t PositionReorg = 0;  // the next byte to write
  size_t Tenus = 0;           // bytes gathered, not yet on the disk
  int32_t PositionRepertoireReorg = 0;
  std::string RepertoireReorg;
  std::string CarteIndexReorg, CarteTriPersonnesReorg, CartePersonnesReorg, CarteMariagesReorg;
  int32_t PositionCarteIndexReorg = 0, PositionCarteTriPersonnesReorg = 0;
  int32_t PositionCartePersonnesReorg = 0, PositionCarteMariagesReorg = 0;
  std::string CarteTriDocumentsReorg, CarteDocumentsReorg, CarteTriEvenementsReorg, CarteEvenementsReorg;
  int32_t PositionCarteTriDocumentsReorg = 0, PositionCarteDocumentsReorg = 0;
  int32_t PositionCarteTriEvenementsReorg = 0, PositionCarteEvenementsReorg = 0;
};

// The new number of old number x in an old-to-new table; 0 when x lies
// outside the table or has none.
int32_t Nouveau_Numero(const std::vector<int32_t>& table, int32_t x);

// The checks and the five renumbering stages.
void Renumeroter(EtatReorg& e);
// "Recopie fichier": the work file created empty beside the base, the
// header placeholder written; or, given `debut`, NUL bytes up to it.
void Creer_FichierReorg(EtatReorg& e);
void Creer_FichierReorg(EtatReorg& e, int64_t debut);
// The stage's text on the frame's first line; message 651 and a count on
// its second.
void Etape_Reorg(const char* nom);
void Progression_Reorg(int32_t n);
// Writes a piece at PositionReorg and moves past it; gives its position.
int32_t Ecrire_Reorg(EtatReorg& e, std::string_view piece);
void Recopier_MotsCles(EtatReorg& e);
void Recopier_Index(EtatReorg& e);
void Recopier_Individus(EtatReorg& e);
void Recopier_Mariages(EtatReorg& e);
void Recopier_Documents(EtatReorg& e);
void Recopier_Evenements(EtatReorg& e);
// Every stage from "Recopie fichier" to "Recopie Evénements".
void Recopier_Base(EtatReorg& e);
// Makes the open base's description that of the fresh file (counts, maps
// and their positions, keyword directory, title document, modified flags).
void Decrire_BaseReorg(const EtatReorg& e);
// Writes the keyword directory, the maps and the header of the description
// in memory into their places of the work file, flushes and closes it.
void Completer_FichierReorg(EtatReorg& e);
// Closes the work file; `supprimer`: and deletes it (a run given up).
void Fermer_FichierReorg(EtatReorg& e, bool supprimer);

// The work file's path: "Reorg.fic" in the base's own folder.
std::string Chemin_Reorg();

// What differs between the editions: the copy into the work file, the
// backup path, and what becomes of the person window's recent persons.
class EditionReorg {
 public:
  virtual ~EditionReorg() = default;
  virtual std::string Chemin_Sauvegarde(const std::string& cheminBase) = 0;
  // The stages from "Recopie fichier" on, and the work file completed.
  virtual void Recopier(EtatReorg& e) = 0;
  // After the fresh base is open: the recent persons renumbered (true) or
  // left emptied by the opening (false).
  virtual bool Renumeroter_Historique() = 0;
};
// The edition in use, null when this program has none (the command then
// stays disabled); Installer gives back the previous one.
EditionReorg* Edition_Reorg();
EditionReorg* Installer_EditionReorg(EditionReorg* edition);
// The current edition's: the .tv2 work file.
EditionReorg& EditionReorgTv2();

// The merge candidate list beside the base rewritten with the new person
// numbers (0 for a person not copied); nothing when there is none.
void Renumeroter_ListeDoublons(const EtatReorg& e);

// The Reorganise command's run, from the question on. True when the fresh
// base took the place of the old one; otherwise the old base is open as it
// was (a failure is said). `nouveauxNumeros`, when given, receives the new
// number of every old person (0: not copied) once the fresh base is there.
bool Reorganiser_Base(std::vector<int32_t>* nouveauxNumeros = nullptr);

}  // namespace R_REORG
