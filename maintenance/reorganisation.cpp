/*
 * Rebuilds the open base into a work file with fresh, gapless numbers, then puts that file in the
 * base's place with one rename. Renumeroter first fills the tables between old and new numbers in
 * EtatReorg; the Recopier functions then read old records through the base's own readers and
 * append them with their references translated. Maps go out as zero placeholders and get their
 * contents at the end, once the block positions are known. The base globals may change to the new
 * values only after the last old record is read, and the header is built after that.
 * Reorganiser_Base drives the run through the installed edition.
 */
#include "maintenance/reorganisation.h"

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/sauvegarde.h"
#include "common/message.h"
#include "common/packed.h"
#include "maintenance/liste_doublons.h"
#include "maintenance/messages_reorg.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/messages_commands.h"
#include "base/store_geometry.h"
#include "common/edition.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace R_REORG {

namespace {

constexpr int32_t kEntreesParBlocIndex = 400;
// An index entry is three 4-byte values: position of the key text, number of persons, position of
// the person list.
constexpr int32_t kTailleEntreeIndex = 12;
constexpr int32_t kParBlocTri = 1000;
// 1000 numbers of 4 bytes each; the order blocks and the directory blocks of documents and events
// share this size.
constexpr int32_t kTailleBlocTri = 4000;
constexpr int32_t kParBlocFiches = 100;
// Recopier_Individus fills offsets 0 to 48 of these 60 bytes, with gaps after the two parents;
// what it does not fill stays zero.
constexpr int32_t kTailleFichePersonne = 60;
constexpr int32_t kTailleFicheMariage = 30;

// The zero number that ends a written list. The length is given explicitly because a plain literal
// would stop at its first null byte.
const std::string kZero = std::string(4, '\0');

vb::JobHost& Travail() { return vb::Jobs(); }

void Etape(const char* nom) { Etape_Reorg(nom); }
void Progression(int32_t n) { Progression_Reorg(n); }

void Bloc(int32_t b) { Travail().SetLine2(std::string("Bloc").append(vb::Str(b))); }

// Blocks of `parBloc` records needed for `n` records (1 for none, as the
// maps count them).
int32_t Nombre_Blocs(int32_t n, int32_t parBloc) { return (n - 1) / parBloc + 1; }

// Gives old number x the next new number when it can have one and has none
// yet; counts it. True when it was numbered here.
bool Numeroter(std::vector<int32_t>& nouveau, std::vector<int32_t>& ancien, int32_t x) {
  // A number already given is kept, so the first place where a record is met decides its rank.
  // ancien starts with a dummy at index 0: when old 57 comes first, ancien grows to two elements
  // and nouveau[57] becomes 1.
  if (x < 1 || x >= static_cast<int32_t>(nouveau.size()) || nouveau[static_cast<size_t>(x)] != 0) return false;
  ancien.push_back(x);
  nouveau[static_cast<size_t>(x)] = static_cast<int32_t>(ancien.size()) - 1;
  return true;
}

// Overwrites four bytes in place at a 0-based offset. The string must already reach that far, so
// that its length, and the size of the placeholder it mirrors, stays the same.
void Placer(std::string& s, size_t decalage, int32_t valeur) { s.replace(decalage, 4, Coder_Long(valeur)); }

// A list of references: each old number translated, those without a new
// number left out (and counted).
class Liste {
 public:
  // Keeps references to the state and the table, so both must outlive the list. It also serves
  // without any list, just to translate single references and count the lost ones.
  Liste(EtatReorg& e, const std::vector<int32_t>& table) : e_(e), table_(table) {}
  // The new number of x, 0 (counted when x was not 0) when none.
  int32_t Traduire(int32_t x) {
    int32_t n = Nouveau_Numero(table_, x);
    // A zero means that there was no reference at all, so it is not counted as a loss.
    if (n == 0 && x != 0) ++e_.pertes.references;
    return n;
  }
  void Ajouter(int32_t x) {
    int32_t n = Traduire(x);
    if (n != 0) octets_ += Coder_Long(n);
  }
  // Open to callers that append more than plain numbers, such as the pairs of Recopier_Paires or a
  // terminator of their own.
  std::string& Octets() { return octets_; }
  // Writes the list with its terminator when it is not empty; its position, or 0.
  int32_t Ecrire() {
    // An empty list takes no room in the file and is known by position 0. Otherwise the terminator
    // is added to octets_ itself, so a second call would write it twice.
    if (octets_.empty()) return 0;
    octets_ += kZero;
    return Ecrire_Reorg(e_, octets_);
  }

 private:
  EtatReorg& e_;
  const std::vector<int32_t>& table_;
  std::string octets_;
};

// An old list of 4-byte numbers translated through `table`, with its terminator
// written when something is left; its position, or 0.
int32_t Recopier_Liste(EtatReorg& e, const std::string& ancienne, const std::vector<int32_t>& table) {
  Liste liste(e, table);
  // Reads whole groups of four bytes; a shorter remainder at the end is ignored.
  for (size_t i = 0; i + 4 <= ancienne.size(); i += 4) liste.Ajouter(Decoder_Long(ancienne.substr(i, 4)));
  return liste.Ecrire();
}

// An old list of pairs (number, position of a code text): for each kept pair
// its code text is written ("#" alone for an empty one), then the list.
template <class LireCode>
int32_t Recopier_Paires(EtatReorg& e, const std::string& ancienne, const std::vector<int32_t>& table,
                        LireCode lireCode) {
  Liste liste(e, table);
  // j is the rank in the old list and advances for dropped pairs too, because lireCode reads the
  // old record: if pair 1 is lost, the code of pair 2 is still asked for with 2.
  for (size_t i = 0, j = 1; i + 8 <= ancienne.size(); i += 8, ++j) {
    int32_t n = liste.Traduire(Decoder_Long(ancienne.substr(i, 4)));
    if (n == 0) continue;
    // The code text goes out before the list, which needs its position.
    int32_t position = Ecrire_Reorg(e, lireCode(static_cast<int32_t>(j)) + "#");
    liste.Octets() += Coder_Long(n) + Coder_Long(position);
  }
  return liste.Ecrire();
}

// Exactly four characters, padded with blanks or cut, so that the callers' copy of four bytes
// fills the whole year field.
std::string Annee(const std::string& annee) { return vb::LSet(annee, 4); }

}  // namespace

