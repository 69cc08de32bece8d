/*
 * Writes the selected persons of the open base, with their families, events and documents, to
 * CheminGedcom as a GEDCOM file. Executer settles which unions are written and which family each
 * child belongs to before it writes a line, because the persons' records already point at families
 * that come later. Header, persons, families, sources and document notes then follow in that
 * order. Persons mark the events and documents they cite, and events mark their documents, so each
 * of these record groups must be written after those that cite it. The folding functions at the
 * top cut long texts into continuation lines.
 */
#include "exchange/gedcom/exporter_gedcom.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/message.h"
#include "common/rtf_text.h"
#include "exchange/selection_export.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

// Cuts at the last blank among the first 60 bytes, and that blank goes into neither piece; with no
// blank it cuts at 60. A line of 70 bytes with blanks at offsets 20 and 55 gives pieces of 55 and
// 14 bytes; 130 bytes without a blank give 60, 60 and 10.
void Plier_Ligne(const std::string& ligne, const std::string& premiere, const std::string& suite,
                 const EcrireLigne& ecrire) {
  // Counts the bytes of the value after coding; the level and tag put before it are not included.
  constexpr size_t kLargeur = 60;
  if (ligne.size() <= kLargeur) {
    ecrire(premiere + ligne);
    return;
  }
  // A view on the caller's text, which shrinks by at least one byte at each cut, so the loop ends.
  // The tag pointer moves to the continuation tag after the first piece.
  std::string_view reste(ligne);
  const std::string* balise = &premiere;
  auto couper = [&] {
    const size_t blanc = reste.substr(0, kLargeur).rfind(' ');
    if (blanc != std::string_view::npos) {
      ecrire(*balise + std::string(reste.substr(0, blanc)));
      reste.remove_prefix(blanc + 1);
    } else {
      ecrire(*balise + std::string(reste.substr(0, kLargeur)));
      reste.remove_prefix(kLargeur);
    }
    balise = &suite;
  };
  couper();
  while (reste.size() >= kLargeur) couper();
  ecrire(suite + std::string(reste));
}

