/*
 * Writes what surrounds a report's HTML: head, foot, style sheet, index parts and the frame-set
 * page, through four shared output files. Preparation fixes CheminSortie and writes the style
 * sheet; a head function then resets the index state, the index is split as it grows, and the foot
 * closes the markup and, for a site, writes the frame-set. The index name, part number, first page
 * and mark strings carry state between these calls, so their order matters. A failed open, write
 * or close becomes ErreurSortieHtml, which carries the file's path up to whoever ends the output.
 */
#include "reports/html_rtf/r_html.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "reports/html_rtf/htm_document.h"

std::string TitreRapport, PremierePage, NomIndex;
int16_t NumeroPartieIndex = 0;
std::string MarquesPersonnesHtm, MarquesEvenementsHtm, MarquesDocumentsHtm;

namespace {

constexpr int64_t kTaillePartieIndex = 50000;
constexpr int kMarquesParPersonne = 200;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// accented Windows-1252 letters give where char is signed.
std::string Minuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// c as 0xBBGGRR gives "RRGGBB".
std::string Rgb(int32_t c) {
  // The mask keeps the result at exactly six digits, on which the three cuts rely: 16776960 prints
  // as FFFF00, and its pairs taken last to first give 00FFFF.
  char hex[16];
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(c) & 0xFFFFFFu);
  const std::string h(hex);
  return h.substr(4, 2) + h.substr(2, 2) + h.substr(0, 2);
}

// The background of a class, and the complement as the colour of its links.
void Lignes_Style(FichierHtml& f, const std::string& classe, int32_t couleur) {
  f.Print("." + classe + " {  background-color: #" + Rgb(couleur) + " }");
  // Subtracting from 16777215 (0xFFFFFF) inverts all three bytes at once, with no borrow between
  // them while couleur lies in 0 to 16777215: 0xC0C0C0 gives 0x3F3F3F.
  f.Print("." + classe + " A:link, ." + classe + " A:visited {  color: #" + Rgb(16777215 - couleur) + " }");
}

}  // namespace

// ---- files ----

void FichierHtml::Open(const std::string& chemin) {
  // Closes whatever this object still holds, so one object can serve page after page. The count
  // restarts at zero because HTM_SuiteIndex measures each index part by it.
  Abandonner();
  chemin_ = chemin;
  octets_ = 0;
  try {
    fichier_.Open(chemin);
  } catch (const vb::RuntimeError&) {
    throw ErreurSortieHtml(chemin);
  }
}

void FichierHtml::Print(const std::string& ligne) {
  try {
    fichier_.Print(ligne);
  } catch (const vb::RuntimeError&) {
    throw ErreurSortieHtml(chemin_);
  }
  // Reached only when the write has not thrown. The 2 stands for CR LF, so a line of 999
  // characters adds 1001.
  octets_ += static_cast<int64_t>(ligne.size()) + 2;
}

void FichierHtml::Write(std::string_view texte) {
  try {
    fichier_.Write(texte);
  } catch (const vb::RuntimeError&) {
    throw ErreurSortieHtml(chemin_);
  }
  octets_ += static_cast<int64_t>(texte.size());
}

// Text may still be gathered in memory at this point, so a full disk can show up only here;
// callers must expect the same error as from Print.
void FichierHtml::Close() {
  try {
    fichier_.Close();
  } catch (const vb::RuntimeError&) {
    throw ErreurSortieHtml(chemin_);
  }
}

// The local static is built at the first call, and each later call returns the same object, so an
// open file is shared by all the functions that write to it.
FichierHtml& Htm86() {
  static FichierHtml f;
  return f;
}
FichierHtml& Htm87() {
  static FichierHtml f;
  return f;
}
FichierHtml& Htm88() {
  static FichierHtml f;
  return f;
}
FichierHtml& Htm89() {
  static FichierHtml f;
  return f;
}

namespace {
int32_t sortiesAbandonnees = 0;
}  // namespace

int32_t Sorties_HtmlAbandonnees() { return sortiesAbandonnees; }

void Abandonner_PagesHtml() {
  for (FichierHtml* f : {&Htm86(), &Htm87(), &Htm88(), &Htm89()}) f->Abandonner();
}