void Etape_Reorg(const char* nom) { Travail().SetLine1(nom); }

void Progression_Reorg(int32_t n) { Travail().SetLine2(Lire_Message(kMsgNumeroProgression) + vb::Str(n)); }

EtatReorg::EtatReorg() = default;
EtatReorg::~EtatReorg() {
  // Reached with the file still open when a run is left early. Held data is dropped rather than
  // written, and the file is closed but not deleted; Fermer_FichierReorg does the deleting.
  if (fichier && fichier->IsOpen()) {
    fichier->DropHeldAppends();
    fichier->Close();
  }
}

int32_t Nouveau_Numero(const std::vector<int32_t>& table, int32_t x) {
  // Numbers outside the table give 0, the same answer as a record that received no new number, so
  // callers need no range check of their own.
  if (x < 1 || x >= static_cast<int32_t>(table.size())) return 0;
  return table[static_cast<size_t>(x)];
}

// The name is fixed, which lets the next run find and delete what an interrupted one left behind.
std::string Chemin_Reorg() { return Dossier_Base() + "Reorg.fic"; }

// ---- the question ------------------------------------------------------------------

Preparation Preparer_Base(int32_t titre, bool sauverSurNon, int32_t echec, const std::string& cheminSauvegarde) {
  // Cancel stops everything. No returns at once when sauverSurNon is false; otherwise the base is
  // closed and reopened without a copy. Yes closes it, copies the file and reopens it.
  int reponse = vb::MsgBox(Lire_Message(kMsgCopieAvantTravail), vb::vbYesNoCancel + vb::vbQuestion,
                           Lire_Message(titre));
  if (reponse == vb::vbCancel) return Preparation::Annulee;
  if (reponse == vb::vbNo && !sauverSurNon) return Preparation::SansCopie;
  try {
    // Closing comes before FileCopy, so the copy is taken from a file this program no longer holds
    // open.
    Fermer_Base();
  } catch (const vb::RuntimeError& err) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(echec), err.description()), vb::vbExclamation, Lire_Message(titre));
    // The close may fail before or after the base was marked closed; it is reopened only in the
    // second case.
    if (BaseOuverte != "1") Ouverture::Rouvrir_FichierBase();
    return Preparation::Echec;
  }
  bool copie = false;
  if (reponse == vb::vbYes) {
    const std::string sauvegarde =
        cheminSauvegarde.empty() ? Sauvegarde::Chemin_Extension(CheminBase, "sav") : cheminSauvegarde;
    try {
      vb::FileCopy(CheminBase, sauvegarde);
      copie = true;
    } catch (const vb::RuntimeError& err) {
      std::string texte = Remplacer_Param1(Lire_Message(kMsgCopieImpossible), CheminBase);
      vb::MsgBox(Remplacer_Param2(texte, err.description()), vb::vbExclamation, Lire_Message(titre));
      // Work is refused when the wanted copy could not be made, but the user gets the base back
      // open.
      Ouverture::Rouvrir_FichierBase();
      return Preparation::Echec;
    }
  }
  // A base that does not reopen counts as a failure even when the copy succeeded, since the work
  // that follows reads from it.
  if (!Ouverture::Rouvrir_FichierBase()) return Preparation::Echec;
  return copie ? Preparation::Copiee : Preparation::SansCopie;
}

// ---- checks and renumbering ----------------------------------------------------------

