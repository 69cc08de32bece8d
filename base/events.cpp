/*
 * Stores and reads events through a chain of positions: a directory gives the place of a 20-byte
 * header, which holds the date and the places of the comment, the links, the documents and the
 * main text. A change to one of these parts appends the new part, then a new header pointing to
 * it, and finally moves the directory entry. The last header, text and two lists read are cached
 * under their event number, and writers refresh these caches. Damaged data is reported and reads
 * as empty, so readers need no error path of their own.
 */
#include "base/events.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/directory_blocks.h"
#include "base/store_geometry.h"
#include "base/event_types.h"
#include "base/index_sources.h"
#include "base/stored_text.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/packed.h"
#include "common/rtf_text.h"
#include "platform/runtime.h"

namespace {

// Maps an event number to the position of its header; position 0 means that the number has no
// event.
RepertoireBlocs g_repertoire(MagasinBase::RepertoireEvenements, GenreNumero::Evenement);
// Raised at each placement and at initialisation, so that a caller can tell whether something it
// derived from the directory may be out of date.
uint64_t g_version = 0;

// The last header read or written. The number 0 means that no event is held.
struct Entete {
  int32_t numero = 0;
  int32_t date = 0, commentaire = 0, liens = 0, documents = 0, texte = 0;
} g_entete;

struct Texte {
  int32_t numero = 0;
  std::string lieu, libelle, type;
} g_texte;

struct Liste {
  int32_t numero = 0;
  std::string liste;
};
// Two caches, so that going back and forth between the persons and the documents of one event does
// not read either list again.
Liste g_liens, g_documents;

const char* const kObjet = "l'événement";

// Place, label and type of a main text (up to its "#", "#" excluded). A text
// without its two separators is damaged and reads as empty.
void Decouper_Texte(const std::string& texte, Texte& t) {
  // Emptied first, because the two early returns below must leave an empty text and not the
  // previous one.
  t.lieu.clear();
  t.libelle.clear();
  t.type.clear();
  const size_t fin = texte.find('#');
  // Without a "#" the whole text is taken, which lets the writer pass its text before the end mark
  // is added.
  const std::string_view v = std::string_view(texte).substr(0, fin);
  const size_t nul1 = v.find('\0');
  if (nul1 == std::string_view::npos) return;
  const size_t nul2 = v.find('\0', nul1 + 1);
  if (nul2 == std::string_view::npos) return;
  // For Lyon, NUL, Martin, NUL, BIRT the separators are at 4 and 11: the place is characters 0 to
  // 3, the label the 6 from 5, and the type starts at 12.
  t.lieu = v.substr(0, nul1);
  t.libelle = v.substr(nul1 + 1, nul2 - nul1 - 1);
  const std::string_view reste = v.substr(nul2 + 1);
  // A third NUL ends the type, and what follows it is ignored.
  t.type = reste.substr(0, reste.find('\0'));
}

// A list outside the base, or holding a number that can name no record, is
// damaged: it reads as empty, whatever was read while the damage was told.
void Lire_Liste(const int32_t& n, Liste& cache, int32_t position, GenreNumero genre) {
  if (cache.numero == n) return;
  cache.numero = n;
  cache.liste.clear();
  // The number is set before the report, so that reading this event again meanwhile gives an empty
  // list and no second report. It is set again afterwards because another event's list may have
  // taken the cache in between.
  const auto endommagee = [&] {
    cache.liste.clear();
    Signaler_Incident(kObjet, n);
    cache.numero = n;
    cache.liste.clear();
  };
  // Position 0, which the writer stores for an empty list, is not damage and passes this test.
  if (position < 0 || position > FinBase) return endommagee();
  // Read into the cache's own buffer; a read that fails leaves it empty.
  try {
    Lire_ListeBaseDans(position, cache.liste);
  } catch (...) {
    cache.liste.clear();
    throw;
  }
  const int32_t nombre = Nombre_NumerosListe(cache.liste);
  const int32_t plus_grand = Geometrie_Magasins().Numero_Max(genre);
  for (int32_t k = 1; k <= nombre; ++k) {
    const int32_t numero = Lire_NumeroListe(cache.liste, k);
    if (numero < 1 || numero > plus_grand) return endommagee();
  }
}

// Writes a new header in which one field differs from the current one.
enum Champ { kCommentaire, kLiens, kDocuments, kTexte };
void Repointer(const int32_t& n, Champ champ, int32_t position) {
  // The order must match that of the enum Champ, whose value serves as the index. All four
  // positions are read from the current header before the new one takes its place.
  int32_t champs[4] = {Lire_PositionCommentaireEvenement(n), Lire_PositionLiensEvenement(n),
                       Lire_PositionDocumentsEvenement(n), Lire_PositionTexteEvenement(n)};
  champs[champ] = position;
  // The date is read without its offset and Construire_EnteteEvenement adds it back, so it comes
  // through unchanged.
  Ecrire_EnteteEvenement(n, Construire_EnteteEvenement(Lire_DateEvenement(n), champs[0], champs[1],
                                                       champs[2], champs[3]));
}

void Ecrire_ListePiece(const int32_t& n, Champ champ, const std::string& liste, Liste& cache) {
  // Nothing is appended for a number beyond what the base may hold.
  Verifier_Capacite(GenreNumero::Evenement, n);
  const size_t taille = static_cast<size_t>(Taille_NumeroListe());
  // Drops an incomplete number at the end: with numbers of 4 bytes, a list of 10 bytes is cut to
  // 8.
  const std::string entiere = liste.substr(0, liste.size() / taille * taille);
  // The number 0 closes a stored list. An empty list takes no space at all and is held as position
  // 0.
  const int32_t p = entiere.empty() ? 0 : Ajouter_Base(entiere + Coder_NumeroListe(0));
  // The cache is changed only once the header points to the new list, so a failure here leaves it
  // as it was.
  Repointer(n, champ, p);
  cache.numero = n;
  cache.liste = entiere;
}

void Maj_Liste(const std::string& liste, const int32_t& numero, const std::string& operation,
               std::string& resultat) {
  // An operation other than "A" or "S" gives the list back unchanged.
  resultat = liste;
  if (operation == "A") {
    // There is no check for duplicates: a person with two roles in an event appears twice in its
    // list.
    resultat += Coder_NumeroListe(numero);
  } else if (operation == "S") {
    const size_t taille = static_cast<size_t>(Taille_NumeroListe());
    for (int32_t k = 1; k <= Nombre_NumerosListe(liste); ++k)
      if (Lire_NumeroListe(liste, k) == numero) {
        // Only the first occurrence goes, so a person linked twice stays linked once. With numbers
        // of 4 bytes, the third one is erased at offset 8.
        resultat.erase(static_cast<size_t>(k - 1) * taille, taille);
        break;
      }
  }
}

}  // namespace

