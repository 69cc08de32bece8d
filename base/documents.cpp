/*
 * Stores the documents of the open base and decides how one is shown. Reads go through
 * Lire_Document, which follows the directory entry to the record, splits it and keeps the result
 * in g_fiche; the field readers copy from there. Ecrire_Document appends a record, repoints the
 * entry and refreshes that cache, so that the three agree. For display, Afficher_Document resolves
 * the file name against the base folder, picks a view and hands it to the installed
 * DocumentViewers or to the desktop, with the description window as the fallback.
 */
#include "base/documents.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "base/base_file.h"
#include "base/directory_blocks.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/store_geometry.h"
#include "base/messages_events.h"
#include "base/settings_general.h"
#include "base/stored_text.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/programs.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

RepertoireBlocs g_repertoire(MagasinBase::RepertoireDocuments, GenreNumero::Document);
// Borrowed, not owned: whoever installs viewers must take them out again before destroying them.
DocumentViewers* g_viewers = nullptr;

// The last document read or written; numero 0 means that none is cached.
struct Fiche {
  int32_t numero = 0;
  int32_t commentaire = 0;
  std::string titre, fichier, type;
} g_fiche;

const char* const kObjet = "le document";
// Byte 0xFF does not occur in valid UTF-8, so it cannot be mistaken for part of a UTF-8 file name.
constexpr char kSeparateurType = '\xFF';

// Title, file name and type of the text after the comment position (up to
// its "#"). A text without the NUL after the title is damaged and reads as
// empty.
void Decouper_Fiche(std::string_view texte, Fiche& f) {
  // Cleared first, so that the early return below leaves all three empty. The caller sets numero
  // and commentaire.
  f.titre.clear();
  f.fichier.clear();
  f.type.clear();
  texte = texte.substr(0, texte.find('#'));
  const size_t nul = texte.find('\0');
  if (nul == std::string_view::npos) return;
  f.titre = texte.substr(0, nul);
  std::string_view fichier = texte.substr(nul + 1);
  // For "Titre", NUL, "f.txt", byte 255, "Acte", the type becomes "Acte" and the view shrinks to
  // "f.txt". Without the separator the type stays empty and the rest is the file name.
  const size_t separateur = fichier.find(kSeparateurType);
  if (separateur != std::string_view::npos) {
    f.type = fichier.substr(separateur + 1);
    fichier = fichier.substr(0, separateur);
  }
  f.fichier = fichier;
}

bool Est_Adresse(const std::string& f) {
  const size_t deuxPoints = f.find("://");
  if (deuxPoints == std::string::npos || deuxPoints < 2) return false;
  auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!lettre(f[0])) return false;
  return std::all_of(f.begin(), f.begin() + static_cast<long>(deuxPoints), [&](char c) {
    return lettre(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  });
}

void Vers_Description(const int32_t& n, const std::string& f) {
  const bool titreBase = n == DocumentTitre;
  // The document that describes the base may hold something else than a file in that field, such
  // as an e-mail address, so it gets no message about a missing file.
  if (!f.empty() && !titreBase) vb::MsgBox(Lire_Message(kMsgFichierDocumentIntrouvable), vb::vbOKOnly);
  Viewers().ShowDescription(n, titreBase);
}

}  // namespace

// ---- directory ---------------------------------------------------------------

RepertoireBlocs& Repertoire_Documents() { return g_repertoire; }
int32_t Position_Document(const int32_t& n) { return g_repertoire.Position(n); }
// Changes the directory entry alone. If document n is the one cached in g_fiche, the caller must
// refresh the cache too, as Ecrire_Document does.
void Placer_Document(const int32_t& n, const int32_t& position) { g_repertoire.Placer(n, position); }
int32_t Position_BlocDocuments(const int16_t& b) { return g_repertoire.Position_Bloc(b); }
void Ecrire_BlocDocumentsA() { g_repertoire.Ecrire_A(); }
void Ecrire_BlocDocumentsB() { g_repertoire.Ecrire_B(); }
void Ecrire_Documents() { g_repertoire.Ecrire(); }
void Journaliser_Documents() { g_repertoire.Journaliser(); }

