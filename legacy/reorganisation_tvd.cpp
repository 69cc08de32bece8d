/*
 * Copies the open base into a fresh work file in the earlier edition's format, with its records
 * renumbered. CopieTvd walks the new numbers in order, finds each old record through the tables of
 * EtatReorg, reads it with the base's ordinary readers and appends it to the file. The position
 * each piece gets goes into a block, and the block's position into a map held in memory. Once the
 * records are copied, those maps and the new counts replace the open base's global description,
 * from which the parameter area is then written. EditionTvd offers this copy to the shared
 * reorganisation code.
 */
#include "legacy/reorganisation_tvd.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/packed.h"
#include "legacy/base_tvd.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/listes.h"
#include "legacy/textes.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/strings.h"

namespace legacy {

namespace {

using R_REORG::EtatReorg;
using R_REORG::Nouveau_Numero;
using R_REORG::Progression_Reorg;

constexpr int32_t kPositionDonnees = kFinBaseNouvelle;  // the first byte after the maps' area
constexpr int32_t kEntreesIndexParBloc = 400;
// The key's position (4 bytes), the count of persons (2) and the position of their list (4).
constexpr int32_t kTailleEntreeIndex = 10;
const std::string kFin(2, '\0');  // the end marker of a stored list

std::string Numero(int32_t n) { return Coder_EntierPositif(n); }

// Blocks count from 1, so block 3 takes bytes 8 to 11. An entry left at 0 means that the block was
// never written. The map must already have its full size, since nothing is enlarged here.
void Placer_Carte(std::string& carte, int32_t b, int32_t position) {
  carte.replace(static_cast<size_t>(b - 1) * 4, 4, Coder_Long(position));
}

const FormatColonne& Format(Champ c) { return kFormatColonnes[static_cast<size_t>(c)]; }

// The copy's own state: the fresh maps, filled as the blocks are written.
class CopieTvd {
 public:
  // Whether the base is of before 97.0 is settled once, here, and decides for the whole copy if
  // codes and dates are converted. The maps start as zeros, so a block that is skipped later reads
  // as never written.
  explicit CopieTvd(EtatReorg& e) : e_(e), ancienne_(IndicateurIdentite != "1") {
    for (std::string& c : cartes_) c.assign(kTailleCarteColonne, '\0');
  }

  // The order matters. The keywords come before the index, because they collect the markers that
  // the index keys are written with. Decrire comes after the last record is read, because it
  // overwrites the global maps and counts that describe the old base. Completer writes out what
  // Decrire has set.
  void Recopier() {
    Creer();
    Recopier_MotsCles();
    Recopier_Index();
    Recopier_Individus();
    Recopier_Mariages();
    Recopier_Documents();
    Recopier_Evenements();
    Decrire();
    Completer();
  }

 private:
  // Appends a piece and gives its position. A piece that points to another must therefore be
  // written after it, or work out the other's position beforehand, as keywords and documents do.
  int32_t Ecrire(std::string_view piece) { return R_REORG::Ecrire_Reorg(e_, piece); }

  // The new number of old number x in `table`; a reference that loses its
  // record is counted.
  int32_t Traduire(const std::vector<int32_t>& table, int32_t x) {
    // Zero means no reference and stays 0 without being counted. If person 7 is not kept, a
    // child's father 7 becomes 0 and one lost reference is added.
    const int32_t n = Nouveau_Numero(table, x);
    if (n == 0 && x != 0) ++e_.pertes.references;
    return n;
  }

  // A list of 2-byte numbers, each through `table`, those without a new
  // number left out (no end marker).
  std::string Courte(const std::string& ancienne, const std::vector<int32_t>& table) {
    std::string liste;
    for (size_t i = 0; i + 2 <= ancienne.size(); i += 2) {
      const int32_t n = Traduire(table, Decoder_EntierPositif(std::string_view(ancienne).substr(i, 2)));
      if (n != 0) liste += Numero(n);
    }
    return liste;
  }
  // Written with its end marker when something is left; its position, or 0.
  int32_t Ecrire_Courte(const std::string& ancienne, const std::vector<int32_t>& table) {
    std::string liste = Courte(ancienne, table);
    if (liste.empty()) return 0;
    return Ecrire(liste.append(kFin));
  }

