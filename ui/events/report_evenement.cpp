/*
 * Carries one event, as the window's boxes hold it, into person and union records once the user
 * has said yes. The person's own birth or death fields come first, in Reporter_Champs; then
 * Regles_Famille walks the event's other participants and gives each matching entry to
 * Appliquer_Regle, which chooses by event type and by the two roles. A marriage ends in a new
 * union, or in Reporter_EvenementMariage when the couple has one already. Nothing is kept between
 * calls except in the base itself, so its index, person order and counters have to be updated
 * together with the records.
 */
#include "ui/events/report_evenement.h"

#include <algorithm>
#include <initializer_list>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/pickers/liens_parents.h"
#include "ui/pickers/textes_fiche.h"

namespace {

constexpr int kPere = 609, kMere = 608, kUnion = 639, kReporter = 939;
// The child's name enters these notices in two ways: 934 and 935 take it as a parameter, 519 and
// 520 are appended after it.
constexpr int kAutrePere = 934, kAutreMere = 935, kAutrePereEnfant = 519, kAutreMereEnfant = 520;

// The event holds labels, not codes, so the code is converted first and the two labels are
// compared.
bool Est(const std::string& libelle, const char* code) { return libelle == Convertir_CodeLibelle(code); }

bool Oui(const std::string& question, int icone = 0) {
  return vb::MsgBox(question, vb::vbYesNo + icone) == vb::vbYes;
}

std::string Question(int message, int32_t a, int32_t b) {
  return Remplacer_Param2(Remplacer_Param1(Lire_Message(message), Nom_Personne(a)), Nom_Personne(b));
}

// The place as it is written after its marker.
std::string Lieu_Code(const std::string& lieu) { return Texte_Protege(Coder_Cle(lieu)); }

int32_t Parent(int32_t enfant, bool pere) { return pere ? Lire_Pere(enfant) : Lire_Mere(enfant); }

// `parent` offered as the father (mother) of `enfant`: asked when the child
// has none, told when it has another (`autre`, OK only), nothing when it is
// that parent already. Neither the child nor one of its descendants is ever
// offered (an ancestor walk would go round in a circle).
void Proposer_ParentEnfant(int32_t enfant, int32_t parent, bool pere, int icone, const std::string& autre) {
  // Tested before anything else, so an unacceptable parent brings neither the question nor the
  // notice that the child has another.
  if (!Parent_Acceptable(enfant, parent)) return;
  const int32_t actuel = Parent(enfant, pere);
  if (actuel == 0) {
    if (Oui(Question(pere ? kPere : kMere, enfant, parent), icone)) Donner_Parent(enfant, parent, pere);
  } else if (actuel != parent) {
    vb::MsgBox(autre, vb::vbOKOnly);
  }
}

// The first union of p whose other partner is d (p the husband or the wife).
int32_t Union_Avec(int32_t p, int32_t d, bool pEpoux) {
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t m = Union_Personne(p, k);
    if (m == 0) break;
    if ((pEpoux ? Lire_Epouse(m) : Lire_Epoux(m)) == d) return m;
  }
  return 0;
}

// A new union of p and d after question 639, then the children of each
// partner who lack the other one's side are offered that partner.
void Nouvelle_Union(int32_t p, int32_t d, bool pEpoux, const std::string& debut, const std::string& fin,
                    const std::string& texte, bool indexer) {
  if (!Oui(Remplacer_Param1(Lire_Message(kUnion), Nom_Personne(d)), vb::vbQuestion)) return;
  // The number is taken only after the yes, so a refusal leaves no gap. Both partners then list
  // the union, which lets Union_Avec find it from either side.
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, pEpoux ? p : d);
  Ecrire_Epouse(m, pEpoux ? d : p);
  Maj_UnionsPersonne(d, m, "A");
  Maj_UnionsPersonne(p, m, "A");
  Ecrire_AnneeDebutMariage(m, debut);
  Ecrire_AnneeFinMariage(m, fin);
  Ecrire_TexteMariage(m, texte);
  if (indexer) {
    Maj_IndexPersonne(p, "", texte);
    Maj_IndexPersonne(d, "", texte);
  }
  // The children of each partner who lack the other one's side.
  Proposer_Parent(d, p, pEpoux);
  // Here d is offered to p's children in the opposite role: with pEpoux true, as their mother.
  Proposer_Parent(p, d, !pEpoux);
}