void Renumeroter(EtatReorg& e) {
  // "Contrôle Documents": the documents that still have a record, in every
  // block the directory's map holds.
  Etape("Contrôle Documents");
  e.NombreDocuments = 0;
  e.NumeroMaxDocument = NumeroMaxDocument;
  if (NombreDocuments != 0) {
    // A layout of fixed maps holds all its blocks; a growing map as many as it has entries.
    const GeometrieMagasins& geometrie = Geometrie_Magasins();
    // Each map entry is a 4-byte block position, so a growing map of 12 bytes describes 3 blocks,
    // that is document numbers 1 to 3000.
    const int32_t blocs = geometrie.Capacite_Fixe()
                              ? geometrie.Numero_Max(GenreNumero::Document) / kParBlocTri
                              : static_cast<int32_t>(CarteDocuments.Entrees.size() / 4);
    // The block number is passed on as int16_t, hence the ceiling of 32767.
    for (int32_t b = 1; b <= blocs && b <= 32767; ++b) {
      // A block without a position holds no documents, which spares a thousand lookups.
      if (Position_BlocDocuments(static_cast<int16_t>(b)) == 0) continue;
      for (int32_t n = (b - 1) * kParBlocTri + 1; n <= b * kParBlocTri; ++n) {
        if (Position_Document(n) == 0) continue;
        // Numbers are visited in rising order, so the last assignment leaves the highest document
        // that has a record. If none is found, the base's own maximum stays.
        e.NumeroMaxDocument = n;
        ++e.NombreDocuments;
      }
    }
  }
  Etape("Contrôle Evénements");

  // "Réorganisation Documents": the document order to its own end.
  Etape("Réorganisation Documents");
  Travail().SetLine2("");
  // Indexed directly by old number, with slot 0 unused. A number above NumeroMaxDocument that
  // turns up in the order is refused by Numeroter.
  e.NouveauNumeroDocument.assign(static_cast<size_t>(e.NumeroMaxDocument) + 1, 0);
  e.AncienNumeroDocument.assign(1, 0);
  if (e.NombreDocuments != 0) {
    const int32_t longueur = Nombre_NumerosListe(TriDocuments);
    for (int32_t k = 1; k <= longueur; ++k) {
      if (k % 100 == 0) Progression(k);
      // A number that stands twice in the order keeps the rank of its first place, and a document
      // missing from the order gets none.
      Numeroter(e.NouveauNumeroDocument, e.AncienNumeroDocument, Lire_NumeroListe(TriDocuments, k));
    }
  }
  e.NombreDocumentsReorg = static_cast<int32_t>(e.AncienNumeroDocument.size()) - 1;
  // Becomes 0 when the title document was not numbered.
  e.DocumentTitre = Nouveau_Numero(e.NouveauNumeroDocument, DocumentTitre);

  Etape("Réorganisation Evénements");
  Travail().SetLine2("");
  // The maximum is held at 0 or above because a negative value cast to size_t would ask for an
  // enormous table.
  e.NouveauNumeroEvenement.assign(static_cast<size_t>(std::max(NumeroMaxEvenement, 0)) + 1, 0);
  e.AncienNumeroEvenement.assign(1, 0);
  for (int32_t k = 1; k <= NombreEvenements; ++k) {
    if (k % 100 == 0) Progression(k);
    Numeroter(e.NouveauNumeroEvenement, e.AncienNumeroEvenement, Evenement_Trie(k));
  }
  e.NombreEvenementsReorg = static_cast<int32_t>(e.AncienNumeroEvenement.size()) - 1;

  // "Réorganisation Mariages": the unions of the men of the person order,
  // each in the order of his list; then those of every other person of the
  // order that no man lists.
  Etape("Réorganisation Mariages");
  Travail().SetLine2("");
  e.NouveauNumeroMariage.assign(static_cast<size_t>(std::max(NumeroMaxMariage, 0)) + 1, 0);
  e.AncienNumeroMariage.assign(1, 0);
  for (int passe = 0; passe < 2; ++passe) {
    for (int32_t k = 1; k <= NbPersonnesTriees; ++k) {
      const int32_t p = Personne_Triee(k);
      // Pass 0 takes persons whose sex is "H", pass 1 everyone else. A union listed by both
      // spouses is numbered from the man's list, and Numeroter then turns down the second meeting.
      if ((Lire_Sexe(p) == "H") != (passe == 0)) continue;
      const std::string unions = Lire_UnionsPersonne(p);
      for (int32_t i = 1, fin = Nombre_NumerosListe(unions); i <= fin; ++i) {
        // Progress is tested only after a fresh numbering; otherwise unions already numbered would
        // show the same count again and again.
        if (Numeroter(e.NouveauNumeroMariage, e.AncienNumeroMariage, Lire_NumeroListe(unions, i)) &&
            (e.AncienNumeroMariage.size() - 1) % 100 == 0)
          Progression(static_cast<int32_t>(e.AncienNumeroMariage.size()) - 1);
      }
    }
  }
  e.NombreMariagesReorg = static_cast<int32_t>(e.AncienNumeroMariage.size()) - 1;
  // A marriage that no person of the order lists is lost, and counted if it still names a spouse.
  // Records with neither spouse are simply left behind.
  for (int32_t m = 1; m <= NumeroMaxMariage; ++m)
    if (e.NouveauNumeroMariage[static_cast<size_t>(m)] == 0 && (Lire_Epoux(m) != 0 || Lire_Epouse(m) != 0))
      ++e.pertes.unions;

  // "Réorganisation Index": keyword after keyword, each in key order.
  Etape("Réorganisation Index");
  Travail().SetLine2("");
  e.NouveauNumeroIndex.assign(static_cast<size_t>(std::max(NombreEntreesIndex, 0)) + 1, 0);
  e.AncienNumeroIndex.assign(1, 0);
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    // Keywords without an index list have no entries to number.
    if (Lire_PositionIndice(i) == 0) continue;
    const std::string liste = Lire_ListeIndice(i);
    for (int32_t j = 1, fin = Nombre_NumerosListe(liste); j <= fin; ++j) {
      if (Numeroter(e.NouveauNumeroIndex, e.AncienNumeroIndex, Lire_NumeroListe(liste, j)) &&
          (e.AncienNumeroIndex.size() - 1) % 100 == 0)
        Progression(static_cast<int32_t>(e.AncienNumeroIndex.size()) - 1);
    }
  }
  e.NombreEntreesReorg = static_cast<int32_t>(e.AncienNumeroIndex.size()) - 1;
  const GeometrieMagasins& geometrie = Geometrie_Magasins();
  // Entries that no keyword list reaches are dropped. They count as a loss only if their person
  // count is above zero; that count starts at byte 4, with a width set by the store's layout.
  for (int32_t k = 1; k <= NombreEntreesIndex; ++k)
    if (e.NouveauNumeroIndex[static_cast<size_t>(k)] == 0 &&
        geometrie.Decoder_Compte(std::string_view(Lire_EntreeIndex(k)).substr(4, static_cast<size_t>(geometrie.Taille_Compte()))) > 0)
      ++e.pertes.entreesIndex;

  // "Réorganisation Indices": the persons, in the order's positions.
  Etape("Réorganisation Indices");
  Travail().SetLine2("");
  e.NouveauNumeroPersonne.assign(static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1, 0);
  e.AncienNumeroPersonne.assign(1, 0);
  for (int32_t k = 1; k <= NbPersonnesTriees; ++k) {
    if (k % 100 == 0) Progression(k);
    // The new number is the position in the person order, which is why Recopier_Individus can
    // write that order as 1 to n. Persons outside the order get none, and references to them are
    // later left out and counted.
    Numeroter(e.NouveauNumeroPersonne, e.AncienNumeroPersonne, Personne_Triee(k));
  }
  e.NombrePersonnesReorg = static_cast<int32_t>(e.AncienNumeroPersonne.size()) - 1;
}

// ---- the work file -------------------------------------------------------------------

size_t TamponReorg = 1 << 20;

int32_t Ecrire_Reorg(EtatReorg& e, std::string_view piece) {
  // Positions start at 1, and the result is where the piece begins, ready to be stored in a
  // record. An empty piece writes nothing and returns the place of the next write.
  const int64_t position = e.PositionReorg;
  if (piece.empty()) return static_cast<int32_t>(position);
  // The pieces are gathered as the file gathers them: a write to the disk
  // happens only when they no longer fit.
  if (e.Tenus + piece.size() > TamponReorg) {
    Point_Ecriture();
    e.Tenus = piece.size() < TamponReorg ? piece.size() : 0;
  } else {
    e.Tenus += piece.size();
  }
  e.fichier->Put(position, piece);
  e.PositionReorg += static_cast<int64_t>(piece.size());
  // Records store positions in 32 bits, so the last byte written must not lie beyond INT32_MAX.
  // The error goes up to Reorganiser_Base, which drops the work file and reopens the old base.
  if (e.PositionReorg - 1 > INT32_MAX)
    throw vb::RuntimeError(vb::ErrDiskFull, vb::ErrorDescription(vb::ErrDiskFull));
  return static_cast<int32_t>(position);
}

