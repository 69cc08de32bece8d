/*
 * Writes the open base as GEDCOM in three passes over numbered persons and families. Phase1 gives
 * each child a family and fills tables indexed by family number: the two spouses and the place of
 * the children list in the work file. Individu and Famille then read those tables, so neither may
 * run before Phase1 has ended. Unions keep their own numbers, and families made up for children
 * without a suitable union follow from NumeroMaxMariage + 1. Executer opens the files, runs the
 * passes and cleans up on the ends it handles; a stop travels up to it as an exception.
 */
#include "exchange/gedcom/exporter_geneanet.h"

#include <algorithm>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "common/rtf_text.h"
#include "exchange/gedcom/texte_gedcom.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

std::string ModeGeneanet;

namespace {

constexpr int32_t kMsgTitre = 771, kMsgFamilles = 772, kMsgIndividus = 773, kMsgUnions = 647;
// Caps the unions and children looked at per person; the loops end sooner at the first 0. A union
// past the 200th gets no FAMS line from that person.
constexpr int kMaxListe = 200;

using gedcom::Sorte;

// A note as the accessors give it, without the line ends around it.
std::string Texte_Note(const std::string& notes) { return gedcom::Sans_FinsDeLigne(Convertir_RtfTexte(notes)); }

// Slot 0 is not looked at, so a keyword counts as empty once Effacer has cleared the other three.
bool Vide(const std::array<std::string, 4>& motCle) {
  return motCle[1].empty() && motCle[2].empty() && motCle[3].empty();
}

// Marks a keyword as written: later passes over the same table skip it through Vide.
void Effacer(std::array<std::string, 4>& motCle) { motCle[1].clear(), motCle[2].clear(), motCle[3].clear(); }

// The work file of the run open, for Lire_ListeTemp.
vb::BinaryFile* g_travail = nullptr;

// Thrown when vb::Ceder reports a stop, so that nested loops unwind straight to Executer, which
// returns Arretee.
struct Arret {};

// One run of the export. The object owns both files and the tables, and is built afresh for each
// run, so no family number or list position outlives it.
class Export {
 public:
  FinExport Executer();

 private:
  // One call gives one line of the file: Ligne_Fichier turns line breaks and NUL inside a value
  // into blanks, so a name cannot start a line of its own.
  void Ligne(const std::string& l) { sortie_.Print(gedcom::Ligne_Fichier(l)); }
  // The callback given to the gedcom helpers. It captures this, so a copy of the object would
  // still write through the first one.
  const gedcom::EcrireLigne ecrire_ = [this](const std::string& l) { Ligne(l); };
  void Compteur(int32_t n, int32_t total);
  void Ecrire_Liste(const std::string& enfants);
  void Ajouter_Famille(int32_t enfant, int32_t pere, int32_t mere);
  void Ajouter_Enfant(int32_t u, int32_t enfant);
  void Phase1();
  void Entete();
  void Individu(int32_t p);
  void Famille(int32_t f);
  void Notes(const std::string& notes, bool mariage);
  // A family that gets a FAM record: one of its spouses is known.
  bool Ecrite(int32_t f) const {
    // The bounds are tested before the tables are read, so 0, a negative or a too large number
    // simply answers false.
    return f >= 1 && static_cast<size_t>(f) < epoux_.size() && (epoux_[f] != 0 || epouse_[f] != 0);
  }
  // Returns 0 for a person without a family and for a number outside the table.
  int32_t FamilleParents(int32_t p) const {
    return p >= 0 && static_cast<size_t>(p) < familleParents_.size() ? familleParents_[p] : 0;
  }

