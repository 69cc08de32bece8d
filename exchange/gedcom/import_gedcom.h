// The state of one GEDCOM import, shared by the files of the import:
// importer_gedcom.cpp (the run and the lines), import_individus.cpp (the
// first pass and the persons), import_sources.cpp (header, submitter, notes
// and sources), import_familles.cpp (the second pass: unions and links).
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/gedcom/lignes_gedcom.h"

namespace gedcom {

constexpr const char* kMarqueursImport = "|¶$@~\\°^%¤²µ£§¬±¹»×÷‡ˆ‹•›";
constexpr const char* kCrLf = "\r\n";
// The type of an event made of a source that records no event, and the role
// of a person or couple citing a source outside an event.
constexpr int32_t kMsgTypeSource = 894, kMsgRoleSource = 2874;
// The source type in the event-type table, with its role.
void Ajouter_TypeSource();
// The longest text that the store reads back whole (its "#" included).
constexpr size_t kLongueurTexteMax = 31900;

// A tag of one to four characters as one number, for a switch on tags (0 for
// an empty or a longer tag): its length, then its bytes.
[[gnu::always_inline]] constexpr uint64_t Cle_Balise(std::string_view b) {
  const auto o = [b](size_t i) { return uint64_t{static_cast<unsigned char>(b[i])}; };
  switch (b.size()) {
    case 1: return uint64_t{1} << 8 | o(0);
    case 2: return uint64_t{2} << 16 | o(0) << 8 | o(1);
    case 3: return uint64_t{3} << 24 | o(0) << 16 | o(1) << 8 | o(2);
    case 4: return uint64_t{4} << 32 | o(0) << 24 | o(1) << 16 | o(2) << 8 | o(3);
  }
  return 0;
}
constexpr uint64_t operator""_b(const char* b, size_t n) { return Cle_Balise({b, n}); }

using Lignes = std::array<std::array<std::string, 4>, 11>;  // slot 1..10, rows 1..3

// The hash of a text, that finds a std::string key from a view of its bytes.
struct HachageTexte {
  using is_transparent = void;
  size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
};
// Appends the parts to the text, one after the other.
template <typename... T>
void Ajouter(std::string& texte, const T&... parties) {
  (texte.append(parties), ...);
}

// Texts by text, looked up from views.
using TableTextes = std::unordered_map<std::string, std::string, HachageTexte, std::equal_to<>>;

// The links that the second pass makes, in the order it makes them.
class Liaisons {
 public:
  virtual ~Liaisons() = default;
  virtual void Pere(int32_t enfant, int32_t pere) = 0;
  virtual void Mere(int32_t enfant, int32_t mere) = 0;
  virtual void Enfant(int32_t parent, int32_t enfant) = 0;
  virtual void Union(int32_t personne, int32_t mariage) = 0;
  virtual void Document(int32_t personne, int32_t document) = 0;
  virtual void Lien(int32_t personne, int32_t autre, const std::string& texte) = 0;
  // The person gets the event with its role, and the event the person.
  virtual void Evenement(int32_t personne, int32_t evenement, const std::string& role) = 0;
  virtual void DocumentEvenement(int32_t evenement, int32_t document) = 0;
  // Writes what is still held.
  virtual void Terminer() = 0;
};
// Each link written at once by the record layer's calls.
std::unique_ptr<Liaisons> Liaisons_Immediates();
// The links gathered in memory and each list written once at the end, as
// the calls one by one would leave it; `cles` gives the birth-year key of
// each person and `jours` the date order's key of each event
// (Cle_OrdreEvenement), both from 1.
std::unique_ptr<Liaisons> Liaisons_Groupees(const std::vector<std::string>& cles, const std::vector<int64_t>& jours);

// What an import did not keep as the file has it: each is listed in the
// side file beside the new base and counted in the summary of the run.
enum class Omission : uint8_t {
  Caracteres,      // characters the base cannot hold
  SansPlace,       // a value whose tag found no data slot left
  NonLue,          // a tag that the base has no field for
  Coordonnees,     // LATI and LONG
  Enregistrement,  // an object or repository record
  AutreNom,        // a NAME after the first, kept in the notes
  Calendrier,      // a date of another calendar, read as Gregorian
  Julien,          // a Julian day, stored as the Gregorian day it is
  SansConjoint,    // a family that names no spouse: what the base cannot keep of it
  Renvoi,          // a pointer to a record the file does not hold
  Coupee,          // a value cut to what the base reads back
  Boucle,          // a link that would make a person its own spouse or ancestor
};

// A file of many records lists hundreds of thousands of values: the value,
// the record, the tag and the person or union concerned are kept in pools of
// the import, each value in 24 bytes.
struct Signalement {
  // The record's cross-reference, in the import's `textesEnregistrements`.
  uint32_t enregistrementDebut = 0;
  // The value in UTF-8, in the import's `textesSignales`.
  uint32_t valeurDebut = 0, valeurLongueur = 0;
  // The person or union it concerns, in the import's `concernes` (-1: none yet).
  int32_t concerne = -1;
  // The tag (with its parent where it says more), in the import's `balisesSignalees`.
  uint32_t balise = 0;
  uint16_t enregistrementLongueur = 0;
  Omission sorte = Omission::Caracteres;
};

struct EvenementCite {
  std::string renvoi, role, roleParDefaut;
};

class Import {
 public:
  bool Executer();

