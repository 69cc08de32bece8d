/*
 * Runs tidy and headless chromium through the shell and turns what they print into lists and
 * strings a test can compare. The DOM, the computed value and the screenshot share one launcher,
 * which gives the browser a profile folder and removes it after the run. The link check starts no
 * program: it scans the text of the pages for quoted attributes, without an HTML parser, and uses
 * the same scan for links and for anchors.
 */
#include "testing/html_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "platform/files.h"
#include "testing/test_folder.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

std::string Sortie_Commande(const std::string& commande) {
  std::string sortie;
  FILE* p = ::popen(commande.c_str(), "r");
  if (!p) return sortie;
  char tampon[4096];
  size_t lu = 0;
  while ((lu = std::fread(tampon, 1, sizeof tampon, p)) > 0) sortie.append(tampon, lu);
  ::pclose(p);
  return sortie;
}

std::string Entre_Quotes(const std::string& s) {
  std::string r = "'";
  for (char c : s) {
    // Inside single quotes the shell has no escape, so the quoting is closed, an escaped quote
    // added and the quoting reopened: it's becomes 'it'\''s'.
    if (c == '\'') r += "'\\''";
    else r += c;
  }
  return r + "'";
}

std::string Chemin_Os(const std::string& chemin) { return vb::OsPath(chemin).string(); }