// The pages are closed and the job ended before the message box opens, so no output file stays
// open while the user reads it. The path comes from the exception's own copy, which closing the
// files leaves intact.
void Abandonner_SortieHtml(const ErreurSortieHtml& erreur) {
  ++sortiesAbandonnees;
  Abandonner_PagesHtml();
  vb::Jobs().End();
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgPageHtmlImpossible), erreur.Chemin()), vb::vbExclamation);
}

// ---- where an output goes ----

std::string Dossier_Site() { return vb::JoinPath(DossierTravail, NomBase) + "/"; }

// A plain file that already bears the folder's name fails the DirExists test, so MkDir is tried,
// throws, and the answer is false.
bool Creer_DossierSite() {
  const std::string dossier = Dossier_Site();
  try {
    if (!vb::DirExists(dossier)) vb::MkDir(dossier);
  } catch (const vb::RuntimeError&) {
    return false;
  }
  return true;
}

PreparationHtml Preparer_SortieHtml(const std::string& fichierChoisi) {
  std::string dossier;
  if (ModeSite > 0) {
    dossier = Dossier_Site();
    // Set before the folder is attempted, so the caller has the path even when DossierEchoue is
    // returned.
    CheminSortie = dossier + "index.htm";
    if (!Creer_DossierSite()) return PreparationHtml::DossierEchoue;
  } else {
    // The cut keeps the final slash: "sortie/rapport.htm" gives "sortie/". A bare file name gives
    // an empty folder, so the style sheet gets a relative path too.
    const size_t barre = fichierChoisi.find_last_of('/');
    dossier = barre == std::string::npos ? std::string() : fichierChoisi.substr(0, barre + 1);
    CheminSortie = fichierChoisi;
  }
  try {
    Htm87().Open(dossier + "Telvora.css");
    // This also closes the file, so an error that appears only on closing still ends in
    // StyleEchoue.
    HTM_FeuilleStyle();
  } catch (const ErreurSortieHtml&) {
    Htm87().Abandonner();
    return PreparationHtml::StyleEchoue;
  }
  return PreparationHtml::Prete;
}

// ---- head and foot ----

std::string HTM_LigneImprime() { return "<CENTER>" + Cnvt_HtmlPage(Lire_Message(570) + Date_Jour()); }

std::string HTM_Banniere() { return Cnvt_HtmlPage(Banniere_Programme()); }

void HTM_FinNote(FichierHtml& f) {
  f.Print("<CENTER>" + HTM_Banniere() + "<BR>");
  f.Print(HTM_LigneImprime());
  f.Print("</NOTE>");
  f.Print("</BODY>");
  f.Print("</HTML>");
}

