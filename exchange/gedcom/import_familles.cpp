// The second pass of the GEDCOM import: a union from every family record,
// the parents of the children, and the links of persons with events,
// documents and other persons.
#include <algorithm>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/folding.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/lignes_gedcom.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

// Gathers a family's lines in shared members and writes them when the record closes, because HUSB,
// WIFE and CHIL may come in any order. A person's links are written as their lines are read, save
// a citation, which waits for its ROLE. Niveau0_Passe2 closes the record before it and resets the
// state, then Ligne_Passe2 sends the lines below to the handler of the kind kept in pile[0]. A
// record with no level 0 line after it needs its own call of Fermer_Passe2. Pointers become
// numbers through look-ups where 0 means unknown.
int32_t Import::Personne(std::string_view v) const { return renvoisIndividus.Trouver(v); }
// The base holds a GEDCOM note as a document and a source as an event, hence the two tables looked
// up here.
int32_t Import::Document(std::string_view v) const { return renvoisNotes.Trouver(v); }
int32_t Import::Evenement(std::string_view v) const { return renvoisSources.Trouver(v); }

// The codes are compared exactly. HUSB gives the text of message 850; any other value, such as
// "(Témoin)", is free text and loses its parentheses.
std::string Import::Texte_Role(std::string_view v) const {
  static const std::pair<const char*, int32_t> roles[] = {{"FATH", 681}, {"MOTH", 683}, {"CHIL", 750},
                                                          {"HUSB", 850}, {"WIFE", 851}, {"SPOU", 748}};
  for (const auto& [code, message] : roles)
    if (v == code) return const_cast<Import*>(this)->Message(message);
  return Sans_Parentheses(v);
}

// ---- levels 0 ---------------------------------------------------------------------

void Import::Niveau0_Passe2() {
  // The close reads mari, enfants, renvoi and the texts of the record before, so it must run
  // before they are reset below.
  Fermer_Passe2();
  // The reports from this index on belong to the new record; the close puts names on these alone.
  premierSignalement = signalements.size();
  // In "0 @F1@ FAM" the pointer stands where other lines have their tag: balise holds @F1@ and
  // valeur the kind.
  pile[0] = Sorte_Retenue(valeur);
  renvoi = balise;
  if (pile[0] == "FAM") {
    mari = femme = 0;
    anneeDebut.clear();
    texteUnion.clear();
    notesUnion.clear();
    mariageLu.clear();
    contenuUnion = mariNomme = femmeNommee = false;
    enfants.clear();
    enfantsVus.clear();
    evenementsFamille.clear();
    // Emptied in place: each union's texts reuse the room of the last one's.
    for (auto& r : donneesUnion)
      for (std::string& t : r) t.clear();
  } else if (pile[0] == "INDI") {
    // An unknown pointer gives 0, and the handlers then write no link for this record.
    personneEnCours = Personne(renvoi);
    enAttente = false;
    associe = 0;
  }
}

void Import::Fermer_Passe2() {
  const std::string_view sorte = pile[0];
  // Emptied before the close, so that a second call in a row finds no kind and cannot write the
  // same union twice.
  pile[0] = {};
  if (sorte == "FAM") Fermer_Famille();
  else if (sorte == "INDI") Fermer_IndividuPasse2();
}

void Import::Ligne_Passe2() {
  switch (Cle_Balise(pile[0])) {
    case "FAM"_b:
      // A NOTE under CHAN would otherwise go to the union's notes, and could make a union for a
      // family with one spouse.
      if (!Sous_Chan()) Ligne_Famille();
      break;
    case "INDI"_b:
      Ligne_IndividuPasse2();
      break;
    case "SOUR"_b:
      Ligne_SourcePasse2();
      break;
  }
}

// ---- families ------------------------------------------------------------------------

