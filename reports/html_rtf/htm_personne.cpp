/*
 * Writes a person into an HTML report: a quick-list row or a sheet on #88, or for a site an index
 * entry on #88 and a page on #89. HTM_Personne and HTM_PagePersonne choose by ModeSite and
 * ListeRapide; the sheet and the page both run through Fiche, which prints the identity items and
 * then the optional sections with markup suited to its site flag. Links depend on the marks of
 * persons, events and documents. After a sheet or a ModeSite 1 page the person's unwritten events
 * and documents follow and are marked '2'. Names and dates pass through one cache, active while a
 * NomsRetenus lives.
 */
#include "reports/html_rtf/htm_personne.h"

#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/person_sheet.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/strings.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/htm_evenement.h"
#include "reports/html_rtf/r_html.h"

namespace {

constexpr int32_t kMaxListe = kMaxListeFiche;
constexpr int32_t kMaxMotsCles = 10;

// Paired numbers are the plural and the singular heading of a section; whether the person's list
// has a second entry picks between them.
constexpr int32_t kMsgConjoints = 579, kMsgConjoint = 748;
constexpr int32_t kMsgJusquEn = 606;
constexpr int32_t kMsgMariage = 642;
constexpr int32_t kMsgEvenements = 643, kMsgEvenement = 644;
constexpr int32_t kMsgDocuments = 645, kMsgDocument = 646;
constexpr int32_t kMsgHomme = 661, kMsgFemme = 663, kMsgSexeIndetermine = 664;
constexpr int32_t kMsgEnfants = 666, kMsgEnfant = 750;
constexpr int32_t kMsgPere = 681, kMsgMere = 683;
constexpr int32_t kMsgNaissance = 754, kMsgDeces = 755;
constexpr int32_t kMsgNom = 818;
constexpr int32_t kMsgRelation = 882, kMsgRelations = 910;
constexpr int32_t kMsgFratrie = 926;
constexpr int32_t kMsgPrenom = 1046, kMsgAutresPrenoms = 1047;


std::string Num(int32_t n) { return std::to_string(n); }
std::string H(const std::string& s) { return Cnvt_HtmlPage(s); }
std::string HMsg(int32_t m) { return Cnvt_HtmlPage(Lire_Message(m)); }

// What the sheets say of a person: its name as it stands and escaped, and
// its escaped life dates.
struct Nommee {
  std::string brut, nom, dates;
  // The two flags are set separately: a first call without dates leaves them unread, and a later
  // call that wants them completes the same entry.
  bool nomLu = false, datesLues = false;
};

// The names kept while a NomsRetenus lives, by person number.
struct {
  int retenus = 0;
  std::vector<Nommee> personnes;
} g_noms;

// Person p's name, and its life dates when `avecDates`: kept while a
// NomsRetenus lives, else read again (and valid until the next call).
const Nommee& Nommee_Personne(int32_t p, bool avecDates) {
  static Nommee seule;
  Nommee* e = &seule;
  // A number outside 0 to NumeroMaxPersonne falls back to the single static entry even while names
  // are kept.
  if (g_noms.retenus > 0 && p >= 0 && p <= NumeroMaxPersonne) {
    const size_t i = static_cast<size_t>(p);
    // One resize covers the whole range, so references to entries stay good as long as
    // NumeroMaxPersonne does not grow meanwhile. Kept names are not read again, so a change to the
    // base shows only after the last NomsRetenus has gone.
    if (g_noms.personnes.size() <= i) g_noms.personnes.resize(static_cast<size_t>(NumeroMaxPersonne) + 1);
    e = &g_noms.personnes[i];
  } else {
    // Clearing the entry resets its flags, which forces a fresh read and overwrites what an
    // earlier reference showed.
    seule = {};
  }
  if (!e->nomLu) {
    e->brut = Nom_PersonneSeul(p);
    e->nom = H(e->brut);
    e->nomLu = true;
  }
  if (avecDates && !e->datesLues) {
    e->dates = H(Nommer_PersonneDates(p));
    e->datesLues = true;
  }
  return *e;
}

std::string Classe(int32_t n) {
  const std::string s = Lire_Sexe(n);
  return s == "H" ? "Homme" : s == "F" ? "Femme" : "Indetermine";
}

// The lines of a subtitle: the text before its first NUL, then each further
// line that starts before the subtitle's last character. None without NUL.
std::vector<std::string> Lignes_SousTitre(const std::string& s) {
  std::vector<std::string> lignes;
  size_t nul = s.find('\0');
  if (nul == std::string::npos) return lignes;
  lignes.push_back(s.substr(0, nul));
  // With "a", a NUL and "bc" the size is 4: the first line is "a", then debut is 2, no further NUL
  // is found, nul becomes 4 and "bc" is added; debut is then 5 and the loop ends. A subtitle
  // ending in a NUL gives no extra empty line for it.
  for (size_t debut = nul + 1; debut + 1 < s.size(); debut = nul + 1) {
    nul = s.find('\0', debut);
    if (nul == std::string::npos) nul = s.size();
    lignes.push_back(s.substr(debut, nul - debut));
  }
  return lignes;
}

// The subtitle as the quick-list row and the index entry read it: ending
// with a NUL ("" is a single NUL).
std::string Termine_ParNul(std::string s) {
  // Without the NUL, Lignes_SousTitre would return nothing for plain text; with it "abc" gives one
  // line and "" gives one empty line.
  if (s.empty() || s.back() != '\0') s += '\0';
  return s;
}

// A day and month D in display form and a year Y with the weekday before
// them when they make a complete date: "lundi 12 mars 1850".
std::string Texte_Date(const std::string& d, const std::string& y) {
  return vb::Trim(Nommer_JourSemaine(vb::Trim(d + " " + y)) + d + " " + y);
}

// The years of union m: " - 1850-1870", " - vers 1850", " jusqu'en 1870".
std::string Annees_Union(int32_t m) {
  const std::string s = vb::Trim(Lire_AnneeDebutMariage(m)), e = vb::Trim(Lire_AnneeFinMariage(m));
  const std::string q = Qualificatif_Union(Lire_JourMariageCode(m));
  // The qualifier goes with the starting year only; an end year known alone takes the message
  // instead, and with neither the result is empty.
  if (!s.empty()) return H(" - " + q + s + (e.empty() ? "" : "-" + e));
  if (!e.empty()) return H(Lire_Message(kMsgJusquEn) + e);
  return {};
}

// One of the ten data keywords of a person or union read into `donnees`,
// as "label" and "value"; nothing when k ends the list or has no data.
struct MotCle {
  std::string libelle, valeur;
};
std::vector<MotCle> Mots_Cles(const TableMotsCles& donnees, const std::string (&codes)[11],
                              const std::string (&libelles)[11], const std::string (&affichage)[11]) {
  std::vector<MotCle> mots;
  for (size_t k = 1; k <= kMaxMotsCles; ++k) {
    // Slot 0 of these tables is not used, hence 11 entries for ten keywords. A blank or empty code
    // ends the list, while a keyword without data is only skipped.
    if (codes[k] == " " || codes[k].empty()) break;
    if (k >= donnees.size()) break;
    const auto& d = donnees[k];
    if (d[1].empty() && d[2].empty() && d[3].empty()) continue;
    std::string valeur;
    // The date, from d[1] and d[2], appears only when the display flag is "1"; the text in d[3] is
    // added regardless, so an entry holding just an undisplayed date still yields its label with
    // an empty value.
    if (affichage[k] == "1") valeur = H(Texte_Date(Traduire_Date(d[1]), d[2]));
    if (!d[3].empty()) valeur += " " + H(d[3]);
    mots.push_back({H(Convertir_CodeLibelle(libelles[k])), valeur});
  }
  return mots;
}

enum class Forme {
  Pere,      // link, name, closing link, life dates
  Conjoint,  // link, name, " ", closing link, life dates (mother, spouse)
  Proche,    // as Conjoint in the block; the life dates inside the link in a page
};

// One sheet being written: the page block (site false) or the site page.
class Fiche {
 public:
  // Reads the sex once to tell which spouse of a union is the other one. It prints nothing, so the
  // caller opens the table cell around Identite and closes the table after Sections.
  Fiche(int32_t n, bool site, FichierHtml& f) : n_(n), site_(site), f_(f), homme_(Lire_Sexe(n) == "H") {}