  vb::TextWriter sortie_;
  vb::BinaryFile travail_;
  // Positions count from 1, which leaves 0 free in positionEnfants_ to mean that a family has no
  // child.
  int64_t ecriture_ = 1;  // the work file's write position
  // The first three are indexed by family number and must grow together; familleParents_ is
  // indexed by person number. Entry 0 stands for nobody.
  std::vector<int32_t> epoux_, epouse_, positionEnfants_, familleParents_;
  std::unordered_map<uint64_t, int32_t> famillesSupplementaires_;  // by father and mother
  std::vector<gedcom::Marqueur> marqueurs_;
  // Slots 1 to 10 match the data keyword slots of the base; slot 0 is unused.
  Sorte sortesIndividu_[11] = {}, sortesUnion_[11] = {};
  int nIndividu_ = 0, nUnion_ = 0;  // data keywords in use
  TableMotsCles table_, tableUnion_;
};

// Shows multiples of 100 only: with 250 records, 100/250 then 200/250. Below 100 the line keeps
// its earlier text.
void Export::Compteur(int32_t n, int32_t total) {
  if (n % 100 == 0) vb::Jobs().SetLine2(std::to_string(n) + "/" + std::to_string(total));
}

// ---- phase 1 ---------------------------------------------------------------------

void Export::Ecrire_Liste(const std::string& enfants) {
  // Appends a 4-byte length and the bytes, then moves ecriture_ past them. Callers must store
  // ecriture_ first, since it is the position of the list about to be written.
  travail_.Put(ecriture_, Coder_Long(static_cast<int32_t>(enfants.size())) + enfants);
  ecriture_ += 4 + static_cast<int64_t>(enfants.size());
}

void Export::Ajouter_Famille(int32_t enfant, int32_t pere, int32_t mere) {
  // The children of the same parents outside a union are one family.
  const uint64_t cle = static_cast<uint64_t>(static_cast<uint32_t>(pere)) << 32 | static_cast<uint32_t>(mere);
  // The size before the push is the number the new family will have: with 4 unions the tables hold
  // 5 entries and the first extra family is 5. A known key keeps its old number.
  const auto [place, nouvelle] = famillesSupplementaires_.try_emplace(cle, static_cast<int32_t>(epoux_.size()));
  if (!nouvelle) {
    Ajouter_Enfant(place->second, enfant);
    return;
  }
  epoux_.push_back(pere);
  epouse_.push_back(mere);
  positionEnfants_.push_back(static_cast<int32_t>(ecriture_));
  Ecrire_Liste(Coder_NumeroListe(enfant));
  familleParents_[enfant] = static_cast<int32_t>(epoux_.size() - 1);
}

// A list cannot grow in place, so it is read back and written again, one child longer, at the end
// of the file; the older copy stays there unused. With 4-byte numbers, three children give lists
// of 4, 8 and 12 bytes at positions 1, 9 and 21.
void Export::Ajouter_Enfant(int32_t u, int32_t enfant) {
  familleParents_[enfant] = u;
  const std::string liste = positionEnfants_[u] ? Lire_ListeTemp(positionEnfants_[u]) : std::string();
  positionEnfants_[u] = static_cast<int32_t>(ecriture_);
  Ecrire_Liste(liste + Coder_NumeroListe(enfant));
}

// Reads the spouses of the unions first, because the search for a lone parent's union below looks
// in these tables. Persons are then taken in sorted order, which becomes the order of the children
// in each family.
void Export::Phase1() {
  for (int32_t u = 1; u <= NumeroMaxMariage; ++u) {
    epoux_[u] = Lire_Epoux(u);
    epouse_[u] = Lire_Epouse(u);
  }
  if (vb::Ceder(true)) throw Arret{};
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    vb::Ceder(false);
    const int32_t p = Personne_Triee(i);
    if (p < 1 || p > NumeroMaxPersonne) continue;
    const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
    if (pere == 0 && mere == 0) continue;
    if (pere == 0 || mere == 0) {
      // The child of one parent belongs to that parent's first union
      // without a spouse, when there is one.
      const int32_t parent = pere != 0 ? pere : mere;
      int32_t seule = 0;
      for (int32_t k = 1; seule == 0 && k <= kMaxListe; ++k) {
        const int32_t u = Union_Personne(parent, k);
        if (u == 0) break;
        // The range test comes first since u indexes the tables. The missing parent's side must be
        // empty and the known parent must sit on the expected side.
        if (u >= 1 && u <= NumeroMaxMariage && (pere != 0 ? epouse_[u] : epoux_[u]) == 0 &&
            (pere != 0 ? epoux_[u] : epouse_[u]) == parent)
          seule = u;
      }
      if (seule != 0) Ajouter_Enfant(seule, p);
      else Ajouter_Famille(p, pere, mere);
      continue;
    }
    // The first union of the father's that the mother shares.
    const std::string unionsPere = Lire_UnionsPersonne(pere), unionsMere = Lire_UnionsPersonne(mere);
    int32_t commune = 0;
    const int32_t nombrePere = Nombre_NumerosListe(unionsPere), nombreMere = Nombre_NumerosListe(unionsMere);
    // The father's list sets the order: if he has unions 1, 2, 3 and the mother 2, 3, the child
    // goes to 2. commune stays 0 when nothing is shared.
    for (int32_t k = 1; commune == 0 && k <= nombrePere; ++k) {
      const int32_t u = Lire_NumeroListe(unionsPere, k);
      for (int32_t j = 1; j <= nombreMere; ++j)
        if (Lire_NumeroListe(unionsMere, j) == u) {
          commune = u;
          break;
        }
    }
    if (commune >= 1 && commune <= NumeroMaxMariage) Ajouter_Enfant(commune, p);
    else Ajouter_Famille(p, pere, mere);
  }
  // Every list is in the file once the families are made.
  travail_.HoldAppends(0);
  if (vb::Ceder(true)) throw Arret{};
}

