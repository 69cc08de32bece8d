#include "common/message.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "common/packed.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace {

struct Catalogue {
  vb::BinaryFile fichier;
  std::string chemin;
  std::array<int32_t, 32> entete{};
  std::array<int32_t, 1000> table{};
  int16_t BlocMessagesCourant = 0;
  StatistiquesCatalogue stats;
  int retenus = 0;  // MessagesRetenus alive
  std::unordered_map<int32_t, std::string> textes;
  int64_t version = 0;
};

Catalogue& Cat() {
  static Catalogue c;
  return c;
}

}  // namespace

bool Ouvrir_Catalogue(const std::string& chemin) {
  vb::BinaryFile f;
  try {
    f.Open(chemin, vb::BinaryFile::Mode::ReadOnly);
  } catch (const vb::RuntimeError&) {
    return false;
  }
  Catalogue& c = Cat();
  c.fichier = std::move(f);
  c.chemin = chemin;
  c.BlocMessagesCourant = 0;
  c.textes.clear();
  ++c.version;
  return true;
}

void Fermer_Catalogue() {
  Cat().fichier.Close();
  Cat().textes.clear();
  Cat().BlocMessagesCourant = 0;
  ++Cat().version;
}

bool Catalogue_Ouvert() { return Cat().fichier.IsOpen(); }
const std::string& Chemin_Catalogue() { return Cat().chemin; }

bool Rouvrir_Catalogue() {
  Catalogue& c = Cat();
  c.fichier.Close();
  c.textes.clear();
  ++c.version;
  try {
    c.fichier.Open(c.chemin, vb::BinaryFile::Mode::ReadOnly);
  } catch (const vb::RuntimeError&) {
    return false;
  }
  return true;
}

void Reinitialiser_Messages() {
  Cat().BlocMessagesCourant = 0;
  ++Cat().version;
}

int64_t Version_Catalogue() { return Cat().version; }

namespace {
std::string Lire_MessageFichier(int32_t n);
}

MessagesRetenus::MessagesRetenus() { ++Cat().retenus; }
MessagesRetenus::~MessagesRetenus() {
  if (--Cat().retenus == 0) Cat().textes.clear();
}

std::string Lire_Message(int32_t n) {
  Catalogue& c = Cat();
  if (c.retenus == 0 || !c.fichier.IsOpen()) return Lire_MessageFichier(n);
  auto it = c.textes.find(n);
  if (it != c.textes.end()) return it->second;
  return c.textes[n] = Lire_MessageFichier(n);
}

namespace {

std::string Lire_MessageFichier(int32_t n) {
  Catalogue& c = Cat();
  if (n < 1 || n > 32000 || !c.fichier.IsOpen()) return {};
  try {
    if (c.BlocMessagesCourant == 0) {
      std::string h = c.fichier.Get(1, 128);
      for (size_t k = 0; k < 32; ++k) c.entete[k] = Lire_LongLE(h.data() + 4 * k);
      ++c.stats.lecturesEntete;
    }
    int k = (n - 1) / 1000 + 1;
    if (k != c.BlocMessagesCourant) {
      // The block becomes current only once its table is in memory, so that
      // a failed read never leaves another block's table in its place.
      c.BlocMessagesCourant = 0;
      int32_t pos = c.entete[k - 1];
      if (pos > 0) {
        std::string t = c.fichier.Get(pos, 4000);
        for (size_t i = 0; i < 1000; ++i) c.table[i] = Lire_LongLE(t.data() + 4 * i);
        ++c.stats.lecturesTable;
      }
      c.BlocMessagesCourant = static_cast<int16_t>(k);
    }
    if (c.entete[k - 1] <= 0) return {};
    int32_t pos = c.table[n - (k - 1) * 1000 - 1];
    if (pos <= 0) return {};
    std::string w = c.fichier.GetAvailable(pos, 200);
    ++c.stats.lecturesTexte;
    size_t nul = w.find('\0');
    if (nul == std::string::npos) return {};  // no NUL within the window: damaged
    w.resize(nul);
    return w;
  } catch (const vb::RuntimeError&) {
    return {};
  }
}

}  // namespace

namespace {

// French elides "de" before a vowel or a mute h: "fils d'Odette", "père
// d'Henri". The text up to a parameter at `p`, elided when it ends with the
// word "de " and the value (or the text after the tags it begins with)
// begins so.
std::string Avant_Parametre(const std::string& texte, size_t p, const std::string& valeur) {
  static const std::string_view kVoyelles = "AEIOUHaeiouh\xC0\xC2\xC4\xC6\xC8\xC9\xCA\xCB\xCE\xCF\xD4\xD6\xD9\xDB\xDC"
                                            "\xE0\xE2\xE4\xE6\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC\x8C\x9C";
  const bool de = p >= 3 && texte.compare(p - 3, 3, "de ") == 0 && (p == 3 || texte[p - 4] == ' ');
  // A name in a link: its first letter follows the tags that open it; an
  // HTML name's first letter may be an entity ("&Eacute;mile").
  size_t i = 0;
  while (i < valeur.size() && valeur[i] == '<') {
    const size_t fin = valeur.find('>', i);
    if (fin == std::string::npos) break;
    i = fin + 1;
  }
  if (i + 1 < valeur.size() && valeur[i] == '&') ++i;
  if (!de || i >= valeur.size() || kVoyelles.find(valeur[i]) == std::string_view::npos) return texte.substr(0, p);
  return texte.substr(0, p - 3) + "d'";
}

}  // namespace

std::string Remplacer_Param1(const std::string& texte, const std::string& valeur) {
  size_t p = texte.find("&1");
  if (p != std::string::npos) return Avant_Parametre(texte, p, valeur) + valeur + texte.substr(p + 2);
  p = texte.find("&amp;1");
  if (p != std::string::npos) return Avant_Parametre(texte, p, valeur) + valeur + texte.substr(p + 6);
  return texte;
}

std::string Remplacer_Param2(const std::string& texte, const std::string& valeur) {
  size_t p = texte.find("&2");
  if (p != std::string::npos) return Avant_Parametre(texte, p, valeur) + valeur + texte.substr(p + 2);
  return texte;
}

const StatistiquesCatalogue& Statistiques_Catalogue() { return Cat().stats; }
