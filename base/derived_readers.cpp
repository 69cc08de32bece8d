#include <array>
#include <optional>

#include "base/base_file.h"
#include "base/derived_readers.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/messages_persons.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "common/date_display.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/rtf.h"
#include "platform/strings.h"

// The readers derived from the record layer's texts and lists: plain
// procedures over the layer's members, the same for both editions, over
// whichever layer is installed. The current edition's Personne:: and
// Mariage:: names answer through them.

namespace {

constexpr const char* kCrLf = "\r\n";

// The value markers of the base's keyword definitions, in their order: the
// first character of each definition.
std::string Marqueurs_Indices() {
  std::string marqueurs;
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    const std::string definition = Lire_Indice(i);
    if (!definition.empty()) marqueurs += definition[0];
  }
  return marqueurs;
}

// Deletes every marker from the editor's text, one character at a time.
void Retirer_Marqueurs(rtf::Editor& editeur, const std::string& marqueurs) {
  for (const char marqueur : marqueurs) {
    for (size_t p; (p = editeur.Text().find(marqueur)) != std::string::npos;) {
      editeur.SetSelStart(static_cast<long>(p));
      editeur.SetSelLength(1);
      editeur.SetSelText("");
    }
  }
}

void Ajouter_Fin(rtf::Editor& editeur, const std::string& texte) {
  editeur.SetSelStart(static_cast<long>(editeur.Text().size()));
  editeur.SetSelText(texte);
}

// What Retirer_Marqueurs makes of the editor's content, on the document:
// the markers go; a marker that is a CR or an LF takes every paragraph
// break (the editor deletes a break whole), and the paragraphs become one
// with the last one's alignment.
void Retirer_Marqueurs(rtf::Document& document, const std::string& marqueurs) {
  if (marqueurs.empty()) return;
  if (marqueurs.find_first_of("\r\n") != std::string::npos && document.paragraphs.size() > 1) {
    rtf::Paragraph un;
    un.alignment = document.paragraphs.back().alignment;
    for (rtf::Paragraph& p : document.paragraphs)
      for (rtf::Run& r : p.runs) un.runs.push_back(std::move(r));
    document.paragraphs.assign(1, std::move(un));
  }
  std::array<bool, 256> marqueur{};
  for (const char c : marqueurs) marqueur[static_cast<unsigned char>(c)] = true;
  for (rtf::Paragraph& p : document.paragraphs)
    for (rtf::Run& r : p.runs) std::erase_if(r.text, [&](char c) { return marqueur[static_cast<unsigned char>(c)]; });
}

// What Ajouter_Fin makes of a CR LF: an empty last paragraph aligned as the
// one before it.
void Ajouter_Paragraphe(rtf::Document& document) {
  rtf::Paragraph fin;
  fin.alignment = document.paragraphs.back().alignment;
  document.paragraphs.push_back(std::move(fin));
}

// The notes of a union as a document of their own, headed by `titre` in
// bold on a line of its own, in the notes' first characters' format.
std::string Notes_Union(const std::string& notes, const std::string& titre, const std::string& marqueurs) {
  if (titre.find_first_of("\r\n") != std::string::npos) {
    // A heading of several lines: the editor places them.
    rtf::Editor& editeur = RichTextBox1;
    editeur.SetText("");
    editeur.SetTextRTF(notes);
    editeur.SetSelStart(0);
    editeur.SetSelText(kCrLf);
    editeur.SetSelStart(0);
    editeur.SetSelText(titre);
    editeur.SetSelStart(0);
    editeur.SetSelLength(static_cast<long>(titre.size()));
    editeur.SetSelBold(true);
    Retirer_Marqueurs(editeur, marqueurs);
    Ajouter_Fin(editeur, kCrLf);
    return editeur.TextRTF();
  }
  rtf::Document document = rtf::Normalized(rtf::Load(notes));
  rtf::Format format;
  for (const rtf::Paragraph& p : document.paragraphs)
    if (!p.runs.empty()) {
      format = p.runs.front().format;
      break;
    }
  format.bold = true;
  rtf::Paragraph entete;
  entete.alignment = document.paragraphs.front().alignment;
  entete.runs.push_back({titre, format});
  document.paragraphs.insert(document.paragraphs.begin(), std::move(entete));
  Retirer_Marqueurs(document, marqueurs);
  Ajouter_Paragraphe(document);
  return rtf::Write(document);
}

// Position of the brace that closes the group opened at `ouvrante`, npos
// when the text ends first.
size_t Fermante(const std::string& texte, size_t ouvrante) {
  int profondeur = 0;
  for (size_t i = ouvrante; i < texte.size(); ++i) {
    if (texte[i] == '\\') {
      ++i;  // an escaped brace or backslash does not count
    } else if (texte[i] == '{') {
      ++profondeur;
    } else if (texte[i] == '}' && --profondeur == 0) {
      return i;
    }
  }
  return std::string::npos;
}