namespace {

// The lines of a text: CR LF, a lone CR or a lone LF ends one.
std::vector<std::string> Lignes(const std::string& texte) {
  // The result has at least one element, even for an empty text, so a caller may read the first
  // line without a test. A text that ends with a line end gives an empty last line.
  std::vector<std::string> lignes;
  for (size_t debut = 0;;) {
    const size_t fin = texte.find_first_of("\r\n", debut);
    if (fin == std::string::npos) {
      lignes.emplace_back(texte, debut);
      return lignes;
    }
    lignes.emplace_back(texte, debut, fin - debut);
    // CR LF counts as one line end; taken as two, it would put an empty line between each pair of
    // lines.
    debut = fin + (texte[fin] == '\r' && fin + 1 < texte.size() && texte[fin + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace

void Ecrire_NoteGedcom(const std::string& texte, const std::string& note, const std::string& cont,
                       const std::string& conc, const EcrireLigne& ecrire) {
  const std::vector<std::string> lignes = Lignes(texte);
  // The first line is written even when it is empty, because the continuation lines need their
  // opening line above them. Later empty lines are dropped. Coding comes before folding, so the
  // width is that of the bytes written.
  Plier_Ligne(Coder_JeuCaracteres(lignes[0]), note, conc, ecrire);
  for (size_t k = 1; k < lignes.size(); ++k)
    if (!lignes[k].empty()) Plier_Ligne(Coder_JeuCaracteres(lignes[k]), cont, conc, ecrire);
}

// For a text whose opening line the caller has already written: the first line too goes on a
// continuation tag. An empty text writes nothing.
void Ecrire_SuiteGedcom(const std::string& texte, const std::string& cont, const std::string& conc,
                        const EcrireLigne& ecrire) {
  for (const std::string& l : Lignes(texte))
    if (!l.empty()) Plier_Ligne(Coder_JeuCaracteres(l), cont, conc, ecrire);
}

}  // namespace gedcom

namespace {

constexpr int32_t kMsgFamilles = 772, kMsgIndividus = 773, kMsgUnions = 647;

// The frame's second line shows the step in hand: changed every 100 steps
// (and at the first), as often as the frame can be seen to change.
bool Montrer(int32_t n) { return n % 100 == 1; }
void Montrer_Numero(int32_t n) {
  if (Montrer(n)) vb::Jobs().SetLine2(std::string("No Ordre :  ").append(std::to_string(n)));
}
// Upper bound for walking a person's or an event's list. The lists end at the first 0, so the
// walks normally stop there.
constexpr int kMaxListe = 200;

using gedcom::Sorte;

// Column 0 is not looked at: a slot counts as empty when its other three columns are.
bool Vide(const std::array<std::string, 4>& r) { return r[1].empty() && r[2].empty() && r[3].empty(); }
// Used once a slot has been dealt with, so that the later passes of Individu find it empty and do
// not write it twice.
void Effacer(std::array<std::string, 4>& r) { r[1].clear(), r[2].clear(), r[3].clear(); }

// Codes by their labels in the catalogue, the labels read once a run; the
// first equal label decides.
class Libelles {
 public:
  // Keeps the code pointers as given, so the codes must be string literals or live as long as the
  // table.
  Libelles(std::initializer_list<std::pair<int32_t, const char*>> codes) {
    for (const auto& [message, code] : codes) libelles_.emplace_back(Lire_Message(message), code);
  }
  // Gives a null pointer when no label matches; the callers then write a form of their own.
  const char* Code(const std::string& libelle) const {
    for (const auto& [l, code] : libelles_)
      if (l == libelle) return code;
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, const char*>> libelles_;
};

// The line of a role, by its label.
std::string Ligne_Role(const Libelles& roles, const std::string& libelle) {
  // A role without a GEDCOM code goes between parentheses, the form GEDCOM gives a descriptor in
  // free words.
  if (const char* code = roles.Code(libelle)) return std::string("3 ROLE ").append(code);
  return "3 ROLE (" + Coder_JeuCaracteres(libelle) + ")";
}
Libelles Roles() {
  return {{750, "CHIL"}, {850, "HUSB"}, {851, "WIFE"}, {683, "MOTH"}, {681, "FATH"}, {748, "SPOU"}};
}

// The type line of a source record, by the type's label (a confirmation is
// compared with its own label, 783); a type of no GEDCOM tag is written as
// its own code, which a reader takes back as it is.
std::string Ligne_Type(const Libelles& types, int32_t e) {
  if (const char* code = types.Code(Libelle_TypeEvenement(e))) return std::string("2 EVEN ").append(code);
  const std::string code = Lire_TypeEvenement(e);
  return code.empty() ? std::string("2 EVEN") : "2 EVEN " + Coder_JeuCaracteres(code);
}
Libelles Types() {
  return {{754, "BIRT"}, {782, "CHR"},  {777, "ADOP"}, {755, "DEAT"}, {780, "BURI"}, {852, "CREM"}, {778, "BARM"},
          {779, "BASM"}, {783, "CONF"}, {853, "CENS"}, {786, "EMIG"}, {854, "FCOM"}, {855, "GRAD"}, {788, "IMMI"},
          {792, "NATU"}, {796, "ORDN"}, {856, "RETI"}, {857, "PROB"}, {858, "ANUL"}, {813, "DIV"},  {859, "DIVF"},
          {812, "ENGA"}, {642, "MARR"}, {809, "MARB"}, {810, "MARC"}, {811, "MARL"}};
}

// A family written: its spouses (0 when none) and its children.
struct Famille {
  // The children are person numbers, in person order. A created family is written from the start;
  // for a union, Phase1 decides.
  int32_t epoux = 0, epouse = 0;
  std::vector<int32_t> enfants;
  bool ecrite = false;
};

// The state of one run. Its lists are filled along the way and not emptied afterwards, so an
// object serves for one call of Executer.
class Export {
 public:
  FinExport Executer();

 private:
  void Ligne(const std::string& l) { sortie_.Print(gedcom::Ligne_Fichier(l)); }
  // Handed to the shared GEDCOM functions so that their lines reach the same file through Ligne.
  // It captures this and is therefore bound to this object.
  const gedcom::EcrireLigne ecrire_ = [this](const std::string& l) { Ligne(l); };
  void Phase1();
  void Entete();
  void Individu(int32_t i, int32_t p);
  void Ecrire_Famille(int32_t f);
  void Notes(const std::string& notes, bool mariage);
  // Counts the used slots up to the first one that is empty or holds a single blank, ten at most.
  // The used slots must therefore follow each other: anything after a gap is not seen.
  int Slots(const std::string* codes) const {
    int n = 0;
    while (n < 10 && !codes[n + 1].empty() && codes[n + 1] != " ") ++n;
    return n;
  }

  vb::TextWriter sortie_;
  // The index is the number in the file's @F@ references; element 0 is unused, so 0 can mean no
  // family.
  std::vector<Famille> familles_;               // 1 .. NumeroMaxMariage, then the created ones
  // Holds the family in which the person is a child, 0 when there is none.
  std::vector<int32_t> familleEnfant_;          // by position in the person order
  // Indexed by person number, unlike the list above, which goes by position.
  std::vector<std::vector<int32_t>> creees_;    // created families by parent
  void Sources();
  void NotesDocuments();
  std::vector<gedcom::Marqueur> marqueurs_;
  // A working table shared by persons and unions. Each read replaces its content, so a caller must
  // be done with one record's values before it reads the next.
  TableMotsCles table_;
  // The kind of each data keyword slot, by its code.
  Sorte sortes_[11] = {}, sortesUnion_[11] = {};
  const Libelles roles_ = Roles(), types_ = Types();
  // By number: 1 when in its order (a record can be written), 2 once marked
  // for writing.
  std::vector<char> evenements_, documents_;
};

// Decides which unions are written, then places each exported child in one family, creating
// families where no written union fits. It writes nothing to the file.
void Export::Phase1() {
  const bool coll = CasesSelectionExport.collateraux;
  // A number outside the selection counts as unmarked. A missing spouse is looked up as well, at
  // element 0, so the mark held there decides whether a union with one spouse can be written.
  auto marque = [](int32_t p) {
    return p >= 0 && static_cast<size_t>(p) < SelectionExport.size() ? SelectionExport[p] : ' ';
  };
  for (int32_t m = 1; m <= NumeroMaxMariage; ++m) {
    Famille& f = familles_[m];
    f.epoux = Lire_Epoux(m);
    f.epouse = Lire_Epouse(m);
    // With collaterals, any mark from '1' up is enough for both spouses; without them both must
    // carry '3'. The blank of an unmarked person sorts below '1'.
    f.ecrite = coll ? marque(f.epoux) >= '1' && marque(f.epouse) >= '1'
                    : marque(f.epoux) == '3' && marque(f.epouse) == '3';
  }
  if (vb::Ceder(true)) throw ArretExport{};
  // The children of the same parents outside a written union share one
  // family, made for the first of them.
  std::unordered_map<uint64_t, int32_t> creees;
  // Gives the family created for these two parents, making it at the first request. Either parent
  // may be 0.
  auto creer = [&](int32_t pere, int32_t mere) {
    // The father fills the upper half of the key and the mother the lower, so 7 and 0 differs from
    // 0 and 7. The casts to unsigned keep a sign from spreading into the father's half.
    const uint64_t cle = static_cast<uint64_t>(static_cast<uint32_t>(pere)) << 32 | static_cast<uint32_t>(mere);
    // The size before the insertion is the number of the new family. With 40 unions the list holds
    // 41 elements, so the first created family is F41 and cannot collide with a union.
    const auto [place, nouvelle] = creees.try_emplace(cle, static_cast<int32_t>(familles_.size()));
    if (nouvelle) {
      // Adding can move the list in memory, which is why families are handled by number from here
      // on.
      familles_.push_back({pere, mere, {}, true});
      // Each parent written points at it.
      if (pere != 0) creees_[pere].push_back(place->second);
      if (mere != 0) creees_[mere].push_back(place->second);
    }
    return place->second;
  };
  // Also answers no for 0, which stands for no union found.
  auto ecrite = [&](int32_t u) { return u >= 1 && u <= NumeroMaxMariage && familles_[u].ecrite; };
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    vb::Ceder(false);
    const int32_t p = Personne_Triee(i);
    if (p < 1 || p > NumeroMaxPersonne || !Personne_Exportee(p)) continue;
    const int32_t pereBase = Lire_Pere(p), mereBase = Lire_Mere(p);
    // A parent outside the export counts as 0, but the base's own number is kept: the search for a
    // union without a spouse is for children whose other parent is not known at all, not for those
    // whose other parent is just left out.
    const int32_t pere = pereBase != 0 && Personne_Exportee(pereBase) ? pereBase : 0;
    const int32_t mere = mereBase != 0 && Personne_Exportee(mereBase) ? mereBase : 0;
    // With no exported parent the child gets no family, and its place in familleEnfant_ stays 0.
    if (pere == 0 && mere == 0) continue;
    int32_t f = 0;
    if (pere != 0 && mere != 0) {
      // The first union of the father's that the mother shares.
      for (int k = 1; f == 0 && k <= kMaxListe; ++k) {
        const int32_t u = Union_Personne(pere, k);
        if (u == 0) break;
        for (int j = 1; j <= kMaxListe; ++j) {
          const int32_t v = Union_Personne(mere, j);
          if (v == 0) break;
          if (v == u) {
            // The first shared union settles the matter, whether or not it is written; that is
            // asked after the search.
            f = u;
            break;
          }
        }
      }
    } else if ((pere != 0 && mereBase == 0) || (mere != 0 && pereBase == 0)) {
      // A child of one known parent belongs to that parent's first written
      // union without a spouse.
      const int32_t parent = pere != 0 ? pere : mere;
      // Here unwritten unions are passed over, and the walk goes on to the parent's next one.
      for (int k = 1; k <= kMaxListe; ++k) {
        const int32_t u = Union_Personne(parent, k);
        if (u == 0) break;
        // The side tested is the other parent's: the wife for a known father, the husband for a
        // known mother.
        if (ecrite(u) && (pere != 0 ? familles_[u].epouse : familles_[u].epoux) == 0) {
          f = u;
          break;
        }
      }
    }
    // Covers both a search that found nothing and a shared union that is not written. The created
    // family names the exported parents, so the child keeps its link to them.
    if (!ecrite(f)) f = creer(pere, mere);
    familles_[f].enfants.push_back(p);
    // Stored by position because Individu receives the position and writes the FAMC line from it.
    familleEnfant_[i] = f;
  }
  if (vb::Ceder(true)) throw ArretExport{};
}

// The header points at the submitter @S1@, so that record follows it at once.
void Export::Entete() {
  gedcom::Ecrire_Entete(gedcom::Date_DuJour(), gedcom::Jeu_Declare(), ecrire_);
  // The file's own name, as a reader finds it.
  Ligne("1 FILE " + Coder_JeuCaracteres(Nom_Fichier(CheminGedcom)));
  Ligne("1 LANG French");
  Ligne("1 SUBM @S1@");
  // The title document becomes the note of the header. The passes over persons, sources and
  // documents skip it, so it is neither cited nor written again as a record.
  if (DocumentTitre != 0) {
    Ligne("1 NOTE " + Coder_JeuCaracteres(Lire_TitreDocument(DocumentTitre)));
    const std::string commentaire = Lire_CommentaireDocument(DocumentTitre);
    if (!commentaire.empty())
      gedcom::Ecrire_SuiteGedcom(Convertir_RtfTexte(commentaire), "2 CONT ", "2 CONC ", ecrire_);
  }
  Ligne("0 @S1@ SUBM");
  // Values that a reader takes back are in the declared character set.
  Ligne("1 NAME " + Coder_JeuCaracteres(Auteur));
  // The address lines that are filled: the first on ADDR, the others on
  // CONT; none without an address.
  bool adresse = false;
  for (int k = 1; k <= 5; ++k) {
    if (Adresse[k].empty()) continue;
    Ligne((adresse ? "2 CONT " : "1 ADDR ") + Coder_JeuCaracteres(Adresse[k]));
    adresse = true;
  }
}

void Export::Notes(const std::string& notes, bool mariage) {
  // A union's notes are plain text as stored; without the line end the
  // accessors put after the last line.
  const std::string texte = gedcom::Sans_FinsDeLigne(mariage ? notes : Convertir_RtfTexte(notes));
  if (texte.empty()) return;
  // The marked values are taken out of the text first, and what is left becomes the note. The plus
  // sign turns the lambda into a function pointer, so that both branches have the same type.
  const std::string reste = gedcom::Ecrire_ValeursMarquees(
      texte, marqueurs_,
      mariage ? &gedcom::Sorte_Union : +[](const std::string& code) { return gedcom::Sorte_Individu(code, true); },
      ecrire_, true);
  gedcom::Ecrire_NoteGedcom(reste, "1 NOTE ", "2 CONT ", "2 CONC ", ecrire_);
}

// Writes one person's record. The keyword slots are taken in several passes, because GEDCOM ties
// some of them to a place: name parts under NAME, then attributes, the address, and finally
// whatever is left. Each slot dealt with is cleared so that the last pass skips it.
void Export::Individu(int32_t i, int32_t p) {
  Ligne("0 @I" + std::to_string(p) + "@ INDI");
  const std::string autres = Lire_AutresPrenoms(p);
  // GEDCOM sets the surname between slashes: Jean-Baptiste Marie Joseph /Lefèvre/. An empty
  // surname leaves the two slashes side by side.
  const std::string nom = Lire_Prenom(p) + (autres.empty() ? "" : " " + autres) + " /" + Lire_Nom(p) + "/";
  Ligne("1 NAME " + Coder_JeuCaracteres(nom));
  Lire_MotsClesPersonne(p, table_);
  // Bounded by the table as well, whose element 0 is not a slot, so a short table is not read past
  // its end.
  const int n = std::min<int>(Slots(CodesDonneesIndividu), static_cast<int>(table_.size()) - 1);
  for (int k = 1; k <= n; ++k) {
    // Name parts are lines of level 2 and belong to the NAME line just written, so they must come
    // before any other line of level 1.
    if (sortes_[k] != Sorte::Nom) continue;
    if (!table_[k][3].empty()) Ligne("2 " + LibellesDonneesIndividu[k] + " " + Coder_JeuCaracteres(table_[k][3]));
    Effacer(table_[k]);
  }
  // Any other value, such as I, gives no SEX line.
  const std::string sexe = Lire_Sexe(p);
  if (sexe == "H") Ligne("1 SEX M");
  else if (sexe == "F") Ligne("1 SEX F");
  for (int k = 1; k <= n; ++k) {
    if (sortes_[k] != Sorte::Attribut) continue;
    if (!table_[k][3].empty()) gedcom::Ecrire_Attribut(LibellesDonneesIndividu[k], table_[k], ecrire_);
    Effacer(table_[k]);
  }
  if (ExportRelations == 1) {
    for (int k = 1; k <= kMaxListe; ++k) {
      const int32_t l = Lien_Personne(p, k);
      if (l == 0) break;
      // An unexported person has no record in the file, so a link to one would point at nothing.
      if (!Personne_Exportee(l)) continue;
      // GEDCOM 5.5 names the kind of record an association points at.
      Ligne("1 ASSO @I" + std::to_string(l) + "@");
      Ligne("2 TYPE INDI");
      Ligne("2 RELA " + Coder_JeuCaracteres(Lire_CodeLien(p, k)));
    }
  }
  // The test of an empty block reads the years untrimmed, the date line trimmed.
  auto naissanceDeces = [&](const char* balise, const std::string& lieu, const std::string& jour, const std::string& annee) {
    if (lieu.empty() && jour.empty() && annee.empty()) return;
    gedcom::Ecrire_NaissanceDeces(balise, lieu, jour, vb::Trim(annee), ecrire_);
  };
  naissanceDeces("1 BIRT", Lire_LieuNaissance(p), Lire_JourNaissance(p), Lire_AnneeNaissance(p));
  naissanceDeces("1 DEAT", Lire_LieuDeces(p), Lire_JourDeces(p), Lire_AnneeDeces(p));
  for (int k = 1; k <= n; ++k) {
    // Stops at the first slot with this label, filled or not.
    if (LibellesDonneesIndividu[k] != "ADDR") continue;
    if (!Vide(table_[k])) {
      Ligne("1 ADDR " + Coder_JeuCaracteres(table_[k][3]));
      Effacer(table_[k]);
    }
    break;
  }
  for (int k = 1; k <= n; ++k) {
    if (Vide(table_[k])) continue;
    const std::string& code = LibellesDonneesIndividu[k];
    gedcom::Ecrire_MotCleEvenement(code, sortes_[k], table_[k], ecrire_);
  }
  Notes(Lire_NotesPersonne(p), false);
  // The unions are gathered while their residences are written, so that the FAMS lines can follow
  // together without another walk of the list.
  std::vector<int32_t> unions;
  for (int k = 1; k <= kMaxListe; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    unions.push_back(u);
    // Overwrites the person's own keywords, which have been written by now.
    Lire_MotsClesMariage(u, table_);
    const int nu = std::min<int>(Slots(CodesDonneesMariage), static_cast<int>(table_.size()) - 1);
    for (int j = 1; j <= nu; ++j) {
      // A residence kept with a union is written as an attribute of the person, and so in the
      // record of each exported spouse. Ecrire_Famille leaves it out for that reason.
      if (LibellesDonneesMariage[j] != "RESI" || Vide(table_[j])) continue;
      gedcom::Ecrire_Attribut("RESI", table_[j], ecrire_);
    }
  }
  // Only written unions are pointed at, so each FAMS line has its FAM record.
  for (const int32_t u : unions)
    if (u >= 1 && u <= NumeroMaxMariage && familles_[u].ecrite) Ligne("1 FAMS @F" + std::to_string(u) + "@");
  // These numbers lie above those of the unions, so no family is named twice.
  for (const int32_t f : creees_[p]) Ligne("1 FAMS @F" + std::to_string(f) + "@");
  if (familleEnfant_[i] != 0) Ligne("1 FAMC @F" + std::to_string(familleEnfant_[i]) + "@");
  if (ExportEvenements == 1) {
    for (int k = 1; k <= kMaxListe; ++k) {
      const int32_t e = Evenement_Personne(p, k);
      if (e == 0) break;
      // Only an event that gets its record is pointed at.
      if (e < 1 || static_cast<size_t>(e) >= evenements_.size() || evenements_[e] == 0) continue;
      Ligne("1 SOUR @E" + std::to_string(e) + "@");
      Ligne("2 EVEN");
      Ligne(Ligne_Role(roles_, Libelle_RoleEvenement(p, k)));
      // The mark tells Sources to write this event's record, even when the export is not a
      // complete one.
      evenements_[e] = 2;
    }
  }
  if (ExportDocuments == 1) {
    for (int k = 1; k <= kMaxListe; ++k) {
      const int32_t d = Document_Personne(p, k);
      if (d == 0) break;
      // The same rule as for events: the document must be in its order to get a record. The title
      // document is in the header already.
      if (d < 1 || static_cast<size_t>(d) >= documents_.size() || documents_[d] == 0 || d == DocumentTitre) continue;
      Ligne("1 NOTE @D" + std::to_string(d) + "@");
      documents_[d] = 2;
    }
  }
}

// Writes the event records. It must run after the persons, whose citations decide which events are
// written in a partial export.
void Export::Sources() {
  vb::JobHost& travail = vb::Jobs();
  travail.SetLine1("Phase 4 - " + Lire_Message(649));
  // When persons born after 1900 are left out, the export no longer counts as complete and only
  // cited events are written.
  const bool complet = CasesSelectionExport.complet && !CasesSelectionExport.sans1900;
  for (int32_t i = 1; i <= NombreEvenements; ++i) {
    if (vb::Ceder(false)) throw ArretExport{};
    Montrer_Numero(i);
    const int32_t e = Evenement_Trie(i);
    if (e < 1 || static_cast<size_t>(e) >= evenements_.size() || !(complet || evenements_[e] == 2)) continue;
    Ligne("0 @E" + std::to_string(e) + "@ SOUR");
    Ligne("1 DATA");
    Ligne(Ligne_Type(types_, e));
    // An undated event has no date line.
    const int32_t jour = Lire_DateEvenement(e);
    // The month's name comes from the catalogue, at 729 plus the month: June, 6, is message 735.
    // The clamp keeps the number within the twelve months.
    if (Jour_Connu(jour)) {
      int an = 0, mois = 0, j = 0;
      vb::YmdOfDay(jour, an, mois, j);
      Ligne("3 DATE " + Normaliser_Date(std::to_string(j) + " " + Lire_Message(729 + std::clamp(mois, 1, 12)) + " " +
                                        std::to_string(an)));
    }
    const std::string lieu = Lire_LieuEvenement(e);
    if (!lieu.empty()) Ligne("3 PLAC " + Coder_JeuCaracteres(lieu));
    const std::string commentaire = Lire_CommentaireEvenement(e);
    if (!commentaire.empty())
      gedcom::Ecrire_NoteGedcom(Convertir_RtfTexte(commentaire), "2 NOTE ", "3 CONT ", "3 CONC ",
                                ecrire_);
    if (ExportDocuments == 1) {
      for (int k = 1; k <= kMaxListe; ++k) {
        const int32_t d = Document_Evenement(e, k);
        if (d == 0) break;
        if (d < 1 || static_cast<size_t>(d) >= documents_.size() || documents_[d] == 0 || d == DocumentTitre) continue;
        Ligne("2 NOTE @D" + std::to_string(d) + "@");
        // A document may be cited by an event alone, so this mark must be set before
        // NotesDocuments runs.
        documents_[d] = 2;
      }
    }
    Ligne("1 TITL " + Coder_JeuCaracteres(Lire_LibelleEvenement(e)));
  }
}

void Export::NotesDocuments() {
  vb::Jobs().SetLine1("Phase 5 - " + Lire_Message(648));
  // The same rule as in Sources: all the documents in their order for a complete export, otherwise
  // those that a person or an event has marked.
  const bool complet = CasesSelectionExport.complet && !CasesSelectionExport.sans1900;
  for (int32_t i = 1; i <= NombreDocuments; ++i) {
    if (vb::Ceder(false)) throw ArretExport{};
    Montrer_Numero(i);
    const int32_t d = Document_Trie(i);
    if (d < 1 || d == DocumentTitre || static_cast<size_t>(d) >= documents_.size() || !(complet || documents_[d] == 2))
      continue;
    Ligne("0 @D" + std::to_string(d) + "@ NOTE " + Coder_JeuCaracteres(Lire_TitreDocument(d)));
    const std::string commentaire = Lire_CommentaireDocument(d);
    if (!commentaire.empty())
      gedcom::Ecrire_SuiteGedcom(Convertir_RtfTexte(commentaire), "1 CONT ", "1 CONC ",
                                 ecrire_);
    const std::string fichier = Lire_FichierDocument(d), type = Lire_TypeDocument(d);
    // The type is a line of level 2 and needs a REFN above it. A document with a type but no file
    // therefore gets a REFN without a value.
    if (!fichier.empty()) Ligne("1 REFN " + Coder_JeuCaracteres(fichier));
    else if (!type.empty()) Ligne("1 REFN ");
    if (!type.empty()) Ligne("2 TYPE " + Coder_JeuCaracteres(type));
  }
}

void Export::Ecrire_Famille(int32_t f) {
  const Famille& fam = familles_[f];
  // An unwritten union leaves a gap in the numbers of the file; nothing points at it.
  if (!fam.ecrite) return;
  Ligne("0 @F" + std::to_string(f) + "@ FAM");
  if (fam.epoux) Ligne("1 HUSB @I" + std::to_string(fam.epoux) + "@");
  if (fam.epouse) Ligne("1 WIFE @I" + std::to_string(fam.epouse) + "@");
  for (const int32_t c : fam.enfants) Ligne("1 CHIL @I" + std::to_string(c) + "@");
  // A created family has no union behind it in the base, so it ends with its children. Reading on
  // would ask for a union that does not exist.
  if (f > NumeroMaxMariage) return;
  // The union's own marriage, keywords and notes; its address goes under
  // the marriage.
  const std::string lieu = Lire_LieuMariage(f), annee = vb::Trim(Lire_AnneeDebutMariage(f));
  const std::string notes = Lire_NotesMariage(f);
  const std::string date = gedcom::Date_Mariage(Lire_JourMariage(f), annee);
  Lire_MotsClesMariage(f, table_);
  const int n = std::min<int>(Slots(CodesDonneesMariage), static_cast<int>(table_.size()) - 1);
  const std::string* adresse = nullptr;
  // Takes the first address with a value. The pointer leads into table_ and holds until the table
  // is next filled, which comes after its use below.
  for (int k = 1; k <= n && !adresse; ++k)
    if (sortesUnion_[k] == Sorte::Adresse && !table_[k][3].empty()) adresse = &table_[k][3];
  // A marriage only for a union that says something of one.
  if (!date.empty() || !lieu.empty() || adresse || !gedcom::Sans_FinsDeLigne(notes).empty()) {
    // A union with nothing but its spouses gets no MARR line. One with notes alone gets a bare
    // MARR, so that a reader still sees a marriage.
    Ligne("1 MARR");
    if (!date.empty()) Ligne("2 DATE " + date);
    if (!lieu.empty()) Ligne("2 PLAC " + Coder_JeuCaracteres(lieu));
    if (adresse) Ligne("2 ADDR " + Coder_JeuCaracteres(*adresse));
  }
  for (int k = 1; k <= n; ++k) {
    const std::string& code = LibellesDonneesMariage[k];
    const Sorte sorte = sortesUnion_[k];
    // Residences were written with the spouses and the address under the marriage, so neither is
    // repeated here.
    if (sorte == Sorte::Residence || sorte == Sorte::Adresse || Vide(table_[k])) continue;
    gedcom::Ecrire_MotCleEvenement(code, sorte, table_[k], ecrire_);
  }
  Notes(notes, true);
}

// Runs the whole export and turns whatever is thrown on the way, a stop asked for by the user
// included, into a result.
FinExport Export::Executer() {
  ErreurExport.clear();
  vb::JobHost& travail = vb::Jobs();
  try {
    if (CasesSelectionExport.sans1900) {
      for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
        const int32_t p = Personne_Triee(i);
        // Takes persons whose birth key sorts after 1900 out of the selection; a key equal to 1900
        // stays. It changes the shared selection itself and must come before Phase1, which reads
        // the marks.
        if (p >= 1 && static_cast<size_t>(p) < SelectionExport.size() && SelectionExport[p] >= '1' &&
            Cle_AnneeNaissance(p) > "1900")
          SelectionExport[p] = ' ';
      }
    }
    for (int16_t j = 1; j <= NombreMotsCles; ++j) {
      const std::string indice = Lire_Indice(j);
      // The first character of an index entry is the marker, the rest its code. The test for an
      // empty entry is needed because substr(1) throws on an empty string.
      marqueurs_.push_back({indice.substr(0, 1), indice.empty() ? std::string() : indice.substr(1)});
    }
    // The kinds are worked out once here, since the labels stay the same for the whole run.
    for (int k = 1; k <= 10; ++k) {
      sortes_[k] = gedcom::Sorte_Individu(LibellesDonneesIndividu[k], false);
      sortesUnion_[k] = gedcom::Sorte_Union(LibellesDonneesMariage[k]);
    }
    sortie_.Open(CheminGedcom, false, true);
    // One element more than the highest number, so that a record number can be the index. The max
    // keeps a negative count from becoming a huge size.
    evenements_.assign(static_cast<size_t>(std::max(NumeroMaxEvenement, 0)) + 1, 0);
    for (int32_t i = 1; i <= NombreEvenements; ++i) {
      const int32_t e = Evenement_Trie(i);
      // An event missing from the order keeps 0, and Individu then does not cite it, since Sources
      // writes from the order.
      if (e >= 1 && e <= NumeroMaxEvenement) evenements_[e] = 1;
    }
    documents_.assign(static_cast<size_t>(std::max(NumeroMaxDocument, 0)) + 1, 0);
    for (int32_t i = 1; i <= NombreDocuments; ++i) {
      const int32_t d = Document_Trie(i);
      if (d >= 1 && d <= NumeroMaxDocument) documents_[d] = 1;
    }
    // These three lists must have their full size before Phase1, which writes into them by index
    // without testing.
    familles_.assign(static_cast<size_t>(std::max(NumeroMaxMariage, 0)) + 1, Famille{});
    familleEnfant_.assign(static_cast<size_t>(std::max(NbPersonnesTriees, 0)) + 1, 0);
    creees_.assign(static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1, {});
    travail.SetLine1("Phase 1");
    travail.SetLine2(Lire_Message(kMsgFamilles));
    // Must come before the persons: their FAMS and FAMC lines need the final family numbers.
    Phase1();
    Entete();
    travail.SetLine1("Phase 2 - " + Lire_Message(kMsgIndividus));
    // Counts the persons written, not the positions passed, so the name shown changes at the first
    // and then every 100 exported persons.
    int32_t montres = 0;
    for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
      if (vb::Ceder(false)) throw ArretExport{};
      const int32_t p = Personne_Triee(i);
      if (p < 1 || p > NumeroMaxPersonne || !Personne_Exportee(p)) continue;
      if (Montrer(++montres)) travail.SetLine2(Nom_Personne(p));
      Individu(i, p);
    }
    travail.SetLine1("Phase 3 - " + Lire_Message(kMsgUnions));
    // Runs to the end of the list, so the created families follow the unions.
    for (int32_t f = 1; f < static_cast<int32_t>(familles_.size()); ++f) {
      if (vb::Ceder(false)) throw ArretExport{};
      Montrer_Numero(f);
      Ecrire_Famille(f);
    }
    // Before the documents, because writing the events marks more of them.
    if (ExportEvenements == 1) Sources();
    if (ExportDocuments == 1) NotesDocuments();
    Ligne("0 TRLR");
    sortie_.Close();
  } catch (...) {
    // Called inside the handler, while the exception is still the current one: the function takes
    // no argument.
    return Fin_SurException();
  }
  return FinExport::Complete;
}

}  // namespace

// Asks where to write the file and proposes the base's short name. A cancelled dialog gives an
// empty name: the result is false and CheminGedcom keeps its earlier value.
bool Choisir_FichierGedcom() {
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(534);
  demande.filter = "Export GEDCOM (*.ged) |*.ged|";
  demande.initialFolder = DossierTravail;
  demande.fileName = NomBase + ".ged";
  demande.defaultExt = "ged";
  demande.overwritePrompt = true;
  const std::string fichier = vb::Messages().GetSaveFileName(demande);
  if (fichier.empty()) return false;
  CheminGedcom = fichier;
  return true;
}

// Builds a new Export for each run, so nothing carries over from an earlier one. CheminGedcom and
// the selection must be set before the call.
FinExport Exporter_Gedcom() {
  Export e;
  return e.Executer();
}