  std::string Code(std::string code) const { return ancienne_ ? Convertir_LibelleCode(code) : code; }

  // A list of 6-byte entries (number, position of a code text): each kept
  // entry's code written again, then the list; its position, or 0 when
  // nothing is left.
  template <class LireCode>
  int32_t Ecrire_Codes(const std::string& ancienne, const std::vector<int32_t>& table, LireCode lireCode) {
    // k counts the entries of the old list, dropped ones included, because lireCode is asked by
    // old place. When the second of three entries is dropped, the third must still be read as
    // number 3.
    std::string liste;
    for (size_t i = 0, k = 1; i + 6 <= ancienne.size(); i += 6, ++k) {
      const int32_t n = Traduire(table, Decoder_EntierPositif(std::string_view(ancienne).substr(i, 2)));
      if (n == 0) continue;
      // Written before the list, which has to hold its position.
      const int32_t position = Ecrire(Code(lireCode(static_cast<int32_t>(k))) + "#");
      liste += Numero(n) + Coder_Long(position);
    }
    if (liste.empty()) return 0;
    return Ecrire(liste.append(kFin));
  }

  // Writes block b of a column unless it holds only what a block never
  // written reads as, when `toujours` is false.
  void Ecrire_Bloc(Champ c, int32_t b, const std::string& bloc, bool toujours) {
    // A skipped block keeps 0 in its map, which saves the space of a column nobody filled.
    if (!toujours && bloc.find_first_not_of(Format(c).Blancs ? ' ' : '\0') == std::string::npos) return;
    Placer_Carte(cartes_[static_cast<size_t>(c)], b, Ecrire(bloc));
  }
  static std::string Bloc_Vide(Champ c) {
    return std::string(static_cast<size_t>(Format(c).Largeur * kEntreesParBloc), Format(c).Blancs ? ' ' : '\0');
  }
  static void Mettre(std::string& bloc, Champ c, int32_t i, std::string_view valeur) {
    // The value must be exactly as wide as the column. A shorter or longer one would shift every
    // entry after it, which is why the callers pad texts with LSet.
    bloc.replace(static_cast<size_t>((i - 1) * Format(c).Largeur), static_cast<size_t>(Format(c).Largeur), valeur);
  }

  // An order block of the numbers debut to fin (2 bytes each), padded with
  // blanks as the orders' write-back pads them.
  static std::string Bloc_Tri(int32_t debut, int32_t fin) {
    // The fresh order is simply the numbers in sequence. With 1500 records, the second block holds
    // 1001 to 1500 and the rest of it is blanks.
    std::string bloc;
    bloc.reserve(kTailleBlocTri);
    for (int32_t k = debut; k <= fin; ++k) bloc += Numero(k);
    bloc.resize(kTailleBlocTri, ' ');
    return bloc;
  }

  // ---- the stages ----

  void Creer() {
    // Writing begins behind the area of the maps, which stays free until Completer fills it.
    R_REORG::Creer_FichierReorg(e_, kPositionDonnees);
    // The overflow areas are reserved only for a base above the thresholds. Their positions
    // otherwise stay 0, and Decrire hands that on as no area.
    if (e_.NombrePersonnesReorg > kSeuilDebordementPersonnes)
      debordementPersonnes_ = Ecrire(std::string(kTailleDebordementPersonnes, '\0'));
    if (e_.NombreEntreesReorg > kSeuilDebordementIndex)
      debordementIndex_ = Ecrire(std::string(kTailleDebordementIndex, '\0'));
  }