void Import::Ligne_Famille() {
  const std::string_view b = balise;
  const std::string_view v = valeur;
  const bool plein = !v.empty();
  // The break goes before the text, so the union's first note begins with an empty line.
  auto ligne = [&](const auto&... parties) { Ajouter(notesUnion, kCrLf, parties...); };
  const uint64_t cle = Cle_Balise(b);
  // A bare "1 MARR" leaves neither a date nor a text, and this flag is then all that tells the
  // close of it. HUSB, WIFE, CHIL and NCHI do not count as content.
  if (niveau == 1) {
    switch (cle) {
      case "MARR"_b:
      case "ENGA"_b:
      case "DIV"_b:
      case "DIVF"_b:
      case "ANUL"_b:
      case "MARB"_b:
      case "MARC"_b:
      case "MARL"_b:
      case "MARS"_b:
      case "CENS"_b:
      case "EVEN"_b:
      case "RESI"_b:
      case "NOTE"_b:
      case "SOUR"_b:
        contenuUnion = true;
        break;
    }
  }

  switch (cle) {
    case "AGE"_b:
      if (parent == "HUSB") ligne(Message(907), ":", Traduire_Age(v));
      else if (parent == "WIFE") ligne(Message(908), ":", Traduire_Age(v));
      else Ajouter(notesUnion, " (", Traduire_Age(v), ")");
      break;
    case "HUSB"_b:
    case "WIFE"_b: {
      if (plein) (b == "HUSB" ? mariNomme : femmeNommee) = true;
      const int32_t p = plein ? Personne(v) : 0;
      if (p == 0) {
        if (plein) Signaler(Omission::Renvoi, b, v);
        return;
      }
      // The other spouse of the family named again: a damaged file's line,
      // that would marry the person to itself.
      if (p == (b == "HUSB" ? femme : mari)) {
        Signaler(Omission::Boucle, b, v);
        return;
      }
      // The family's line wins over the person's own SEX: HUSB makes it H and WIFE makes it F. The
      // table sexes is brought up to date with the base because Membres_Nommes reads it for later
      // families.
      const std::string s = b == "HUSB" ? "H" : "F";
      (b == "HUSB" ? mari : femme) = p;
      char& connu = sexes[static_cast<size_t>(p)];
      if (connu != s[0]) {
        Ecrire_Sexe(p, s);
        connu = s[0];
      }
      break;
    }
    case "CHIL"_b:
      // Linked at the close, to the spouses found anywhere in the record.
      if (int32_t p = Personne(v)) {
        // CHIL lines for 3, 4 and 3 again give enfants 3, 4: the set refuses the repeat and the
        // vector keeps the order of the lines.
        if (enfantsVus.insert(p).second) enfants.push_back(p);
      } else if (plein) {
        Signaler(Omission::Renvoi, b, v);
      }
      break;
    case "TYPE"_b:
      if (parent == "EVEN") {
        // Kept for the NOTE lines under the same EVEN, which find their row by this code; TYPE has
        // to be read before them.
        typeEvenementCourant = Code_DuLibelle(v);
        Emplacement_Code(typeEvenementCourant, true);
      } else if (plein) {
        // A marriage's type, as another program writes it, is a note.
        if (!notesUnion.empty()) notesUnion += ' ';
        notesUnion += v;
      }
      break;
    case "NCHI"_b:
      if (plein) ligne(Message(793), ": ", v);
      break;
    case "MARB"_b:
    case "CENS"_b:
    case "MARC"_b:
    case "MARS"_b:
    case "MARL"_b:
    case "ENGA"_b:
    case "DIV"_b:
    case "DIVF"_b:
    case "ANUL"_b:
      // In a row of donneesUnion, column 1 holds the day, 2 the year and 3 free text. A k of 0
      // means that there is no row to write to.
      if (int k = Emplacement_Code(b, true)) donneesUnion[k][3] = v;
      break;
    case "NOTE"_b: {
      // A note record's pointer brings the record's text.
      const std::string texte = plein && v[0] == '@' ? Texte_Note(v) : std::string(v);
      if (plein && v[0] == '@' && texte.empty()) {
        Signaler(Omission::Renvoi, b, v);
        break;
      }
      if (parent == "EVEN") {
        if (int k = Emplacement_Libelle(typeEvenementCourant, true))
          donneesUnion[k][3] = vb::Trim(donneesUnion[k][3] + " " + texte);
        else
          Valeur_SansPlace(true);
      } else if (plein) {
        ligne(texte);
      }
      break;
    }
    case "DATE"_b: {
      const std::string& d = Date_Lisible(v);
      // The last four characters are tried as the year and what stands before them as the day: 12
      // JUN 1875 ends as the year 1875 and the day 12/6.
      std::string annee = d.size() >= 4 ? d.substr(d.size() - 4) : d;
      std::string jour = d.size() > 4 ? Date_Codee(vb::Trim(d.substr(0, d.size() - 4))) : std::string();
      // When these four characters are no year, one is looked for in the whole text. The day is
      // dropped, and the date as read goes to the notes so that its wording is kept.
      if (!Est_Annee(annee)) {
        annee = Annee_Trouvee(d);
        jour.clear();
        if (!d.empty()) ligne(Libelle_Parent() + " - " + d);
      }
      if (parent == "MARR") {
        // The date and place as the file writes them, for the report on a family without spouses.
        Ajouter(mariageLu, mariageLu.empty() ? "" : " ", v);
        anneeDebut = annee;
        // Put in front, so that a DATE read after PLAC still gives "12/6 @Lyon" and not the place
        // first.
        if (!jour.empty()) texteUnion = jour + " " + texteUnion;
      } else if (int k = Emplacement_Parent(true)) {
        donneesUnion[k][2] = annee;
        if (!jour.empty()) donneesUnion[k][1] = jour;
        AffichageDonneesMariage[k] = "1";
      } else {
        Valeur_SansPlace(true);
      }
      break;
    }
    case "PLAC"_b:
      if (parent == "MARR") {
        if (plein) {
          Ajouter(mariageLu, mariageLu.empty() ? "" : " ", v);
          texteUnion += '@';
          Ajouter_Cle(texteUnion, v);
          texteUnion += kCrLf;
        }
      } else if (int k = Emplacement_Parent(true, false)) {
        donneesUnion[k][3] = vb::Trim((donneesUnion[k][3] + " ").append(v));
      } else {
        Valeur_SansPlace(true);
      }
      break;
    case "SOUR"_b:
      // The citation keeps its pointer, a role still empty, and the level 1 tag above it: MARR for
      // a "2 SOUR" below "1 MARR", nothing for a "1 SOUR".
      if (plein && v[0] == '@') evenementsFamille.push_back({std::string(v), "", std::string(niveau >= 2 ? pile[1] : std::string_view())});
      else if (plein) ligne(Libelle_Parent(), " - ", Message(894), ": ", v);
      break;
    case "ADDR"_b:
      if (int k = Emplacement_Code("ADDR", true)) donneesUnion[k][3] = v;
      break;
    case "ADR1"_b:
    case "ADR2"_b:
    case "CITY"_b:
    case "STAE"_b:
    case "POST"_b:
    case "CTRY"_b:
    case "PHON"_b:
      if (int k = Emplacement_Libelle("ADDR", true)) Ajouter(donneesUnion[k][3], " - ", v);
      break;
    case "CONT"_b:
      if (plein) ligne(v);
      break;
    case "CONC"_b:
      // Joined without a break. Unless concAvecBlanc asks for one blank, the blanks counted at the
      // end of the previous line are put back, and valeurBrute keeps those in front of this one.
      if (concAvecBlanc) Ajouter(notesUnion, " ", v);
      else notesUnion += std::string(blancsFinPrecedent, ' ') + vb::RTrim(valeurBrute);
      break;
    case "AGNC"_b:
    case "CAUS"_b:
    case "REFN"_b: {
      const int32_t m = b == "AGNC" ? 877 : b == "CAUS" ? 878 : 646;
      if (plein) ligne(Libelle_Parent(), " - ", Message(m), ": ", v);
      break;
    }
    case "ROLE"_b:
      // In "1 SOUR", "2 EVEN MARR", "3 ROLE HUSB" the grandparent of ROLE is SOUR; the role goes
      // to the last citation read.
      if (grandParent == "SOUR" && !evenementsFamille.empty()) evenementsFamille.back().role = Texte_Role(v);
      break;
    case "RESI"_b:
      if (plein) ligne(Message(801), ": %", v);
      break;
    default:
      Balise_NonLue();
      break;
  }
}