  void Identite() {
    const std::string sexe = Lire_Sexe(n_);
    const int32_t msg = sexe == "H" ? kMsgHomme : sexe == "F" ? kMsgFemme : kMsgSexeIndetermine;
    f_.Print(site_ ? "<BR><STRONG>" + HMsg(msg) + "</STRONG>" : "<LI><STRONG>" + HMsg(msg) + "</STRONG></LI>");
    Item(kMsgNom, Lire_Nom(n_));
    Item(kMsgPrenom, Lire_Prenom(n_));
    Item(kMsgAutresPrenoms, Lire_AutresPrenoms(n_));

    const std::string lieuN = Lire_LieuNaissance(n_), lieuD = Lire_LieuDeces(n_);
    // The birth item is printed even when nothing is known, but death needs a year or a day: a
    // place of death alone prints nothing.
    std::string ligne = Element(HMsg(kMsgNaissance), H(Texte_Date(Lire_JourNaissance(n_), Lire_AnneeNaissance(n_))) +
                                                         (lieuN.empty() ? "" : H(" " + lieuN)));
    if (!Lire_AnneeDeces(n_).empty() || !Lire_JourDeces(n_).empty())
      ligne += Element(HMsg(kMsgDeces), H(Texte_Date(Lire_JourDeces(n_), Lire_AnneeDeces(n_))) +
                                            (lieuD.empty() ? "" : H(" " + lieuD)));
    f_.Print(ligne);

    TableMotsCles donnees;
    Lire_MotsClesPersonne(n_, donnees);
    for (const MotCle& m : Mots_Cles(donnees, CodesDonneesIndividu, LibellesDonneesIndividu, AffichageDonneesIndividu))
      f_.Print(Element(m.libelle, m.valeur));

    const std::string numeros = Numeros_References(n_);
    if (!numeros.empty()) f_.Print(Element(H(Convertir_CodeLibelle("NUMB")), H(numeros)));
  }