  // ---- the lines (importer_gedcom.cpp) ----
  void Passe(int passe);
  // One line of the file, in the pass in hand.
  void Lire_Ligne(int passe, std::string_view ligne);
  // The same for a line split already: its level, tag (and its key,
  // Cle_Balise) and value as the writer left it.
  void Lire_Parties(int passe, int niveauLigne, std::string_view bal, uint64_t cle, std::string_view brut);
  // The value as Windows-1252 text: `brute` itself when it is its own
  // conversion, else valeurConvertie.
  std::string_view Convertir(std::string_view brute);
  // Whether `brute` is its own conversion.
  bool Conversion_Identique(std::string_view brute) const;
  // Convertir for a value that is not its own conversion.
  std::string_view Convertir_Octets(std::string_view brute);
  void Progression(const std::string* ligne1, const std::string& ligne2, bool forcer = false);
  std::string Message(int32_t n);

  // the line in hand; its tags, and those of the pile, are views into the
  // file's bytes (`octets`), literals or the record kinds kept (Sorte_Retenue)
  int niveau = 0;
  std::string_view balise;
  // The value as the writer left it, converted (Convertir), and the same
  // without its blanks at both ends: views into the file's bytes or into
  // valeurConvertie, that the next line replaces.
  std::string_view valeurBrute, valeur;
  std::string valeurConvertie;
  std::array<std::string_view, 6> pile;
  uint32_t chan = 0;  // the places of the pile below level 0 whose tag is CHAN, a bit each
  std::string_view parent, grandParent;
  // The record kind as a view that lasts the whole import, for pile[0].
  std::string_view Sorte_Retenue(std::string_view sorte);
  std::set<std::string, std::less<>> sortesRetenues;
  size_t blancsFinPrecedent = 0;
  int niveauPrecedent = -1;  // the level of the line before
  std::string renvoi;  // the level-0 tag of the record in hand
  int64_t enregistrements = 0;  // the records begun in the first pass

  // The second pass does something with the lines of level 0 and those
  // whose value it reads (Valeur_Lue_Passe2) alone; the others only leave
  // their tag in the pile. The first pass notes the lines of the second, in
  // their order, with the pile as the lines before them leave it: the whole
  // of it before a record whose every line the second pass reads, its level
  // 1 before any other line. The second pass then reads those lines alone.
  struct Pile {
    std::array<std::string_view, 6> balises;
    uint32_t chan = 0;
  };
  // 16 bytes a line: a file of a hundred thousand persons notes most of a
  // million.
  struct LignePasse2 {
    uint32_t debut;  // where the line begins in the file's bytes
    // The pile to take up again: from 0 the whole of it (etatsPasse2), from -2
    // its level 1 alone (niveaux1Passe2[-2 - pile]), -1 none.
    int32_t pile;
    // The line as the first pass split it: its level, its tag's place and
    // length, the blanks from the tag to the value and the value's length;
    // kLigneEntiere for a line too long for them, split again from
    // lignesEntieres[longueurBrute | balise << 16].
    uint8_t niveau, balise, longueurBalise, ecart;
    uint16_t longueurBrute;
  };
  static constexpr uint8_t kLigneEntiere = 0xFF;
  // Notes the line in hand for the second pass: its tag (and its key,
  // Cle_Balise), its value as the writer left it and the same without its
  // blanks at both ends.
  void Noter_LignePasse2(std::string_view ligne, std::string_view balise, uint64_t cle, std::string_view brute,
                         std::string_view valeur);
  // Whether the first pass notes the lines of the second (a file of less
  // than 4 GB, whose places fit in the noted lines).
  bool noterPasse2 = false;
  std::vector<LignePasse2> lignesPasse2;
  std::vector<std::string_view> lignesEntieres;
  std::vector<Pile> etatsPasse2;
  // The level-1 tags the noted lines take up again, each once.
  std::vector<std::string_view> niveaux1Passe2;
  std::unordered_map<std::string_view, int32_t> numerosNiveaux1;
  // Whether the pile of the second pass will be that of the first at the
  // line in hand: every line since the last whole pile noted is noted.
  bool pileSuivie = false;
  Pile pilePasse2;          // the tags of the pile as the second pass leaves them
  uint64_t sortePasse2 = 0;  // the kind of the record in hand as the second pass reads it