// The texts of the unions of person n for which `lire` gives one, each after
// its heading.
template <class Lire>
std::string Textes_Unions(const int32_t& n, Lire lire) {
  std::string resultat;
  const bool seule = Union_Personne(n, 2) == 0;
  for (int32_t k = 1; k <= 200; ++k) {
    int32_t m = Union_Personne(n, k);
    if (m == 0) break;
    std::optional<std::string> texte = lire(m);
    if (!texte) continue;
    resultat += "\r\n" + Lire_Message(kMsgUnion);
    resultat += seule && k == 1 ? std::string(" : ") : " " + std::to_string(k) + ": ";
    resultat += "\r\n" + *texte;
  }
  return resultat;
}

}  // namespace

std::string Lire_JourNaissance(const int32_t& n) { return Traduire_Date(Lire_JourNaissanceCode(n)); }
std::string Lire_JourDeces(const int32_t& n) { return Traduire_Date(Lire_JourDecesCode(n)); }

std::string Lire_LieuNaissance(const int32_t& n) { return TextesFiches::Valeur_Marquee(Lire_TextePersonne(n), '$'); }
std::string Lire_LieuDeces(const int32_t& n) { return TextesFiches::Valeur_Marquee(Lire_TextePersonne(n), '~'); }

std::string Lire_NotesPersonne(const int32_t& n) {
  return TextesFiches::Notes(Lire_TextePersonne(n), CodesDonneesIndividu, LibellesDonneesIndividu,
                             AffichageDonneesIndividu, false);
}

void Personne::Extraire_MotsCles(const std::string& texte, std::string& reste, TableMotsCles& table) {
  TextesFiches::Extraire(texte, &reste, table, CodesDonneesIndividu, LibellesDonneesIndividu,
                         AffichageDonneesIndividu, false);
}

void Lire_MotsClesPersonne(const int32_t& n, TableMotsCles& table) {
  const std::string texte = Lire_TextePersonne(n);
  const std::string_view partie = TextesFiches::Partie_ApresLigne1(texte);
  if (partie.empty()) {
    TextesFiches::Vider_Table(table, 11);
    return;
  }
  TextesFiches::Extraire(partie, nullptr, table, CodesDonneesIndividu, LibellesDonneesIndividu,
                         AffichageDonneesIndividu, false);
}

std::string Lire_TexteComplet(const int32_t& n) { return Lire_TextePersonne(n) + Lire_TexteUnions(n); }
std::string Lire_NotesCompletes(const int32_t& n) { return Lire_NotesPersonne(n) + Lire_NotesUnions(n); }

std::string Construire_NotesRtf(const int32_t& n) {
  std::string resultat;
  std::string marqueurs;
  bool marqueursLus = false;
  auto lire_marqueurs = [&]() -> const std::string& {
    if (!marqueursLus) marqueurs = Marqueurs_Indices();
    marqueursLus = true;
    return marqueurs;
  };
  std::string notes = Lire_NotesPersonne(n);
  if (!notes.empty()) {
    rtf::Document document = rtf::Normalized(rtf::Load(notes));
    Retirer_Marqueurs(document, lire_marqueurs());
    Ajouter_Paragraphe(document);
    resultat = rtf::Write(document);
  }
  const bool seule = Union_Personne(n, 2) == 0;
  for (int32_t k = 1; k <= 200; ++k) {
    int32_t m = Union_Personne(n, k);
    if (m == 0) break;
    std::string notesUnion = Lire_NotesMariage(m);
    if (notesUnion.empty()) continue;
    std::string titre = Lire_Message(kMsgUnion);
    if (!(seule && k == 1)) titre += " " + std::to_string(k);
    resultat += Notes_Union(notesUnion, titre, lire_marqueurs());
  }
  // The documents become one: each later document loses its header and first
  // group, and the closing brace of the one before it.
  for (size_t p; (p = resultat.find("{\\rtf1", 9)) != std::string::npos;) {
    size_t groupe = resultat.find('{', p + 6);
    if (groupe == std::string::npos) break;
    size_t fin = Fermante(resultat, groupe);
    if (fin == std::string::npos) break;
    resultat.erase(p, fin + 1 - p);
    size_t precedente = resultat.rfind('}', p == 0 ? 0 : p - 1);
    if (precedente != std::string::npos && precedente < p) resultat[precedente] = ' ';
  }
  return resultat;
}

std::string Personne::Extraire_CorpsRtf(const std::string& texte) {
  std::string corps = texte;
  if (corps.compare(0, 6, "{\\rtf1") == 0) {
    size_t groupe = corps.find('{', 6);
    size_t fin = groupe == std::string::npos ? std::string::npos : Fermante(corps, groupe);
    if (fin != std::string::npos) {
      corps.erase(0, fin + 1);
      size_t derniere = corps.rfind('}');
      if (derniere != std::string::npos) corps.resize(derniere);
    }
  }
  return vb::Replace(corps, "\\pard", "");
}

