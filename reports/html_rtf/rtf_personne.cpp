/*
 * Writes one person to #88, then the sheets of the linked events and documents that the current
 * document does not hold yet. RTF_Personne chooses by ListeRapide between a table row and a boxed
 * sheet; the sheet prints identity lines first, then the sections switched on by the Impr options.
 * Sections put a blank paragraph and a heading before their entries and leave both out when there
 * is nothing to list. Texts are escaped where a line is put together, so helpers differ in whether
 * they expect raw or escaped input. The marks carry over from one person to the next, which is
 * what prevents repeated sheets, so they must be sized once before the first person.
 */
#include "reports/html_rtf/rtf_personne.h"

#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/person_sheet.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/strings.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_fiches.h"

namespace {

constexpr int32_t kMsgConjoints = 579;
constexpr int32_t kMsgJusquEn = 606;
constexpr int32_t kMsgMariage = 642;
constexpr int32_t kMsgEvenements = 643;
constexpr int32_t kMsgEvenement = 644;
constexpr int32_t kMsgDocuments = 645;
constexpr int32_t kMsgDocument = 646;
constexpr int32_t kMsgHomme = 661;
constexpr int32_t kMsgFemme = 663;
constexpr int32_t kMsgSexeIndetermine = 664;
constexpr int32_t kMsgEnfants = 666;
constexpr int32_t kMsgPere = 681;
constexpr int32_t kMsgMere = 683;
constexpr int32_t kMsgConjoint = 748;
constexpr int32_t kMsgEnfant = 750;
constexpr int32_t kMsgNaissance = 754;
constexpr int32_t kMsgDeces = 755;
constexpr int32_t kMsgNom = 818;
constexpr int32_t kMsgFratrie = 926;
constexpr int32_t kMsgPrenom = 1046;
constexpr int32_t kMsgAutresPrenoms = 1047;

// The ends of a heading: entries on the lines below it, its one entry on
// its own line, the events' single entry.
constexpr const char* kSousTitre = R"(}{\plain \f0\fs16 \par })";
constexpr const char* kSurLaLigne = R"(}{\plain \f0\fs16 : })";
constexpr const char* kTiret = R"(}{\plain \f0\fs16 - })";
// Before a union's marriage and keyword lines, and an event or document line.
constexpr const char* kRetrait = R"({\plain \f0\fs16      })";

std::string E(const std::string& texte) { return Cnvt_Rtf(texte); }
std::string M(int32_t n) { return Lire_Message(n); }

// The label is escaped here but the value is inserted as it stands, so the caller must pass it
// already escaped; escaping it twice would show the codes as text.
std::string Ligne_Libelle(const std::string& libelle, const std::string& valeur) {
  return R"({\plain \b\f0\fs16 )" + E(libelle) + R"(}{\plain \f0\fs16 : )" + valeur + R"(}{\plain \f0\fs16 \par })";
}

// The bold group opened here is closed by `fin`, so an ending passed in must begin with "}".
std::string Titre(const std::string& texte, const char* fin) { return R"({\plain \b\f0\fs16 )" + E(texte) + fin; }

// The heading pieces: the text before the first "#", then the text from
// just after each "#" to the next one, read while it starts before the
// last character (so an empty last piece is not one). Nothing without "#".
std::vector<std::string> Pieces_Entete(const std::string& entete) {
  std::vector<std::string> pieces;
  size_t diese = entete.find('#');
  if (diese == std::string::npos) return pieces;
  pieces.push_back(entete.substr(0, diese));
  // "AB##CD" gives "AB", an empty piece and "CD", so empty pieces in the middle are kept. "#"
  // alone gives a single empty piece, because the loop is not entered.
  while (diese + 2 < entete.size()) {
    const size_t debut = diese + 1;
    diese = entete.find('#', debut);
    pieces.push_back(entete.substr(debut, diese == std::string::npos ? std::string::npos : diese - debut));
    // Without this exit the search would start over: adding 2 to npos wraps round to 1, and the
    // loop condition could hold again.
    if (diese == std::string::npos) break;
  }
  return pieces;
}

// The value of a birth or death line: weekday, day and month, year, place.
std::string Valeur_Date(const std::string& jour, const std::string& annee, const std::string& lieu) {
  const std::string t = jour + " " + vb::Trim(annee);
  return E(Nommer_JourSemaine(t) + t) + (lieu.empty() ? "" : E(" " + lieu));
}

// The keyword values are not a parameter: both callers fill the shared DonneesMotsCles immediately
// before the call, and the arrays passed here give the codes, labels and display settings.
void Lignes_MotsClesRtf(vb::TextWriter& f, const std::string (&codes)[11], const std::string (&libelles)[11],
                        const std::string (&affichage)[11], const std::string& debut) {
  for (const auto& [libelle, valeur] : Lignes_MotsCles(codes, libelles, affichage))
    f.Print(debut + Ligne_Libelle(libelle, E(valeur)));
}

// The heading is printed without a check, so the caller must make sure that a first union exists.
void Unions(vb::TextWriter& f, int32_t p) {
  // The list ends at its first zero, so looking at the second entry is enough to choose between
  // singular and plural.
  const bool plusieurs = Union_Personne(p, 2) != 0;
  const bool homme = Lire_Sexe(p) == "H";
  f.Print(R"(\par )");
  f.Print(plusieurs ? Titre(M(kMsgConjoints), kSousTitre) : Titre(M(kMsgConjoint), kSurLaLigne));
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    // The spouse is the other side of the union: the wife for a person of sex "H", the husband for
    // any other value.
    const int32_t conjoint = homme ? Lire_Epouse(u) : Lire_Epoux(u);
    const std::string jourCode = Lire_JourMariageCode(u);
    const std::string debut = vb::Trim(Lire_AnneeDebutMariage(u)), fin = vb::Trim(Lire_AnneeFinMariage(u));
    std::string annees;
    // Years 1850 and 1862 give " - ", the qualifier, then "1850-1862"; without an end year the
    // dash and second year are dropped. An end year alone is introduced by message 606, and with
    // neither year nothing is added.
    if (!debut.empty())
      annees = E(" - " + Qualificatif_Union(jourCode) + debut + (fin.empty() ? "" : "-" + fin));
    else if (!fin.empty())
      annees = E(M(kMsgJusquEn) + fin);
    std::string ligne = R"({\plain \f0\fs16 )";
    // The union's letter is needed just to tell several unions apart, so a single one starts
    // directly with the name. This piece closes the group opened before it and opens another for
    // the name.
    if (plusieurs) ligne += Lettre_Union(k) + (homme ? R"(}{     \f0\fs16 )" : R"(}{    \f0\fs16 )");
    f.Print(ligne + E(Nom_Personne(conjoint)) + E(Nommer_PersonneDates(conjoint)) + annees +
            R"(}{\plain \f0\fs16 \par })");

    const std::string lieu = Lire_LieuMariage(u);
    // A union with nothing but years gets no marriage line, since its years already stand beside
    // the spouse's name.
    if (!lieu.empty() || !jourCode.empty()) {
      // A marriage known by its year alone shows its year.
      std::string valeur = E(debut);
      // With a coded day the value is rebuilt as weekday, day and year; otherwise it stays the
      // bare year, possibly empty, and the place is added after it.
      if (!jourCode.empty()) {
        const std::string jour = Lire_JourMariage(u);
        const std::string annee = Lire_AnneeDebutMariage(u);
        const std::string t = jour + " " + vb::Trim(annee);
        valeur = E(vb::Trim(Nommer_JourSemaine(t) + t));
      }
      if (!lieu.empty()) valeur += E(" " + lieu);
      f.Print(std::string(kRetrait).append(R"({\plain \b\f0\fs16 )") + E(M(kMsgMariage)) + R"(}{\plain \f0\fs16 : )" +
              valeur + R"(}{\plain \f0\fs16 \par })");
    }
    // The shared keyword array is refilled for each union before its lines are built; in the other
    // order a union would show the values of the one before.
    Lire_MotsClesMariage(u, DonneesMotsCles);
    Lignes_MotsClesRtf(f, CodesDonneesMariage, LibellesDonneesMariage, AffichageDonneesMariage, kRetrait);
  }
}