void Initialiser_Documents() {
  g_repertoire.Initialiser();
  // The same number may mean another document in the next base, so the cached one must not be
  // served again.
  g_fiche.numero = 0;
}

// ---- records ---------------------------------------------------------------

void Lire_Document(const int32_t& n) {
  if (g_fiche.numero == n) return;
  Fiche f;
  const int32_t p = Position_Document(n);
  // Positions count from 1 and FinBase is the last byte. A record needs 4 bytes for the comment
  // position and at least its "#": with FinBase = 100, the last possible start is 96.
  if (p < 0 || p > FinBase - 4) {
    Signaler_Incident(kObjet, n);  // the record lies outside the base: an empty document
  } else if (p != 0) {
    f.commentaire = Decoder_Long(Lire_Base(p, 4));
    std::string texte;
    if (Lire_TexteBase(p + 4, 100, texte, kObjet, n)) Decouper_Fiche(texte, f);
  }
  // The number is set even when the read failed, so the empty result is cached and the incident is
  // not reported again for each field. g_fiche is replaced last, so an exception on the way leaves
  // the former document intact.
  f.numero = n;
  g_fiche = std::move(f);
}

std::string Lire_TitreDocument(const int32_t& n) {
  Lire_Document(n);
  return g_fiche.titre;
}
std::string Lire_FichierDocument(const int32_t& n) {
  Lire_Document(n);
  return g_fiche.fichier;
}
std::string Lire_TypeDocument(const int32_t& n) {
  Lire_Document(n);
  return g_fiche.type;
}
int32_t Lire_PositionCommentaireDocument(const int32_t& n) {
  Lire_Document(n);
  return g_fiche.commentaire;
}

std::string Lire_CommentaireDocument(const int32_t& n) {
  const int32_t p = Lire_PositionCommentaireDocument(n);
  if (p == 0) return {};
  std::string texte;
  if (!Lire_TexteBase(p, 50, texte, kObjet, n)) return {};
  return Oter_RetoursLigne(texte.substr(0, texte.find('#')));
}

// Rewrites just the lists that cite n. Every occurrence goes: 3, 5, 3 without 3 becomes 5.
void Oter_DocumentDesListes(const int32_t& n) {
  // The list without n, or "" when n is not in it.
  const auto sans = [&](const std::string& liste) {
    const int32_t nombre = Nombre_NumerosListe(liste);
    std::string reste;
    bool cite = false;
    for (int32_t k = 1; k <= nombre; ++k) {
      const int32_t d = Lire_NumeroListe(liste, k);
      if (d == n) cite = true;
      else reste += Coder_NumeroListe(d);
    }
    // An empty string here means that n was the sole entry, and it must be written back. No value
    // at all means that the list did not cite n and needs no write.
    return cite ? std::optional<std::string>(std::move(reste)) : std::nullopt;
  };
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    const int32_t p = Personne_Triee(i);
    if (p == 0) continue;
    if (auto reste = sans(Lire_DocumentsPersonne(p))) Ecrire_DocumentsPersonne(p, *reste);
  }
  for (int32_t i = 1; i <= NombreEvenements; ++i) {
    const int32_t e = Evenement_Trie(i);
    // Empty slots of the order and events without a record have no list to clean.
    if (e == 0 || Position_Evenement(e) == 0) continue;
    if (auto reste = sans(Lire_DocumentsEvenement(e))) Ecrire_DocumentsEvenement(e, *reste);
  }
}

