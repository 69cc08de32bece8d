#include "base/person_texts.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/messages_persons.h"
#include "base/person_lists.h"
#include "base/personne.h"
#include "base/stored_text.h"
#include "common/date_display.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/rtf.h"
#include "platform/strings.h"

TableMotsCles DonneesMotsCles;

namespace {
constexpr const char* kCrLf = "\r\n";
}  // namespace

// ---- shared with the marriage texts -------------------------------------------

namespace TextesFiches {

std::string Lire_TexteDiese(int32_t position, int32_t incident, int32_t numero) {
  if (position == 0) return {};
  // The "#" is looked for up to FinBase, then the text is read in one go.
  // A text before the file's first byte is damage, told like one without end.
  if (position >= 1 && position <= FinBase) {
    const int64_t diese = Chercher_Base(position, '#', static_cast<size_t>(FinBase - position + 1));
    if (diese != 0) return Lire_Base(position, static_cast<size_t>(diese - position));
  }
  vb::MsgBox(Remplacer_Param1(Lire_Message(incident), std::to_string(numero)), vb::vbExclamation);
  return {};
}

int32_t Ajouter_TexteDiese(const std::string& texte) {
  if (texte.empty()) return 0;
  std::string t = texte;
  std::replace(t.begin(), t.end(), '#', '*');
  return Ajouter_Base(t + "#");
}

std::string Partie_ApresLigne1(const std::string& texte) {
  size_t p = texte.find(kCrLf);
  if (p == std::string::npos || p + 2 == texte.size()) return {};
  size_t debut = p, fin = texte.size();
  while (debut + 2 <= fin && texte.compare(debut, 2, kCrLf) == 0) debut += 2;
  while (fin >= debut + 2 && texte.compare(fin - 2, 2, kCrLf) == 0) fin -= 2;
  return texte.substr(debut, fin - debut);
}

std::string Valeur_Marquee(const std::string& texte, char marqueur) {
  size_t p = texte.find(marqueur);
  if (p == std::string::npos) return {};
  std::string v = texte.substr(p + 1);
  size_t blanc = v.find(' ');
  if (blanc != std::string::npos) v.resize(blanc);
  size_t cr = v.find('\r');
  if (cr != std::string::npos) v.resize(cr);
  return Decoder_Cle(v);
}

namespace {
int Nombre_Donnees(const std::string (&codes)[11]) {
  int k = 0;
  while (k < 10 && !codes[k + 1].empty() && codes[k + 1] != " ") ++k;
  return k;
}
}  // namespace

TableMotsCles Table_Vide(const std::string (&codes)[11]) {
  return TableMotsCles(static_cast<size_t>(Nombre_Donnees(codes)) + 1);
}

void Extraire(const std::string& texte, std::string& reste, TableMotsCles& table, const std::string (&codes)[11],
              const std::string (&libelles)[11], const std::string (&affichage)[11], bool mariage) {
  reste = texte + kCrLf;
  const int k = Nombre_Donnees(codes);
  table = TableMotsCles(static_cast<size_t>(k) + 1);
  std::vector<bool> pris(static_cast<size_t>(k) + 1, false);
  size_t debut = 0;  // start of the line being looked at
  while (debut < reste.size()) {
    size_t lf = reste.find('\n', debut);
    if (lf == std::string::npos) lf = reste.size() - 1;
    int j = 1;
    for (; j <= k; ++j) {
      const std::string& code = libelles[j];
      if (!code.empty() && reste.size() - debut > code.size() && reste.compare(debut, code.size(), code) == 0 &&
          reste[debut + code.size()] == ' ')
        break;
    }
    if (j > k) break;  // the notes begin here
    if (pris[static_cast<size_t>(j)]) {
      // Only the first line of a keyword is taken; a second one stays.
      debut = lf + 1;
      continue;
    }
    pris[static_cast<size_t>(j)] = true;
    size_t fin = lf > debut && reste[lf - 1] == '\r' ? lf - 1 : lf;
    size_t depart = debut + libelles[j].size();
    std::string valeur = fin > depart ? reste.substr(depart, fin - depart) : std::string();
    reste.erase(debut, lf + 1 - debut);

    std::array<std::string, 4>& ligne = table[static_cast<size_t>(j)];
    const char marqueur = codes[j][0];
    size_t c = valeur.find(marqueur);
    if (c != std::string::npos) {
      ligne[3] = Decoder_Cle(vb::Trim(std::string_view(valeur).substr(c + 1)));
      // The date part keeps its leading blank, not the blank before the marker.
      valeur = c >= 1 ? valeur.substr(0, c - 1) : std::string();
    }
    bool date = mariage ? !valeur.empty() : !vb::Trim(valeur).empty() && affichage[j] == "1";
    if (date) {
      ligne[2] = vb::Trim(vb::Right(valeur, 4));
      ligne[1] = valeur.size() >= 5 ? vb::Trim(valeur.substr(0, valeur.size() - 4)) : std::string();
    } else if (!mariage && !vb::Trim(valeur).empty() && ligne[3].empty()) {
      ligne[3] = valeur;
    }
    if (!ligne[1].empty() && ligne[1].back() == '/') ligne[1].pop_back();
    if (!ligne[2].empty() && ligne[2].front() == '/') ligne[2].erase(0, 1);
  }
}

std::string Notes(const std::string& texte, const std::string (&codes)[11], const std::string (&libelles)[11],
                  const std::string (&affichage)[11], bool mariage) {
  std::string partie = Partie_ApresLigne1(texte);
  if (partie.empty()) return {};
  std::string reste;
  TableMotsCles brouillon;
  Extraire(partie, reste, brouillon, codes, libelles, affichage, mariage);
  size_t debut = 0;
  while (reste.compare(debut, 2, kCrLf) == 0) debut += 2;
  return vb::Trim(std::string_view(reste).substr(debut));
}

}  // namespace TextesFiches

