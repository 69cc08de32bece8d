/*
 * Writes the documents of a base as HTML, either as sheets on the already open output #88 or, in a
 * site, as separate pages on #89 with an index entry on #88. HTM_Document chooses between the two
 * from ModeSite, and both read the record once and share the headings, the picture test and the
 * comment conversion. A site page links to a copy of its picture, a single page to the picture
 * where it lies. Rich-text comments pass through Conversion, which keeps track of the open tags
 * while Convertir_RtfHtml walks the runs.
 */
#include "reports/html_rtf/htm_document.h"

#include <cctype>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/orders.h"
#include "base/settings_base.h"
#include "common/html_entities.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/rtf.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"

namespace {

// Lire_Fiche fills these by position. As they are all strings, a changed order would still compile
// and would swap the texts.
struct FicheDocument {
  std::string titre, type, fichier, commentaire;
};

FicheDocument Lire_Fiche(int32_t n) {
  return {Lire_TitreDocument(n), Lire_TypeDocument(n), Lire_FichierDocument(n), Lire_CommentaireDocument(n)};
}

// One name serves as anchor, page name and picture name: document 12 gives "#d12", "d12.htm" and
// "images/d12.jpg". The links between index and pages rely on this.
std::string Ancre(int32_t n) { return "d" + std::to_string(n); }

// Leaves the second H3 open; both callers print its "</H3>" next.
void Titres_Fiche(FichierHtml& f, int32_t n, const FicheDocument& d) {
  f.Print("<H3 ALIGN=CENTER><A NAME=\"" + Ancre(n) + "\">");
  f.Print(Cnvt_HtmlPage(d.type) + "</H3><H3 ALIGN=CENTER>" + Cnvt_HtmlPage(d.titre));
}

std::string Balise_Image(const std::string& fichier) {
  return "<IMG SRC=\"" + Source_ImageHtml(fichier) + "\" WIDTH=100%>";
}

// A site carries its pictures: document n's picture is copied into the
// site's "images" folder under the document's name, so that the folder
// shows them wherever it is copied or published. The SRC beside the pages,
// or "" when the picture cannot be read or copied. A web address stays one.
std::string Image_Site(int32_t n, const std::string& fichier) {
  if (Choisir_Vue(fichier, false) == VueDocument::Adresse) return Source_ImageHtml(fichier);
  std::string chemin = fichier;
  for (char& c : chemin)
    if (c == '\\') c = '/';
  // The slashes are turned first, so that a name such as "photos\a.gif" finds its folder on a
  // system that parts folders with "/".
  chemin = Chemin_Document(chemin);
  if (!vb::FileExists(chemin)) return {};
  // The caller has already accepted the name through Est_ImageHtml, so the last three characters
  // are a picture ending. "PHOTO.JPG" of document 3 thus becomes "images/d3.jpg".
  std::string extension = chemin.substr(chemin.size() - 3);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The relative name serves twice: after the site's folder as the target of the copy, and alone
  // as the SRC.
  const std::string dossier = Dossier_Site() + "images", nom = "images/" + Ancre(n) + "." + extension;
  // A failed folder or copy gives "", and the page then shows the file name as text instead of the
  // whole output stopping.
  try {
    if (!vb::DirExists(dossier)) vb::MkDir(dossier);
    vb::FileCopy(chemin, Dossier_Site() + nom);
  } catch (const vb::RuntimeError&) {
    return {};
  }
  return nom;
}

// The open tags of the conversion: styles and the current alignment.
class Conversion {
 public:
  // The styles of the first text are opened before any alignment tag: a text starting in italic
  // begins with "<I><BR>". A plain start writes nothing, since Basculer ignores an unchanged
  // style.
  explicit Conversion(const rtf::Format& debut) {
    Basculer(gras_, debut.bold, "B");
    Basculer(souligne_, debut.underline, "U");
    Basculer(italique_, debut.italic, "I");
  }
  void Styles(const rtf::Format& f) {
    if (f.bold != gras_) Basculer(gras_, f.bold, "B");
    if (f.underline != souligne_) Basculer(souligne_, f.underline, "U");
    if (f.italic != italique_) Basculer(italique_, f.italic, "I");
  }
  // The old tag is closed before "<BR>" and the new one opened after it. A justified paragraph
  // leaves ouvert_ empty, so the next call has nothing to close.
  void Alignement(rtf::Alignment a) {
    if (!ouvert_.empty()) texte_ += "</" + ouvert_ + ">";
    switch (a) {
      case rtf::Alignment::Left: ouvert_ = "LEFT"; break;
      case rtf::Alignment::Right: ouvert_ = "RIGHT"; break;
      case rtf::Alignment::Center: ouvert_ = "CENTER"; break;
      default: ouvert_.clear(); break;
    }
    texte_ += "<BR>";
    if (!ouvert_.empty()) texte_ += "<" + ouvert_ + ">";
  }
  void Texte(const std::string& caracteres) { texte_ += Cnvt_HtmlPage(caracteres); }
  // To be called once, at the end: it closes what is open but does not reset the states, so a
  // second call would add the closing tags again.
  std::string Fin() {
    if (gras_) texte_ += "</B>";
    if (italique_) texte_ += "</I>";
    if (souligne_) texte_ += "</U>";
    if (!ouvert_.empty()) texte_ += "</" + ouvert_ + ">";
    return texte_;
  }

