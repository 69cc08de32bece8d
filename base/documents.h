// The documents of the open base: pictures, files, web addresses and other
// sources. A directory (base/directory_blocks.h) gives each document number
// the position of its current record:
//   LongCode position of the comment (0 = none), title, NUL, file name,
//   [byte 255, type], "#"
// The comment is a "#"-ended text of its own. A change appends a new record
// and repoints the directory entry. One document is cached.
//
// Showing a document (Afficher_Document) decides, from its file name, which
// window or program shows it; the document windows carry the decision out
// through the DocumentViewers interface, which they install.
#pragma once

#include <cstdint>
#include <string>

class RepertoireBlocs;

// ---- records ---------------------------------------------------------------
void Lire_Document(const int32_t& n);
std::string Lire_TitreDocument(const int32_t& n);
std::string Lire_FichierDocument(const int32_t& n);
std::string Lire_TypeDocument(const int32_t& n);
int32_t Lire_PositionCommentaireDocument(const int32_t& n);
std::string Lire_CommentaireDocument(const int32_t& n);
// `fiche` is a record without its final "#"; "" deletes document n.
void Ecrire_Document(const int32_t& n, const std::string& fiche);
// Takes document n out of the document lists of every person of the person
// order and every event of the event order (a deleted document is cited by
// none).
void Oter_DocumentDesListes(const int32_t& n);
// The record of the given fields (the type left out when empty).
std::string Construire_FicheDocument(int32_t commentaire, const std::string& titre, const std::string& fichier,
                                     const std::string& type);
// Appends texte & "#" at `position`, which must be FinBase + 1.
void Ecrire_TexteBase(const int32_t& position, const std::string& texte);

// ---- directory ---------------------------------------------------------------
int32_t Position_Document(const int32_t& n);
void Placer_Document(const int32_t& n, const int32_t& position);
int32_t Position_BlocDocuments(const int16_t& b);
void Ecrire_BlocDocumentsA();
void Ecrire_BlocDocumentsB();
void Ecrire_Documents();
void Journaliser_Documents();
void Initialiser_Documents();
RepertoireBlocs& Repertoire_Documents();

// ---- showing a document ------------------------------------------------------

// How a document's file name is shown.
enum class VueDocument {
  Description,  // no file to show: the description window
  Adresse,      // a web address: a new web viewer window navigates to it
  PageHtml,     // an HTML file: a new web viewer window shows it
  Image,        // a picture or a link file: the image viewer window
  Bureau,       // any other file: the program the desktop opens it with
};

// The choice for a file name; `existe` says whether it names an existing
// file. An address is a scheme (a letter, then letters, digits, "+", "-" or
// ".", two characters at least) followed by "://", in any case.
VueDocument Choisir_Vue(const std::string& fichier, bool existe);
// The folder of the open base, with its final "/" ("" without a base).
std::string Dossier_Base();
// Where a stored file name is looked for: a relative name in the base's
// folder; an absolute name or a web address as it stands.
std::string Chemin_Document(const std::string& fichier);
// The extension of a file name: the text after its last ".", lower case.
std::string Extension_Document(const std::string& fichier);
// True when opening the file could run something: a program or script (an
// executable file, a "#!" or ELF start, a known program extension) or a
// desktop launcher.
bool Fichier_Executable(const std::string& chemin);

// What the document windows do for Afficher_Document.
class DocumentViewers {
 public:
  virtual ~DocumentViewers() = default;
  // Brings to the front an open image viewer of document n; false when none.
  virtual bool ActivateImageViewer(int32_t document) = 0;
  // A new web viewer window, at a web address or on a local HTML file.
  virtual void OpenAddress(const std::string& address) = 0;
  virtual void OpenHtmlFile(const std::string& path) = 0;
  // A new image viewer window showing document n (DocumentImage = n).
  virtual void OpenImageViewer(int32_t document) = 0;
  // The description window of document n (brought to the front when open);
  // `titreBase` for the document that describes the base.
  virtual void ShowDescription(int32_t document, bool titreBase) = 0;
};

// The interface in use; without one, showing a document fails with
// run-time error 5.
DocumentViewers& Viewers();
// Installs one (nullptr: none); returns the previous one.
DocumentViewers* SetDocumentViewers(DocumentViewers* viewers);

// Shows document n.
void Afficher_Document(const int32_t& n);
// Opens a file through the desktop's opener (vb::Desktop), after asking when
// it could run something; message 698 when it cannot be opened.
void Ouvrir_DocumentOle(const std::string& chemin);