// An unknown pointer, or a number past the end of textesNotes, gives an empty text, which the NOTE
// case reports as an unknown pointer.
std::string Import::Texte_Note(std::string_view pointeur) const {
  const int32_t d = Document(pointeur);
  return d > 0 && static_cast<size_t>(d) < textesNotes.size() ? textesNotes[static_cast<size_t>(d)] : std::string();
}

// Adds the members that the persons' own records name for this family. The list must be sorted:
// its keys are 2 * f for a spouse and 2 * f + 1 for a child, so family 3 is the run of keys 6 and
// 7, spouses before children.
void Import::Membres_Nommes() {
  const int32_t f = famillesNommees.Trouver(renvoi);
  if (f == 0) return;
  const auto debut = std::lower_bound(membresFamilles.begin(), membresFamilles.end(), std::pair<int32_t, int32_t>{2 * f, 0});
  for (auto it = debut; it != membresFamilles.end() && it->first <= 2 * f + 1; ++it) {
    const int32_t p = it->second;
    if (it->first & 1) {
      // A child the family does not list.
      if (enfantsVus.insert(p).second) enfants.push_back(p);
    } else if (p != mari && p != femme) {
      // A spouse the family does not name, by its sex.
      const char s = sexes[static_cast<size_t>(p)];
      // An H can only be the husband and an F only the wife. Of two persons of unknown sex in an
      // empty family, the first becomes the wife and the second the husband. A person whose place
      // is taken is left out.
      if (mari == 0 && (s == 'H' || (s != 'F' && femme != 0))) mari = p;
      else if (femme == 0 && s != 'H') femme = p;
    }
  }
}