 private:
  // Text and state change together, so a style's flag is true exactly while its tag is open.
  void Basculer(bool& etat, bool voulu, const char* balise) {
    if (etat == voulu) return;
    texte_ += std::string(voulu ? "<" : "</") + balise + ">";
    etat = voulu;
  }
  std::string texte_;
  bool gras_ = false, souligne_ = false, italique_ = false;
  std::string ouvert_;
};

}  // namespace

bool Est_ImageHtml(const std::string& fichier) {
  // A shorter name would make the position for substr wrap around and throw.
  if (fichier.size() < 3) return false;
  // The last three letters are compared without looking for a dot: "scan.jpeg" ends in "peg" and
  // is not taken as a picture.
  std::string ext = fichier.substr(fichier.size() - 3);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "jpg" || ext == "gif" || ext == "bmp" || ext == "wmf" || ext == "pcx";
}

std::string Source_ImageHtml(const std::string& fichier) {
  if (Choisir_Vue(fichier, false) == VueDocument::Adresse) return Cnvt_HtmlAttribut(fichier);
  std::string chemin = fichier;
  for (char& c : chemin)
    if (c == '\\') c = '/';
  // "C:/Photos/a.jpg" has ":" as its second character and stays as it is; "photos/a.gif" goes
  // through Chemin_Document.
  if (!(chemin.size() >= 2 && chemin[1] == ':')) chemin = Chemin_Document(chemin);
  return Url_Fichier(chemin);
}

std::string Convertir_RtfHtml(const std::string& rtf) {
  const rtf::Document document = rtf::Normalized(rtf::Load(rtf));
  RichTextBox1.SetContent(document);
  rtf::Format debut;
  bool trouve = false;
  // Empty runs are passed over, so that the opening styles are those of the first visible text. If
  // there is none, the default format stands.
  for (const rtf::Paragraph& p : document.paragraphs)
    for (const rtf::Run& r : p.runs)
      if (!trouve && !r.text.empty()) {
        debut = r.format;
        trouve = true;
      }
  Conversion c(debut);
  // This comes on top of the tag each paragraph writes for itself, hence
  // "<BR><LEFT></LEFT><BR><LEFT>" at the start of a left-aligned text.
  c.Alignement(document.paragraphs.front().alignment);
  for (const rtf::Paragraph& p : document.paragraphs) {
    bool debutParagraphe = true;
    for (const rtf::Run& r : p.runs) {
      if (r.text.empty()) continue;
      // The styles change before the alignment does, so a style that ends with one paragraph is
      // closed inside that paragraph's tag.
      c.Styles(r.format);
      // The tag waits for the first run with text, so an empty paragraph leaves no "<BR>".
      if (debutParagraphe) c.Alignement(p.alignment);
      debutParagraphe = false;
      c.Texte(r.text);
    }
  }
  return c.Fin();
}