  // ---- the first pass (import_individus.cpp) ----
  void Niveau0_Passe1();
  void Ligne_Passe1();
  void Fermer_Passe1();
  void Table_Balises();
  void Debuter_Individu();
  void Fermer_Individu();
  void Ligne_Nom();
  void Ligne_Date();
  void Ligne_Lieu();
  // A line of the notes, of its parts one after the other.
  template <typename... T>
  void Ajouter_Ligne(const T&... parties) {
    Ajouter(notes, kCrLf, parties...);
  }
  std::string Libelle_Parent() const;
  // Convertir_CodeLibelle and Convertir_LibelleCode, each text converted once.
  const std::string& Libelle_DuCode(std::string_view code) const;
  const std::string& Code_DuLibelle(std::string_view libelle) const;
  mutable TableTextes libellesDesCodes, codesDesLibelles;
  // Whether a tag above the line in hand is CHAN.
  bool Sous_Chan() const { return (chan & ((2u << std::min(niveau, 5)) - 2)) != 0; }
  // slots: person ones when `mariage` is false
  int Emplacement_Code(std::string_view code, bool mariage);
  int Emplacement_Parent(bool mariage, bool evenement = true);
  // The slot in use with that label, 0 for none: a slot this base does not
  // use may still hold the label of another base's.
  static int Emplacement_Libelle(std::string_view libelle, bool mariage);
  std::string Lignes_MotsCles(const Lignes& lignes, bool mariage) const;
  // A date value cleaned of calendar escapes and dual years, as displayed:
  // Date_Affichee at each call, Date_Lisible with what it translated kept
  // (the text it gives lasts until its next call).
  const std::string& Date_Lisible(std::string_view valeur);
  static std::string Date_Affichee(const std::string& valeur);
  static std::string Date_Nettoyee(std::string_view valeur);
  // Traduire_DateTexte, what it translated kept (the text it gives lasts
  // until its next call).
  const std::string& Traduction_Retenue(const std::string& texte);
  TableTextes datesLues;
  // What comes before the year of a date, translated, and the same coded
  // (Date_Codee) once it is asked for.
  struct DebutDate {
    std::string traduit, jour;
    bool jourCode = false;
  };
  std::unordered_map<std::string, DebutDate, HachageTexte, std::equal_to<>> debutsDatesLus;
  std::string dateTraduite;  // the last date Traduction_Retenue made of a translated beginning
  DebutDate* debutTraduit = nullptr;  // the beginning it took, nullptr when it made none
  // Coder_Date, each text coded once (the catalogue and the date order
  // stay as they are while the import runs).
  const std::string& Date_Codee(std::string_view texte) const;
  mutable TableTextes datesCodees;
  mutable const std::string* dateVideCodee = nullptr;  // "" coded, once it is (most persons have no death day)
  static bool Est_Annee(std::string_view annee);
  static std::string Annee_Trouvee(const std::string& texte);
  void Ligne_Lieu_Union();
  // Lists the value of a tag that the base does not read.
  void Balise_NonLue();
  // Lists the value of a DATE, PLAC or NOTE line whose parent has no slot.
  void Valeur_SansPlace(bool mariage);
  static bool Balise_Adresse(std::string_view b);
  // An address under an event of the person goes into the notes.
  void Adresse_Evenement(std::string_view evenement);