// Tells whether the link would make the child its own ancestor, from the links made so far, so it
// must be asked before the new link is noted. If 1 is the father of 2 and 2 of 3, then taking 3 as
// the father of 1 climbs from 3 to 2 to 1 and gives true.
bool Import::Lien_EnBoucle(int32_t enfant, int32_t parent) {
  if (parent == 0) return false;
  if (parent == enfant) return true;
  // Only a person with a child of its own has descendants.
  if (static_cast<size_t>(enfant) >= parentLie.size() || !parentLie[static_cast<size_t>(enfant)]) return false;
  // The parent's ancestors, each looked at once, until the child is met.
  if (++tourBoucle == 0) {
    std::fill(vusBoucle.begin(), vusBoucle.end(), 0u);
    tourBoucle = 1;
  }
  // The closing of a family grows parentsLies past the larger of child and parent, so a parent
  // found in it is a valid index here too.
  if (vusBoucle.size() < parentsLies.size()) vusBoucle.resize(parentsLies.size(), 0);
  pileBoucle.assign(1, parent);
  while (!pileBoucle.empty()) {
    const int32_t x = pileBoucle.back();
    pileBoucle.pop_back();
    // A person numbered past the table has had no parents linked yet.
    if (static_cast<size_t>(x) >= parentsLies.size()) continue;
    const auto voir = [&](int32_t a) {
      if (a == 0 || vusBoucle[static_cast<size_t>(a)] == tourBoucle) return false;
      vusBoucle[static_cast<size_t>(a)] = tourBoucle;
      pileBoucle.push_back(a);
      return a == enfant;
    };
    for (int32_t a : parentsLies[static_cast<size_t>(x)])
      if (voir(a)) return true;
    // Parents from the child's other families count as well: they still list the child among their
    // own, even where another parent has replaced them in the base.
    for (auto [it, fin] = autresParentsLies.equal_range(x); it != fin; ++it)
      if (voir(it->second)) return true;
  }
  return false;
}