void Export::Entete() {
  // Any other character set is declared as ASCII.
  const std::string jeu = gedcom::Jeu_Declare();
  gedcom::Ecrire_Entete(gedcom::Date_DuJour(), jeu.empty() ? "ASCII" : jeu, ecrire_);
}

// ---- phase 2 ---------------------------------------------------------------------

void Export::Notes(const std::string& notes, bool mariage) {
  const std::string t = Texte_Note(notes);
  if (t.empty()) return;
  // What comes back is the note without its markers. The plus sign turns the lambda into a
  // function pointer, so that both branches of the conditional have one type.
  const std::string reste = gedcom::Ecrire_ValeursMarquees(
      t, marqueurs_,
      mariage ? &gedcom::Sorte_Union : +[](const std::string& code) { return gedcom::Sorte_Individu(code, true); },
      ecrire_);
  gedcom::Decouper_Texte(reste, "1 NOTE ", ecrire_);
}

// Each pass over table_ writes one sort of keyword and clears it, so the general pass near the end
// meets just what is left. Changing the order of the passes changes the order of the lines.
void Export::Individu(int32_t p) {
  Ligne("0 @I" + std::to_string(p) + "@ INDI");
  // The blanks are fixed: without other forenames there are two before the slash, as in "Paul
  // /Martin/".
  const std::string nom = Lire_Prenom(p) + " " + Lire_AutresPrenoms(p) + " /" + Lire_Nom(p) + "/";
  Lire_MotsClesPersonne(p, table_);
  // Slot 0 is unused, so the last valid index is size - 1; the smaller bound keeps k inside the
  // table.
  const int n = std::min<int>(nIndividu_, static_cast<int>(table_.size()) - 1);
  Ligne("1 NAME " + Coder_JeuCaracteres(nom));
  for (int k = 1; k <= n; ++k) {
    if (sortesIndividu_[k] != Sorte::Nom) continue;
    if (!table_[k][3].empty()) Ligne("2 " + LibellesDonneesIndividu[k] + " " + Coder_JeuCaracteres(table_[k][3]));
    Effacer(table_[k]);
  }
  const std::string sexe = Lire_Sexe(p);
  // Any other value of the sex gives no SEX line.
  if (sexe == "H") Ligne("1 SEX M");
  else if (sexe == "F") Ligne("1 SEX F");
  // An attribute without a value in slot 3 is cleared unwritten, even when it has a date.
  for (int k = 1; k <= n; ++k) {
    if (sortesIndividu_[k] != Sorte::Attribut) continue;
    if (!table_[k][3].empty()) gedcom::Ecrire_Attribut(LibellesDonneesIndividu[k], table_[k], ecrire_);
    Effacer(table_[k]);
  }
  gedcom::Ecrire_NaissanceDeces("1 BIRT", Lire_LieuNaissance(p), Lire_JourNaissance(p), Lire_AnneeNaissance(p),
                                 ecrire_);
  gedcom::Ecrire_NaissanceDeces("1 DEAT", Lire_LieuDeces(p), Lire_JourDeces(p), vb::Trim(Lire_AnneeDeces(p)), ecrire_);
  // Stops at the first address slot, filled or not. The line takes the value alone: an address
  // with just a date gives an ADDR line without text.
  for (int k = 1; k <= n; ++k) {
    if (sortesIndividu_[k] != Sorte::Adresse) continue;
    if (!Vide(table_[k])) {
      Ligne("1 ADDR " + Coder_JeuCaracteres(table_[k][3]));
      Effacer(table_[k]);
    }
    break;
  }
  for (int k = 1; k <= n; ++k) {
    if (Vide(table_[k])) continue;
    gedcom::Ecrire_MotCleEvenement(LibellesDonneesIndividu[k], sortesIndividu_[k], table_[k], ecrire_);
    Effacer(table_[k]);
  }
  Notes(Lire_NotesPersonne(p), false);
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    // Residences of a union are written under the person, thus in both spouses' records; Famille
    // leaves them out.
    Lire_MotsClesMariage(u, tableUnion_);
    const int nu = std::min<int>(nUnion_, static_cast<int>(tableUnion_.size()) - 1);
    for (int j = 1; j <= nu; ++j) {
      if (sortesUnion_[j] != Sorte::Residence || Vide(tableUnion_[j])) continue;
      gedcom::Ecrire_Attribut(LibellesDonneesMariage[j], tableUnion_[j], ecrire_);
      Effacer(tableUnion_[j]);
    }
    // A union without spouses gets no FAM record: no line points at it.
    if (u <= NumeroMaxMariage && Ecrite(u)) Ligne("1 FAMS @F" + std::to_string(u) + "@");
  }
  // Extra families are unknown to the person's union list, so they are found through the children.
  // Three children in families 5, 5 and 6 give one FAMS line for 5 and one for 6.
  std::vector<int32_t> supplementaires;
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t c = Enfant_Personne(p, k);
    if (c == 0) break;
    const int32_t f = FamilleParents(c);
    if (f <= NumeroMaxMariage || std::find(supplementaires.begin(), supplementaires.end(), f) != supplementaires.end())
      continue;
    supplementaires.push_back(f);
    Ligne("1 FAMS @F" + std::to_string(f) + "@");
  }
  const int32_t f = FamilleParents(p);
  if (f != 0 && Ecrite(f)) Ligne("1 FAMC @F" + std::to_string(f) + "@");
}