// Starts the records right after the room reserved for the header.
void Creer_FichierReorg(EtatReorg& e) { Creer_FichierReorg(e, kTailleEntete + 1); }

// debut is the 1-based position of the first record. The bytes before it are filled with zeros
// here and remain so until the header is written at the end.
void Creer_FichierReorg(EtatReorg& e, int64_t debut) {
  Etape("Recopie fichier");
  Travail().SetLine2("");
  e.CheminReorg = Chemin_Reorg();
  e.fichier = std::make_unique<vb::BinaryFile>();
  Point_Ecriture();
  e.fichier->Open(e.CheminReorg);
  // A file left by an earlier run is emptied: no old tail stays after the fresh data.
  Point_Ecriture();
  e.fichier->Truncate(0);
  // Holding starts after the truncation; Tenus and PositionReorg are then reset to match the empty
  // file.
  e.fichier->HoldAppends(TamponReorg);
  e.Tenus = 0;
  e.PositionReorg = 1;
  Ecrire_Reorg(e, std::string(static_cast<size_t>(debut - 1), '\0'));
}

void Fermer_FichierReorg(EtatReorg& e, bool supprimer) {
  // No file object means that the run failed before the work file was created, so there is nothing
  // to close or delete.
  if (!e.fichier) return;
  if (supprimer) {
    e.fichier->DropHeldAppends();
    // Two separate tries: a failing close must not prevent the deletion, and neither may hide the
    // error that brought the run here.
    try {
      e.fichier->Close();
    } catch (const vb::RuntimeError&) {
    }
    try {
      Point_Ecriture();
      if (vb::FileExists(e.CheminReorg)) vb::Kill(e.CheminReorg);
    } catch (const vb::RuntimeError&) {
    }
    return;
  }
  Point_Ecriture();
  // In the normal case errors are let through, because a file that could not be written out
  // entirely must not replace the base.
  e.fichier->Flush();
  e.fichier->Close();
}

void Recopier_MotsCles(EtatReorg& e) {
  Etape("Recopie Mots-Clés");
  e.RepertoireReorg.assign(kTailleRepertoire, '\0');
  // Reserves the directory with zeros. The entries are set in memory below and written over this
  // place by Completer_FichierReorg.
  e.PositionRepertoireReorg = Ecrire_Reorg(e, e.RepertoireReorg);
  for (int16_t i = 1; i <= NombreMotsCles && i <= kMaxMotsCles; ++i) {
    const bool indexe = Lire_PositionIndice(i) != 0;
    std::string fiche = Lire_Indice(i);
    const int64_t position = e.PositionReorg;
    if (indexe) {
      fiche += '\xFF';
      // The list follows the record directly, after the 4-byte position and the "#". At position
      // 1000 with a 6-byte text, fiche is 7 bytes with its mark, and 1000 + 7 + 5 gives 1012, the
      // first byte after the 12-byte record.
      fiche += Coder_Long(static_cast<int32_t>(position + static_cast<int64_t>(fiche.size()) + 5));
    }
    fiche += '#';
    // Nothing may be written between this record and its list, or the position just stored in it
    // would be wrong.
    Ecrire_Reorg(e, fiche);
    if (indexe) {
      // Each entry under its new number, in key order.
      const std::string ancienne = Lire_ListeIndice(i);
      std::string liste;
      for (size_t j = 0; j + 4 <= ancienne.size(); j += 4) {
        int32_t n = Nouveau_Numero(e.NouveauNumeroIndex, Decoder_Long(ancienne.substr(j, 4)));
        if (n == 0) {
          ++e.pertes.references;
          continue;
        }
        liste += Coder_Long(n);
      }
      // This list begins with its count instead of ending with a zero. It is written even when
      // every entry was dropped, with a count of 0, since the record already points to it.
      Ecrire_Reorg(e, Coder_Long(static_cast<int32_t>(liste.size() / 4)) + liste);
    }
    e.RepertoireReorg.replace(static_cast<size_t>(i - 1) * 4, 4, Coder_Long(static_cast<int32_t>(position)));
  }
}

void Recopier_Index(EtatReorg& e) {
  Etape("Recopie Index");
  e.CarteIndexReorg.clear();
  // Without entries there is no map, and position 0 says so; Completer_FichierReorg skips such a
  // map.
  if (e.NombreEntreesReorg == 0) {
    e.PositionCarteIndexReorg = 0;
    return;
  }
  const int32_t blocs = Nombre_Blocs(e.NombreEntreesReorg, kEntreesParBlocIndex);
  e.CarteIndexReorg.assign(static_cast<size_t>(blocs) * 4, '\0');
  e.PositionCarteIndexReorg = Ecrire_Reorg(e, e.CarteIndexReorg);
  std::string bloc;
  for (int32_t b = 1; b <= blocs; ++b) {
    bloc.assign(static_cast<size_t>(kEntreesParBlocIndex * kTailleEntreeIndex), '\0');
    for (int32_t r = 1; r <= kEntreesParBlocIndex; ++r) {
      // Blocks and ranks both start at 1: rank 1 of block 2 is entry 401. The last block keeps
      // zeros after the last entry.
      const int32_t k = (b - 1) * kEntreesParBlocIndex + r;
      if (k > e.NombreEntreesReorg) break;
      if (k % 100 == 0) Progression(k);
      const int32_t ancienne = e.AncienNumeroIndex[static_cast<size_t>(k)];
      const std::string personnes = Lire_ListeIndex(ancienne);
      Liste liste(e, e.NouveauNumeroPersonne);
      for (size_t j = 0; j + 4 <= personnes.size(); j += 4) liste.Ajouter(Decoder_Long(personnes.substr(j, 4)));
      std::string entree(kTailleEntreeIndex, '\0');
      // The key and the person list go out first, as the entry stores their positions. An entry
      // left without persons keeps its key, with a count and a list position of 0.
      Placer(entree, 0, Ecrire_Reorg(e, Lire_CleIndex(ancienne) + "#"));
      const std::string& nouvelle = liste.Octets();
      Placer(entree, 4, static_cast<int32_t>(nouvelle.size() / 4));
      if (!nouvelle.empty()) Placer(entree, 8, Ecrire_Reorg(e, nouvelle));
      bloc.replace(static_cast<size_t>(r - 1) * kTailleEntreeIndex, kTailleEntreeIndex, entree);
    }
    // The block is written after all the texts and lists it points to, and only then is its
    // position known for the map.
    Placer(e.CarteIndexReorg, static_cast<size_t>(b - 1) * 4, Ecrire_Reorg(e, bloc));
  }
}