// The order matters: Membres_Nommes completes the spouses and children before mari and femme are
// tested, and the children are linked before the return that skips the union, since they keep
// their parents without one.
void Import::Fermer_Famille() {
  // Counted before Membres_Nommes, so for the HUSB and WIFE lines of the record itself, even when
  // their pointers are unknown.
  if (mariNomme && femmeNommee) ++famillesDeuxConjoints;
  Membres_Nommes();
  if (!mari && !femme && (!enfants.empty() || !anneeDebut.empty() || !texteUnion.empty() || !notesUnion.empty())) {
    // Nobody the base can hold it by: its children stay without parents,
    // its marriage is left out; what it held is listed.
    std::string tenu;
    if (!mariageLu.empty()) tenu.append("MARR ").append(mariageLu);
    if (!enfants.empty()) {
      if (!tenu.empty()) tenu += " ; ";
      tenu += "CHIL";
      for (size_t i = 0; i < enfants.size(); ++i) tenu.append(i ? ", " : " ").append(Nom_Connu(enfants[i]));
    }
    if (tenu.empty()) tenu = vb::Trim(notesUnion);
    Signaler(Omission::SansConjoint, "FAM", tenu);
  }
  for (int32_t enfant : enfants) {
    // A child that is a spouse of the family, or an ancestor of one, is left
    // without these parents: every ancestor walk would go round in a circle.
    if (Lien_EnBoucle(enfant, mari) || Lien_EnBoucle(enfant, femme)) {
      Signaler(Omission::Boucle, "CHIL", Nom_Connu(enfant));
      continue;
    }
    // Notes the link for Lien_EnBoucle: the first father (k 0) and mother (k 1) stay in
    // parentsLies, and different ones go to autresParentsLies. The base is written apart, through
    // liaisons.
    const auto lier = [this, enfant](int32_t parent, int k) {
      const auto n = static_cast<size_t>(std::max(enfant, parent)) + 1;
      if (parentsLies.size() < n) {
        parentsLies.resize(n, {0, 0});
        parentLie.resize(n);
      }
      // Taken after the resize, which may move the table and leave an earlier reference dangling.
      int32_t& premier = parentsLies[static_cast<size_t>(enfant)][static_cast<size_t>(k)];
      if (premier == 0) premier = parent;
      else if (premier != parent) autresParentsLies.emplace(enfant, parent);
      parentLie[static_cast<size_t>(parent)] = true;
    };
    if (mari) lier(mari, 0);
    if (femme) lier(femme, 1);
    if (mari) {
      liaisons->Pere(enfant, mari);
      liaisons->Enfant(mari, enfant);
    }
    if (femme) {
      liaisons->Mere(enfant, femme);
      liaisons->Enfant(femme, enfant);
    }
  }
  const bool contenu = contenuUnion || !anneeDebut.empty() || !texteUnion.empty() || !notesUnion.empty() ||
                       !evenementsFamille.empty();
  // Gives the record's reports the names of the couple, or the one name known. It runs before the
  // return for families without a union, and again once the union is written, for any report added
  // in between.
  const auto nommer = [this] {
    if (premierSignalement == signalements.size()) return;
    // A copy: the second look-up may grow the table the first name lies in.
    const std::string a = Nom_Connu(mari);
    const std::string& b = Nom_Connu(femme);
    Nommer_Signalements(a.empty() || b.empty() ? a + b : a + " & " + b);
  };
  nommer();
  // One spouse keeps the union when the family holds more than its children.
  if (!(mari && femme) && !((mari || femme) && contenu)) return;
  // Tested before the increment, so the highest number given out is kMaxEnregistrements itself.
  if (NumeroMaxMariage >= kMaxEnregistrements) vb::Raise(vb::ErrOverflow, Message(2934));
  const int32_t m = ++NumeroMaxMariage;
  if (m % 100 == 0) {
    const std::string ligne1 = Message(918);
    Progression(&ligne1, "Numéro d'ordre " + std::to_string(m));
  }
  Ecrire_Epoux(m, mari);
  Ecrire_Epouse(m, femme);
  if (mari) liaisons->Union(mari, m);
  if (femme) liaisons->Union(femme, m);
  Ecrire_AnneeDebutMariage(m, anneeDebut);
  Ecrire_AnneeFinMariage(m, "");
  const std::string lignes = Lignes_MotsCles(donneesUnion, true);
  // The first line holds the marriage day and place alone: what follows it
  // (keywords, notes, a TYPE) never reads as the day.
  if (!lignes.empty() || !notesUnion.empty()) {
    // A day without a place, "12/6 ", becomes "12/6" and a break; an empty text becomes a lone
    // break, which leaves the first line blank.
    if (texteUnion.size() < 2 || texteUnion.compare(texteUnion.size() - 2, 2, kCrLf) != 0)
      texteUnion = vb::RTrim(texteUnion) + kCrLf;
    texteUnion += lignes;
  }
  if (!notesUnion.empty() || !texteUnion.empty()) Ecrire_TexteMariage(m, Texte_Coupe(texteUnion + notesUnion));
  nommer();
  for (EvenementCite& c : evenementsFamille) {
    // A citation under an event of the family takes that event as its role.
    if (c.role.empty()) c.role = Role_Citation(c);
    const int32_t e = Evenement(c.renvoi);
    if (e == 0) continue;
    const std::string& role = Code_DuLibelle(c.role);
    // Both spouses get the same role: a citation with ROLE HUSB writes the husband's role on the
    // wife's link too.
    if (mari) liaisons->Evenement(mari, e, role);
    if (femme) liaisons->Evenement(femme, e, role);
  }
}