  void Sections() {
    if (ImprParents != 0) Parents();
    // Testing the first entry here keeps an empty section from printing its heading; Parents and
    // Fratrie make their own test.
    if (ImprConjoints != 0 && Union_Personne(n_, 1) != 0) Unions();
    if (ImprEnfants != 0 && Enfant_Personne(n_, 1) != 0) Enfants();
    if (ImprFratrie != 0) Fratrie();
    if (ImprLiens != 0 && Lien_Personne(n_, 1) != 0) Liens();
    if (ImprEvenements != 0 && Evenement_Personne(n_, 1) != 0) Evenements();
    if (ImprDocuments != 0 && Document_Personne(n_, 1) != 0) Documents();
    if (ImprTexte != 0) {
      const std::string notes = Construire_NotesRtf(n_);
      if (!notes.empty()) {
        f_.Print("<TR><TD>");
        f_.Print(Convertir_RtfHtml(notes));
        f_.Print("</TD></TR>");
      }
    }
  }

 private:
  // An identity item: "<LI><STRONG>label</STRONG> : value</LI>" in the
  // block, "<BR><STRONG>label</STRONG> : value" in a page; both escaped.
  std::string Element(const std::string& libelle, const std::string& valeur) const {
    return (site_ ? "<BR><STRONG>" : "<LI><STRONG>") + libelle + "</STRONG> : " + valeur + (site_ ? "" : "</LI>");
  }
  void Item(int32_t msg, const std::string& valeur) {
    if (!valeur.empty()) f_.Print(Element(HMsg(msg), H(valeur)));
  }