void Recopier_Individus(EtatReorg& e) {
  Etape("Recopie Individus");
  e.CarteTriPersonnesReorg.clear();
  e.CartePersonnesReorg.clear();
  const int32_t n = e.NombrePersonnesReorg;
  if (n == 0) {
    e.PositionCarteTriPersonnesReorg = e.PositionCartePersonnesReorg = 0;
    return;
  }
  // The fresh order is 1, 2, ... n.
  const int32_t blocsTri = Nombre_Blocs(n, kParBlocTri);
  e.CarteTriPersonnesReorg.assign(static_cast<size_t>(blocsTri) * 4, '\0');
  e.PositionCarteTriPersonnesReorg = Ecrire_Reorg(e, e.CarteTriPersonnesReorg);
  std::string bloc;
  for (int32_t b = 1; b <= blocsTri; ++b) {
    bloc.assign(kTailleBlocTri, '\0');
    for (int32_t i = 1; i <= kParBlocTri; ++i) {
      const int32_t k = (b - 1) * kParBlocTri + i;
      if (k > n) break;
      // Position and number are the same here: slot 1 of block 2 holds 1001.
      Placer(bloc, static_cast<size_t>(i - 1) * 4, k);
    }
    Placer(e.CarteTriPersonnesReorg, static_cast<size_t>(b - 1) * 4, Ecrire_Reorg(e, bloc));
  }

  const int32_t blocs = Nombre_Blocs(n, kParBlocFiches);
  e.CartePersonnesReorg.assign(static_cast<size_t>(blocs) * 4, '\0');
  e.PositionCartePersonnesReorg = Ecrire_Reorg(e, e.CartePersonnesReorg);
  for (int32_t b = 1; b <= blocs; ++b) {
    Bloc(b);
    bloc.assign(static_cast<size_t>(kParBlocFiches * kTailleFichePersonne), '\0');
    for (int32_t i = 1; i <= kParBlocFiches; ++i) {
      const int32_t k = (b - 1) * kParBlocFiches + i;
      if (k > n) break;
      const int32_t o = e.AncienNumeroPersonne[static_cast<size_t>(k)];
      // r points into bloc, which must not be resized while the record is being filled. The texts
      // and lists written meanwhile use strings of their own.
      char* r = bloc.data() + static_cast<size_t>(i - 1) * kTailleFichePersonne;
      const std::string sexe = Lire_Sexe(o);
      r[0] = sexe.empty() ? '\0' : sexe[0];
      // Used for translation only: a parent that was not copied becomes 0 and is counted among the
      // lost references.
      Liste parents(e, e.NouveauNumeroPersonne);
      Placer_LongLE(r + 1, parents.Traduire(Lire_Pere(o)));
      Placer_LongLE(r + 7, parents.Traduire(Lire_Mere(o)));
      Annee(Lire_AnneeNaissance(o)).copy(r + 13, 4);
      Annee(Lire_AnneeDeces(o)).copy(r + 17, 4);
      // One text with five parts separated by ";" and ended by "#": surname, first name, other
      // first names, birth day code, death day code. Empty parts keep their separators, so the
      // order still tells them apart.
      std::string identite = Lire_Nom(o);
      identite.append(";").append(Lire_Prenom(o)).append(";").append(Lire_AutresPrenoms(o));
      identite.append(";").append(Lire_JourNaissanceCode(o)).append(";").append(Lire_JourDecesCode(o));
      identite += '#';
      Placer_LongLE(r + 21, Ecrire_Reorg(e, identite));
      const std::string texte = Lire_TextePersonne(o);
      // Position 0 stands for no text, so an empty one is not written.
      Placer_LongLE(r + 25, texte.empty() ? 0 : Ecrire_Reorg(e, texte + "#"));
      // The union list is kept even when none of its unions is copied: its
      // terminator alone then.
      const std::string unions = Lire_UnionsPersonne(o);
      int32_t positionUnions = 0;
      if (!unions.empty()) {
        Liste liste(e, e.NouveauNumeroMariage);
        for (size_t j = 0; j + 4 <= unions.size(); j += 4) liste.Ajouter(Decoder_Long(unions.substr(j, 4)));
        liste.Octets() += kZero;
        positionUnions = Ecrire_Reorg(e, liste.Octets());
      }
      Placer_LongLE(r + 29, positionUnions);
      Placer_LongLE(r + 33, Recopier_Liste(e, Lire_EnfantsPersonne(o), e.NouveauNumeroPersonne));
      // The codes are read with o, the old number, because they still come from the old base; only
      // the numbers in the list are new.
      Placer_LongLE(r + 37, Recopier_Paires(e, Lire_LiensPersonne(o), e.NouveauNumeroPersonne,
                                            [o](int32_t j) { return Lire_CodeLien(o, j); }));
      Placer_LongLE(r + 41, Recopier_Paires(e, Lire_EvenementsPersonne(o), e.NouveauNumeroEvenement,
                                            [o](int32_t j) { return Lire_RoleEvenement(o, j); }));
      Placer_LongLE(r + 45, Recopier_Liste(e, Lire_DocumentsPersonne(o), e.NouveauNumeroDocument));
    }
    Placer(e.CartePersonnesReorg, static_cast<size_t>(b - 1) * 4, Ecrire_Reorg(e, bloc));
  }
}