// The union text of a marriage: the coded day-month, then " @" and the place.
std::string Texte_Union(const EvenementEnCours& e) {
  // For 12 mai 1850 at Saint Malo this gives 12/5 @Saint.Malo; the place is coded without its
  // blank because a blank ends a marker's value.
  std::string texte = Coder_Date(Decouper_DateEvenement(e.date).jour);
  if (!vb::Trim(e.lieu).empty()) texte += " @" + Lieu_Code(e.lieu);
  return texte;
}

// One rule for p and the other participant d in role `roleD`; true when the
// rest of d's entries are not to be looked at.
bool Appliquer_Regle(const EvenementEnCours& e, int32_t p, int32_t d, const std::string& roleD) {
  const std::string& r = e.role;
  // The sex of d is checked along with its parent or partner role, so a man entered as the mother
  // leads to no union and is not offered as a parent.
  const std::string sexe = Lire_Sexe(d);
  const bool homme = sexe == "H", femme = sexe == "F";
  const DateEvenement date = Decouper_DateEvenement(e.date);
  if (Est(e.type, "BIRT") || Est(e.type, "CHR")) {
    if (Est(r, "FATH") || Est(r, "MOTH")) {
      const bool pere = Est(r, "FATH");
      if (Est(roleD, "CHIL")) {
        Proposer_ParentEnfant(d, p, pere, 0,
                              Remplacer_Param1(Lire_Message(pere ? kAutrePere : kAutreMere), Nom_Personne(d)));
      } else if (pere ? Est(roleD, "MOTH") && femme : Est(roleD, "FATH") && homme) {
        if (Union_Avec(p, d, pere) == 0) Nouvelle_Union(p, d, pere, "", "", "", false);
      }
    } else if (Est(r, "CHIL")) {
      if (Est(roleD, "FATH") && homme)
        Proposer_ParentEnfant(p, d, true, vb::vbQuestion, Nom_Personne(p) + " " + Lire_Message(kAutrePereEnfant));
      else if (Est(roleD, "MOTH") && femme)
        Proposer_ParentEnfant(p, d, false, vb::vbQuestion, Nom_Personne(p) + " " + Lire_Message(kAutreMereEnfant));
    } else if ((Est(r, "GODF") || Est(r, "GODM")) && Est(roleD, "CHIL")) {
      // The link goes into the godchild's own list with the godparent's role. Returning true keeps
      // a second entry of the same child from asking again.
      if (Oui(Lire_Message(kReporter) + " " + Nom_Personne(d))) Maj_LiensPersonne(d, p, r, "A");
      return true;
    }
  } else if (Est(e.type, "MARR")) {
    const bool epoux = Est(r, "HUSB");
    // The && terms belong to the branches of the ternary: a p who is not the husband must be the
    // wife, facing a male husband.
    if (epoux ? Est(roleD, "WIFE") && femme : Est(r, "WIFE") && Est(roleD, "HUSB") && homme) {
      if (const int32_t m = Union_Avec(p, d, epoux); m != 0)
        Reporter_EvenementMariage(e, m);
      else
        Nouvelle_Union(p, d, epoux, date.annee, "", Texte_Union(e), true);
    }
  } else if (Est(e.type, "DEAT") || Est(e.type, "BURI")) {
    const bool veuf = Est(r, "WIDR");
    if (veuf ? Est(roleD, "DEAD") && femme : Est(r, "WIDW") && Est(roleD, "DEAD") && homme) {
      // A death or burial tells only when the union ended, so the year goes in as the end year and
      // the start stays empty. A union found already is left as it is.
      if (Union_Avec(p, d, veuf) == 0) Nouvelle_Union(p, d, veuf, "", date.annee, "", false);
    }
  }
  return false;
}