  std::string Reference(int32_t p, Forme forme) const {
    // In ModeSite 3 a page links every person whatever the mark. For person 12 the target is
    // "#i12" in the block and "i12.htm" in a page.
    const bool lien = Marque_Htm(MarquesPersonnesHtm, p) == '1' || (site_ && ModeSite == 3);
    const std::string ouvre = !lien ? "" : site_ ? "<A HREF=\"i" + Num(p) + ".htm\">" : "<A HREF=\"#i" + Num(p) + "\">";
    const std::string ferme = lien ? "</A> " : "";
    const Nommee& nommee = Nommee_Personne(p, true);
    switch (forme) {
      case Forme::Pere: return ouvre + nommee.nom + ferme + nommee.dates;
      case Forme::Proche:
        if (site_) return ouvre + nommee.nom + nommee.dates + ferme;
        [[fallthrough]];
      case Forme::Conjoint: break;
    }
    return ouvre + nommee.nom + " " + ferme + nommee.dates;
  }

  // The heading of the unions and children sections: its "<TR><TD>" on a
  // line of its own in the block.
  void Titre_Section(int32_t msg, const std::string& liste) {
    if (site_) {
      f_.Print("<TR><TD><H4>" + HMsg(msg) + "</H4>" + liste);
    } else {
      f_.Print("<TR><TD>");
      f_.Print("<H4>" + HMsg(msg) + "</H4>" + liste);
    }
  }

  void Parents() {
    const int32_t pere = Lire_Pere(n_), mere = Lire_Mere(n_);
    if (pere == 0 && mere == 0) return;
    f_.Print("<TR><TD><UL>");
    if (pere != 0) f_.Print("<LI><STRONG>" + HMsg(kMsgPere) + "</STRONG> : " + Reference(pere, Forme::Pere) + "</LI>");
    if (mere != 0) f_.Print("<LI><STRONG>" + HMsg(kMsgMere) + "</STRONG> : " + Reference(mere, Forme::Conjoint) + "</LI>");
    f_.Print("</UL></TD></TR>");
  }

  void Unions() {
    const bool plusieurs = Union_Personne(n_, 2) != 0;
    Titre_Section(plusieurs ? kMsgConjoints : kMsgConjoint, plusieurs ? "<OL TYPE=a>" : "<UL>");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t m = Union_Personne(n_, k);
      if (m == 0) break;
      // Someone who is not "H", undetermined sex included, is taken as the wife, so the husband is
      // shown.
      const int32_t conjoint = homme_ ? Lire_Epouse(m) : Lire_Epoux(m);
      std::string ligne = "<LI>" + Reference(conjoint, Forme::Conjoint) + Annees_Union(m);
      const std::string lieu = Lire_LieuMariage(m), jourCode = Lire_JourMariageCode(m);
      // A union with a year but neither day nor place gets no marriage line, as Annees_Union has
      // already put the year after the spouse's name.
      if (!lieu.empty() || !jourCode.empty()) {
        ligne += "<BR><STRONG>" + Lire_Message(kMsgMariage) + "</STRONG> : ";
        // A marriage known by its year alone shows its year.
        const std::string d = Lire_JourMariage(m), s = vb::Trim(Lire_AnneeDebutMariage(m));
        if (!jourCode.empty()) ligne += H(vb::Trim(Nommer_JourSemaine(d + " " + s) + " " + d + " " + s));
        else ligne += H(s);
        if (!lieu.empty()) ligne += H(" " + lieu);
      }
      f_.Print(ligne);
      TableMotsCles donnees;
      Lire_MotsClesMariage(m, donnees);
      for (const MotCle& c : Mots_Cles(donnees, CodesDonneesMariage, LibellesDonneesMariage, AffichageDonneesMariage))
        f_.Print("<BR><STRONG>" + c.libelle + "</STRONG>" + " : " + c.valeur);
      f_.Print("</LI>");
    }
    f_.Print(plusieurs ? "</OL>" : "</UL>");
    f_.Print("</TD></TR>");
  }