namespace {

// The META lines with `motsCles` as they stand after "genealogie telvora ".
void Lignes_Meta(FichierHtml& f, const std::string& motsCles) {
  f.Print("<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
  if (!Auteur.empty()) f.Print("<META NAME=\"AUTHOR\" CONTENT=\"" + Cnvt_HtmlAttribut(Auteur) + "\">");
  f.Print("<META NAME=\"KEYWORDS\" CONTENT=\"genealogie telvora " + Cnvt_HtmlAttribut(motsCles) + "\">");
}

}  // namespace

// Lower case is applied before Lignes_Meta escapes the text, so the entity names that escaping
// adds keep their own case.
void HTM_LignesMeta(FichierHtml& f, const std::string& motsCles) { Lignes_Meta(f, Minuscules(motsCles)); }

void HTM_LignesMetaAuteur(FichierHtml& f) { Lignes_Meta(f, Auteur); }

namespace {

// Lines 1 to 8 of a page head on #88.
void Tete_Page(const std::string& titre) {
  FichierHtml& f = Htm88();
  f.Print("<HTML><HEAD>");
  HTM_LignesMeta(f, titre);
  f.Print("<TITLE>" + Cnvt_HtmlPage(titre) + "</TITLE>");
  f.Print("<LINK REL=\"stylesheet\" TYPE=\"Text/css\" HREF=\"Telvora.css\">");
  f.Print("</HEAD>");
  f.Print("<BODY>");
}

// The name and the number must be reset together, since HTM_SuiteIndex builds the next name from
// both. With a 4 left from an earlier index, "k1_2" would be cut to "k1" and continue as "k1_5".
void Debut_Index(const std::string& nomIndex) {
  PremierePage.clear();
  NumeroPartieIndex = 0;
  NomIndex = nomIndex;
}

}  // namespace

void HTM_EnteteIndex(const std::string& titre) {
  FichierHtml& f = Htm88();
  Tete_Page(titre);
  if (ListeRapide == 1) f.Print("<TABLE WIDTH=\"100%\" class=\"defaut\">");
  if (ModeSite == 1) f.Print("<H2>" + Cnvt_HtmlPage(titre) + "</H2>");
  if (ModeSite == 1 || ModeSite == 2) {
    f.Print("<H2>Index</H2><DL>");
    // Comes before the title document's page, because a page writer may add an index entry and
    // needs NomIndex to name this index already.
    Debut_Index("index");
    int32_t titreBase = DocumentTitre;
    if (titreBase != 0 && Document_Existe(titreBase)) HTM_PageDocument(titreBase);
  }
}

void HTM_Entete(const std::string& titre, const std::string& nomIndex) {
  Tete_Page(titre);
  if (ModeSite == 2) Htm88().Print("<H2>" + Cnvt_HtmlPage(titre) + "</H2>");
  if (ModeSite == 1 || ModeSite == 2) Debut_Index(nomIndex);
}

void HTM_SuiteIndex() {
  FichierHtml& f = Htm88();
  // A part of exactly 50000 bytes stays open. The test runs before an entry is added, so a part
  // can pass the limit by its last entry and its foot.
  if (f.Octets() <= kTaillePartieIndex) return;
  // A keyword value page of the whole-base site (k1_2, its name already
  // holding "_") continues in parts of its own: k1_2_1, k1_2_2 ... Its
  // entries stand in a table, which each part closes and opens again.
  const bool pageValeur = ModeSite == 2;
  std::string suivant;
  if (pageValeur) {
    // The name's own "_" must survive the first split: "k1_2" with number 0 gives "k1_2_1". From
    // then on the last "_" precedes the part number, so "k1_2_1" is cut back to "k1_2" and gives
    // "k1_2_2".
    const std::string souche = NumeroPartieIndex == 0 ? NomIndex : NomIndex.substr(0, NomIndex.rfind('_'));
    suivant = souche + "_" + std::to_string(NumeroPartieIndex + 1);
  } else {
    // Here the first "_" can only precede a part number if the starting name has none: "index"
    // gives "index_1", then "index_" is kept and 2 added.
    const size_t souligne = NomIndex.find('_');
    suivant = souligne != std::string::npos ? NomIndex.substr(0, souligne + 1) + std::to_string(NumeroPartieIndex + 1)
                                            : NomIndex + "_1";
  }
  f.Print(pageValeur ? "</TABLE>" : "</DL>");
  f.Print("<NOTE>");
  f.Print("<A HREF=\"" + suivant + ".htm\" TARGET=\"I\">" + Cnvt_HtmlPage(Lire_Message(97)) + "</A>");
  HTM_FinNote(f);
  // The next part reuses this object. Closing here lets a failed write throw; left to Open, the
  // old part would be closed by Abandonner, which reports nothing.
  f.Close();

  CheminSortie = Dossier_Site() + suivant + ".htm";
  f.Open(CheminSortie);
  f.Print("<HEAD>");
  f.Print("<TITLE>" + Cnvt_HtmlPage(TitreRapport) + "</TITLE>");
  f.Print("</HEAD>");
  f.Print("<BODY>");
  // NomIndex still names the part just closed, which makes this the link back, so it must not move
  // on before this line.
  f.Print("<A HREF=\"" + NomIndex + ".htm\" TARGET=\"I\">" + Cnvt_HtmlPage(Lire_Message(96)) + "</A>");
  ++NumeroPartieIndex;
  NomIndex = suivant;
  f.Print("<H2>Index " + std::to_string(NumeroPartieIndex) + "</H2>" +
          (pageValeur ? "<TABLE WIDTH=\"100%\" class=\"defaut\">" : "<DL>"));
}

void HTM_PiedPage() {
  FichierHtml& f = Htm88();
  if (ListeRapide == 1) f.Print("</TABLE>");
  if (ModeSite > 0) f.Print("</DL>");
  f.Print("<NOTE>");
  f.Print(HTM_LigneImprime());
  f.Print("</NOTE>");
  f.Print("</BODY>");
  f.Print("</HTML>");
  if (ModeSite > 0) {
    // An existing title document wins over the page recorded so far. With neither, the main frame
    // is written without a source.
    if (DocumentTitre != 0 && Document_Existe(DocumentTitre)) PremierePage = "d" + std::to_string(DocumentTitre) + ".htm";
    CheminSortie = Dossier_Site() + "homepage.htm";
    FichierHtml& h = Htm86();
    h.Open(CheminSortie);
    h.Print("<HTML><HEAD><TITLE>" + Cnvt_HtmlPage(TitreRapport) + "</TITLE>");
    h.Print("</HEAD>");
    h.Print("<frameset rows=\"100%\" cols=\"40%,*\">");
    h.Print("<FRAME src=\"index.htm\" name=\"I\">");
    h.Print(PremierePage.empty() ? "<FRAME name=\"M\">" : "<FRAME src=\"" + PremierePage + "\" name=\"M\">");
    h.Print("</frameset>");
    h.Print("</HTML>");
    h.Close();
  }
  // With an empty string Marque_Htm answers ' ' for every person until HTM_InitMarques runs again,
  // so person marks must be read before the foot is written.
  MarquesPersonnesHtm.clear();
}

void HTM_FeuilleStyle() {
  // A style sheet file holds rules alone: the HTML wrapper of a STYLE
  // element would make a browser drop the first rule.
  FichierHtml& f = Htm87();
  Lignes_Style(f, "Homme", CouleurCadreHomme);
  Lignes_Style(f, "Femme", CouleurCadreFemme);
  Lignes_Style(f, "Indetermine", CouleurCadreIndetermine);
  f.Print(".defaut {  font-size: x-small; font-style: normal}");
  f.Close();
}

// ---- marks ----

void HTM_InitMarques() {
  // The extra place lets a record number serve directly as the index: a highest number of 3 gives
  // four characters. A negative maximum is raised to 0, since converted to size_t it would ask for
  // a huge string.
  MarquesPersonnesHtm.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxPersonne, 0)) + 1, ' ');
  MarquesEvenementsHtm.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxEvenement, 0)) + 1, ' ');
  MarquesDocumentsHtm.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxDocument, 0)) + 1, ' ');
}