// The family rules of the event type and p's role, against every other
// participant (never p itself, were it linked already).
void Regles_Famille(const EvenementEnCours& e, int32_t p, bool chaqueEntree) {
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t d = Lien_Evenement(e.numero, k);
    if (d == 0) break;
    if (d == p) continue;
    for (int32_t j = 1; j <= 200; ++j) {
      const int32_t ev = Evenement_Personne(d, j);
      if (ev == 0) break;
      if (ev != e.numero) continue;
      // The rule must stay the left operand: it runs for this entry in any case, and only then is
      // it decided whether d's further entries count.
      if (Appliquer_Regle(e, p, d, Libelle_RoleEvenement(d, j)) || !chaqueEntree) break;
    }
  }
}

// The birth (naissance) or death fields of p.
void Reporter_Champs(const EvenementEnCours& e, int32_t p, bool naissance) {
  const DateEvenement date = Decouper_DateEvenement(e.date);
  const std::string lieu = vb::Trim(e.lieu);
  const std::string jour = naissance ? Lire_JourNaissance(p) : Lire_JourDeces(p);
  const std::string annee = vb::Trim(naissance ? Lire_AnneeNaissance(p) : Lire_AnneeDeces(p));
  const std::string lieuFiche = naissance ? Lire_LieuNaissance(p) : Lire_LieuDeces(p);
  // The stored day-month and year are joined in the form of the box, as 3 avril 1849 against 12
  // mai 1850; the trim covers a missing part.
  const bool dateDiffere = date.complete && vb::Trim(e.date) != vb::Trim(jour + " " + annee);
  const bool lieuDiffere = !lieu.empty() && lieu != lieuFiche;
  if (!dateDiffere && !lieuDiffere) return;
  if (!Oui(Lire_Message(kReporter))) return;
  if (date.complete && date.annee != annee) {
    if (naissance) {
      // In sort mode 1 the order depends on the birth year, so the old key and rank are taken
      // before the new year is written.
      const std::string ancienneCle = Cle_AnneeNaissance(p);
      const int32_t rang = ModeTri == "1" ? Chercher_RangPersonne(p) : 0;
      Ecrire_AnneeNaissance(p, date.annee);
      const std::string nouvelleCle = Cle_AnneeNaissance(p);
      if (ModeTri == "1" && nouvelleCle != ancienneCle) {
        if (rang != 0) {
          Maj_TriPersonnes(rang, p, "S");
          --NbPersonnesTriees;
        }
        // The rank is computed with p already out of the order and the count lowered, so p is not
        // placed against its own old entry.
        const int32_t position = Calculer_RangInsertion(p);
        ++NbPersonnesTriees;
        Maj_TriPersonnes(position, p, "A");
        TriPersonnesModifie = "1";
      }
      Indexer_Personne(p, ancienneCle, nouvelleCle);
    } else {
      Ecrire_AnneeDeces(p, date.annee);
    }
  }
  if (date.complete && date.jour != jour) {
    const std::string nouveau = Coder_Date(date.jour);
    // The identity is written as one string of five fields, so the unchanged ones are read back
    // and passed along: for a birth, 3/4;7/8 becomes 12/5;7/8.
    Ecrire_Identite(p, Lire_Nom(p) + ";" + Lire_Prenom(p) + ";" + Lire_AutresPrenoms(p) + ";" +
                           (naissance ? nouveau : Lire_JourNaissanceCode(p)) + ";" +
                           (naissance ? Lire_JourDecesCode(p) : nouveau));
  }
  if (lieuDiffere) {
    const std::string ancien = Lire_TextePersonne(p);
    const std::string texte = Substituer_Lieu(ancien, naissance ? '$' : '~', Lieu_Code(lieu));
    Maj_IndexPersonne(p, ancien, texte);
    Ecrire_TextePersonne(p, texte);
  }
}

}  // namespace