// The NUL is added even when there is no file name, since Decouper_Fiche reads a text without it
// as damaged. For 35, "Titre", "f.txt" and "Acte" the result has 4 + 5 + 1 + 5 + 1 + 4 = 20 bytes.
std::string Construire_FicheDocument(int32_t commentaire, const std::string& titre, const std::string& fichier,
                                     const std::string& type) {
  std::string fiche = Coder_Long(commentaire) + titre + '\0' + fichier;
  if (!type.empty()) fiche += kSeparateurType + type;
  return fiche;
}

void Ecrire_Document(const int32_t& n, const std::string& fiche) {
  // A number beyond what the base may hold is refused before anything is appended.
  Verifier_Capacite(GenreNumero::Document, n);
  if (fiche.empty()) {
    Placer_Document(n, 0);
    // Empties the cache whichever document it held, so the next read goes through the directory
    // and finds position 0.
    g_fiche = Fiche{};
    BaseModifiee = "1";
    return;
  }
  // Anything shorter cannot hold the 4 bytes of the comment position.
  if (fiche.size() < 4) vb::Raise(vb::ErrInvalidCall);
  // The comment position may hold the byte of "#"; the texts after it may not.
  const std::string sure = fiche.substr(0, 4) + Texte_SansDiese(fiche.substr(4));
  // The append comes first: if it throws, the entry still points to the previous record.
  Placer_Document(n, Ajouter_Base(sure + "#"));
  // The cache is filled from the text as stored, after "#" was replaced, so it matches what a
  // later read of the base gives.
  Fiche f;
  f.commentaire = Decoder_Long(std::string_view(sure).substr(0, 4));
  Decouper_Fiche(std::string_view(sure).substr(4), f);
  f.numero = n;
  g_fiche = f;
  BaseModifiee = "1";
  if (f.type.empty()) return;
  // Entry 0 of the list is a blank one, not a type, so the search starts at 1. An empty list has
  // no entry to skip, and stepping past its end would be undefined.
  if (std::find(TypesDocument.begin() + (TypesDocument.empty() ? 0 : 1), TypesDocument.end(), f.type) ==
      TypesDocument.end()) {
    if (TypesDocument.empty()) TypesDocument.emplace_back();
    TypesDocument.push_back(f.type);
  }
}

void Ecrire_TexteBase(const int32_t& position, const std::string& texte) {
  // Anywhere else than the end, the text would overwrite the base without
  // its pre-image in the journal.
  if (position != FinBase + 1) vb::Raise(vb::ErrInvalidCall);
  // A "#" inside the text would end it early when read back, so it is replaced before the closing
  // one is added.
  Ajouter_Base(Texte_SansDiese(texte) + "#");
}

// ---- showing a document ------------------------------------------------------

std::string Extension_Document(const std::string& fichier) {
  // The last dot of the whole path counts, even one in a folder name: "/textes/v1.2/acte" gives
  // "2/acte", which matches no known extension.
  const size_t point = fichier.rfind('.');
  return point == std::string::npos ? std::string() : vb::LCase(fichier.substr(point + 1));
}

std::string Dossier_Base() {
  const size_t barre = CheminBase.rfind('/');
  return barre == std::string::npos ? std::string() : CheminBase.substr(0, barre + 1);
}

std::string Chemin_Document(const std::string& fichier) {
  // An empty name must stay empty; joined to the folder, it would name the folder itself.
  if (fichier.empty() || fichier[0] == '/' || Est_Adresse(fichier)) return fichier;
  return Dossier_Base() + fichier;
}

VueDocument Choisir_Vue(const std::string& fichier, bool existe) {
  if (fichier.empty()) return VueDocument::Description;
  if (Est_Adresse(fichier)) return VueDocument::Adresse;
  if (!existe) return VueDocument::Description;
  static const char* const kImages[] = {"tvo", "jpg", "bmp", "tif", "gif", "wpg", "pcx", "pic", "tga", "msp",
                                        "iff", "lbm", "mac", "gem", "img", "cut", "dib", "rle", "wmf"};
  const std::string extension = Extension_Document(fichier);
  if (extension == "html" || extension == "htm") return VueDocument::PageHtml;
  for (const char* image : kImages)
    if (extension == image) return VueDocument::Image;
  return VueDocument::Bureau;
}