// ---- the person's texts ------------------------------------------------------

namespace Personne {
namespace {

constexpr int kPositionIdentite = 21, kPositionTexte = 25;
// An identity text's "#" is found within pieces of 100 characters, looked at
// for at most this many characters before the piece that holds it.
constexpr int64_t kMorceauIdentite = 100, kIdentiteLue = 1000;

struct {
  int32_t personne = 0;
  std::string texte;
  std::string parties[6];  // 1 to 5
} g_identite;

struct {
  int32_t personne = 0;
  std::string texte;
} g_texte;

std::string Lire_IdentiteStockee(const int32_t& n) {
  int32_t position = Lire_Champ(n, kPositionIdentite);
  if (position <= 0) return {};
  if (position <= FinBase) {
    // The pieces that begin at FinBase at the latest, and no more than the
    // reader of 100-character pieces takes: the "#", then the text at once.
    const int64_t pieces = std::min<int64_t>((FinBase - position) / kMorceauIdentite + 1,
                                             kIdentiteLue / kMorceauIdentite + 2);
    const int64_t diese = Chercher_Base(position, '#', static_cast<size_t>(pieces) * kMorceauIdentite);
    if (diese != 0) return Lire_Base(position, static_cast<size_t>(diese - position));
  }
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgIncidentPersonne), std::to_string(n)), vb::vbExclamation);
  return {};
}

const std::string& Partie(const int32_t& n, int i) {
  static const std::string vide;
  if (!Numero_Possible(n)) return vide;
  Lire_Identite(n);
  return g_identite.parties[i];
}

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
  for (rtf::Paragraph& p : document.paragraphs)
    for (rtf::Run& r : p.runs) std::erase_if(r.text, [&](char c) { return marqueurs.find(c) != std::string::npos; });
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

}  // namespace

void Vider_CachesTextes() {
  g_identite.personne = 0;
  g_identite.texte.clear();
  for (std::string& p : g_identite.parties) p.clear();
  g_texte.personne = 0;
  g_texte.texte.clear();
}

void Decouper_Identite() {
  for (std::string& p : g_identite.parties) p.clear();
  std::string reste = g_identite.texte;
  for (int i = 1; i <= 4; ++i) {
    size_t pv = reste.find(';');
    if (pv == std::string::npos) {
      g_identite.parties[i] = reste;
      return;
    }
    g_identite.parties[i] = reste.substr(0, pv);
    reste.erase(0, pv + 1);
  }
  g_identite.parties[5] = reste;
}

void Lire_Identite(const int32_t& n) {
  if (n == 0 || g_identite.personne == n) return;
  g_identite.texte = Lire_IdentiteStockee(n);
  g_identite.personne = n;
  Decouper_Identite();
}