  void Recopier_MotsCles() {
    R_REORG::Etape_Reorg("Recopie Mots-Clés");
    repertoire_.assign(kTailleRepertoireMotsCles, '\0');
    for (int16_t i = 1; i <= NombreMotsCles && i <= kMaxMotsCles; ++i) {
      const bool indexe = Lire_PositionIndice(i) != 0;
      std::string fiche = Lire_Indice(i);
      // The first character is the keyword's marker and must not be converted with the label
      // behind it.
      if (ancienne_ && !fiche.empty()) fiche = fiche.substr(0, 1) + Convertir_LibelleCode(fiche.substr(1));
      // Taken before anything is written, as both the directory and the list's position are worked
      // out from it.
      const int64_t position = e_.PositionReorg;
      if (indexe) {
        fiche += '\xFF';
        // The list follows its record directly, so its position is known in advance: 4 bytes for
        // this number and 1 for the closing "#" are still to come. At position 2000, with 10 bytes
        // so far, the record ends at 2014 and the list begins at 2015. Nothing may be written
        // between the two.
        fiche += Coder_Long(static_cast<int32_t>(position + static_cast<int64_t>(fiche.size()) + 5));
      }
      fiche += '#';
      Ecrire(fiche);
      if (indexe) {
        const std::string ancienne = Lire_ListeIndice(i);
        std::string liste;
        for (int32_t j = 1, fin = Nombre_NumerosListe(ancienne); j <= fin; ++j) {
          const int32_t n = Traduire(e_.NouveauNumeroIndex, Lire_NumeroListe(ancienne, j));
          if (n == 0) continue;
          liste += Numero(n);
          // The entries' keys are written again with the marker of their list.
          if (marqueursIndex_.size() <= static_cast<size_t>(n)) marqueursIndex_.resize(static_cast<size_t>(n) + 1);
          // An entry found in the lists of several keywords keeps the marker of the last one.
          marqueursIndex_[static_cast<size_t>(n)] = fiche.substr(0, 1);
        }
        // The count stands in front instead of an end marker. It is written even when no entry is
        // left, since the record already points here.
        Ecrire(Numero(static_cast<int32_t>(liste.size() / 2)) + liste);
      }
      Placer_Carte(repertoire_, i, static_cast<int32_t>(position));
    }
  }

  void Recopier_Index() {
    R_REORG::Etape_Reorg("Recopie Index");
    vb::Jobs().SetLine2("");
    carteIndex_.assign(kTailleCarteIndex, '\0');
    const int32_t n = e_.NombreEntreesReorg;
    std::string bloc;
    // Stops when the entries are used up or when the map has no slot left for another block.
    for (int32_t b = 1; (b - 1) * kEntreesIndexParBloc < n && b <= kTailleCarteIndex / 4; ++b) {
      bloc.assign(kTailleBlocIndex, '\0');
      for (int32_t r = 1; r <= kEntreesIndexParBloc; ++r) {
        // Numbering runs on from block to block: the first entry of block 2 is 401.
        const int32_t k = (b - 1) * kEntreesIndexParBloc + r;
        if (k > n) break;
        if (k % 100 == 0) Progression_Reorg(k);
        const int32_t ancienne = e_.AncienNumeroIndex[static_cast<size_t>(k)];
        const std::string personnes = Lire_ListeIndex(ancienne);
        std::string liste;
        for (int32_t j = 1, fin = Nombre_NumerosListe(personnes); j <= fin; ++j) {
          const int32_t p = Traduire(e_.NouveauNumeroPersonne, Lire_NumeroListe(personnes, j));
          if (p != 0) liste += Numero(p);
        }
        // Written without an end marker, as the index entry carries the number of persons. An
        // empty list takes no space and has position 0.
        const int32_t positionListe = liste.empty() ? 0 : Ecrire(liste);
        // The marker table reaches only as far as the highest entry that a keyword lists; entries
        // beyond it, like those no keyword lists, have an empty marker.
        const std::string marqueur =
            static_cast<size_t>(k) < marqueursIndex_.size() ? marqueursIndex_[static_cast<size_t>(k)] : std::string();
        const int32_t positionCle = Ecrire(marqueur + Lire_CleIndex(ancienne) + "#");
        bloc.replace(static_cast<size_t>(r - 1) * kTailleEntreeIndex, kTailleEntreeIndex,
                     Coder_Long(positionCle) + Numero(static_cast<int32_t>(liste.size() / 2)) +
                         Coder_Long(positionListe));
      }
      Placer_Carte(carteIndex_, b, Ecrire(bloc));
    }
  }