void HTM_Document(const int32_t& n) {
  if (!Document_Existe(n)) return;
  if (ModeSite >= 1) return HTM_PageDocument(n);
  const FicheDocument d = Lire_Fiche(n);
  vb::Jobs().SetLine2("Ecriture " + d.type + " " + d.titre);
  FichierHtml& f = Htm88();
  // A quick list has one row per document and leaves out both the picture and the comment; the
  // table around the rows is not opened here.
  if (ListeRapide == 1) {
    f.Print("<TR><TH><A NAME=\"" + Ancre(n) + "\">" + Cnvt_HtmlPage(d.type + " " + d.titre) + "</TH>");
    f.Print("<TD>" + Cnvt_HtmlPage(d.fichier) + "</TD></TR>");
    return;
  }
  Titres_Fiche(f, n, d);
  f.Print("</H3><TABLE BORDER COLS=1 WIDTH=\"100%\" ALIGN=CENTER>");
  if (!d.fichier.empty())
    f.Print("<TR><TD>" + (Est_ImageHtml(d.fichier) ? Balise_Image(d.fichier) : Cnvt_HtmlPage(d.fichier)) +
            "</TD></TR>");
  if (!d.commentaire.empty()) {
    f.Print("<TR><TD>");
    f.Print(Convertir_RtfHtml(d.commentaire));
    f.Print("</TD></TR>");
  }
  f.Print("</TABLE>");
}

void HTM_PageDocument(const int32_t& n) {
  if (!Document_Existe(n)) return;
  const FicheDocument d = Lire_Fiche(n);
  // The title document's file field is used as a mail address, so it gets a mail link on its page
  // and no file line in the index.
  const bool titreBase = n == DocumentTitre;
  const std::string page = Ancre(n) + ".htm";
  if (ModeSite == 1) {
    HTM_SuiteIndex();
    Htm88().Print("<DT><A NAME=\"" + Ancre(n) + "\"><A HREF=\"" + page + "\" TARGET=\"M\">" +
                  Cnvt_HtmlPage(d.type + " " + d.titre) + "</A></DT>");
    if (!titreBase) Htm88().Print("<DD>" + Cnvt_HtmlPage(d.fichier) + "</DD>");
  }
  vb::Jobs().SetLine2("Ecriture " + d.type + " " + d.titre);

  FichierHtml& f = Htm89();
  // The page has its own output, since #88 stays open for the index while the pages are written.
  f.Open(Dossier_Site() + page);
  if (PremierePage.empty()) PremierePage = page;
  f.Print("<HEAD>");
  HTM_LignesMeta(f, d.type + " " + d.titre);
  f.Print("<TITLE>" + Cnvt_HtmlPage(d.type + " " + d.titre) + "</TITLE>");
  f.Print("</HEAD>");
  f.Print("<BODY>");
  Titres_Fiche(f, n, d);
  f.Print("</H3>");
  if (!d.fichier.empty()) {
    f.Print("<P ALIGN=CENTER>");
    // Three cases in order: the mail link, labelled with the author if there is one; the picture;
    // the name as text, which also serves when Image_Site returned "".
    if (titreBase)
      f.Print("<a href=\"mailto:" + Url_Mail(d.fichier) + "\">" + Cnvt_HtmlPage(Auteur.empty() ? d.fichier : Auteur) +
              "</a></P>");
    else if (const std::string src = Est_ImageHtml(d.fichier) ? Image_Site(n, d.fichier) : ""; !src.empty())
      f.Print("<IMG SRC=\"" + src + "\" WIDTH=100%></P>");
    else
      f.Print(Cnvt_HtmlPage(d.fichier) + "</P>");
  }
  if (!d.commentaire.empty()) {
    f.Print("<TABLE BORDER COLS=1 WIDTH=\"100%\" class=\"defaut\"><TR><TD>");
    f.Print(Convertir_RtfHtml(d.commentaire));
    f.Print("</TD></TR></TABLE>");
  }
  f.Print("<NOTE>");
  // Only ModeSite 1 has written an entry with this anchor, so only then is there a place to go
  // back to.
  if (ModeSite == 1) f.Print("<A HREF=\"" + NomIndex + ".htm#" + Ancre(n) + "\" TARGET=\"I\">Index</A>");
  HTM_FinNote(f);
  f.Close();
}

void HTM_DocumentsMarques() {
  // The walk goes by position in the sorted order, not by document number. A mark such as '2' is
  // passed over.
  for (int32_t pos = 1; pos <= NombreDocuments; ++pos) {
    const int32_t d = Document_Trie(pos);
    if (Marque_Htm(MarquesDocumentsHtm, d) == '1') HTM_Document(d);
  }
}