std::string Construire_EnteteEvenement(int32_t jour, int32_t commentaire, int32_t liens, int32_t documents,
                                       int32_t texte) {
  // Five numbers of 4 bytes, in the order in which Lire_EnteteEvenement and Ecrire_EnteteEvenement
  // decode them at 0, 4, 8, 12 and 16. The three must be changed together.
  return Coder_Long(jour + kDecalageDateEvenement) + Coder_Long(commentaire) + Coder_Long(liens) +
         Coder_Long(documents) + Coder_Long(texte);
}

// ---- directory ---------------------------------------------------------------

RepertoireBlocs& Repertoire_Evenements() { return g_repertoire; }
uint64_t Version_Evenements() { return g_version; }
int32_t Position_Evenement(const int32_t& n) { return g_repertoire.Position(n); }
void Placer_Evenement(const int32_t& n, const int32_t& position) {
  ++g_version;
  g_repertoire.Placer(n, position);
}
int32_t Position_BlocEvenements(const int16_t& b) { return g_repertoire.Position_Bloc(b); }
void Ecrire_BlocEvenementsA() { g_repertoire.Ecrire_A(); }
void Ecrire_BlocEvenementsB() { g_repertoire.Ecrire_B(); }
void Ecrire_Evenements() { g_repertoire.Ecrire(); }
void Journaliser_Evenements() { g_repertoire.Journaliser(); }

// The caches are dropped along with the directory, since the same number may name another event
// afterwards.
void Initialiser_Evenements() {
  ++g_version;
  g_repertoire.Initialiser();
  g_entete = Entete{};
  g_texte.numero = 0;
  g_liens = Liste{};
  g_documents = Liste{};
}

// ---- readers ---------------------------------------------------------------