  void Recopier_Individus() {
    R_REORG::Etape_Reorg("Recopie Individus");
    vb::Jobs().SetLine2("");
    carteTriPersonnes_.assign(kTailleCarteColonne, '\0');
    const int32_t n = e_.NombrePersonnesReorg;
    const std::vector<int32_t>& personnes = e_.NouveauNumeroPersonne;
    for (int32_t b = 1; (b - 1) * kEntreesParBloc < n; ++b) {
      // With 2500 persons, the third block runs from 2001 to 2500.
      const int32_t debut = (b - 1) * kEntreesParBloc + 1, fin = std::min(b * kEntreesParBloc, n);
      Placer_Carte(carteTriPersonnes_, b, Ecrire(Bloc_Tri(debut, fin)));

      // A first pass fills the columns that hold their value in the block itself. The second pass,
      // further down, writes texts and lists to the file and keeps only their positions.
      std::string naissance = Bloc_Vide(Champ::Naissance), deces = Bloc_Vide(Champ::Deces);
      std::string pere = Bloc_Vide(Champ::Pere), mere = Bloc_Vide(Champ::Mere), sexe = Bloc_Vide(Champ::Sexe);
      for (int32_t k = debut; k <= fin; ++k) {
        const int32_t o = e_.AncienNumeroPersonne[static_cast<size_t>(k)], i = k - debut + 1;
        Mettre(naissance, Champ::Naissance, i, vb::LSet(Lire_AnneeNaissance(o), 4));
        Mettre(deces, Champ::Deces, i, vb::LSet(Lire_AnneeDeces(o), 4));
        Mettre(pere, Champ::Pere, i, Numero(Traduire(personnes, Lire_Pere(o))));
        Mettre(mere, Champ::Mere, i, Numero(Traduire(personnes, Lire_Mere(o))));
        Mettre(sexe, Champ::Sexe, i, vb::LSet(Lire_Sexe(o), 1));
      }
      Ecrire_Bloc(Champ::Naissance, b, naissance, false);
      Ecrire_Bloc(Champ::Deces, b, deces, false);
      Ecrire_Bloc(Champ::Pere, b, pere, false);
      Ecrire_Bloc(Champ::Mere, b, mere, false);
      // The sex block is written even when it is empty, unlike the four before it.
      Ecrire_Bloc(Champ::Sexe, b, sexe, true);

      // The order is tied to the indices of p below: p[0] is the name, p[1] the text, p[2] the
      // children, and so on. The first two columns are also the ones whose blocks are written in
      // every case, through c < 2.
      const Champ positions[] = {Champ::Nom,       Champ::Texte, Champ::Enfants,   Champ::Unions,
                                 Champ::Documents, Champ::Liens, Champ::Evenements};
      std::array<std::string, 7> blocs;
      for (size_t c = 0; c < blocs.size(); ++c) blocs[c] = Bloc_Vide(positions[c]);
      for (int32_t k = debut; k <= fin; ++k) {
        if (k % 100 == 0) Progression_Reorg(k);
        const int32_t o = e_.AncienNumeroPersonne[static_cast<size_t>(k)], i = k - debut + 1;
        std::array<int32_t, 7> p{};
        const std::string enfants = Lire_EnfantsPersonne(o);
        // Unlike documents, a list of children or unions is written even when none of its numbers
        // survives. The person then points to a list made of the end marker alone.
        if (!enfants.empty()) p[2] = Ecrire(Courte(enfants, personnes).append(kFin));
        if (Lire_PositionUnions(o) != 0) p[3] = Ecrire(Courte(Lire_UnionsPersonne(o), e_.NouveauNumeroMariage).append(kFin));
        p[0] = Ecrire(Identite(o));
        const std::string texte = Lire_TextePersonne(o);
        if (!texte.empty()) p[1] = Ecrire(texte + "#");
        // Ecrire_Courte gives 0 when no document is left, so the person has no list rather than an
        // empty one.
        if (Lire_PositionDocuments(o) != 0) p[4] = Ecrire_Courte(Lire_DocumentsPersonne(o), e_.NouveauNumeroDocument);
        if (Lire_PositionLiens(o) != 0)
          p[5] = Ecrire_Codes(Lire_LiensPersonne(o), personnes, [o](int32_t j) { return Lire_CodeLien(o, j); });
        if (Lire_PositionEvenements(o) != 0)
          p[6] = Ecrire_Codes(Lire_EvenementsPersonne(o), e_.NouveauNumeroEvenement,
                              [o](int32_t j) { return Lire_RoleEvenement(o, j); });
        for (size_t c = 0; c < blocs.size(); ++c) Mettre(blocs[c], positions[c], i, Coder_Long(p[c]));
      }
      for (size_t c = 0; c < blocs.size(); ++c) Ecrire_Bloc(positions[c], b, blocs[c], c < 2);
    }
  }