void Recopier_Mariages(EtatReorg& e) {
  Etape("Recopie Mariages");
  e.CarteMariagesReorg.clear();
  const int32_t n = e.NombreMariagesReorg;
  if (n == 0) {
    e.PositionCarteMariagesReorg = 0;
    return;
  }
  const int32_t blocs = Nombre_Blocs(n, kParBlocFiches);
  e.CarteMariagesReorg.assign(static_cast<size_t>(blocs) * 4, '\0');
  e.PositionCarteMariagesReorg = Ecrire_Reorg(e, e.CarteMariagesReorg);
  std::string bloc;
  for (int32_t b = 1; b <= blocs; ++b) {
    Bloc(b);
    bloc.assign(static_cast<size_t>(kParBlocFiches * kTailleFicheMariage), '\0');
    for (int32_t i = 1; i <= kParBlocFiches; ++i) {
      const int32_t k = (b - 1) * kParBlocFiches + i;
      if (k > n) break;
      const int32_t o = e.AncienNumeroMariage[static_cast<size_t>(k)];
      // Two spouses, two years and the text position fill the first 20 bytes of the record; the
      // rest stays zero.
      char* r = bloc.data() + static_cast<size_t>(i - 1) * kTailleFicheMariage;
      Liste conjoints(e, e.NouveauNumeroPersonne);
      // A spouse who was not copied becomes 0 and is counted, while the marriage itself is kept.
      Placer_LongLE(r, conjoints.Traduire(Lire_Epoux(o)));
      Placer_LongLE(r + 4, conjoints.Traduire(Lire_Epouse(o)));
      Annee(Lire_AnneeDebutMariage(o)).copy(r + 8, 4);
      Annee(Lire_AnneeFinMariage(o)).copy(r + 12, 4);
      const std::string texte = Lire_TexteMariage(o);
      Placer_LongLE(r + 16, texte.empty() ? 0 : Ecrire_Reorg(e, texte + "#"));
    }
    Placer(e.CarteMariagesReorg, static_cast<size_t>(b - 1) * 4, Ecrire_Reorg(e, bloc));
  }
}

// Placeholders of an order map and a directory map, then per 1000 records
// the order block, what `recopier` writes of each record that has one
// (giving the position for its directory entry, 0 for none), and the
// directory block.
template <class Recopier>
void Recopier_Repertoire(EtatReorg& e, int32_t n, std::string& carteTri, int32_t& positionTri, std::string& carte,
                         int32_t& position, Recopier recopier) {
  carteTri.clear();
  carte.clear();
  positionTri = position = 0;
  if (n == 0) return;
  const int32_t blocs = Nombre_Blocs(n, kParBlocTri);
  carteTri.assign(static_cast<size_t>(blocs) * 4, '\0');
  // Both maps have one entry per 1000 records and so the same size. They are reserved one after
  // the other, ahead of the blocks.
  carte = carteTri;
  positionTri = Ecrire_Reorg(e, carteTri);
  position = Ecrire_Reorg(e, carte);
  std::string bloc;
  for (int32_t b = 1; b <= blocs; ++b) {
    Bloc(b);
    bloc.assign(kTailleBlocTri, '\0');
    // Records were renumbered in their sorted order, so the order block is simply the run of
    // numbers 1 to n.
    for (int32_t i = 1; i <= kParBlocTri && (b - 1) * kParBlocTri + i <= n; ++i)
      Placer(bloc, static_cast<size_t>(i - 1) * 4, (b - 1) * kParBlocTri + i);
    Placer(carteTri, static_cast<size_t>(b - 1) * 4, Ecrire_Reorg(e, bloc));
    // The same buffer now serves for the directory block, and must be cleared of the order numbers
    // first.
    bloc.assign(kTailleBlocTri, '\0');
    for (int32_t i = 1; i <= kParBlocTri; ++i) {
      const int32_t k = (b - 1) * kParBlocTri + i;
      if (k % 100 == 0) Progression(k);
      if (k > n) break;
      // recopier appends the record to the file while this block is still in memory, so the block
      // always lands after the records it points to.
      Placer(bloc, static_cast<size_t>(i - 1) * 4, recopier(k));
    }
    Placer(carte, static_cast<size_t>(b - 1) * 4, Ecrire_Reorg(e, bloc));
  }
}

void Recopier_Documents(EtatReorg& e) {
  Etape("Recopie Documents");
  const int32_t blocsRepertoire = static_cast<int32_t>(CarteDocuments.Entrees.size() / 4);
  Recopier_Repertoire(e, e.NombreDocumentsReorg, e.CarteTriDocumentsReorg, e.PositionCarteTriDocumentsReorg,
                      e.CarteDocumentsReorg, e.PositionCarteDocumentsReorg, [&](int32_t k) -> int32_t {
                        const int32_t o = e.AncienNumeroDocument[static_cast<size_t>(k)];
                        // A number beyond the directory's map has no record (and
                        // asking would mark the map grown).
                        if ((o - 1) / kParBlocTri + 1 > blocsRepertoire || Position_Document(o) == 0) return 0;
                        const std::string commentaire = Lire_CommentaireDocument(o);
                        std::string fiche = Construire_FicheDocument(0, Lire_TitreDocument(o),
                                                                     Lire_FichierDocument(o), Lire_TypeDocument(o));
                        fiche += '#';
                        // The comment is written right behind the record, so its position can be
                        // worked out once the "#" is in place: a record of 40 bytes starting at
                        // 5000 puts it at 5040. It replaces the 0 given to
                        // Construire_FicheDocument.
                        if (!commentaire.empty())
                          Placer(fiche, 0, static_cast<int32_t>(e.PositionReorg + static_cast<int64_t>(fiche.size())));
                        const int32_t position = Ecrire_Reorg(e, fiche);
                        if (!commentaire.empty()) Ecrire_Reorg(e, commentaire + "#");
                        return position;
                      });
}

void Recopier_Evenements(EtatReorg& e) {
  Etape("Recopie Evénements");
  const int32_t blocsRepertoire = static_cast<int32_t>(CarteEvenements.Entrees.size() / 4);
  Recopier_Repertoire(e, e.NombreEvenementsReorg, e.CarteTriEvenementsReorg, e.PositionCarteTriEvenementsReorg,
                      e.CarteEvenementsReorg, e.PositionCarteEvenementsReorg, [&](int32_t k) -> int32_t {
                        const int32_t o = e.AncienNumeroEvenement[static_cast<size_t>(k)];
                        // The range test comes first, as for documents, so Position_Evenement is
                        // not asked about a block outside the map.
                        if ((o - 1) / kParBlocTri + 1 > blocsRepertoire || Position_Evenement(o) == 0) return 0;
                        const int32_t jour = Lire_DateEvenement(o);
                        // Lists, comment and text are written before the event's header, which
                        // holds their positions. The header goes last and its position is what the
                        // directory stores.
                        const int32_t liens = Recopier_Liste(e, Lire_LiensEvenement(o), e.NouveauNumeroPersonne);
                        const int32_t documents =
                            Recopier_Liste(e, Lire_DocumentsEvenement(o), e.NouveauNumeroDocument);
                        const std::string commentaire = Lire_CommentaireEvenement(o);
                        const int32_t positionCommentaire =
                            commentaire.empty() ? 0 : Ecrire_Reorg(e, commentaire + "#");
                        std::string texte = Lire_LieuEvenement(o);
                        // Place, label and type are separated by null bytes, and "#" closes the
                        // whole.
                        texte.append(1, '\0').append(Lire_LibelleEvenement(o)).append(1, '\0');
                        texte.append(Lire_TypeEvenement(o)).append("#");
                        const int32_t positionTexte = Ecrire_Reorg(e, texte);
                        return Ecrire_Reorg(e, Construire_EnteteEvenement(jour, positionCommentaire, liens,
                                                                          documents, positionTexte));
                      });
}