// ---- unions ----------------------------------------------------------------------

std::string Lire_JourMariageCode(const int32_t& m) {
  std::string texte = Lire_TexteMariage(m);
  if (texte.empty()) return {};
  std::string ligne1 = texte.substr(0, texte.find('\r'));
  size_t a = ligne1.find('@');
  if (a == std::string::npos) return ligne1;
  return vb::Trim(std::string_view(ligne1).substr(0, a));
}

std::string Lire_JourMariage(const int32_t& m) { return Traduire_Date(Lire_JourMariageCode(m)); }

std::string Lire_LieuMariage(const int32_t& m) { return TextesFiches::Valeur_Marquee(Lire_TexteMariage(m), '@'); }

std::string Lire_NotesMariage(const int32_t& m) {
  return TextesFiches::Notes(Lire_TexteMariage(m), CodesDonneesMariage, LibellesDonneesMariage,
                             AffichageDonneesMariage, true);
}

void Mariage::Extraire_MotsClesMariage(const std::string& texte, std::string& reste, TableMotsCles& table) {
  TextesFiches::Extraire(texte, &reste, table, CodesDonneesMariage, LibellesDonneesMariage, AffichageDonneesMariage,
                         true);
}

void Lire_MotsClesMariage(const int32_t& m, TableMotsCles& table) {
  const std::string texte = Lire_TexteMariage(m);
  const std::string_view partie = TextesFiches::Partie_ApresLigne1(texte);
  if (partie.empty()) {
    TextesFiches::Vider_Table(table, 11);
    return;
  }
  TextesFiches::Extraire(partie, nullptr, table, CodesDonneesMariage, LibellesDonneesMariage,
                         AffichageDonneesMariage, true);
}

std::string Lire_TexteUnions(const int32_t& n) {
  return Textes_Unions(n, [](const int32_t& m) {
    std::string texte = Lire_TexteMariage(m);
    const bool present = Records().TexteMariage_Present(m, texte);
    return present ? std::optional<std::string>(std::move(texte)) : std::nullopt;
  });
}

std::string Lire_NotesUnions(const int32_t& n) {
  return Textes_Unions(n, [](const int32_t& m) {
    std::string notes = Lire_NotesMariage(m);
    return notes.empty() ? std::nullopt : std::optional<std::string>(std::move(notes));
  });
}

std::string Dates_LieuMariage(const int32_t& m) {
  return "×" + Texte_DateLieu(Lire_JourMariageCode(m), Lire_JourMariage(m), vb::Trim(Lire_AnneeDebutMariage(m)),
                              Lire_LieuMariage(m), true);
}

// ---- the current edition's names of the same readers ------------------------------

namespace Personne {
std::string Lire_JourNaissance(const int32_t& n) { return ::Lire_JourNaissance(n); }
std::string Lire_JourDeces(const int32_t& n) { return ::Lire_JourDeces(n); }
std::string Lire_LieuNaissance(const int32_t& n) { return ::Lire_LieuNaissance(n); }
std::string Lire_LieuDeces(const int32_t& n) { return ::Lire_LieuDeces(n); }
std::string Lire_NotesPersonne(const int32_t& n) { return ::Lire_NotesPersonne(n); }
void Lire_MotsClesPersonne(const int32_t& n, TableMotsCles& table) { ::Lire_MotsClesPersonne(n, table); }
std::string Lire_TexteComplet(const int32_t& n) { return ::Lire_TexteComplet(n); }
std::string Lire_NotesCompletes(const int32_t& n) { return ::Lire_NotesCompletes(n); }
std::string Construire_NotesRtf(const int32_t& n) { return ::Construire_NotesRtf(n); }
}  // namespace Personne

namespace Mariage {
std::string Lire_JourMariageCode(const int32_t& m) { return ::Lire_JourMariageCode(m); }
std::string Lire_JourMariage(const int32_t& m) { return ::Lire_JourMariage(m); }
std::string Lire_LieuMariage(const int32_t& m) { return ::Lire_LieuMariage(m); }
std::string Lire_NotesMariage(const int32_t& m) { return ::Lire_NotesMariage(m); }
void Lire_MotsClesMariage(const int32_t& m, TableMotsCles& table) { ::Lire_MotsClesMariage(m, table); }
std::string Lire_TexteUnions(const int32_t& n) { return ::Lire_TexteUnions(n); }
std::string Lire_NotesUnions(const int32_t& n) { return ::Lire_NotesUnions(n); }
std::string Dates_LieuMariage(const int32_t& m) { return ::Dates_LieuMariage(m); }
}  // namespace Mariage