void Enfants(vb::TextWriter& f, int32_t p) {
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t c = Enfant_Personne(p, k);
    if (c == 0) break;
    // The heading waits for the first child, so a person without children gets neither a blank
    // paragraph nor a title.
    if (k == 1) {
      f.Print(R"(\par )");
      if (Enfant_Personne(p, 2) != 0)
        f.Print(Titre(M(kMsgEnfants), kSousTitre));
      else
        f.Print(Titre(M(kMsgEnfant), Union_Personne(p, 2) != 0 ? kSousTitre : kSurLaLigne));
    }
    // The mark is written as it stands ("¥" as its ANSI byte).
    f.Print(R"({\plain \f0\fs16 )" + Lettre_Enfant(p, c) + R"(     }{\plain \f0\fs16 )" + Entree_PersonneRtf(c) +
            R"(}{\plain \f0\fs16 \par })");
  }
}

void Fratrie(vb::TextWriter& f, int32_t p) {
  const std::vector<Frere> fratrie = Liste_Fratrie(p);
  // The list includes the person, so fewer than two entries means there is no sibling to show; the
  // loop below leaves the person out.
  if (fratrie.size() < 2) return;
  f.Print(R"(\par )");
  f.Print(Titre(M(kMsgFratrie), R"(}{\plain \f0\fs16 \par})"));
  for (const Frere& frere : fratrie)
    if (frere.personne != p)
      f.Print(R"({\plain \f0\fs16 )" + frere.sorte + R"(     }{\plain \f0\fs16 )" + Entree_PersonneRtf(frere.personne) +
              R"(}{\plain \f0\fs16 \par })");
}

