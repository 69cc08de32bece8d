#include "base/person_texts.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/derived_readers.h"
#include "base/messages_persons.h"
#include "base/personne.h"
#include "base/stored_text.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/strings.h"

TableMotsCles DonneesMotsCles;

namespace {
constexpr const char* kCrLf = "\r\n";
}  // namespace

// ---- shared with the marriage texts -------------------------------------------

namespace TextesFiches {

std::string Lire_TexteDiese(int32_t position, int32_t incident, int32_t numero) {
  std::string texte;
  Lire_TexteDiese(position, incident, numero, texte);
  return texte;
}

void Lire_TexteDiese(int32_t position, int32_t incident, int32_t numero, std::string& texte) {
  texte.clear();
  if (position == 0) return;
  // The "#" is looked for up to FinBase, then the text is read in one go.
  // A text before the file's first byte is damage, told like one without end.
  if (position >= 1 && position <= FinBase) {
    const int64_t diese = Chercher_Base(position, '#', static_cast<size_t>(FinBase - position + 1));
    if (diese != 0) {
      texte.resize(static_cast<size_t>(diese - position));
      Lire_BaseDans(position, texte.data(), texte.size());
      return;
    }
  }
  vb::MsgBox(Remplacer_Param1(Lire_Message(incident), std::to_string(numero)), vb::vbExclamation);
}

namespace {

// Ajouter_TexteDiese of `t`, its "#" made "*" in place: `t` is then the text
// as the store reads it back.
int32_t Ajouter_Texte(std::string& t) {
  if (t.empty()) return 0;
  for (size_t p = t.find('#'); p != std::string::npos; p = t.find('#', p + 1)) t[p] = '*';
  t += '#';
  const int32_t position = Ajouter_Base(t);
  t.pop_back();
  return position;
}

}  // namespace

int32_t Ajouter_TexteDiese(const std::string& texte) {
  std::string t;
  t.reserve(texte.size() + 1);
  t = texte;
  return Ajouter_Texte(t);
}

std::string_view Partie_ApresLigne1(std::string_view texte) {
  size_t p = texte.find(kCrLf);
  if (p == std::string_view::npos || p + 2 == texte.size()) return {};
  size_t debut = p, fin = texte.size();
  while (debut + 2 <= fin && texte.compare(debut, 2, kCrLf) == 0) debut += 2;
  while (fin >= debut + 2 && texte.compare(fin - 2, 2, kCrLf) == 0) fin -= 2;
  return texte.substr(debut, fin - debut);
}

std::string Valeur_Marquee(const std::string& texte, char marqueur) {
  size_t p = texte.find(marqueur);
  if (p == std::string::npos) return {};
  // The value runs up to the first blank or carriage return.
  const size_t debut = p + 1;
  size_t fin = debut;
  while (fin < texte.size() && texte[fin] != ' ' && texte[fin] != '\r') ++fin;
  return Decoder_Cle(std::string_view(texte).substr(debut, fin - debut));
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

void Vider_Table(TableMotsCles& table, size_t colonnes) {
  table.resize(colonnes);
  for (std::array<std::string, 4>& ligne : table)
    for (std::string& champ : ligne) champ.clear();
}

void Extraire(std::string_view texte, std::string* reste, TableMotsCles& table, const std::string (&codes)[11],
              const std::string (&libelles)[11], const std::string (&affichage)[11], bool mariage) {
  // The text and a last CR LF, in a buffer kept from one call to the next.
  static std::string t;
  t.assign(texte);
  t += kCrLf;
  if (reste) reste->clear();
  const int k = Nombre_Donnees(codes);
  Vider_Table(table, static_cast<size_t>(k) + 1);
  std::array<bool, 11> pris{};
  size_t debut = 0;  // start of the line being looked at
  size_t garde = 0;  // start of the text not yet put in `reste`
  while (debut < t.size()) {
    size_t lf = t.find('\n', debut);
    if (lf == std::string::npos) lf = t.size() - 1;
    int j = 1;
    for (; j <= k; ++j) {
      const std::string& code = libelles[j];
      if (!code.empty() && t.size() - debut > code.size() && t.compare(debut, code.size(), code) == 0 &&
          t[debut + code.size()] == ' ')
        break;
    }
    if (j > k) break;  // the notes begin here
    const size_t suivante = lf + 1;
    if (pris[static_cast<size_t>(j)]) {
      // Only the first line of a keyword is taken; a second one stays.
      debut = suivante;
      continue;
    }
    pris[static_cast<size_t>(j)] = true;
    // The line leaves the rest.
    if (reste) reste->append(t, garde, debut - garde);
    garde = suivante;
    size_t fin = lf > debut && t[lf - 1] == '\r' ? lf - 1 : lf;
    size_t depart = debut + libelles[j].size();
    std::string_view valeur = fin > depart ? std::string_view(t).substr(depart, fin - depart) : std::string_view();
    debut = suivante;

    std::array<std::string, 4>& ligne = table[static_cast<size_t>(j)];
    const char marqueur = codes[j][0];
    size_t c = valeur.find(marqueur);
    if (c != std::string_view::npos) {
      ligne[3] = Decoder_Cle(vb::TrimmedView(valeur.substr(c + 1)));
      // The date part keeps its leading blank, not the blank before the marker.
      valeur = c >= 1 ? valeur.substr(0, c - 1) : std::string_view();
    }
    const bool rempli = !vb::TrimmedView(valeur).empty();
    bool date = mariage ? !valeur.empty() : rempli && affichage[j] == "1";
    if (date) {
      ligne[2] = vb::TrimmedView(valeur.size() > 4 ? valeur.substr(valeur.size() - 4) : valeur);
      if (valeur.size() >= 5) ligne[1] = vb::TrimmedView(valeur.substr(0, valeur.size() - 4));
    } else if (!mariage && rempli && ligne[3].empty()) {
      ligne[3] = valeur;
    }
    if (!ligne[1].empty() && ligne[1].back() == '/') ligne[1].pop_back();
    if (!ligne[2].empty() && ligne[2].front() == '/') ligne[2].erase(0, 1);
  }
  if (reste) reste->append(t, garde);
}

std::string Notes(const std::string& texte, const std::string (&codes)[11], const std::string (&libelles)[11],
                  const std::string (&affichage)[11], bool mariage) {
  std::string_view partie = Partie_ApresLigne1(texte);
  if (partie.empty()) return {};
  std::string reste;
  static TableMotsCles brouillon;
  Extraire(partie, &reste, brouillon, codes, libelles, affichage, mariage);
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

// Reads person n's stored identity text into `texte` (in what it holds).
void Lire_IdentiteStockee(const int32_t& n, std::string& texte) {
  texte.clear();
  int32_t position = Lire_Champ(n, kPositionIdentite);
  if (position <= 0) return;
  if (position <= FinBase) {
    // The pieces that begin at FinBase at the latest, and no more than the
    // reader of 100-character pieces takes: the "#", then the text at once.
    const int64_t pieces = std::min<int64_t>((FinBase - position) / kMorceauIdentite + 1,
                                             kIdentiteLue / kMorceauIdentite + 2);
    const int64_t diese = Chercher_Base(position, '#', static_cast<size_t>(pieces) * kMorceauIdentite);
    if (diese != 0) {
      texte.resize(static_cast<size_t>(diese - position));
      Lire_BaseDans(position, texte.data(), texte.size());
      return;
    }
  }
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgIncidentPersonne), std::to_string(n)), vb::vbExclamation);
}

