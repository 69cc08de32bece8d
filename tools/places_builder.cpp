/*
 * Builds place files, either from a given list of places or from numbers alone at chosen sizes.
 * Both ways create an empty file, open it, write the communes with their comments, then the word
 * records and last the phonetic key records, which list word numbers. Communes, words and keys are
 * numbered from 1, and the lists that link them are packed numbers joined end to end. The counts
 * are globals shared with the communes module, and they are all set before the file is closed.
 */
#include "tools/places_builder.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/packed.h"
#include "common/phonetic.h"
#include "platform/files.h"
#include "ui/pickers/places/communes.h"

namespace places_builder {

namespace {

// Tests one Windows-1252 byte. The cast matters because a plain char may be signed, which would
// make accented letters negative. From 0xC0 up, the multiplication sign 0xD7, the division sign
// 0xF7 and 0xFF are left out, so they split words.
bool Est_Lettre(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
  if (b >= 0xC0 && b != 0xD7 && b != 0xF7 && b != 0xFF) return true;
  return b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E;
}

// Words too common to lead to a place.
const std::set<std::string> kMotsVides = {"Au", "Aux", "De", "Des", "Du", "En", "Et",
                                          "La", "Le", "Les", "Sous", "Sur"};

// A new empty file: the header and the unused bytes up to the data.
void Creer_Fichier(const std::string& chemin) {
  // Positions count from 1, so the bytes before the data number kDebutDonneesCommunes - 1. The
  // header holds that same length, and its own 4 bytes are taken off the zero filling.
  vb::AtomicReplace(chemin, Coder_Long(kDebutDonneesCommunes - 1) +
                                std::string(kDebutDonneesCommunes - 1 - 4, '\0'));
}

// Four letters of `n` (from 0) in base 26, so that the keys sort as the numbers.
std::string Lettres(int32_t n, int largeur, char a) {
  std::string s(static_cast<size_t>(largeur), a);
  // Fills from the right, the lowest digit first. With width 4 and 'a', 27 gives "aabb" (1 times
  // 26 plus 1). A number of 26 to the power of the width or more loses its high digits and repeats
  // an earlier key.
  for (int i = largeur - 1; i >= 0; --i) {
    s[static_cast<size_t>(i)] = static_cast<char>(a + n % 26);
    n /= 26;
  }
  return s;
}

}  // namespace

// Cuts a name at each byte that is not a letter and keeps the words in order of first appearance,
// without repeats. "Le Moulin-Vert (96)" gives Moulin and Vert: Le is a common word and the digits
// are no letters.
std::vector<std::string> Mots_Du_Nom(const std::string& nom) {
  std::vector<std::string> mots;
  std::string mot;
  // The loop runs one step past the end so that a word ending the name is stored too.
  for (size_t i = 0; i <= nom.size(); ++i) {
    if (i < nom.size() && Est_Lettre(nom[i])) {
      mot += nom[i];
      continue;
    }
    if (mot.size() >= 2) {
      // The common words are listed capitalised, so the word is put in that form before the
      // lookup; the same form makes repeats comparable.
      std::string m = Capitaliser_Mot(mot);
      if (!kMotsVides.count(m) && std::find(mots.begin(), mots.end(), m) == mots.end())
        mots.push_back(m);
    }
    mot.clear();
  }
  return mots;
}

std::vector<Lieu> Departement_Demo() {
  // The last three fields default to empty, so a row passes {} only to reach a later one.
  auto lieu = [](std::string code, std::string nom, std::string cp, int32_t pop, int32_t sup,
                 std::string agglo = {}, std::string comReg = {}, std::string commentaire = {}) {
    Lieu l;
    l.code = std::move(code);
    l.nom = std::move(nom);
    l.codesPostaux = std::move(cp);
    l.population = pop;
    l.superficie = sup;
    l.codeAgglo = std::move(agglo);
    l.codeComReg = std::move(comReg);
    l.commentaire = std::move(commentaire);
    return l;
  };
  const std::string brumeville = "96017";
  return {
      lieu("96", "Val-de-Brume", "", 0, 0),
      lieu("96001", "Beaulieu-sur-Brume (96)", "96210", 2140, 1875, brumeville),
      lieu("96002", "Bréval-le-Bas (96)", "96340", 612, 1320),
      lieu("96003", "Bréval-le-Haut (96)", "96340", 455, 1604, {}, "96002"),
      lieu("96017", "Brumeville (96)", "96000/96100", 48210, 3412, {}, {},
           "Chef-lieu du département. Registres paroissiaux conservés depuis 1612."),
      lieu("96020", "Champrond-aux-Bois (96)", "96430", 833, 2210),
      lieu("96024", "Crécy-sur-Brume (96)", "96250", 1508, 1722, brumeville),
      lieu("96025", "Cressy (96)", "96250", 377, 905),
      lieu("96031", "Fontenay-le-Sec (96)", "96460", 1096, 1433),
      lieu("96032", "Fontenelle (96)", "96460", 290, 688),
      lieu("96040", "Kerbrume (96)", "96520", 2677, 2950),
      lieu("96041", "L'Étang-Rouge (96)", "96130", 964, 1211),
      lieu("96043", "La Ferté-Noire (96)", "96610", 3105, 2486),
      lieu("96045", "Lagrange (96)", "96610", 188, 540),
      lieu("96047", "Le Moulin-Vert (96)", "96370", 741, 1098),
      lieu("96050", "Les Hauts-de-Brume (96)", "96200", 5320, 1870, brumeville),
      lieu("96052", "Les Ormeaux (96)", "96480", 402, 760, {}, "96068"),
      lieu("96055", "Marcilly-le-Vieux (96)", "96390", 1287, 2014, {}, "96099"),
      lieu("96058", "Montrevel-la-Côte (96)", "96150", 2368, 2652),
      lieu("96061", "Noirval (96)", "96610", 519, 1150),
      lieu("96068", "Ormes (96)", "96480", 1630, 1945),
      lieu("96070", "Pont-Aubert (96)", "96270", 2044, 1367, brumeville),
      lieu("96072", "Port-Guérin (96)", "96530", 3890, 1766, {}, {},
           "Ancienne trêve de Saint-Guénolé-de-Brume, érigée en paroisse en 1790."),
      lieu("96075", "Roche-Morne (96)", "96580", 276, 1893),
      lieu("96080", "Saint-Aubin-des-Landes (96)", "96320", 1452, 2731),
      lieu("96082", "Saint-Guénolé-de-Brume (96)", "96530", 1873, 2108),
      lieu("96086", "Sainte-Aubine (96)", "96320", 689, 1042),
      lieu("96088", "Sainte-Marthe-des-Prés (96)", "96440", 947, 1380),
      lieu("96092", "Vauclair (96)", "96170", 1215, 1530),
      lieu("96093", "Vauclerc (96)", "96170", 834, 1275),
      lieu("96095", "Villebrune (96)", "96110/96115", 6412, 2214, brumeville),
  };
}

void Ecrire_Base(const std::string& chemin, std::vector<Lieu> lieux) {
  // Commune numbers follow the code order, so the department "96" becomes 1 and "96001" becomes 2.
  // The list was passed by value, which leaves the caller's order alone.
  std::stable_sort(lieux.begin(), lieux.end(),
                   [](const Lieu& a, const Lieu& b) { return a.code < b.code; });
  Creer_Fichier(chemin);
  if (!Ouvrir_Communes(chemin)) return;
  NombreCommunes = static_cast<int32_t>(lieux.size());
  std::map<std::string, std::string> mots;  // word -> its places, a ListeNumeros
  for (int32_t n = 1; n <= NombreCommunes; ++n) {
    const Lieu& l = lieux[static_cast<size_t>(n - 1)];
    int32_t c = 0;
    // Comments have their own numbering, and 0 means none. In the demo department, commune 5
    // (Brumeville) holds comment 1.
    if (!l.commentaire.empty()) {
      c = ++NombreCommentaires;
      Ecrire_Commentaire(c, l.commentaire);
    }
    Ecrire_Commune(n, l.codeAgglo, l.code, l.nom, c, l.codeComReg, l.codesPostaux, l.population,
                   l.superficie);
    // A name yields a word once at most, so each word's list is ascending and free of repeats.
    for (const std::string& m : Mots_Du_Nom(l.nom)) mots[m] += Coder_Long(n);
  }
  std::map<std::string, std::string> cles;  // key -> its words
  int32_t w = 0;
  for (const auto& [mot, communes] : mots) {
    std::string cle = Calculer_Phonetique(mot);
    // The record is added first, since its place in the file is what Pointer_Mot stores for word
    // w. The keys can only be written after this loop, when their lists of word numbers are
    // complete.
    Pointer_Mot(++w, Ajouter_Communes(Composer_FicheMot(mot, cle, communes)));
    cles[cle] += Coder_Long(w);
  }
  NombreMots = w;
  int32_t k = 0;
  for (const auto& [cle, liste] : cles) Pointer_Soundex(++k, Ajouter_Communes(Composer_FicheSoundex(cle, liste)));
  NombreSoundex = k;
  Fermer_Communes();
}

void Ecrire_BaseGeneree(const std::string& chemin, const Taille& t) {
  Creer_Fichier(chemin);
  if (!Ouvrir_Communes(chemin)) return;
  NombreCommunes = t.communes;
  auto ecrire = [](int32_t n, int32_t c, int version) {
    // Adding 1000000 and dropping the first digit pads the code to six digits. Commune 42 gets
    // code "000042", name "Lieu aabp (00)", postal codes "100042/200042", population 126 and area
    // 142.
    std::string code = std::to_string(1000000 + n).substr(1);
    Ecrire_Commune(n, n > 10 ? "000001" : "", code,
                   "Lieu " + Lettres(n - 1, 4, 'a') + (version ? " Neuf" : "") + " (" + code.substr(0, 2) + ")",
                   c, n % 7 == 0 ? "000002" : "", "1" + code.substr(1) + "/2" + code.substr(1),
                   n * 3, n % 1000 + 100);
  };
  for (int32_t n = 1; n <= t.communes; ++n) {
    int32_t c = 0;
    if (n <= t.commentaires) {
      c = ++NombreCommentaires;
      Ecrire_Commentaire(c, "Commentaire de la commune " + std::to_string(n));
    }
    ecrire(n, c, 0);
  }
  // Rewrites the first communes under a longer name. The comment number is read back from the
  // existing record so that the link to the comment survives.
  for (int32_t n = 1; n <= std::min(t.reecrites, t.communes); ++n) ecrire(n, Lire_NumeroCommentaire(n), 1);
  for (int32_t w = 1; w <= t.mots; ++w) {
    std::string liste;
    // The remainder plus 1 stays within 1 to t.communes: with 10 communes, word 3 lists 2 and 10.
    // The test also avoids a division by zero.
    if (t.communes > 0) liste = Coder_Long((w * 7) % t.communes + 1) + Coder_Long((w * 13) % t.communes + 1);
    std::string cle = t.soundex > 0 ? Lettres((w - 1) % t.soundex, 4, 'A') : std::string();
    Pointer_Mot(w, Ajouter_Communes(Composer_FicheMot("M" + Lettres(w - 1, 5, 'a'), cle, liste)));
  }
  NombreMots = t.mots;
  for (int32_t k = 1; k <= t.soundex; ++k) {
    std::string liste;
    // Steps through the same words that were given key k above: with 3 keys, key 1 takes words 1,
    // 4, 7 and so on. A list stops at 99 numbers, even if more words share the key.
    for (int32_t w = k; w <= t.mots && Nombre_Numeros(liste) < 99; w += t.soundex) liste += Coder_Long(w);
    Pointer_Soundex(k, Ajouter_Communes(Composer_FicheSoundex(Lettres(k - 1, 4, 'A'), liste)));
  }
  NombreSoundex = t.soundex;
  Fermer_Communes();
}

}  // namespace places_builder