void Evenements(vb::TextWriter& f, int32_t p) {
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t e = Evenement_Personne(p, k);
    if (e == 0) break;
    if (k == 1) {
      f.Print(R"(\par )");
      // A single event is joined to its heading by a dash instead of a colon, because the event's
      // own text already contains " : ".
      f.Print(Evenement_Personne(p, 2) != 0 ? Titre(M(kMsgEvenements), kSousTitre) : Titre(M(kMsgEvenement), kTiret));
    }
    const std::string lieu = Lire_LieuEvenement(e);
    // An undated event shows its place alone.
    std::string texte = Date_VueEvenement(e, Date_JourEvenement);
    // A dated event with a place reads "jeudi 2 mai 1850 Lyon : " followed by the title and the
    // role in brackets. If either part is missing, the blank between them goes too.
    texte += (texte.empty() || lieu.empty() ? "" : " ") + lieu;
    texte += " : " + Intitule_Evenement(e) + " (" + Role_Affiche(p, k) + ")";
    f.Print(std::string(kRetrait).append(R"({\plain \f0\fs16 )") + E(texte) + R"(}{\plain \f0\fs16 \par})");
  }
}

void Documents(vb::TextWriter& f, int32_t p) {
  const std::vector<int32_t> documents = Documents_Existants(Document_Personne, p);
  // Documents without a record were filtered out beforehand, so the index counts the lines printed
  // and the heading matches their number.
  for (size_t k = 0; k < documents.size(); ++k) {
    if (k == 0) {
      f.Print(R"(\par )");
      f.Print(documents.size() > 1 ? Titre(M(kMsgDocuments), kSousTitre) : Titre(M(kMsgDocument), kSurLaLigne));
    }
    f.Print(std::string(kRetrait).append(R"({\plain \f0\fs16 )") + E(Titre_EtType(documents[k])) + R"(}{\plain \f0\fs16\par })");
  }
}