void Recopier_Base(EtatReorg& e) {
  // Creating the file comes first because it sets the write position. The copies read the live
  // base globals throughout, so nothing here may change those.
  Creer_FichierReorg(e);
  Recopier_MotsCles(e);
  Recopier_Index(e);
  Recopier_Individus(e);
  Recopier_Mariages(e);
  Recopier_Documents(e);
  Recopier_Evenements(e);
}

// ---- completion ------------------------------------------------------------------------

namespace {

void Decrire_Carte(CarteBlocs& carte, const std::string& entrees, int32_t position) {
  // entrees is copied into the global map, which does not depend on the EtatReorg after that.
  carte.Entrees = entrees;
  carte.Position = position;
  carte.Agrandie = " ";
}

}  // namespace

void Decrire_BaseReorg(const EtatReorg& e) {
  // From here on the globals describe the work file while the open base file is still the old one,
  // so no old record may be read any more. PositionReorg is the next free byte, hence the last
  // used one is one less.
  FinBase = static_cast<int32_t>(e.PositionReorg - 1);
  // New numbers run from 1 without gaps, so the count and the highest number are the same.
  NbPersonnesTriees = NumeroMaxPersonne = e.NombrePersonnesReorg;
  NombreDocuments = NumeroMaxDocument = e.NombreDocumentsReorg;
  NombreEvenements = NumeroMaxEvenement = e.NombreEvenementsReorg;
  NombreEntreesIndex = e.NombreEntreesReorg;
  NumeroMaxMariage = e.NombreMariagesReorg;
  DocumentTitre = e.DocumentTitre;
  PositionRepertoireMotsCles = e.PositionRepertoireReorg;
  RepertoireMotsCles = e.RepertoireReorg;
  Decrire_Carte(CarteIndex, e.CarteIndexReorg, e.PositionCarteIndexReorg);
  Decrire_Carte(CarteTriPersonnes, e.CarteTriPersonnesReorg, e.PositionCarteTriPersonnesReorg);
  Decrire_Carte(CartePersonnes, e.CartePersonnesReorg, e.PositionCartePersonnesReorg);
  Decrire_Carte(CarteMariages, e.CarteMariagesReorg, e.PositionCarteMariagesReorg);
  Decrire_Carte(CarteDocuments, e.CarteDocumentsReorg, e.PositionCarteDocumentsReorg);
  Decrire_Carte(CarteTriDocuments, e.CarteTriDocumentsReorg, e.PositionCarteTriDocumentsReorg);
  Decrire_Carte(CarteEvenements, e.CarteEvenementsReorg, e.PositionCarteEvenementsReorg);
  Decrire_Carte(CarteTriEvenements, e.CarteTriEvenementsReorg, e.PositionCarteTriEvenementsReorg);
  BanniereBase = kBanniere;
  TriPersonnesModifie = "1";
  // The document and event orders are marked only when there are records to order.
  if (NumeroMaxDocument != 0) TriDocumentsModifie = "1";
  if (NumeroMaxEvenement != 0) TriEvenementsModifie = "1";
  BaseModifiee = "1";
}

void Completer_FichierReorg(EtatReorg& e) {
  Travail().SetLine2("Réorganisation terminée");
  // The fresh values, written in their places: the file is a whole base.
  struct Place { const std::string* octets; int32_t position; };
  // Each reserved place is paired with its final bytes. Their lengths match because the maps were
  // changed four bytes at a time in place, so the writes below cannot spill into neighbouring
  // records.
  const Place places[] = {
      {&e.RepertoireReorg, e.PositionRepertoireReorg},
      {&e.CarteIndexReorg, e.PositionCarteIndexReorg},
      {&e.CarteTriPersonnesReorg, e.PositionCarteTriPersonnesReorg},
      {&e.CartePersonnesReorg, e.PositionCartePersonnesReorg},
      {&e.CarteMariagesReorg, e.PositionCarteMariagesReorg},
      {&e.CarteTriDocumentsReorg, e.PositionCarteTriDocumentsReorg},
      {&e.CarteDocumentsReorg, e.PositionCarteDocumentsReorg},
      {&e.CarteTriEvenementsReorg, e.PositionCarteTriEvenementsReorg},
      {&e.CarteEvenementsReorg, e.PositionCarteEvenementsReorg},
  };
  for (const Place& p : places) {
    // Position 0 belongs to a map without records, for which no room was reserved.
    if (p.position == 0 || p.octets->empty()) continue;
    Point_Ecriture();
    e.fichier->Put(p.position, *p.octets);
    e.Tenus = 0;
  }
  Point_Ecriture();
  // The header goes in last, and Construire_Entete takes no argument: it needs the globals already
  // set by Decrire_BaseReorg.
  e.fichier->Put(1, Construire_Entete());
  Fermer_FichierReorg(e, false);
}

void Renumeroter_ListeDoublons(const EtatReorg& e) {
  const std::string chemin = Chemin_ListeDoublons();
  // No candidate list means nothing to translate, and none is created.
  if (!vb::FileExists(chemin)) return;
  try {
    vb::LineReader lecteur(chemin);
    std::string texte, ligne;
    while (lecteur.ReadLine(ligne)) {
      // One number a line, as the merge window writes and reads them: a
      // line that is no person number of a base names none.
      const int32_t n = Numero_LigneDoublons(ligne);
      // Every line read gives one line back, with 0 for a person who has no new number, so the
      // following lines keep their rank in the list.
      texte.append(vb::Str(Nouveau_Numero(e.NouveauNumeroPersonne, n))).append("\r\n");
    }
    Point_Ecriture();
    // The list is replaced whole or not at all. An error is swallowed because the base already has
    // its new numbers and cannot be held back by this list.
    vb::AtomicReplace(chemin, texte);
  } catch (const vb::RuntimeError&) {
  }
}