  // The identity from its five parts; a base of before 97.0 gets its
  // day-months coded again from what they show.
  std::string Identite(int32_t o) const {
    // The parts are joined by ";" in a fixed order and closed by "#": name, first name, other
    // first names, day of birth, day of death. An empty part still keeps its separator.
    std::string identite = Lire_Nom(o);
    identite.append(";").append(Lire_Prenom(o)).append(";").append(Lire_AutresPrenoms(o)).append(";");
    if (ancienne_)
      identite.append(Coder_Date(::Lire_JourNaissance(o))).append(";").append(Coder_Date(::Lire_JourDeces(o)));
    else
      identite.append(Lire_JourNaissanceCode(o)).append(";").append(Lire_JourDecesCode(o));
    return identite.append("#");
  }

  // A union's text; a base of before 97.0 gets it rebuilt from its
  // day-month, place and notes (its keyword lines are not kept).
  std::string Texte_Mariage(int32_t o) const {
    if (!ancienne_) return Lire_TexteMariage(o);
    // The day comes first, then " @" and the place, then the notes on a new line. Each part is
    // added only when present, so a union with nothing but a place gives a text that begins with "
    // @".
    std::string texte;
    if (!::Lire_JourMariageCode(o).empty()) texte = Coder_Date(::Lire_JourMariage(o));
    const std::string lieu = ::Lire_LieuMariage(o), notes = ::Lire_NotesMariage(o);
    if (!lieu.empty()) texte.append(" @").append(Coder_Cle(lieu));
    if (!notes.empty()) texte.append("\r\n").append(notes);
    return texte;
  }

  void Recopier_Mariages() {
    R_REORG::Etape_Reorg("Recopie Mariages");
    vb::Jobs().SetLine2("");
    const int32_t n = e_.NombreMariagesReorg;
    const std::vector<int32_t>& personnes = e_.NouveauNumeroPersonne;
    for (int32_t b = 1; (b - 1) * kEntreesParBloc < n; ++b) {
      const int32_t debut = (b - 1) * kEntreesParBloc + 1, fin = std::min(b * kEntreesParBloc, n);
      std::string epoux = Bloc_Vide(Champ::Epoux), epouse = Bloc_Vide(Champ::Epouse);
      std::string debutM = Bloc_Vide(Champ::DebutMariage), finM = Bloc_Vide(Champ::FinMariage);
      std::string textes = Bloc_Vide(Champ::TexteMariage);
      for (int32_t k = debut; k <= fin; ++k) {
        const int32_t o = e_.AncienNumeroMariage[static_cast<size_t>(k)], i = k - debut + 1;
        // A spouse who is not kept becomes 0; the union itself stays.
        Mettre(epoux, Champ::Epoux, i, Numero(Traduire(personnes, Lire_Epoux(o))));
        Mettre(epouse, Champ::Epouse, i, Numero(Traduire(personnes, Lire_Epouse(o))));
        Mettre(debutM, Champ::DebutMariage, i, vb::LSet(Lire_AnneeDebutMariage(o), 4));
        Mettre(finM, Champ::FinMariage, i, vb::LSet(Lire_AnneeFinMariage(o), 4));
      }
      Ecrire_Bloc(Champ::Epoux, b, epoux, false);
      Ecrire_Bloc(Champ::Epouse, b, epouse, false);
      Ecrire_Bloc(Champ::DebutMariage, b, debutM, false);
      Ecrire_Bloc(Champ::FinMariage, b, finM, false);
      for (int32_t k = debut; k <= fin; ++k) {
        if (k % 100 == 0) Progression_Reorg(k);
        const int32_t o = e_.AncienNumeroMariage[static_cast<size_t>(k)];
        const std::string texte = Texte_Mariage(o);
        // Without a text nothing is written and the entry stays 0. If that holds for the whole
        // block, the block is skipped as well.
        if (!texte.empty()) Mettre(textes, Champ::TexteMariage, k - debut + 1, Coder_Long(Ecrire(texte + "#")));
      }
      Ecrire_Bloc(Champ::TexteMariage, b, textes, false);
    }
  }