void Lire_EnteteEvenement(const int32_t& n) {
  if (g_entete.numero == n) return;
  // Filled apart and copied to the cache at the end, because reporting an incident may lead to
  // another event being read, which would overwrite the cache.
  Entete e;
  const int32_t p = Position_Evenement(n);
  // The header takes bytes p to p + 19 and the last one may be FinBase itself: with FinBase at
  // 500, 481 is the highest valid position.
  if (p < 0 || p > FinBase - 19) {
    Signaler_Incident(kObjet, n);  // the header lies outside the base: an empty event
  } else if (p != 0) {
    char o[20];
    Lire_BaseDans(p, o, sizeof o);
    const std::string_view v(o, sizeof o);
    e.date = Decoder_Long(v.substr(0, 4));
    e.commentaire = Decoder_Long(v.substr(4, 4));
    e.liens = Decoder_Long(v.substr(8, 4));
    e.documents = Decoder_Long(v.substr(12, 4));
    e.texte = Decoder_Long(v.substr(16, 4));
  }
  // A damaged header is cached too, as zeros, so reading its other fields next does not report it
  // again.
  e.numero = n;
  g_entete = e;
}

void Annoncer_Evenements(std::span<const int32_t> evenements) {
  // By groups of sixteen, each header's position looked up once for the
  // two last steps.
  constexpr size_t kGroupe = 16;
  // Gives advance notice of what will be read and changes no result, so whatever is not at hand is
  // skipped without a report. For 40 events the groups hold 16, 16 and 8.
  for (size_t debut = 0; debut < evenements.size(); debut += kGroupe) {
    const auto groupe = evenements.subspan(debut, std::min(kGroupe, evenements.size() - debut));
    // Each pass depends on the one before: the directory entries give the headers, and the headers
    // give the links and texts.
    for (int32_t e : groupe) g_repertoire.Annoncer(e);
    int32_t positions[kGroupe];
    size_t nombre = 0;
    for (int32_t e : groupe) {
      const std::optional<int32_t> p = g_repertoire.Position_Tenue(e);
      if (!p || *p <= 0) continue;
      positions[nombre++] = *p;
      Annoncer_Base(*p);
      // Widened before the addition, which could overflow 32 bits for a position near the limit.
      Annoncer_Base(int64_t{*p} + 19);  // the header may cross into the next line
    }
    for (size_t i = 0; i < nombre; ++i) {
      char o[20];
      if (!Lire_BaseIndice(positions[i], o, sizeof o)) continue;
      for (size_t champ : {size_t{8}, size_t{16}})  // the links, the text
        if (const int32_t q = Decoder_Long(std::string_view(o + champ, 4)); q > 0) Annoncer_Base(q);
    }
  }
}

// The two limits are computed at the first call and kept. A day outside them is not a date that
// can be shown.
bool Jour_Connu(int32_t jour) {
  static const int32_t premier = vb::DayNumber(vb::kMinYear, 1, 1);
  static const int32_t dernier = vb::DayNumber(vb::kMaxYear, 12, 31);
  return jour >= premier && jour <= dernier;
}

int32_t Lire_DateEvenement(const int32_t& n) {
  Lire_EnteteEvenement(n);
  return g_entete.date - kDecalageDateEvenement;
}

// The year of an event without a date, taken from its comment, or 0 when there is none. The number
// and the directory are checked first, so that an unused number costs no header read.
int Annee_EvenementSansJour(const int32_t& n) {
  if (n < 1 || n > NumeroMaxEvenement || Position_Evenement(n) == 0) return 0;
  // Without a comment position there is no text to search, and the conversion from RTF is spared.
  if (Lire_DateEvenement(n) != kJourSansDate || Lire_PositionCommentaireEvenement(n) == 0) return 0;
  return Annee_LigneDate(Convertir_RtfTexte(Lire_CommentaireEvenement(n)));
}

// The callback receives only days within the known range. Otherwise the bare year is shown, or
// nothing when that is unknown too.
std::string Date_VueEvenement(const int32_t& n, std::string (*forme)(int32_t)) {
  const int32_t jour = Lire_DateEvenement(n);
  if (Jour_Connu(jour)) return forme(jour);
  const int annee = Annee_EvenementSansJour(n);
  return annee != 0 ? std::to_string(annee) : std::string();
}

int32_t Jour_OrdreEvenement(int32_t jour, int annee) {
  // An event known only by the year 1850 is ordered as 1 January 1850. A real day is left alone,
  // even if a year is given.
  return jour == kJourSansDate && annee != 0 ? vb::DayNumber(annee, 1, 1) : jour;
}