  std::string nom, sexe, marqueNom, lieuxMarques, anneeNaissance, anneeDeces, jourNaissance, jourDeces, notes;
  bool nomLu = false, autreNom = false;
  std::string adresseEvenement;  // the event whose address the notes' last line holds
  std::string valeurNom;  // the NAME value that gives the name
  Lignes donnees{};
  std::string typeEvenementCourant;
  std::string drapeauOrdre = "1", cleAnneePrecedente;
  std::set<std::string, std::less<>> balisesPerdues, balisesPerduesUnion;  // codes without a slot
  bool concAvecBlanc = false;
  std::vector<std::string> clesAnnees;  // birth-year key of each person, from 1
  // The families the persons name (FAMS, FAMC), numbered by their
  // cross-references in the order met; in the record in hand each family's
  // number times 2, plus 1 for a FAMC; then, for all persons, that code and
  // the person, sorted at the end of the first pass.
  Renvois famillesNommees;
  int32_t nombreFamillesNommees = 0;
  std::vector<int32_t> famillesEnCours;
  std::vector<std::pair<int32_t, int32_t>> membresFamilles;

  // ---- header, submitter, notes, sources (import_sources.cpp) ----
  void Debuter_NoteOuSource(std::string_view sorte);
  // A line of a header, note or source record that has a meaning of its own
  // there; false for one that the tag table reads.
  bool Ligne_Specifique();
  void Ligne_Soumetteur();
  void Fermer_Entete();
  void Fermer_Note();
  void Fermer_Source();
  // The position of the note text written, 0 for none; `ecrit` gets the
  // text as written.
  int32_t Ecrire_Commentaire(const std::string& texte, std::string* ecrit = nullptr);
  void Inserer_Document(int32_t d, const std::string& titre);
  // `cle`: the event's key in the date order (Cle_OrdreEvenement).
  void Inserer_Evenement(int32_t e, int64_t cle);
  void Ligne_SourcePasse2();

  std::string titre, fichier, type, libelle, typeEvenement, lieu;
  int32_t cleDate = 0;
  bool typeSource = false;  // an event has the source type
  std::vector<std::string> clesDocuments;  // folded title of each document, from 1
  std::vector<int64_t> clesEvenements;     // key of each event in the date order, from 1
  std::vector<int32_t> triDocuments, triEvenements;
  std::vector<std::string> textesNotes;    // the text of each note record's document, from 1

  // ---- the second pass (import_familles.cpp) ----
  void Niveau0_Passe2();
  void Ligne_Passe2();
  void Fermer_Passe2();
  void Ligne_Famille();
  void Ligne_IndividuPasse2();
  // Whether the second pass reads the value of the line in hand (below level 0).
  bool Valeur_Lue_Passe2() const;
  // The same for a line of that tag in a record of that kind (Cle_Balise both).
  static bool Valeur_Lue_Passe2(uint64_t sorte, uint64_t balise);
  void Fermer_Famille();
  // The spouses and children of the family in hand that only their own
  // records name (FAMS, FAMC), added to those it names.
  void Membres_Nommes();
  // Whether `parent` is `enfant` or one of its descendants through the
  // parents linked so far (every parent a child was given, not only the
  // last): the link would put the child among its own ancestors.
  bool Lien_EnBoucle(int32_t enfant, int32_t parent);
  void Fermer_IndividuPasse2();
  void Lier_EnAttente(const std::string& role);
  // The role of a citation without ROLE line.
  std::string Role_Citation(const EvenementCite& c);
  std::string Texte_Role(std::string_view v) const;
  int32_t Personne(std::string_view v) const;
  int32_t Document(std::string_view v) const;
  int32_t Evenement(std::string_view v) const;
  // The text of the note record a pointer names ("" for none).
  std::string Texte_Note(std::string_view pointeur) const;