std::string Lire_Nom(const int32_t& n) { return Partie(n, 1); }
std::string Lire_Prenom(const int32_t& n) { return Partie(n, 2); }
std::string Lire_AutresPrenoms(const int32_t& n) { return Partie(n, 3); }
std::string Lire_JourNaissanceCode(const int32_t& n) { return Partie(n, 4); }
std::string Lire_JourDecesCode(const int32_t& n) { return Partie(n, 5); }
std::string Lire_JourNaissance(const int32_t& n) { return Traduire_Date(Partie(n, 4)); }
std::string Lire_JourDeces(const int32_t& n) { return Traduire_Date(Partie(n, 5)); }

std::string Identite_Stockable(const std::string& texte) {
  std::string t = Texte_SansDiese(texte);
  if (t.size() <= kLongueurIdentiteMax) return t;
  std::vector<std::string> parties;
  size_t debut = 0;
  for (int i = 1; i <= 4; ++i) {
    const size_t pv = t.find(';', debut);
    if (pv == std::string::npos) break;
    parties.push_back(t.substr(debut, pv - debut));
    debut = pv + 1;
  }
  parties.push_back(t.substr(debut));
  Couper_Parties(parties, kLongueurIdentiteMax);
  t = parties[0];
  for (size_t i = 1; i < parties.size(); ++i) t += ";" + parties[i];
  return t;
}

void Ecrire_Identite(const int32_t& n, const std::string& texte) {
  if (!Numero_Possible(n)) return;
  Charger_BlocPersonnes(n);
  std::string stockable = Identite_Stockable(texte);
  Ecrire_Champ(n, kPositionIdentite, TextesFiches::Ajouter_TexteDiese(stockable));
  g_identite.personne = n;
  g_identite.texte = std::move(stockable);
  Decouper_Identite();
  DonneesModifiees = "1";
}

std::string Lire_TextePersonne(const int32_t& n) {
  if (!Numero_Possible(n)) return {};
  if (g_texte.personne == n) return g_texte.texte;
  g_texte.texte = TextesFiches::Lire_TexteDiese(Lire_Champ(n, kPositionTexte), kMsgIncidentPersonne, n);
  g_texte.personne = n;
  return g_texte.texte;
}

void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) {
  if (!Numero_Possible(n)) return;
  Charger_BlocPersonnes(n);
  Ecrire_Champ(n, kPositionTexte, TextesFiches::Ajouter_TexteDiese(texte));
  g_texte.personne = n;
  g_texte.texte = texte;
  std::replace(g_texte.texte.begin(), g_texte.texte.end(), '#', '*');
}

std::string Lire_LieuNaissance(const int32_t& n) { return TextesFiches::Valeur_Marquee(Lire_TextePersonne(n), '$'); }
std::string Lire_LieuDeces(const int32_t& n) { return TextesFiches::Valeur_Marquee(Lire_TextePersonne(n), '~'); }

std::string Lire_NotesPersonne(const int32_t& n) {
  return TextesFiches::Notes(Lire_TextePersonne(n), CodesDonneesIndividu, LibellesDonneesIndividu,
                             AffichageDonneesIndividu, false);
}

void Extraire_MotsCles(const std::string& texte, std::string& reste, TableMotsCles& table) {
  TextesFiches::Extraire(texte, reste, table, CodesDonneesIndividu, LibellesDonneesIndividu,
                         AffichageDonneesIndividu, false);
}

void Lire_MotsClesPersonne(const int32_t& n, TableMotsCles& table) {
  std::string partie = TextesFiches::Partie_ApresLigne1(Lire_TextePersonne(n));
  if (partie.empty()) {
    table = TableMotsCles(11);
    return;
  }
  std::string reste;
  Extraire_MotsCles(partie, reste, table);
}

std::string Lire_TexteComplet(const int32_t& n) { return Lire_TextePersonne(n) + Mariage::Lire_TexteUnions(n); }
std::string Lire_NotesCompletes(const int32_t& n) { return Lire_NotesPersonne(n) + Mariage::Lire_NotesUnions(n); }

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
    std::string notesUnion = Mariage::Lire_NotesMariage(m);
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

std::string Extraire_CorpsRtf(const std::string& texte) {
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

}  // namespace Personne