int64_t Cle_OrdreEvenement(int32_t jour, int annee) {
  const int64_t j = Jour_OrdreEvenement(jour, annee);
  // Doubling frees the lowest bit to separate equal days. If 1 January has the number 100, an
  // event known only by that year gets 200 and one dated that day 201, so the vaguer one comes
  // first; the next day gives 203.
  return 2 * j + (Jour_Connu(jour) ? 1 : 0);
}

int64_t Cle_OrdreEvenement(const int32_t& n) {
  const int32_t jour = Sources().Lire_DateEvenement(n);
  // The comment is searched only when the date is missing, which spares a text read for dated
  // events.
  return Cle_OrdreEvenement(jour, jour == kJourSansDate ? Annee_EvenementSansJour(n) : 0);
}
int32_t Lire_PositionCommentaireEvenement(const int32_t& n) {
  Lire_EnteteEvenement(n);
  return g_entete.commentaire;
}
int32_t Lire_PositionLiensEvenement(const int32_t& n) {
  Lire_EnteteEvenement(n);
  return g_entete.liens;
}
int32_t Lire_PositionDocumentsEvenement(const int32_t& n) {
  Lire_EnteteEvenement(n);
  return g_entete.documents;
}
int32_t Lire_PositionTexteEvenement(const int32_t& n) {
  Lire_EnteteEvenement(n);
  return g_entete.texte;
}

void Lire_TexteEvenement(const int32_t& n) {
  if (g_texte.numero == n) return;
  const int32_t p = Lire_PositionTexteEvenement(n);
  // The parts go into the cache's own strings, the text into a buffer kept
  // from one read to the next; the cache names no event until they are in
  // (a damaged text is told in a message box, during which another event
  // may be read).
  static std::string texte;
  g_texte.numero = 0;
  // An absent or unreadable text leaves three empty parts, and the event is still marked as read.
  if (p != 0 && Lire_TexteBase(p, 100, texte, kObjet, n)) {
    Decouper_Texte(texte, g_texte);
  } else {
    g_texte.lieu.clear();
    g_texte.libelle.clear();
    g_texte.type.clear();
  }
  g_texte.numero = n;
}

std::string Lire_LieuEvenement(const int32_t& n) {
  Lire_TexteEvenement(n);
  return g_texte.lieu;
}
std::string Lire_LibelleEvenement(const int32_t& n) {
  Lire_TexteEvenement(n);
  return g_texte.libelle;
}
std::string Lire_TypeEvenement(const int32_t& n) {
  Lire_TexteEvenement(n);
  return g_texte.type;
}
std::string Libelle_TypeEvenement(const int32_t& n) { return Convertir_CodeLibelle(Lire_TypeEvenement(n)); }

std::string Intitule_Evenement(const int32_t& n) {
  const std::string type = Libelle_TypeEvenement(n), libelle = Lire_LibelleEvenement(n);
  // The space is put in only between two non-empty parts, so a lone type or label has no stray
  // blank.
  return type.empty() || libelle.empty() ? type + libelle : type + " " + libelle;
}

// Unlike the main text, the comment is not cached: each call reads it from the base.
std::string Lire_CommentaireEvenement(const int32_t& n) {
  const int32_t p = Lire_PositionCommentaireEvenement(n);
  if (p == 0) return {};
  std::string texte;
  if (!Lire_TexteBase(p, 200, texte, kObjet, n)) return {};
  // The text is cut at the "#" before anything else, so that bytes read beyond the end mark are
  // dropped.
  return Oter_RetoursLigne(texte.substr(0, texte.find('#')));
}

namespace {
// The cached lists themselves: reading one entry costs no copy of the list.
const std::string& Liens(const int32_t& n) {
  // Lire_Liste makes the same test, but its position argument would already have cost a header
  // lookup. The returned reference holds this event's list only until another event's links are
  // read.
  if (g_liens.numero != n) Lire_Liste(n, g_liens, Lire_PositionLiensEvenement(n), GenreNumero::Personne);
  return g_liens.liste;
}
const std::string& Documents(const int32_t& n) {
  if (g_documents.numero != n) Lire_Liste(n, g_documents, Lire_PositionDocumentsEvenement(n), GenreNumero::Document);
  return g_documents.liste;
}
}  // namespace