// ---- phase 3 ---------------------------------------------------------------------

void Export::Famille(int32_t f) {
  if (!Ecrite(f)) return;
  Ligne("0 @F" + std::to_string(f) + "@ FAM");
  if (epoux_[f]) Ligne("1 HUSB @I" + std::to_string(epoux_[f]) + "@");
  if (epouse_[f]) Ligne("1 WIFE @I" + std::to_string(epouse_[f]) + "@");
  if (positionEnfants_[f]) {
    const std::string enfants = Lire_ListeTemp(positionEnfants_[f]);
    for (int32_t k = 1; k <= Nombre_NumerosListe(enfants); ++k)
      Ligne("1 CHIL @I" + std::to_string(Lire_NumeroListe(enfants, k)) + "@");
  }
  // Extra families have no union in the base, so the marriage accessors must not be asked about
  // them.
  if (f > NumeroMaxMariage) return;
  // A marriage only for a union that says something of one; a date only
  // when it reads as one; the address of the marriage under it.
  const std::string lieu = Lire_LieuMariage(f), annee = vb::Trim(Lire_AnneeDebutMariage(f));
  const std::string notes = Lire_NotesMariage(f);
  const std::string date = gedcom::Date_Mariage(Lire_JourMariage(f), annee);
  Lire_MotsClesMariage(f, tableUnion_);
  const int n = std::min<int>(nUnion_, static_cast<int>(tableUnion_.size()) - 1);
  // Points into tableUnion_, so it holds only until that table is loaded again or the slot
  // cleared.
  const std::string* adresse = nullptr;
  for (int k = 1; k <= n && !adresse; ++k)
    if (sortesUnion_[k] == Sorte::Adresse && !tableUnion_[k][3].empty()) adresse = &tableUnion_[k][3];
  // A note alone is enough to give a MARR line with nothing under it.
  if (!date.empty() || !lieu.empty() || adresse || !Texte_Note(notes).empty()) {
    Ligne("1 MARR");
    if (!date.empty()) Ligne("2 DATE " + date);
    if (!lieu.empty()) Ligne("2 PLAC " + Coder_JeuCaracteres(lieu));
    if (adresse) Ligne("2 ADDR " + Coder_JeuCaracteres(*adresse));
  }
  for (int k = 1; k <= n; ++k) {
    if (sortesUnion_[k] == Sorte::Residence || sortesUnion_[k] == Sorte::Adresse || Vide(tableUnion_[k])) continue;
    gedcom::Ecrire_MotCleEvenement(LibellesDonneesMariage[k], sortesUnion_[k], tableUnion_[k], ecrire_);
    Effacer(tableUnion_[k]);
  }
  Notes(notes, true);
}

// ---- the run ---------------------------------------------------------------------