void Marquer_Htm(std::string& marques, int32_t n, char marque) {
  if (n >= 0 && static_cast<size_t>(n) < marques.size()) marques[static_cast<size_t>(n)] = marque;
}

char Marque_Htm(const std::string& marques, int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < marques.size() ? marques[static_cast<size_t>(n)] : ' ';
}

// The list is read from place 1 and its first 0 ends it, so an empty list marks nothing.
void HTM_MarquerEvenements(const int32_t& personne) {
  if (FichesEvenements == 0) return;
  for (int32_t k = 1; k <= kMarquesParPersonne; ++k) {
    const int32_t e = Evenement_Personne(personne, k);
    if (e == 0) break;
    Marquer_Htm(MarquesEvenementsHtm, e, '1');
  }
}

void HTM_MarquerDocuments(const int32_t& personne) {
  if (FichesDocuments == 0) return;
  for (int32_t k = 1; k <= kMarquesParPersonne; ++k) {
    const int32_t d = Document_Personne(personne, k);
    if (d == 0) break;
    // A document without a record is skipped rather than taken as the end, so those after it in
    // the list are still marked.
    if (Document_Existe(d)) Marquer_Htm(MarquesDocumentsHtm, d, '1');
  }
}

// The range is tested first, so Position_Document is asked only about numbers from 1 to
// NumeroMaxDocument.
bool Document_Existe(int32_t n) { return n >= 1 && n <= NumeroMaxDocument && Position_Document(n) != 0; }