void Fiche(vb::TextWriter& f, int32_t p, const std::string& entete) {
  f.Print(kDebutFicheRtf);
  f.Print(R"(\li0\sl0\tx0\tx424  {\plain \f0 }{\plain \b\f0 )" + E(Nom_Personne(p)) + R"(}{\plain \b\f0 \par })");
  // The frame starts after the name's paragraph has ended, which leaves the name above the box as
  // in the event and document sheets.
  f.Print(kCadreFicheRtf);
  // A heading without "#" yields no pieces and so prints nothing in the sheet, while the quick
  // list prints it whole.
  const std::vector<std::string> pieces = Pieces_Entete(entete);
  for (size_t i = 0; i < pieces.size(); ++i)
    f.Print(std::string(i == 0 ? R"(\li0\sl0\tx0\tx424 )" : R"(\li0\sl0\tx0\tx424  )") +
            R"({\tab \plain \ul\f0\fs20 )" + E(pieces[i]) + R"(}{\plain \f0\fs20 \par })");

  // The catalogue's words for a man and a woman are written as they stand.
  const std::string sexe = Lire_Sexe(p);
  const std::string s = sexe == "H" ? M(kMsgHomme) : sexe == "F" ? M(kMsgFemme) : E(M(kMsgSexeIndetermine));
  f.Print(R"({\plain \b\f0\fs16 )" + s + R"(}{ \plain\f0\fs16 \par})");

  // The birth line is printed even when nothing is known. The death line needs a year or a day; a
  // place of death by itself does not bring it up.
  f.Print(Ligne_Libelle(M(kMsgNaissance), Valeur_Date(Lire_JourNaissance(p), Lire_AnneeNaissance(p), Lire_LieuNaissance(p))));
  if (!Lire_AnneeDeces(p).empty() || !Lire_JourDeces(p).empty())
    f.Print(Ligne_Libelle(M(kMsgDeces), Valeur_Date(Lire_JourDeces(p), Lire_AnneeDeces(p), Lire_LieuDeces(p))));
  const std::pair<int32_t, std::string> noms[] = {
      {kMsgNom, Lire_Nom(p)}, {kMsgPrenom, Lire_Prenom(p)}, {kMsgAutresPrenoms, Lire_AutresPrenoms(p)}};
  for (const auto& [message, valeur] : noms)
    if (!valeur.empty()) f.Print(Ligne_Libelle(M(message), E(valeur)));

  // DonneesMotsCles must hold the person's values at this point; the unions printed further down
  // overwrite it with those of each marriage.
  Lire_MotsClesPersonne(p, DonneesMotsCles);
  Lignes_MotsClesRtf(f, CodesDonneesIndividu, LibellesDonneesIndividu, AffichageDonneesIndividu, "");
  if (const std::string n = Numeros_References(p); !n.empty()) f.Print(Ligne_Libelle(Convertir_CodeLibelle("NUMB"), E(n)));

  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  // The outer test covers both parents so that the blank paragraph is not printed on its own.
  if (ImprParents != 0 && (pere != 0 || mere != 0)) {
    f.Print(R"(\par )");
    if (pere != 0) f.Print(Ligne_Libelle(M(kMsgPere), Entree_PersonneRtf(pere)));
    if (mere != 0) f.Print(Ligne_Libelle(M(kMsgMere), Entree_PersonneRtf(mere)));
  }
  // This check meets the precondition of Unions; Enfants, Fratrie, Evenements and Documents test
  // for empty lists themselves.
  if (ImprConjoints != 0 && Union_Personne(p, 1) != 0) Unions(f, p);
  if (ImprEnfants != 0) Enfants(f, p);
  if (ImprFratrie != 0) Fratrie(f, p);
  // The option is part of the loop condition, so when it is 0 the links are not even read.
  for (int32_t k = 1; ImprLiens != 0 && k <= kMaxListeFiche; ++k) {
    const int32_t lie = Lien_Personne(p, k);
    if (lie == 0) break;
    if (k == 1) f.Print(R"(\par )");
    f.Print(Ligne_Libelle(Libelle_Lien(p, k), Entree_PersonneRtf(lie)));
  }
  if (ImprEvenements != 0) Evenements(f, p);
  if (ImprDocuments != 0) Documents(f, p);
  if (ImprTexte != 0) {
    if (const std::string notes = Construire_NotesRtf(p); !notes.empty()) {
      f.Print(R"(\par )");
      f.Print(R"({\plain \f0\fs16 )");
      // The extraction drops the final brace of the notes' document, so the " }" added here closes
      // the group opened on the line before.
      f.Print(Personne::Extraire_CorpsRtf(notes) + " }");
    }
  }
  f.Print(R"(\pard \par)");
}