std::string Decoder_Pourcents(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both digits must be there: "%20" gives a blank, while a "%" at the end or before other
    // characters stays as it is.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

// Works on the text of the path without asking the disk, so a target that does not exist can still
// be compared.
std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

bool Lettre_De_Mot(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Majuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A tidy line without its position ("line 12 column 5 - Warning: ...").
std::string Sans_Position(const std::string& ligne) {
  size_t i = 0;
  auto mot = [&](std::string_view m) {
    if (ligne.compare(i, m.size(), m) != 0) return false;
    i += m.size();
    return true;
  };
  auto nombre = [&] {
    const size_t debut = i;
    while (i < ligne.size() && std::isdigit(static_cast<unsigned char>(ligne[i]))) ++i;
    return i > debut;
  };
  // The && chain stops at the first part that does not match, and such a line comes back whole.
  if (mot("line ") && nombre() && mot(" column ") && nombre() && mot(" - ")) return ligne.substr(i);
  return ligne;
}

// The quoted values of the attributes named (upper case) in a page, in their
// order, whatever the case of the names: NAME = "value".
std::vector<std::string> Valeurs_Attributs(const std::string& contenu, std::initializer_list<std::string_view> noms) {
  // Changed byte for byte, the copy keeps the length of the page, so a position found in it cuts
  // the value out of the original, in its own case.
  const std::string haut = Majuscules(contenu);
  std::vector<std::string> valeurs;
  for (size_t i = 0; i < haut.size(); ++i) {
    // A letter, digit or underscore before means the name is the tail of a longer word, as NAME in
    // FILENAME.
    if (i > 0 && Lettre_De_Mot(haut[i - 1])) continue;
    for (std::string_view nom : noms) {
      if (haut.compare(i, nom.size(), nom) != 0) continue;
      size_t j = i + nom.size();
      while (j < haut.size() && std::isspace(static_cast<unsigned char>(haut[j]))) ++j;
      if (j >= haut.size() || haut[j] != '=') continue;
      ++j;
      while (j < haut.size() && std::isspace(static_cast<unsigned char>(haut[j]))) ++j;
      if (j >= haut.size() || haut[j] != '"') continue;
      const size_t fin = haut.find('"', j + 1);
      if (fin == std::string::npos) continue;
      valeurs.push_back(contenu.substr(j + 1, fin - j - 1));
      // Goes on after the closing quote, so the value just taken is not scanned for attributes.
      // For href="a.htm" at 0, j is 5 and fin 11: five characters from 6.
      i = fin;
      break;
    }
  }
  return valeurs;
}

// "http:", "mailto:"...: a value that names no file beside the page.
bool A_Un_Schema(const std::string& valeur) {
  if (valeur.empty() || !std::isalpha(static_cast<unsigned char>(valeur[0]))) return false;
  for (size_t i = 1; i < valeur.size(); ++i) {
    const char c = valeur[i];
    if (c == ':') return true;
    // A "#", "/" or "%" before the colon ends the search: "a.htm#x:y" is a file, not a scheme.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-') return false;
  }
  return false;
}

// Chromium with the options of a test run, in a fresh profile folder.
std::string Chromium(const std::string& options, const std::string& page) {
  // mkdtemp writes the name it chose over the X's, so this must be an array that can be changed.
  char modele[] = "/tmp/telvora-chromium-XXXXXX";
  if (!::mkdtemp(modele)) return {};
  std::string commande = "timeout 90 chromium --headless --disable-gpu --no-first-run "
                         "--disable-background-networking --disable-component-update --disable-sync ";
  // Chromium refuses to start as root with its sandbox on.
  if (::geteuid() == 0) commande += "--no-sandbox ";
  commande += "--user-data-dir=" + Entre_Quotes(modele) + " " + options + " " +
              Entre_Quotes("file://" + fs::absolute(Chemin_Os(page)).string()) + " 2>/dev/null";
  std::string sortie = Sortie_Commande(commande);
  std::error_code ec;
  // pclose has waited for the command, so the profile goes only after the run; with ec a failed
  // removal does not throw.
  fs::remove_all(modele, ec);
  return sortie;
}

}  // namespace

std::vector<std::string> Avertissements_Tidy(const std::string& page) {
  // tidy reports on the error stream, hence the 2>&1.
  const std::string sortie =
      Sortie_Commande("tidy -q -e --input-encoding win1252 --new-blocklevel-tags note,left,right " +
                      Entre_Quotes(Chemin_Os(page)) + " 2>&1");
  std::vector<std::string> lignes;
  std::istringstream in(sortie);
  std::string ligne;
  while (std::getline(in, ligne))
    if (!ligne.empty()) lignes.push_back(Sans_Position(ligne));
  return lignes;
}

std::vector<std::string> Fautes_Tidy(const std::string& page) {
  static const char* const kInterdits[] = {"missing trailing quote mark", "unescaped &", "malformed URI",
                                           "illegal characters found in URI", "missing </table>",
                                           "missing </h"};
  std::vector<std::string> fautes;
  for (const std::string& a : Avertissements_Tidy(page)) {
    bool faute = std::any_of(std::begin(kInterdits), std::end(kInterdits),
                             [&](const char* t) { return a.find(t) != std::string::npos; });
    if (a.find("proprietary attribute") != std::string::npos && a.find("\"cols\"") == std::string::npos)
      faute = true;
    if (faute) fautes.push_back(a);
  }
  return fautes;
}

std::vector<std::string> Liens_Casses(const std::vector<std::string>& pages, const std::vector<std::string>& fichiers) {
  std::vector<std::string> ecrits;
  // Made absolute and normal like the targets below, so that the two compare as plain strings.
  for (const std::string& f : fichiers) ecrits.push_back(Normal(fs::absolute(Chemin_Os(f))));
  std::vector<std::string> casses;
  for (const std::string& page : pages) {
    const fs::path chemin = fs::absolute(Chemin_Os(page));
    for (const std::string& valeur : Valeurs_Attributs(ReadFile(page), {"HREF", "SRC"})) {
      if (valeur.empty() || valeur[0] == '/' || A_Un_Schema(valeur)) continue;
      const size_t diese = valeur.find('#');
      const std::string fichier = Decoder_Pourcents(valeur.substr(0, diese));
      // A bare "#top" points into the page itself. From /s/p/a.htm, "../b%20c.htm#x" gives "/s/b
      // c.htm".
      const std::string cible = fichier.empty() ? Normal(chemin) : Normal(chemin.parent_path() / fichier);
      if (std::find(ecrits.begin(), ecrits.end(), cible) == ecrits.end()) {
        casses.push_back(page + ": " + valeur + " names no file written");
        continue;
      }
      if (diese == std::string::npos) continue;
      const std::string nom = Majuscules(valeur.substr(diese + 1));
      // cible is a system path, while ReadFile takes the program's kind.
      const std::vector<std::string> ancres = Valeurs_Attributs(ReadFile(vb::ProgramPath(cible)), {"NAME"});
      if (std::none_of(ancres.begin(), ancres.end(), [&](const std::string& a) { return Majuscules(a) == nom; }))
        casses.push_back(page + ": " + valeur + " names no anchor");
    }
  }
  return casses;
}

std::string Dom_Chromium(const std::string& page) { return Chromium("--dump-dom", page); }

std::string Calcul_Chromium(const std::string& page, const std::string& expression) {
  // Beside the page, so its relative style sheets and images still resolve.
  const std::string copie = page + ".calcul.htm";
  // Matches the element as the dump writes it; the script's own text names the id in another form,
  // so it is not found first.
  const std::string marque = "<div id=\"telvora-calcul\">";
  WriteFile(copie, ReadFile(page) + "\r\n<script>{const d = document.createElement('div'); d.id = 'telvora-calcul';"
                                    " d.textContent = String(" + expression +
                                    "); document.documentElement.appendChild(d);}</script>\r\n");
  const std::string dom = Dom_Chromium(copie);
  std::error_code ec;
  fs::remove(Chemin_Os(copie), ec);
  const size_t debut = dom.find(marque);
  if (debut == std::string::npos) return {};
  // A "<" in the text is dumped as an entity, so the first closing tag found is the element's own.
  const size_t fin = dom.find("</div>", debut);
  return dom.substr(debut + marque.size(), fin - debut - marque.size());
}

bool Capture_Chromium(const std::string& page, const std::string& png, int largeur, int hauteur) {
  std::error_code ec;
  // An old image would pass for success, since only the file's presence is tested below.
  fs::remove(Chemin_Os(png), ec);
  Chromium("--hide-scrollbars --window-size=" + std::to_string(largeur) + "," + std::to_string(hauteur) +
               " --screenshot=" + Entre_Quotes(fs::absolute(Chemin_Os(png)).string()),
           page);
  return fs::exists(Chemin_Os(png));
}

}  // namespace testing_support