// ---- individuals ---------------------------------------------------------------------------

std::string Import::Role_Citation(const EvenementCite& c) {
  // Under an event the citation takes that event as its role; outside any,
  // the role of a source's citation.
  return !c.roleParDefaut.empty() ? Code_DuLibelle(c.roleParDefaut) : Message(kMsgRoleSource);
}

// Writes the waiting citation and ends the wait. A citation waits because its ROLE stands on a
// later line; the ROLE, the next SOUR or the end of the person's record brings it here, the last
// two with the default role.
void Import::Lier_EnAttente(const std::string& role) {
  enAttente = false;
  const int32_t e = Evenement(attente.renvoi);
  if (personneEnCours != 0 && e != 0) liaisons->Evenement(personneEnCours, e, role);
}

void Import::Ligne_IndividuPasse2() {
  const std::string_view v = valeur;
  const int32_t p = personneEnCours;
  switch (Cle_Balise(balise)) {
    case "ASSO"_b:
      // Kept until the RELA line, which holds the text of the link; an ASSO without RELA writes no
      // link.
      if (int32_t a = Personne(v)) associe = a;
      break;
    case "RELA"_b:
      if (p && associe) liaisons->Lien(p, associe, Texte_Role(v));
      break;
    case "ALIA"_b: {
      const int32_t autre = Personne(v);
      if (p && autre) liaisons->Lien(p, autre, Message(815));
      break;
    }
    case "SOUR"_b:
      if (enAttente) Lier_EnAttente(Role_Citation(attente));
      if (!v.empty() && v[0] == '@') {
        // A citation under an event takes that event as its role when no ROLE comes.
        attente = {std::string(v), "", std::string(niveau >= 2 ? pile[1] : std::string_view())};
        enAttente = true;
      }
      break;
    case "ROLE"_b:
      if (enAttente) Lier_EnAttente(Code_DuLibelle(Texte_Role(v)));
      break;
    case "NOTE"_b:
    case "TITL"_b:
      if (!v.empty() && v[0] == '@') {
        const int32_t d = Document(v);
        if (p && d) liaisons->Document(p, d);
      }
      break;
  }
}

void Import::Fermer_IndividuPasse2() {
  if (enAttente) Lier_EnAttente(Role_Citation(attente));
  if (premierSignalement < signalements.size()) Nommer_Signalements(Nom_Connu(personneEnCours));
}

}  // namespace gedcom