FinExport Export::Executer() {
  ErreurExport.clear();
  vb::JobHost& travail = vb::Jobs();
  const std::string cheminTravail = vb::JoinPath(DossierTravail, "Idx1" + NomBase + ".tmp");
  std::optional<vb::Job> cadre;
  // The common way out. g_travail is cleared before the file is closed, so Lire_ListeTemp cannot
  // reach a closed file. Runtime errors from closing the output or deleting the work file are
  // caught here, and an earlier cause in ErreurExport is kept.
  auto terminer = [&] {
    g_travail = nullptr;
    try {
      sortie_.Close();
    } catch (const vb::RuntimeError& e) {
      if (ErreurExport.empty()) ErreurExport = e.description();
    }
    // The work file is deleted: what it still holds is never written.
    travail_.DropHeldAppends();
    travail_.Close();
    try {
      if (vb::FileExists(cheminTravail)) vb::Kill(cheminTravail);
    } catch (const vb::RuntimeError&) {
    }
    cadre.reset();
  };
  try {
    for (int16_t i = 1; i <= NombreMotsCles; ++i) {
      const std::string indice = Lire_Indice(i);
      // The first character is the marker and the rest the code: "\OCCU" gives "\" and "OCCU". The
      // test for empty is needed because substr(1) on an empty string throws.
      marqueurs_.push_back({indice.substr(0, 1), indice.empty() ? std::string() : indice.substr(1)});
    }
    // Stops at the first blank or empty code, so the slots in use run from 1 to nIndividu_ without
    // a gap.
    for (int k = 1; k <= 10 && CodesDonneesIndividu[k] != " " && !CodesDonneesIndividu[k].empty(); ++k) {
      sortesIndividu_[k] = gedcom::Sorte_Individu(LibellesDonneesIndividu[k], true);
      nIndividu_ = k;
    }
    for (int k = 1; k <= 10 && CodesDonneesMariage[k] != " " && !CodesDonneesMariage[k].empty(); ++k) {
      sortesUnion_[k] = gedcom::Sorte_Union(LibellesDonneesMariage[k]);
      nUnion_ = k;
    }
    sortie_.Open(CheminGedcom);
    travail_.Open(cheminTravail);
    // Its records go to the file a megabyte at a time.
    travail_.HoldAppends(1 << 20);
    g_travail = &travail_;
    DemandeArret = false;
    cadre.emplace(Lire_Message(kMsgTitre));
    const int32_t personnes = std::max(NumeroMaxPersonne, 0);
    // One entry more than the highest number lets numbers serve as indexes. The max with 0 keeps a
    // negative count from becoming a huge size.
    familleParents_.assign(static_cast<size_t>(personnes) + 1, 0);
    epoux_.assign(static_cast<size_t>(std::max(NumeroMaxMariage, 0)) + 1, 0);
    epouse_ = positionEnfants_ = epoux_;
    travail.SetLine1("Phase 1");
    travail.SetLine2(Lire_Message(kMsgFamilles));

    Phase1();
    Entete();

    travail.SetLine1("Phase 2 - " + Lire_Message(kMsgIndividus));
    for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
      if (vb::Ceder(i == 1)) throw Arret{};
      Compteur(i, NbPersonnesTriees);
      const int32_t p = Personne_Triee(i);
      if (p >= 1 && p <= NumeroMaxPersonne) Individu(p);
    }

    // Taken after Phase1, which may have added families to the tables.
    const auto familles = static_cast<int32_t>(epoux_.size() - 1);
    travail.SetLine1("Phase 3 - " + Lire_Message(kMsgUnions));
    for (int32_t f = 1; f <= familles; ++f) {
      if (vb::Ceder(f == 1)) throw Arret{};
      Compteur(f, familles);
      Famille(f);
    }
    Ligne("0 TRLR");
    sortie_.Close();
  } catch (const Arret&) {
    terminer();
    return FinExport::Arretee;
  } catch (const vb::RuntimeError& e) {
    ErreurExport = e.description();
    terminer();
    return FinExport::Echec;
  } catch (const std::bad_alloc&) {
    ErreurExport = "mémoire insuffisante";
    terminer();
    return FinExport::Echec;
  }
  terminer();
  // Read after terminer, since closing the output may itself have set ErreurExport.
  return ErreurExport.empty() ? FinExport::Complete : FinExport::Echec;
}

}  // namespace

// Gives an empty string outside a run, for position 0 and for a length of 0 or less. A list at
// position 9 with length 8 is read from byte 13.
std::string Lire_ListeTemp(const int32_t& position) {
  if (!g_travail || position < 1) return {};
  const int32_t longueur = Decoder_Long(g_travail->Get(position, 4));
  if (longueur <= 0) return {};
  return g_travail->Get(static_cast<int64_t>(position) + 4, static_cast<size_t>(longueur));
}

FinExport Exporter_Geneanet() {
  Export e;
  return e.Executer();
}