  void Enfants() {
    const bool plusieurs = Enfant_Personne(n_, 2) != 0;
    const bool plusieursUnions = Union_Personne(n_, 2) != 0;
    Titre_Section(plusieurs ? kMsgEnfants : kMsgEnfant, "<UL>");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t c = Enfant_Personne(n_, k);
      if (c == 0) break;
      const std::string lettre = Lettre_Enfant(n_, c);
      // The letter is left out only for a single child of someone with at most one union.
      f_.Print("<LI>" + (plusieurs || plusieursUnions ? lettre + " " : std::string()) + Reference(c, Forme::Proche) +
               "</LI>");
    }
    f_.Print("</UL>");
    f_.Print("</TD></TR>");
  }

  void Fratrie() {
    const std::vector<Frere> liste = Liste_Fratrie(n_);
    // The list includes the person itself, skipped below, so fewer than two entries means no
    // sibling to show.
    if (liste.size() < 2) return;
    f_.Print("<TR><TD><H4>" + HMsg(kMsgFratrie) + "</H4><UL>");
    for (const Frere& f : liste)
      if (f.personne != n_) f_.Print("<LI>" + f.sorte + " " + Reference(f.personne, Forme::Proche) + "</LI>");
    f_.Print("</UL>");
    f_.Print("</TD></TR>");
  }

  void Liens() {
    f_.Print("<TR><TD><H4>" + HMsg(Lien_Personne(n_, 2) != 0 ? kMsgRelations : kMsgRelation) + "</H4><UL>");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t p = Lien_Personne(n_, k);
      if (p == 0) break;
      // The label is found by position k in this person's list, not by the number p.
      f_.Print("<LI>" + H(Libelle_Lien(n_, k)) + " : " + Reference(p, Forme::Proche) + "</LI>");
    }
    f_.Print("</UL>");
    f_.Print("</TD></TR>");
  }

  void Evenements() {
    if (Evenement_Personne(n_, 2) != 0) {
      f_.Print("<TR><TD><H4>" + HMsg(kMsgEvenements) + "</H4><UL>");
    } else {
      f_.Print("<TR><TD><H4>");
      f_.Print(HMsg(kMsgEvenement) + "</H4><UL>");
    }
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t e = Evenement_Personne(n_, k);
      if (e == 0) break;
      const char marque = Marque_Htm(MarquesEvenementsHtm, e);
      // Mark '2' counts too: the event may already have been written through another person who
      // shares it.
      const bool lien = marque == '1' || marque == '2' || (site_ && ModeSite == 3);
      const std::string lieu = Lire_LieuEvenement(e);
      f_.Print("<LI>" + H(HTM_DateEvenement(e) + (lieu.empty() ? "" : " " + lieu) + " : ") +
               (lien ? (site_ ? "<A HREF=\"e" + Num(e) + ".htm\">" : "<A HREF=\"#e" + Num(e) + "\">") : "") +
               H(HTM_TitreEvenement(e)) + (lien ? "</A>" : "") + H(" (" + Role_Affiche(n_, k) + ")") +
               "</LI>");
    }
    f_.Print("</UL>");
    f_.Print("</TD></TR>");
  }

  void Documents() {
    f_.Print("<TR><TD><H4>" + HMsg(Document_Personne(n_, 2) != 0 ? kMsgDocuments : kMsgDocument) + "</H4><UL>");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t d = Document_Personne(n_, k);
      if (d == 0) break;
      if (!Document_Existe(d)) continue;
      const std::string titre = Lire_TitreDocument(d), type = Lire_TypeDocument(d);
      if (!site_ && titre.empty()) continue;
      const char marque = Marque_Htm(MarquesDocumentsHtm, d);
      const bool marqueLue = marque == '1' || marque == '2';
      // A page links a document in ModeSite 3 in every case, else only when FichesDocuments is set
      // and the mark is '1' or '2'. With ModeSite 1, FichesDocuments 0 and mark '1' the first half
      // is false, so no link points to a page that Evenements_Documents_Apres would not write.
      const bool lien = site_ ? (FichesDocuments != 0 || ModeSite == 3) && (marqueLue || ModeSite == 3) : marqueLue;
      f_.Print("<LI>" +
               (lien ? (site_ ? "<A HREF=\"d" + Num(d) + ".htm\">" : "<A HREF=\"#d" + Num(d) + "\">") : std::string()) +
               H(titre + (type.empty() ? "" : " (" + type + ")")) + (lien ? "</A>" : "") + "</LI>");
    }
    f_.Print("</UL>");
    f_.Print("</TD></TR>");
  }

  const int32_t n_;
  const bool site_;
  FichierHtml& f_;
  const bool homme_;
};