// Goes from the name to the permission bits to the first bytes, and stops at the first sign found.
// A listed extension is enough, whether or not the file exists.
bool Fichier_Executable(const std::string& chemin) {
  static const char* const kProgrammes[] = {
      "desktop", "sh",  "bash", "csh", "ksh", "zsh", "fish", "py",  "pyw", "pl",  "rb",  "php", "js",
      "jse",     "vbs", "vbe",  "wsf", "wsh", "ps1", "bat",  "cmd", "com", "exe", "msi", "scr", "pif",
      "cpl",     "jar", "run",  "bin", "appimage", "elf", "out", "lnk", "url", "reg", "hta", "deb", "rpm"};
  const std::string extension = Extension_Document(chemin);
  for (const char* programme : kProgrammes)
    if (extension == programme) return true;
  struct stat st {};
  // Folders usually carry execute bits too, so the bits count for regular files alone.
  if (::stat(vb::OsPath(chemin).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
    return true;
  if (!vb::FileExists(chemin)) return false;
  vb::BinaryFile f;
  f.Open(chemin, vb::BinaryFile::Mode::ReadOnly, false);
  const std::string debut = f.GetAvailable(1, 4);
  // A file shorter than 4 bytes gives a shorter string, which the comparisons handle. The literal
  // is split because "E" is a hexadecimal digit and would otherwise join the \x7f escape.
  return debut.compare(0, 2, "#!") == 0 || debut == "\x7f" "ELF";
}

DocumentViewers& Viewers() {
  if (g_viewers == nullptr) vb::Raise(vb::ErrInvalidCall, "Aucune fenêtre de document n'est disponible");
  return *g_viewers;
}

DocumentViewers* SetDocumentViewers(DocumentViewers* viewers) {
  DocumentViewers* ancien = g_viewers;
  g_viewers = viewers;
  return ancien;
}

void Afficher_Document(const int32_t& n) {
  const std::string f = Lire_FichierDocument(n);
  // A relative name belongs to the base's folder, wherever the program runs.
  const std::string chemin = Chemin_Document(f);
  try {
    const VueDocument vue = Choisir_Vue(f, !f.empty() && vb::FileExists(chemin));
    if (vue == VueDocument::Description) return Vers_Description(n, f);
    // Comes before the second existence check: an image viewer already open on n is brought
    // forward even if its file has just gone.
    if (Viewers().ActivateImageViewer(n)) return;
    // A file may have gone since it was looked at.
    if (vue != VueDocument::Adresse && !vb::FileExists(chemin)) return Vers_Description(n, f);
    switch (vue) {
      case VueDocument::Adresse: Viewers().OpenAddress(f); break;
      case VueDocument::PageHtml: Viewers().OpenHtmlFile(chemin); break;
      case VueDocument::Image: Viewers().OpenImageViewer(n); break;
      default: Ouvrir_DocumentOle(chemin); break;
    }
  } catch (const vb::RuntimeError&) {
    // An error while opening falls back to the description. With no viewers installed, Viewers()
    // raises again in here and the error reaches the caller.
    Vers_Description(n, f);
  }
}

void Ouvrir_DocumentOle(const std::string& chemin) {
  try {
    // "No" is the default button, so a stray Enter starts nothing. A refusal returns without a
    // message.
    if (Fichier_Executable(chemin) &&
        vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgOuvrirExecutable), chemin),
                   vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) != vb::vbYes)
      return;
    // A false result and a run-time error both lead to the message below; an error while the file
    // is being examined therefore means that it is not opened.
    if (vb::Desktop().OpenFile(chemin)) return;
  } catch (const vb::RuntimeError&) {
  }
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgOuvertureDocumentImpossible), chemin), vb::vbOKOnly);
}
