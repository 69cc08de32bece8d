#include "testing/html_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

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
    if (c == '\'') r += "'\\''";
    else r += c;
  }
  return r + "'";
}

std::string Chemin_Os(const std::string& chemin) { return vb::OsPath(chemin).string(); }

std::string Decoder_Pourcents(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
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

std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

// Chromium with the options of a test run, in a fresh profile folder.
std::string Chromium(const std::string& options, const std::string& page) {
  char modele[] = "/tmp/telvora-chromium-XXXXXX";
  if (!::mkdtemp(modele)) return {};
  std::string commande = "timeout 90 chromium --headless --disable-gpu --no-first-run "
                         "--disable-background-networking --disable-component-update --disable-sync ";
  if (::geteuid() == 0) commande += "--no-sandbox ";
  commande += "--user-data-dir=" + Entre_Quotes(modele) + " " + options + " " +
              Entre_Quotes("file://" + fs::absolute(Chemin_Os(page)).string()) + " 2>/dev/null";
  std::string sortie = Sortie_Commande(commande);
  std::error_code ec;
  fs::remove_all(modele, ec);
  return sortie;
}

}  // namespace

std::vector<std::string> Avertissements_Tidy(const std::string& page) {
  const std::string sortie =
      Sortie_Commande("tidy -q -e --input-encoding win1252 --new-blocklevel-tags note,left,right " +
                      Entre_Quotes(Chemin_Os(page)) + " 2>&1");
  std::vector<std::string> lignes;
  std::istringstream in(sortie);
  std::string ligne;
  static const std::regex kPosition("^line [0-9]+ column [0-9]+ - ");
  while (std::getline(in, ligne))
    if (!ligne.empty()) lignes.push_back(std::regex_replace(ligne, kPosition, ""));
  return lignes;
}

std::vector<std::string> Fautes_Tidy(const std::string& page) {
  static const char* const kInterdits[] = {"missing trailing quote mark", "unescaped &", "malformed URI",
                                           "illegal characters found in URI", "missing </table>"};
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
  for (const std::string& f : fichiers) ecrits.push_back(Normal(fs::absolute(Chemin_Os(f))));
  static const std::regex kLien("\\b(HREF|SRC)\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  static const std::regex kSchema("^[A-Za-z][A-Za-z0-9+.-]*:");
  std::vector<std::string> casses;
  for (const std::string& page : pages) {
    const fs::path chemin = fs::absolute(Chemin_Os(page));
    const std::string contenu = ReadFile(page);
    for (auto it = std::sregex_iterator(contenu.begin(), contenu.end(), kLien); it != std::sregex_iterator(); ++it) {
      const std::string valeur = (*it)[2];
      if (valeur.empty() || valeur[0] == '/' || std::regex_search(valeur, kSchema)) continue;
      const size_t diese = valeur.find('#');
      const std::string fichier = Decoder_Pourcents(valeur.substr(0, diese));
      const std::string cible = fichier.empty() ? Normal(chemin) : Normal(chemin.parent_path() / fichier);
      if (std::find(ecrits.begin(), ecrits.end(), cible) == ecrits.end()) {
        casses.push_back(page + ": " + valeur + " names no file written");
        continue;
      }
      if (diese == std::string::npos) continue;
      const std::string nom = valeur.substr(diese + 1);
      const std::regex kNom("\\bNAME\\s*=\\s*\"" + std::regex_replace(nom, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&") +
                                "\"",
                            std::regex::icase);
      if (!std::regex_search(ReadFile(cible), kNom)) casses.push_back(page + ": " + valeur + " names no anchor");
    }
  }
  return casses;
}

std::string Dom_Chromium(const std::string& page) { return Chromium("--dump-dom", page); }

bool Capture_Chromium(const std::string& page, const std::string& png, int largeur, int hauteur) {
  std::error_code ec;
  fs::remove(Chemin_Os(png), ec);
  Chromium("--hide-scrollbars --window-size=" + std::to_string(largeur) + "," + std::to_string(hauteur) +
               " --screenshot=" + Entre_Quotes(fs::absolute(Chemin_Os(png)).string()),
           page);
  return fs::exists(Chemin_Os(png));
}

}  // namespace testing_support