// Prints a two-cell row: the name with life dates, then the heading with its pieces one below the
// other.
void Ligne_Rapide(vb::TextWriter& f, int32_t p, std::string& entete) {
  // `entete` is the caller's own string, so an empty heading is still "#" after the call. "#"
  // splits into one empty piece, which leaves the second cell blank.
  if (entete.empty()) entete = "#";
  f.Print(R"(\trowd \trgaph70\trleft-70 \clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 )"
          R"(\cellx4000\clbrdrt\brdrs\brdrw10 \clbrdrr\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 )"
          R"(\cellx8505\pard\plain \li100\ri100\intbl )");
  f.Print(R"(\plain \f0\fs16 )" + E(Nom_DatesVie(p)));
  const std::vector<std::string> pieces = Pieces_Entete(entete);
  if (pieces.empty()) {
    f.Print(R"(\cell \plain \f0\fs16 {\plain \f0\fs16 )" + E(entete));
  } else {
    f.Print(R"(\cell \plain \f0\fs16 {\plain \f0\fs16 )" + E(pieces[0]));
    for (size_t i = 1; i < pieces.size(); ++i)
      f.Print(R"(} \plain \f0\fs16 {\plain \f0\fs16 \par }\plain \f0\fs16 {\plain \f0\fs16 )" + E(pieces[i]));
  }
  f.Print(R"(} \plain \f0\fs16 \cell {\plain \f0\fs16 \row })");
}

// The sheets of the person's events and documents not yet written.
void Fiches_Suivantes(int32_t p) {
  for (int32_t k = 1; FichesEvenements != 0 && k <= kMaxListeFiche; ++k) {
    const int32_t e = Evenement_Personne(p, k);
    if (e == 0) break;
    // An event shared by two persons, such as a marriage, is written after the first of them and
    // passed over for the second.
    if (Marque_Htm(MarquesEvenementsRtf, e) == '1') continue;
    RTF_Evenement(e);
    // The mark is set here because RTF_Evenement does not set it; without it the next participant
    // would bring the same sheet again.
    Marquer_Htm(MarquesEvenementsRtf, e, '1');
  }
  if (FichesDocuments == 0) return;
  for (const int32_t d : Documents_Existants(Document_Personne, p)) {
    if (Marque_Htm(MarquesDocumentsRtf, d) == '1') continue;
    RTF_Document(d);
    Marquer_Htm(MarquesDocumentsRtf, d, '1');
  }
}

}  // namespace

// The following sheets are written in both modes, and since they read ListeRapide too, in a quick
// list they come as rows. `entete` may be changed by the call, so a caller that needs its original
// value must keep a copy.
void RTF_Personne(const int32_t& personne, std::string& entete) {
  const int32_t p = personne;
  vb::Jobs().SetLine2("Ecriture " + Nom_Personne(p));
  vb::TextWriter& f = Rtf88();
  if (ListeRapide == 1)
    Ligne_Rapide(f, p, entete);
  else
    Fiche(f, p, entete);
  Fiches_Suivantes(p);
}
