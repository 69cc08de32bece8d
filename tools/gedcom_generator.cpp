#include "tools/gedcom_generator.h"

#include <random>

namespace gedcom_gen {

namespace {

// Surnames, given names and places are built from parts, so that a large
// file has thousands of each, as real ones do.
const char* const kDebutsNoms[] = {"Mar", "Lef", "B\xC3\xA9r", "Dup", "Gar", "Rou", "Fon", "Chev", "Bla", "Mor",
                                   "Gir", "Lam", "Bon", "Fau", "Mer", "Car", "Bar", "Pel", "Gau", "Ren",
                                   "Mal", "Vid", "Cor", "Bou", "Dum", "Rol", "Leg", "Bri", "Duc", "Poi",
                                   "Mic", "Tes", "Bes", "Ler", "Cha", "H\xC3\xA9r", "Pr\xC3\xA9", "Th\xC3\xA9", "Mo",
                                   "No"};
const char* const kFinsNoms[] = {"tin", "\xC3\xA8vre", "ard", "ont", "nier", "oux", "taine", "\xC3\xA9", "nc",
                                 "eau", "aud", "bert", "net", "re", "cier", "on", "ier", "lier", "thier", "\xC3\xABl",
                                 "let", "al", "dier", "geois", "as", "land", "ros", "and", "het", "ler",
                                 "chel", "sier", "son", "oy", "puis", "ourt", "bon", "\xC3\xA8s", "ault", "ot"};
const char* const kPrenomsH[] = {"Jean", "Andr\xC3\xA9", "J\xC3\xA9r\xC3\xB4me", "Pierre", "Fran\xC3\xA7ois",
                                 "Ga\xC3\xABl", "Louis", "Ren\xC3\xA9", "Jacques", "Nicolas", "Claude", "Antoine",
                                 "Joseph", "Charles", "Michel", "\xC3\x89tienne", "Guillaume", "Mathieu", "Paul",
                                 "Henri", "Julien", "Martin", "Simon", "Denis", "Laurent", "Gabriel", "Vincent",
                                 "Hugues", "Adrien", "Baptiste", "Th\xC3\xA9odore", "No\xC3\xABl", "Aim\xC3\xA9",
                                 "Benoit", "Cyprien", "Didier", "Eug\xC3\xA8ne", "Firmin", "Gilles", "L\xC3\xA9on"};
const char* const kPrenomsF[] = {"H\xC3\xA9l\xC3\xA8ne", "Marie", "Zo\xC3\xA9", "Ang\xC3\xA8le", "C\xC3\xA9line",
                                 "Jeanne", "In\xC3\xA8s", "Rose", "Anne", "Catherine", "Marguerite", "Louise",
                                 "Fran\xC3\xA7oise", "Madeleine", "Claudine", "Jos\xC3\xA9phine", "Julie", "Victoire",
                                 "Agathe", "Berthe", "Cl\xC3\xA9mence", "Denise", "\xC3\x89lise", "Flavie", "Genevi\xC3\xA8ve",
                                 "Honorine", "Isabelle", "Lucie", "Mathilde", "Nicole", "Odile", "Pauline", "Reine",
                                 "Sophie", "Th\xC3\xA9r\xC3\xA8se", "Ursule", "Val\xC3\xA9rie", "Yvonne", "Ad\xC3\xA8le",
                                 "Blanche"};
// The literal of Orléans is split because a hex escape takes in every hex digit after it: the "a"
// that follows would be read as part of the byte.
const char* const kDebutsLieux[] = {"Saint-\xC3\x89tienne", "Lyon", "Besan\xC3\xA7on", "Orl\xC3\xA9" "ans", "Paris",
                                    "N\xC3\xAEmes", "Brest", "Agen", "Mont", "Ville", "Beau", "Roche", "Fontaine",
                                    "Bois", "Champ", "Val", "Mar", "Ch\xC3\xA2teau", "Pont", "Sainte-Croix"};
const char* const kFinsLieux[] = {"", "-sur-Loire", "-le-Vieux", "ferrand", "mont", "-en-Bresse", "neuve", "fort",
                                  "-d'Azergues", "-les-Bains", "court", "villers", "-sur-Mer", "-la-For\xC3\xAAt",
                                  "-Saint-Denis", "bel", "-du-Lac", "-aux-Bois", "-l\xC3\xA8s-Dijon", "vaux"};
// Drawn with a literal 6 at the OCCU line, unlike the name lists, whose length Nombre gives; a
// change of length here needs that number changed too.
const char* const kMetiers[] = {"Boulanger", "Cultivateur", "Ma\xC3\xA7on", "Tisserand", "Notaire", "Meunier"};
const char* const kMois[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

template <size_t N>
constexpr int Nombre(const char* const (&)[N]) {
  return static_cast<int>(N);
}

class Ecrivain {
 public:
  // Each line must start with a one-digit level, a blank, then a tag or pointer. In the older
  // layout only the margin and the gap after the level change: "2 PLAC Lyon" becomes four blanks,
  // 2, three blanks, PLAC Lyon. The value passes unchanged, so words cut by CONC still join.
  void L(const std::string& l) {
    if (!decale) {
      t += l;
    } else {
      // Indented and padded, as older programs write: blanks before the
      // level, several between the fields, a tab now and then.
      const size_t a = l.find(' '), b = l.find(' ', a + 1);
      const int niveau = l[0] - '0';
      t.append(static_cast<size_t>(2 * niveau), ' ');
      t += l.substr(0, a);
      t += niveau % 2 ? "\t" : "   ";
      t += b == std::string::npos ? l.substr(a + 1) : l.substr(a + 1, b - a - 1) + " " + l.substr(b + 1);
    }
    t += '\n';
  }
  std::string t;
  bool decale = false;
};

}  // namespace

Fichier Generer(const Taille& taille) {
  std::mt19937 alea(taille.graine);
  // Gives 0 to n - 1. n must be above 0, since the remainder of a division by zero is undefined;
  // that is why the counts of sources and notes are tested before a draw.
  auto tirer = [&](int n) { return static_cast<int>(alea() % static_cast<uint32_t>(n)); };
  Fichier f;
  // The number of families is a ceiling: each takes a pair of persons, so 2000 persons allow 1000
  // at most, and the loop below stops earlier once all the persons are born.
  const int P = taille.personnes, F = std::min(taille.familles, P / 2);
  f.personnes.reserve(static_cast<size_t>(P));
  std::vector<int> naissances(1, 0);            // the year of each person's birth, from 1
  std::vector<std::vector<int>> familles(1);    // the families of each person as a spouse
  std::vector<int> familleParents(1, 0);        // the family of each person as a child
  auto nom = [&] { return std::string(kDebutsNoms[tirer(Nombre(kDebutsNoms))]) + kFinsNoms[tirer(Nombre(kFinsNoms))]; };
  auto prenom = [&](bool homme) {
    const char* const* liste = homme ? kPrenomsH : kPrenomsF;
    const int n = homme ? Nombre(kPrenomsH) : Nombre(kPrenomsF);
    std::string p = liste[tirer(n)];
    if (tirer(3) == 0) p += std::string("-") + liste[tirer(n)];
    return p;
  };
  // Appends to the four lists together, so that index n of naissances, familles and
  // familleParents, whose place 0 is a filler, belongs to f.personnes[n - 1]. The size returned is
  // therefore the new person's number. A founder has famille 0.
  auto naitre = [&](bool homme, int annee, int famille) {
    Personne p;
    p.sexe = homme ? 'H' : 'F';
    p.nom = nom();
    p.prenom = prenom(homme);
    f.personnes.push_back(p);
    naissances.push_back(annee);
    familles.emplace_back();
    familleParents.push_back(famille);
    return static_cast<int>(f.personnes.size());
  };
  // Generations of a tenth of the persons or so: each pairs its men and
  // women in families whose children, born 18 to 45 years after their
  // parents, make the next one. One family in 25 has no wife, one in 40 a
  // wife, no husband and a marriage.
  const int fondateurs = std::max(4, P / 11);
  std::vector<int> generation;
  while (static_cast<int>(f.personnes.size()) < P) {
    // A generation left without children, because the family ceiling is reached or one sex is
    // missing, is followed by new founders. Each such round adds at least one person, so the loop
    // ends even when no family may be made.
    if (generation.empty()) {
      for (int i = 0; i < fondateurs && static_cast<int>(f.personnes.size()) < P; ++i)
        generation.push_back(naitre(i % 2 == 0, 1580 + tirer(40), 0));
      continue;
    }
    std::vector<int> hommes, femmes, suivante;
    for (int n : generation) (f.personnes[static_cast<size_t>(n - 1)].sexe == 'H' ? hommes : femmes).push_back(n);
    for (size_t i = 0; i < std::min(hommes.size(), femmes.size()); ++i) {
      if (static_cast<int>(f.familles.size()) >= F || static_cast<int>(f.personnes.size()) >= P) break;
      const int k = static_cast<int>(f.familles.size()) + 1;
      Famille fa;
      fa.mari = hommes[i];
      fa.femme = femmes[i];
      // Family 25 has a husband alone and no marriage, family 40 a wife alone with one. Family 200
      // meets both tests: the first wins, so it keeps its husband, and k % 40 still gives it a
      // marriage.
      if (k % 25 == 0) fa.femme = 0;
      else if (k % 40 == 0) fa.mari = 0;
      fa.unionAttendue = (fa.mari && fa.femme) || k % 40 == 0;
      f.unions += fa.unionAttendue ? 1 : 0;
      if (fa.mari) familles[static_cast<size_t>(fa.mari)].push_back(k);
      if (fa.femme) familles[static_cast<size_t>(fa.femme)].push_back(k);
      // The later of the two birth years, taken from the pair even when one of them was left out
      // above. With 1600, a child is born from 1618 to 1645.
      const int aine = std::max(naissances[static_cast<size_t>(hommes[i])], naissances[static_cast<size_t>(femmes[i])]);
      // The list receives a copy, so the children born below must be added through back(), not to
      // fa.
      f.familles.push_back(fa);
      // One to four children, cut short when the persons run out; the test at the head of the pair
      // loop left room for one, so no family is childless.
      for (int c = 1 + tirer(4); c > 0 && static_cast<int>(f.personnes.size()) < P; --c) {
        const int enfant = naitre(tirer(2) == 0, aine + 18 + tirer(28), k);
        f.familles.back().enfants.push_back(enfant);
        suivante.push_back(enfant);
      }
    }
    generation = std::move(suivante);
  }
  for (int n = 1; n <= P; ++n) {
    Personne& p = f.personnes[static_cast<size_t>(n - 1)];
    if (n % 9 != 0) p.anneeNaissance = std::to_string(naissances[static_cast<size_t>(n)]);
    // Some persons outside any family are of unknown sex.
    if (n % 17 == 0 && familles[static_cast<size_t>(n)].empty()) p.sexe = 'I';
  }
  for (const Famille& fa : f.familles) {
    for (int c : fa.enfants) {
      Personne& p = f.personnes[static_cast<size_t>(c - 1)];
      p.pere = fa.mari;
      p.mere = fa.femme;
      // Families stand in order of generation, so a father's surname is already final when his
      // children copy it, and it passes down the whole line. Without a father the child keeps the
      // surname drawn at birth.
      if (fa.mari) p.nom = f.personnes[static_cast<size_t>(fa.mari - 1)].nom;
    }
  }
  // All 400 pairs, grouped by beginning: 0 to 19 start with Saint-Étienne, 20 to 39 with Lyon. The
  // notes of persons draw from the first eight.
  std::vector<std::string> lieux;
  for (const char* d : kDebutsLieux)
    for (const char* fin : kFinsLieux) lieux.push_back(std::string(d) + fin);

  Ecrivain e;
  if (taille.marque) e.t = "\xEF\xBB\xBF";
  e.L("0 HEAD");
  e.L("1 SOUR AUTRE_LOGICIEL");
  e.L("2 VERS 7.0.2");
  e.L("2 NAME Autre logiciel de g\xC3\xA9n\xC3\xA9" "alogie");
  e.L("1 DEST ANY");
  e.L("1 DATE 3 JAN 2024");
  e.L("2 TIME 18:04:11");
  e.L("1 SUBM @U1@");
  e.L("1 FILE famille.ged");
  e.L("1 GEDC");
  e.L("2 VERS 5.5.1");
  e.L("2 FORM LINEAGE-LINKED");
  e.L("1 CHAR UTF-8");
  e.L("1 LANG French");
  f.documents = 1;
  const auto chan = [&] {
    e.L("1 CHAN");
    e.L("2 DATE " + std::to_string(1 + tirer(28)) + " " + kMois[tirer(12)] + " 2023");
    e.L("3 TIME " + std::to_string(10 + tirer(10)) + ":22:31");
  };
  // Days stop at 28, so any month can follow.
  const auto date = [&](int annee) {
    return std::to_string(1 + tirer(28)) + " " + kMois[tirer(12)] + " " + std::to_string(annee);
  };
  const auto lieu = [&] { return lieux[static_cast<size_t>(tirer(static_cast<int>(lieux.size())))] + ", France"; };
  const auto citation = [&](int niveau) {
    if (taille.sources == 0) return;
    e.L(std::to_string(niveau) + " SOUR @S" + std::to_string(1 + tirer(taille.sources)) + "@");
    e.L(std::to_string(niveau + 1) + " PAGE Acte n\xC2\xB0" + std::to_string(1 + tirer(300)));
    e.L(std::to_string(niveau + 1) + " QUAY " + std::to_string(tirer(4)));
  };
  for (int n = 1; n <= P; ++n) {
    const Personne& p = f.personnes[static_cast<size_t>(n - 1)];
    // One record in 97 as an older program writes its lines.
    e.decale = n % 97 == 0;
    e.L("0 @I" + std::to_string(n) + "@ INDI");
    e.L("1 NAME " + p.prenom + " /" + p.nom + "/");
    e.L("2 GIVN " + p.prenom);
    e.L("2 SURN " + p.nom);
    e.L("1 SEX " + std::string(p.sexe == 'H' ? "M" : p.sexe == 'F' ? "F" : "U"));
    if (p.sexe == 'F' && n % 4 == 0) {
      e.L("1 NAME " + p.prenom + " /" + nom() + "/");
      e.L("2 TYPE married");
      e.L("2 SURN " + nom());
    }
    if (!p.anneeNaissance.empty()) {
      e.L("1 BIRT");
      // Now and then a date of the Julian calendar, a place with its coordinates.
      const int an = std::stoi(p.anneeNaissance);
      const std::string jour = date(an);
      e.L("2 DATE " + std::string(n % 50 == 0 ? "@#DJULIAN@ " : "") + jour);
      if (n % 50 == 0) {
        // Read as the Gregorian day it is, late in December it is of the next year.
        const int j = std::stoi(jour), ecart = an / 100 - an / 400 - 2;
        if (jour.find(" DEC ") != std::string::npos && j + ecart > 31)
          f.personnes[static_cast<size_t>(n - 1)].anneeNaissance = std::to_string(an + 1);
      }
      e.L("2 PLAC " + lieu());
      if (n % 40 == 0) {
        e.L("3 MAP");
        e.L("4 LATI N45." + std::to_string(tirer(100)));
        e.L("4 LONG E4." + std::to_string(tirer(100)));
      }
      citation(2);
    }
    if (n % 3 == 0) {
      e.L("1 CHR");
      e.L("2 DATE " + date(1700 + tirer(250)));
    }
    if (n % 2 == 0) e.L("1 OCCU " + std::string(kMetiers[tirer(6)]));
    if (n % 5 == 0) {
      e.L("1 RESI");
      e.L("2 PLAC " + lieu());
    }
    if (n % 50 == 0) {
      e.L("1 EVEN");
      e.L("2 TYPE Service militaire");
      e.L("2 DATE " + std::to_string(1800 + tirer(100)));
    }
    if (n % 3 == 1) {
      e.L("1 DEAT");
      e.L("2 DATE ABT " + std::to_string(1760 + tirer(250)));
      e.L("2 PLAC " + lieu());
      e.L("1 BURI");
      e.L("2 PLAC " + lieu());
      if (n % 30 == 1) {
        e.L("2 ADDR Cimeti\xC3\xA8re du Nord");
        e.L("3 CITY " + lieu());
      }
    }
    if (n % 100 == 0) e.L("1 OBJE @O1@");
    if (n % 6 == 0) {
      // A note cut inside words, as most programs cut them.
      e.L("1 NOTE Il v\xC3\xA9" "cut \xC3\xA0 " + lieux[static_cast<size_t>(tirer(8))] + " une grande par");
      e.L("2 CONC tie de sa vie, puis s'install");
      e.L("2 CONC a pr\xC3\xA8s de la rivi\xC3\xA8re.");
      e.L("2 CONT Sa maison existe encore.");
    }
    if (taille.notes > 0 && n % 10 == 0) e.L("1 NOTE @N" + std::to_string(1 + tirer(taille.notes)) + "@");
    e.L("1 _UID " + std::to_string(alea()) + std::to_string(alea()));
    for (int k : familles[static_cast<size_t>(n)]) e.L("1 FAMS @F" + std::to_string(k) + "@");
    // A founder has familleParents 0, which would point to a family @F0@ that is never written.
    if (p.pere || p.mere) e.L("1 FAMC @F" + std::to_string(familleParents[static_cast<size_t>(n)]) + "@");
    chan();
  }
  // When the last person's number is a multiple of 97 the older layout is still on here; it must
  // not run into the family records.
  e.decale = false;
  for (int k = 1; k <= static_cast<int>(f.familles.size()); ++k) {
    const Famille& fa = f.familles[static_cast<size_t>(k - 1)];
    e.L("0 @F" + std::to_string(k) + "@ FAM");
    if (fa.mari) e.L("1 HUSB @I" + std::to_string(fa.mari) + "@");
    if (fa.femme) e.L("1 WIFE @I" + std::to_string(fa.femme) + "@");
    for (int c : fa.enfants) e.L("1 CHIL @I" + std::to_string(c) + "@");
    if (fa.unionAttendue) {
      // A missing spouse is number 0 and naissances[0] is 0, so max gives the year of the one who
      // is there.
      const int annee = std::max(naissances[static_cast<size_t>(fa.mari)], naissances[static_cast<size_t>(fa.femme)]);
      e.L("1 MARR");
      // The type other programs write; one marriage in 60 without its date.
      if (k % 3 == 0) e.L("2 TYPE Mariage religieux");
      if (k % 60 != 0) e.L("2 DATE " + date(annee + 18 + tirer(10)));
      e.L("2 PLAC " + lieu());
      citation(2);
    }
    if (taille.notes > 0 && k % 20 == 0 && fa.unionAttendue) e.L("1 NOTE @N" + std::to_string(1 + tirer(taille.notes)) + "@");
    if (fa.mari && fa.femme && k % 7 == 0) e.L("1 _STAT Mari\xC3\xA9s");
    chan();
  }
  for (int s = 1; s <= taille.sources; ++s) {
    e.L("0 @S" + std::to_string(s) + "@ SOUR");
    // The remainder starts the places again after 400 sources; the same index in PLAC below keeps
    // title and place alike. Source 21 is of Lyon-sur-Loire.
    e.L("1 TITL Registre paroissial de " + lieux[static_cast<size_t>(s) % lieux.size()] + " " + std::to_string(s));
    e.L("1 AUTH Cur\xC3\xA9 de la paroisse");
    e.L("1 REPO @R1@");
    e.L("1 DATA");
    e.L("2 EVEN BIRT, MARR, DEAT");
    e.L("3 DATE FROM 1700 TO 1790");
    e.L("3 PLAC " + lieux[static_cast<size_t>(s) % lieux.size()]);
    chan();
  }
  // Each source record counts as one expected event, whether or not a citation points to it.
  f.evenements = taille.sources;
  for (int n = 1; n <= taille.notes; ++n) {
    e.L("0 @N" + std::to_string(n) + "@ NOTE Note partag\xC3\xA9" "e num\xC3\xA9ro " + std::to_string(n) +
        " sur la fam");
    e.L("1 CONC ille du village");
    e.L("1 CONT deuxi\xC3\xA8me ligne");
  }
  f.documents += taille.notes;
  // The repository, object and submitter come last though records above already point to them, so
  // a reader has to resolve pointers forward.
  e.L("0 @R1@ REPO");
  e.L("1 NAME Archives d\xC3\xA9partementales");
  e.L("0 @O1@ OBJE");
  e.L("1 FILE photos/portrait.jpg");
  e.L("2 FORM jpg");
  e.L("0 @U1@ SUBM");
  e.L("1 NAME G\xC3\xA9n\xC3\xA9" "alogiste amateur");
  e.L("1 ADDR 1 rue des \xC3\x89" "coles");
  e.L("2 CONT 75001 Paris");
  e.L("0 TRLR");
  f.octets = std::move(e.t);
  return f;
}

}  // namespace gedcom_gen