  int32_t mari = 0, femme = 0;
  std::string anneeDebut, texteUnion, notesUnion;
  std::string mariageLu;  // the marriage's date and place as the file writes them
  bool contenuUnion = false;
  std::vector<int32_t> enfants;
  std::unordered_set<int32_t> enfantsVus;  // one entry a child, however many CHIL lines name it
  std::vector<EvenementCite> evenementsFamille;
  Lignes donneesUnion{};
  int32_t personneEnCours = 0;
  bool enAttente = false;
  EvenementCite attente;
  int32_t associe = 0;
  std::unique_ptr<Liaisons> liaisons;
  std::string sexes;  // the sex of each person ("H", "F" or "I"), from 1
  // The parents linked so far, by person: the first father and mother, the
  // others a child of several families was given; whether a person has a
  // child linked. The walk's marks and stack, kept from one walk to the next.
  std::vector<std::array<int32_t, 2>> parentsLies;
  std::unordered_multimap<int32_t, int32_t> autresParentsLies;
  std::vector<bool> parentLie;
  std::vector<uint32_t> vusBoucle;
  std::vector<int32_t> pileBoucle;
  uint32_t tourBoucle = 0;

  // ---- cross-references ----
  Renvois renvoisIndividus, renvoisSources, renvoisNotes;

  // ---- characters ----
  bool utf8 = false;
  // Couper_Texte, what it leaves out listed.
  std::string Texte_Coupe(const std::string& texte);
  // The parts of one stored text (its tag and its value), cut together to
  // `longueur` characters (Couper_Parties), each part cut listed.
  void Parties_Coupees(std::initializer_list<std::pair<const char*, std::string*>> parties, size_t longueur);
  int passeEnCours = 0;

  // ---- what is not kept, and the summary (compte_rendu_import.cpp) ----
  // Lists a value of the record in hand; `valeur` is Windows-1252 text,
  // or the file's own UTF-8 bytes when `brute`.
  void Signaler(Omission sorte, std::string_view balise, std::string_view valeur, bool brute = false);
  // The record in hand is closed: what was listed for it names `concerne`.
  void Nommer_Signalements(const std::string& concerne);
  // "Jean Dupont" for a person of the new base.
  static std::string Nom_Personne(int32_t p);
  // Nom_Personne, read from the base once a person: a record's listing names
  // its person, a family's its couple.
  const std::string& Nom_Connu(int32_t p);
  std::vector<std::string> nomsConnus;  // by person
  std::vector<bool> nomsLus;
  // Counts a level-0 record of the first pass by its kind.
  void Compter_Enregistrement(std::string_view sorte);
  // Writes the side file (removing the one of an earlier import when nothing
  // is listed) and shows the summary of the run.
  void Compte_Rendu(const std::string& cheminBase);
  std::deque<Signalement> signalements;
  std::string textesSignales;          // the values listed, one after the other
  // The persons and unions named by the listings, in UTF-8 one after the
  // other in concernesUtf8: where each begins there, and its length.
  std::string concernesUtf8;
  std::vector<std::pair<size_t, size_t>> concernes;
  std::string_view Valeur_Signalee(const Signalement& s) const {
    return std::string_view(textesSignales).substr(s.valeurDebut, s.valeurLongueur);
  }
  std::string_view Enregistrement_Signale(const Signalement& s) const {
    return std::string_view(textesEnregistrements).substr(s.enregistrementDebut, s.enregistrementLongueur);
  }
  const std::string& Balise_Signalee(const Signalement& s) const { return balisesSignalees[s.balise]; }
  // The records and the tags of the values listed, each once.
  std::string textesEnregistrements;
  size_t dernierEnregistrement = std::string::npos;  // the place of the record in hand there, once listed
  std::vector<std::string> balisesSignalees;
  std::unordered_map<std::string, uint32_t, HachageTexte, std::equal_to<>> numerosBalises;
  size_t premierSignalement = 0;  // the first one of the record in hand
  std::vector<std::pair<std::string, int32_t>> enregistrementsLus;
  int32_t personnesSansNom = 0, famillesDeuxConjoints = 0;
  bool mariNomme = false, femmeNommee = false;
  int32_t objetEnCours = -1;  // the listing of the OBJE or REPO record in hand

  std::string octets;  // the lines of the file, read once
  int64_t dernierAffichage = 0;
};

// A date with its Julian days ("@*DJULIAN@ 12 JAN 1700/01", the escape's "#"
// read as "*") as the Gregorian days they are ("23 JAN 1701"); a Julian
// date without a day, a month and a year is left as it is.
std::string Julien_EnGregorien(std::string_view date);

// A text cut at its last whole line that the store reads back.
std::string Couper_Texte(const std::string& texte);

}  // namespace gedcom