DateEvenement Decouper_DateEvenement(const std::string& date) {
  DateEvenement d;
  const std::string texte = vb::Trim(date);
  // The length test protects the substr calls below. A text that yields no weekday, such as mai
  // 1850, counts as incomplete and leaves both parts empty.
  if (texte.size() < 4 || Nommer_JourSemaine(texte).empty()) return d;
  d.complete = true;
  d.annee = texte.substr(texte.size() - 4);
  d.jour = vb::Trim(texte.substr(0, texte.size() - 4));
  return d;
}

std::string Substituer_Lieu(const std::string& texte, char marqueur, const std::string& valeur) {
  if (const size_t m = texte.find(marqueur); m != std::string::npos) {
    // The old value stops at the first blank or CR, so valeur should hold neither, or a later
    // replacement would leave its tail behind.
    const size_t fin = texte.find_first_of(" \r", m + 1);
    return texte.substr(0, m + 1) + valeur + (fin == std::string::npos ? std::string() : texte.substr(fin));
  }
  const std::string ajout = std::string(" ") + marqueur + valeur;
  if (const size_t cr = texte.find('\r'); cr != std::string::npos) return texte.substr(0, cr) + ajout + texte.substr(cr);
  return texte + ajout;
}

void Reporter_EvenementPersonne(const EvenementEnCours& e, const int32_t& p) {
  if (Est(e.type, "BIRT") && Est(e.role, "CHIL")) Reporter_Champs(e, p, true);
  if (Est(e.type, "DEAT") && Est(e.role, "DEAD")) Reporter_Champs(e, p, false);
  Regles_Famille(e, p, false);
}

void Lier_NouveauParticipant(const EvenementEnCours& e, const int32_t& n) { Regles_Famille(e, n, true); }

void Reporter_EvenementMariage(const EvenementEnCours& e, const int32_t& m) {
  const DateEvenement date = Decouper_DateEvenement(e.date);
  const std::string lieu = vb::Trim(e.lieu);
  const std::string jour = Lire_JourMariage(m), annee = vb::Trim(Lire_AnneeDebutMariage(m));
  const std::string lieuUnion = Lire_LieuMariage(m);
  const bool dateDiffere = date.complete && vb::Trim(e.date) != vb::Trim(jour + " " + annee);
  if (!dateDiffere && lieu == lieuUnion) return;
  if (!Oui(Lire_Message(kReporter))) return;
  if (date.complete && date.annee != annee) Ecrire_AnneeDebutMariage(m, date.annee);
  const bool jourDiffere = date.complete && date.jour != jour;
  // An empty place box is no difference here, so a yes never erases the union's place.
  const bool lieuDiffere = !lieu.empty() && lieu != lieuUnion;
  if (!jourDiffere && !lieuDiffere) return;
  const std::string ancien = Lire_TexteMariage(m);
  std::string texte = ancien;
  if (jourDiffere) {
    // The day-month is the first line up to its "@" (all of it without one).
    const size_t finLigne = std::min(texte.find('\r'), texte.size());
    const size_t arobase = texte.substr(0, finLigne).find('@');
    const std::string code = Coder_Date(date.jour);
    // 3/4 @Paris becomes 12/5 @Paris and 3/4 alone becomes 12/5; the lines after the first are
    // kept either way.
    texte = arobase == std::string::npos ? code + texte.substr(finLigne) : code + " " + texte.substr(arobase);
  }
  if (lieuDiffere) texte = Substituer_Lieu(texte, '@', Lieu_Code(lieu));
  // The index entries of both partners follow the union's text; a side recorded as 0 has no person
  // to update.
  for (int32_t conjoint : {Lire_Epoux(m), Lire_Epouse(m)})
    if (conjoint != 0) Maj_IndexPersonne(conjoint, ancien, texte);
  Ecrire_TexteMariage(m, texte);
}