  // Per 1000 records: the order block, what `recopier` writes of each record
  // (giving its directory entry), the directory block.
  template <class Recopier>
  void Recopier_Repertoire(int32_t n, std::string& carteTri, std::string& carte, Recopier recopier) {
    // Both maps get their full size even for n = 0, as Decrire copies them in any case.
    carteTri.assign(kTailleCarteStore, '\0');
    carte.assign(kTailleCarteStore, '\0');
    std::string repertoire;
    for (int32_t b = 1; (b - 1) * kEntreesParBloc < n && b <= kTailleCarteStore / 4; ++b) {
      const int32_t debut = (b - 1) * kEntreesParBloc + 1, fin = std::min(b * kEntreesParBloc, n);
      Placer_Carte(carteTri, b, Ecrire(Bloc_Tri(debut, fin)));
      repertoire.assign(kTailleBlocRepertoire, '\0');
      for (int32_t k = debut; k <= fin; ++k) {
        if (k % 100 == 0) Progression_Reorg(k);
        // The record is written by the call itself, so its position is known before the directory
        // block that lists it is written.
        repertoire.replace(static_cast<size_t>(k - debut) * 4, 4, Coder_Long(recopier(k)));
      }
      Placer_Carte(carte, b, Ecrire(repertoire));
    }
  }

  void Recopier_Documents() {
    R_REORG::Etape_Reorg("Recopie Documents");
    vb::Jobs().SetLine2("");
    Recopier_Repertoire(e_.NombreDocumentsReorg, triDocuments_, repertoireDocuments_, [this](int32_t k) -> int32_t {
      const int32_t o = e_.AncienNumeroDocument[static_cast<size_t>(k)];
      // A record without a position in the old base keeps its number, with 0 in the directory.
      if (Position_Document(o) == 0) return 0;
      const std::string commentaire = Lire_CommentaireDocument(o);
      // Built with 0 as the position of the comment, which occupies the first four bytes and is
      // filled in below if there is a comment.
      std::string fiche = Construire_FicheDocument(0, Lire_TitreDocument(o), Lire_FichierDocument(o),
                                                   Lire_TypeDocument(o));
      fiche += '#';
      // The comment comes right behind the record, so its position is the record's plus its
      // length. This counts the "#", which must be added before. A record of 40 bytes at 5000 puts
      // its comment at 5040.
      if (!commentaire.empty())
        fiche.replace(0, 4, Coder_Long(static_cast<int32_t>(e_.PositionReorg + static_cast<int64_t>(fiche.size()))));
      const int32_t position = Ecrire(fiche);
      if (!commentaire.empty()) Ecrire(commentaire + "#");
      return position;
    });
  }

  void Recopier_Evenements() {
    R_REORG::Etape_Reorg("Recopie Evénements");
    vb::Jobs().SetLine2("");
    Recopier_Repertoire(e_.NombreEvenementsReorg, triEvenements_, repertoireEvenements_, [this](int32_t k) -> int32_t {
      const int32_t o = e_.AncienNumeroEvenement[static_cast<size_t>(k)];
      if (Position_Evenement(o) == 0) return 0;
      const int32_t jour = Lire_DateEvenement(o);
      // Every list whole, to its end marker.
      const int32_t liens = Ecrire_Courte(Lire_LiensEvenement(o), e_.NouveauNumeroPersonne);
      const int32_t documents = Ecrire_Courte(Lire_DocumentsEvenement(o), e_.NouveauNumeroDocument);
      const std::string commentaire = Lire_CommentaireEvenement(o);
      const int32_t positionCommentaire = commentaire.empty() ? 0 : Ecrire(commentaire + "#");
      std::string texte = Lire_LieuEvenement(o);
      // Place, label and type are told apart by a zero byte, so empty ones still keep their place.
      // Only the type is a code and is converted for an older base.
      texte.append(1, '\0').append(Lire_LibelleEvenement(o)).append(1, '\0');
      texte.append(Code(Lire_TypeEvenement(o))).append("#");
      const int32_t positionTexte = Ecrire(texte);
      return Ecrire(Construire_EnteteEvenement(jour, positionCommentaire, liens, documents, positionTexte));
    });
  }