// ---- the editions ------------------------------------------------------------------------

namespace {

class EditionTv2 : public EditionReorg {
 public:
  std::string Chemin_Sauvegarde(const std::string& cheminBase) override {
    return Sauvegarde::Chemin_Extension(cheminBase, "sav");
  }
  void Recopier(EtatReorg& e) override {
    // The order matters: copy with the old globals, then switch them to the new file, then write
    // the header that depends on them.
    Recopier_Base(e);
    Decrire_BaseReorg(e);
    Completer_FichierReorg(e);
  }
  bool Renumeroter_Historique() override { return false; }
};

// Not owned here. It is null until an edition is installed, and Reorganiser_Base then does nothing
// and returns false.
EditionReorg* g_edition = nullptr;

}  // namespace

EditionReorg* Edition_Reorg() { return g_edition; }
EditionReorg* Installer_EditionReorg(EditionReorg* edition) {
  // The previous edition is handed back so that a caller can put it in place again.
  EditionReorg* avant = g_edition;
  g_edition = edition;
  return avant;
}
EditionReorg& EditionReorgTv2() {
  // Created at the first call and kept until the program ends, so the pointer given to
  // Installer_EditionReorg stays valid.
  static EditionTv2 edition;
  return edition;
}

// ---- the run -------------------------------------------------------------------------

namespace {

void Supprimer_Restes(const std::string& sauvegarde) {
  try {
    // A failed deletion is ignored: Creer_FichierReorg empties any file it finds under this name.
    if (vb::FileExists(Chemin_Reorg())) vb::Kill(Chemin_Reorg());
  } catch (const vb::RuntimeError&) {
  }
  vb::KillWorkFilesBeside(sauvegarde);
  vb::KillWorkFilesBeside(Chemin_ListeDoublons());
}

}  // namespace

bool Reorganiser_Base(std::vector<int32_t>* nouveauxNumeros) {
  EditionReorg* edition = Edition_Reorg();
  // True is returned only when the base was replaced and opened again; a refusal, a cancel or a
  // failure gives false.
  if (edition == nullptr || BaseOuverte != "1" || CheminBase.empty()) return false;
  // What a run killed midway left: its work file, and the files written
  // beside the backup and the candidate list before their rename.
  Supprimer_Restes(edition->Chemin_Sauvegarde(CheminBase));
  switch (Preparer_Base(kMsgTitreReorganisation, true, kMsgReorganisationImpossible,
                        edition->Chemin_Sauvegarde(CheminBase))) {
    case Preparation::Annulee:
    case Preparation::Echec:
      return false;
    default:
      break;
  }
  vb::Hourglass sablier;
  vb::JobHost& travail = Travail();
  // An old stop request is cleared and the cancel button is disabled, so the run goes to its end
  // or to an error.
  DemandeArret = false;
  vb::Job cadre(Lire_Message(kMsgTitreReorganisation));
  travail.SetCancelEnabled(false);
  auto finir = [&cadre] { cadre.End(); };
  EtatReorg e;
  // Noted now because the base is closed and opened again below; they still hold old numbers and
  // are translated once the new base is open.
  const int32_t affichee = PersonneAffichee, reference1 = DeCujus1, reference2 = DeCujus2;
  try {
    Renumeroter(e);
    edition->Recopier(e);
    // The fresh file replaces the base file in one rename: the base path
    // names the old base or the new one, whole, at every moment.
    FichierBase().Close();
    BaseOuverte.clear();
    if (vb::FileExists(CheminJournal)) {
      Point_Ecriture();
      vb::Kill(CheminJournal);
    }
    Point_Ecriture();
    vb::RenameOver(e.CheminReorg, CheminBase);
  } catch (const vb::RuntimeError& err) {
    // The work file is removed first; then the old base is closed and opened again, which also
    // undoes the globals if Decrire_BaseReorg had already changed them.
    Fermer_FichierReorg(e, true);
    finir();
    // The old file is untouched: opened again, it gives back every value.
    FichierBase().Close();
    BaseOuverte.clear();
    if (::Ouvrir_Base()) {
      PersonneAffichee = affichee;
    }
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgReorganisationImpossible), err.description()), vb::vbExclamation,
               Lire_Message(kMsgTitreReorganisation));
    return false;
  }
  e.fichier.reset();
  // Handed over before the base is reopened: the file already holds the new numbers, so the caller
  // gets the table even if the opening fails and false is returned.
  if (nouveauxNumeros) *nouveauxNumeros = e.NouveauNumeroPersonne;
  Renumeroter_ListeDoublons(e);
  finir();
  if (!::Ouvrir_Base()) return false;
  // Becomes 0 when the person shown was not copied.
  PersonneAffichee = Nouveau_Numero(e.NouveauNumeroPersonne, affichee);
  // 0 means that no reference person was set, and then no numbering is started from one.
  if (reference1 != 0) {
    DeCujus1 = Nouveau_Numero(e.NouveauNumeroPersonne, reference1);
    Numeroter_DeCujus();
  }
  if (reference2 != 0) {
    DeCujus2 = Nouveau_Numero(e.NouveauNumeroPersonne, reference2);
    Numeroter_DeCujus2();
  }
  // Saved at once: the settings never name persons under the old numbers
  // once the base holds the new ones.
  Sauver_ReglagesBase(CheminBase);
  // Losses do not make the run fail; the message lists just the kinds whose count is not zero.
  if (!e.pertes.Aucune()) {
    std::string texte = Lire_Message(kMsgPertesReorganisation);
    const std::pair<int32_t, int32_t> lignes[] = {{e.pertes.references, kMsgPertesReferences},
                                                  {e.pertes.unions, kMsgPertesUnions},
                                                  {e.pertes.entreesIndex, kMsgPertesIndex}};
    for (const auto& [nombre, message] : lignes)
      if (nombre != 0) texte.append("\n").append(Remplacer_Param1(Lire_Message(message), vb::CStr(nombre)));
    vb::MsgBox(texte, vb::vbInformation, Lire_Message(kMsgTitreReorganisation));
  }
  return true;
}

}  // namespace R_REORG