const std::string& Partie(const int32_t& n, int i) {
  static const std::string vide;
  if (!Numero_Possible(n)) return vide;
  Lire_Identite(n);
  return g_identite.parties[i];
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
  const std::string& texte = g_identite.texte;
  size_t debut = 0;  // the start of part i
  for (int i = 1; i <= 4; ++i) {
    const size_t pv = texte.find(';', debut);
    if (pv == std::string::npos) {
      g_identite.parties[i].assign(texte, debut);
      return;
    }
    g_identite.parties[i].assign(texte, debut, pv - debut);
    debut = pv + 1;
  }
  g_identite.parties[5].assign(texte, debut);
}

void Lire_Identite(const int32_t& n) {
  if (n == 0 || g_identite.personne == n) return;
  // The cache names no person while it is read: a failed read leaves none.
  g_identite.personne = 0;
  Lire_IdentiteStockee(n, g_identite.texte);
  g_identite.personne = n;
  Decouper_Identite();
}

std::string Lire_Nom(const int32_t& n) { return Partie(n, 1); }
std::string Lire_Prenom(const int32_t& n) { return Partie(n, 2); }
std::string Lire_AutresPrenoms(const int32_t& n) { return Partie(n, 3); }
std::string Lire_JourNaissanceCode(const int32_t& n) { return Partie(n, 4); }
std::string Lire_JourDecesCode(const int32_t& n) { return Partie(n, 5); }

std::string Identite_Stockable(const std::string& texte) { return Identite_Stockable(texte, kLongueurIdentiteMax); }

std::string Identite_Stockable(const std::string& texte, size_t longueur) {
  std::string t = Texte_SansDiese(texte);
  if (t.size() <= longueur) return t;
  std::vector<std::string> parties;
  size_t debut = 0;
  for (int i = 1; i <= 4; ++i) {
    const size_t pv = t.find(';', debut);
    if (pv == std::string::npos) break;
    parties.push_back(t.substr(debut, pv - debut));
    debut = pv + 1;
  }
  parties.push_back(t.substr(debut));
  Couper_Parties(parties, longueur);
  t = parties[0];
  for (size_t i = 1; i < parties.size(); ++i) t += ";" + parties[i];
  return t;
}

void Ecrire_Identite(const int32_t& n, const std::string& texte) {
  if (!Numero_Possible(n)) return;
  Charger_BlocPersonnes(n);
  std::string stockable = Identite_Stockable(texte);
  Ecrire_Champ(n, kPositionIdentite, TextesFiches::Ajouter_Texte(stockable));
  g_identite.personne = n;
  g_identite.texte = std::move(stockable);
  Decouper_Identite();
  DonneesModifiees.assign(1, '1');
}

std::string Lire_TextePersonne(const int32_t& n) {
  if (!Numero_Possible(n)) return {};
  if (g_texte.personne == n) return g_texte.texte;
  g_texte.personne = 0;
  TextesFiches::Lire_TexteDiese(Lire_Champ(n, kPositionTexte), kMsgIncidentPersonne, n, g_texte.texte);
  g_texte.personne = n;
  return g_texte.texte;
}

void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) {
  if (!Numero_Possible(n)) return;
  Charger_BlocPersonnes(n);
  std::string t;
  t.reserve(texte.size() + 1);
  t = texte;
  Ecrire_Champ(n, kPositionTexte, TextesFiches::Ajouter_Texte(t));
  g_texte.personne = n;
  g_texte.texte = std::move(t);
}

}  // namespace Personne