std::string Lire_LiensEvenement(const int32_t& n) { return Liens(n); }
std::string Lire_DocumentsEvenement(const int32_t& n) { return Documents(n); }

int32_t Lien_Evenement(const int32_t& n, const int32_t& k) {
  const std::string& liste = Liens(n);
  // k counts from 1, and 0 is returned past the end, so a caller can walk the list until it meets
  // 0.
  return k >= 1 && k <= Nombre_NumerosListe(liste) ? Lire_NumeroListe(liste, k) : 0;
}
int32_t Document_Evenement(const int32_t& n, const int32_t& k) {
  const std::string& liste = Documents(n);
  return k >= 1 && k <= Nombre_NumerosListe(liste) ? Lire_NumeroListe(liste, k) : 0;
}

// ---- writers ---------------------------------------------------------------

void Ecrire_EnteteEvenement(const int32_t& n, const std::string& entete) {
  // Checked before the append, so that a refused number leaves nothing behind in the base.
  Verifier_Capacite(GenreNumero::Evenement, n);
  Entete e;
  if (!entete.empty()) {
    if (entete.size() != 20) vb::Raise(vb::ErrInvalidCall);
    // The header is appended first and the directory moved to it afterwards, so an entry does not
    // point to a header that failed to be written.
    Placer_Evenement(n, Ajouter_Base(entete));
    const std::string_view v(entete);
    e.date = Decoder_Long(v.substr(0, 4));
    e.commentaire = Decoder_Long(v.substr(4, 4));
    e.liens = Decoder_Long(v.substr(8, 4));
    e.documents = Decoder_Long(v.substr(12, 4));
    e.texte = Decoder_Long(v.substr(16, 4));
  } else {
    // An empty header removes the event: its number stays but leads nowhere, and its fields read
    // as zero.
    Placer_Evenement(n, 0);
  }
  e.numero = n;
  // Without this, a read of the same number would still return the old header from the cache.
  g_entete = e;
  BaseModifiee = "1";
}

void Ecrire_TexteEvenement(const int32_t& n, const std::string& texte) {
  Verifier_Capacite(GenreNumero::Evenement, n);
  const std::string sur = Texte_SansDiese(texte);
  const int32_t p = Ajouter_Base(sur + "#");
  Repointer(n, kTexte, p);
  Texte t;
  // The cache is cut from the cleaned text, not the one passed in, so it equals what a later read
  // from the base would give.
  Decouper_Texte(sur, t);
  t.numero = n;
  g_texte = t;
  // An empty type must not be added to the table, where an empty column 0 stands for a removed
  // type.
  if (t.type.empty()) return;
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i)
    if (TableTypesEvenements(0, i) == t.type) return;
  // An unknown type gets a new row without roles. This changes the table in memory only; the store
  // follows when Sauver_ListeEvenements is called.
  const int ligne = TableTypesEvenements.Derniere() + 1;
  TableTypesEvenements.Redimensionner(ligne);
  TableTypesEvenements(0, ligne) = t.type;
}

void Ecrire_CommentaireEvenement(const int32_t& n, const std::string& texte) {
  Verifier_Capacite(GenreNumero::Evenement, n);
  // An empty comment appends nothing and is held as position 0, which the readers take as no
  // comment.
  const int32_t p = texte.empty() ? 0 : Ajouter_Base(Texte_SansDiese(texte) + "#");
  Repointer(n, kCommentaire, p);
}

void Ecrire_LiensEvenement(const int32_t& n, const std::string& liste) {
  Ecrire_ListePiece(n, kLiens, liste, g_liens);
}
void Ecrire_DocumentsEvenement(const int32_t& n, const std::string& liste) {
  Ecrire_ListePiece(n, kDocuments, liste, g_documents);
}

// Updates the event's side only; the person's own event list has to be changed as well, as Lier
// does when an event is created. Each call writes the full list anew, so adding to three persons
// appends four numbers and the closing 0.
void Maj_LiensEvenement(const int32_t& n, const int32_t& personne, const std::string& operation) {
  std::string liste;
  Maj_Liste(Lire_LiensEvenement(n), personne, operation, liste);
  Ecrire_LiensEvenement(n, liste);
}
void Maj_DocumentsEvenement(const int32_t& n, const int32_t& document, const std::string& operation) {
  std::string liste;
  Maj_Liste(Lire_DocumentsEvenement(n), document, operation, liste);
  Ecrire_DocumentsEvenement(n, liste);
}