  // The open base's description becomes the fresh file's.
  void Decrire() {
    // PositionReorg is the next free byte, so the last used one lies just before it.
    FinBase = static_cast<int32_t>(e_.PositionReorg - 1);
    NbPersonnesTriees = NumeroMaxPersonne = e_.NombrePersonnesReorg;
    NombreDocuments = NumeroMaxDocument = e_.NombreDocumentsReorg;
    NombreEvenements = NumeroMaxEvenement = e_.NombreEvenementsReorg;
    NumeroMaxMariage = e_.NombreMariagesReorg;
    NombreEntreesIndex = e_.NombreEntreesReorg;
    DocumentTitre = e_.DocumentTitre;
    RepertoireMotsCles = repertoire_;
    // ColonnesBase follows the same column order as cartes_, so the maps go over index by index.
    for (size_t c = 0; c < cartes_.size(); ++c) ColonnesBase[c].Carte = cartes_[c];
    CarteTriPersonnes = carteTriPersonnes_;
    CarteIndex = carteIndex_;
    CarteRepertoireDocuments = repertoireDocuments_;
    CarteTriDocuments = triDocuments_;
    CarteRepertoireEvenements = repertoireEvenements_;
    CarteTriEvenements = triEvenements_;
    // The event maps are given the places of a newly created base, wherever the old base kept
    // them.
    PositionCarteRepertoireEvenements = kPositionCarteRepertoireEvenementsNouvelle;
    PositionCarteEvenements = kPositionCarteEvenementsNouvelle;
    PositionCarteTriEvenements = kPositionCarteTriEvenementsNouvelle;
    PositionDebordementPersonnes = debordementPersonnes_;
    PositionDebordementIndex = debordementIndex_;
    PositionDebordementMariages = 0;
    TriPersonnesModifie = "1";
    // The document and event orders are flagged only when there are records to order; the persons'
    // order is flagged in every case.
    if (NombreDocuments != 0) TriDocumentsModifie = "1";
    if (NombreEvenements != 0) TriEvenementsModifie = "1";
    BaseModifiee = "1";
  }

  // The parameter area as the close writes it, into the work file; the
  // header last, then the file flushed and closed.
  void Completer() {
    vb::Jobs().SetLine2("Réorganisation terminée");
    // The writes are built from the global description, so they already show the new counts and
    // maps.
    for (const Ecriture& w : Ecritures_Parametres()) {
      Point_Ecriture();
      e_.fichier->Put(w.position, w.octets);
      e_.Tenus = 0;
    }
    R_REORG::Fermer_FichierReorg(e_, false);
  }

  // The state belongs to the caller and must outlive the copy.
  EtatReorg& e_;
  const bool ancienne_;
  // The marker of each new index entry, by its new number.
  std::vector<std::string> marqueursIndex_;
  std::array<std::string, kNombreColonnes> cartes_;
  std::string carteTriPersonnes_, carteIndex_, repertoire_;
  std::string repertoireDocuments_, triDocuments_, repertoireEvenements_, triEvenements_;
  int32_t debordementPersonnes_ = 0, debordementIndex_ = 0;
};

class EditionTvd final : public R_REORG::EditionReorg {
 public:
  std::string Chemin_Sauvegarde(const std::string& cheminBase) override { return Chemin_SauvegardeTvd(cheminBase); }
  void Recopier(EtatReorg& e) override { Recopier_BaseTvd(e); }
  bool Renumeroter_Historique() override { return true; }
};

}  // namespace

// Cuts the file name at its first point, not its last: "/d/a.b/Arbre.v2.tvd" gives
// "/d/a.b/Arbre.SAV". The search starts behind the last separator, so points in folder names do
// not count. A name without a point just gets ".SAV" added.
std::string Chemin_SauvegardeTvd(const std::string& cheminBase) {
  const size_t sep = cheminBase.find_last_of("/\\");
  const size_t debutNom = sep == std::string::npos ? 0 : sep + 1;
  const size_t point = cheminBase.find('.', debutNom);
  return cheminBase.substr(0, point == std::string::npos ? cheminBase.size() : point).append(".SAV");
}

// The copy's own maps end with this call; the open base keeps those that Decrire put into the
// globals.
void Recopier_BaseTvd(EtatReorg& e) { CopieTvd(e).Recopier(); }

R_REORG::EditionReorg& EditionReorgTvd() {
  // One object, made at the first call and kept until the program ends, so the caller may hold the
  // reference and must not delete it.
  static EditionTvd edition;
  return edition;
}

}  // namespace legacy