// Uses the unescaped name, since this goes to the job display and not into HTML.
void Progression(int32_t n) { vb::Jobs().SetLine2("Ecriture " + Nommee_Personne(n, false).brut); }

// The subtitle is not completed with a NUL here, so one without any NUL prints no heading.
void Lignes_H4(FichierHtml& f, const std::string& sousTitre) {
  for (const std::string& l : Lignes_SousTitre(sousTitre)) f.Print("<H4 ALIGN=CENTER>" + l + "</H4>");
}

// The person's events, then documents, not yet written, through `evenement`
// and `document`, each marked written.
template <typename E, typename D>
void Evenements_Documents_Apres(int32_t n, E evenement, D document) {
  // Events go first because writing one also writes its documents and marks them '2'; the loop on
  // documents then skips those. The marks outlast the call, so an event shared by two persons is
  // written once.
  if (FichesEvenements != 0)
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t e = Evenement_Personne(n, k);
      if (e == 0) break;
      if (Marque_Htm(MarquesEvenementsHtm, e) == '2') continue;
      evenement(e);
      Marquer_Htm(MarquesEvenementsHtm, e, '2');
    }
  if (FichesDocuments != 0)
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t d = Document_Personne(n, k);
      if (d == 0) break;
      if (Marque_Htm(MarquesDocumentsHtm, d) == '2') continue;
      document(d);
      Marquer_Htm(MarquesDocumentsHtm, d, '2');
    }
}

void Ligne_Rapide(int32_t n, const std::string& sousTitre) {
  FichierHtml& f = Htm88();
  const std::string classe = Classe(n);
  f.Print("<TR CLASS=" + classe + "><TH><A NAME=\"i" + Num(n) + "\">" + H(Nom_DatesVie(n)) + "</TH>");
  const std::vector<std::string> lignes = Lignes_SousTitre(Termine_ParNul(sousTitre));
  for (size_t i = 0; i < lignes.size(); ++i)
    f.Print(i == 0 ? "<TD>" + lignes[i] + "</TD>"
                   : "</TD></TR><TR CLASS=" + classe + "><TH></TH><TD>" + lignes[i] + "</TD>");
}

void Bloc(int32_t n, const std::string& sousTitre) {
  FichierHtml& f = Htm88();
  f.Print("<H2 ALIGN=CENTER><A NAME=\"i" + Num(n) + "\">" + Nommee_Personne(n, false).nom + "</H2>");
  Lignes_H4(f, sousTitre);
  f.Print("<TABLE BORDER COLS=1 WIDTH=\"100%\" CLASS=" + Classe(n) + ">");
  Fiche fiche(n, false, f);
  f.Print("<TR><TD><UL>");
  fiche.Identite();
  f.Print("</UL></TD></TR>");
  fiche.Sections();
  f.Print("</TABLE>");
  // These sheets go to the same #88, so the person's table must be closed before them.
  Evenements_Documents_Apres(n, [](int32_t e) { HTM_Evenement(e); }, [](int32_t d) { HTM_Document(d); });
}

void Page(int32_t n, const std::string& sousTitre) {
  const std::string page = "i" + Num(n) + ".htm";
  const Nommee& nommee = Nommee_Personne(n, false);
  // Copied so that the texts no longer depend on the shared entry, which a later Nommee_Personne
  // call may clear.
  const std::string nom = nommee.brut, nomHtml = nommee.nom;
  FichierHtml& f = Htm89();
  f.Open(Dossier_Site() + page);
  if (PremierePage.empty()) PremierePage = page;
  f.Print("<HEAD>");
  HTM_LignesMeta(f, nom);
  f.Print("<TITLE>" + nomHtml + "</TITLE>");
  f.Print("<LINK REL=\"stylesheet\" TYPE=\"Text/css\" HREF=\"Telvora.css\">");
  f.Print("</HEAD>");
  f.Print("<BODY CLASS=" + Classe(n) + ">");
  f.Print("<H2 ALIGN=CENTER><EM>" + nomHtml + "</EM></H2>");
  // In ModeSite 1 an empty subtitle becomes a single NUL and so prints one empty heading; in
  // ModeSite 3 it prints none.
  Lignes_H4(f, ModeSite == 1 && sousTitre.empty() ? std::string(1, '\0') : sousTitre);
  f.Print("<TABLE BORDER=1 WIDTH=\"100%\" class=\"defaut\"><TR><TD>");
  Fiche fiche(n, true, f);
  fiche.Identite();
  f.Print("</TD></TR>");
  fiche.Sections();
  f.Print("</TABLE><NOTE>");
  // The link needs the anchor that HTM_PagePersonne put in the index, which ModeSite 3 does not
  // have.
  if (ModeSite == 1) f.Print("<A HREF=\"" + NomIndex + ".htm#i" + Num(n) + "\" TARGET=\"I\">Index</A>");
  HTM_FinNote(f);
  // #89 must be free again before the event pages, which open it in turn.
  f.Close();
}

}  // namespace

// A counter rather than a flag lets these objects overlap: the names are dropped only when the
// last one goes.
NomsRetenus::NomsRetenus() { ++g_noms.retenus; }
NomsRetenus::~NomsRetenus() {
  // No reference obtained from Nommee_Personne may be used past this point.
  if (--g_noms.retenus == 0) g_noms.personnes = {};
}

void HTM_Personne(const int32_t& n, const std::string& sousTitre) {
  if (ModeSite >= 1) return HTM_PagePersonne(n, sousTitre);
  Progression(n);
  if (ListeRapide == 1) return Ligne_Rapide(n, sousTitre);
  Bloc(n, sousTitre);
}

void HTM_PagePersonne(const int32_t& n, const std::string& sousTitre) {
  // ModeSite 1 writes the index entry and the page, 2 the entry alone, 3 the page alone.
  if (ModeSite == 1 || ModeSite == 2) {
    HTM_SuiteIndex();
    FichierHtml& f = Htm88();
    f.Print("<DT><A NAME=\"i" + Num(n) + "\"><A HREF=\"i" + Num(n) + ".htm\" TARGET=\"M\">" +
            Nommee_Personne(n, false).nom + H(Annees_Vie(n)) + "</A> " + "</DT>");
    for (const std::string& l : Lignes_SousTitre(Termine_ParNul(sousTitre)))
      f.Print("<DD><SMALL>" + l + "</SMALL></DD>");
  }
  if (ModeSite != 1 && ModeSite != 3) return;
  Progression(n);
  Page(n, sousTitre);
  // In ModeSite 3 events and documents are not followed from here, and the page's links to them
  // ignore the marks.
  if (ModeSite == 1)
    Evenements_Documents_Apres(n, [](int32_t e) { HTM_PageEvenement(e); }, [](int32_t d) { HTM_PageDocument(d); });
}
