#include "common/date_display.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/dates.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr int kMessageMois = 729;     // 729 + m: the name of month m
constexpr int kMessagePremier = 848;  // the word for the first day of a month
constexpr int kMessageEt = 834;

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// A catalogue word as a pattern: folded, with a blank on either side; "" for a missing word.
std::string MotCatalogue(int message) {
  std::string mot = Normaliser_Majuscules(Lire_Message(message));
  return mot.empty() ? "" : " " + mot + " ";
}

}  // namespace

std::string Traduire_Date(const std::string& s) {
  std::string w = " " + s + " ";
  std::string x;
  size_t barre = w.find('/');
  if (barre != std::string::npos) {
    x = w.substr(0, barre) + " ";
    if (x.compare(0, 2, " 0") == 0) x.erase(1, 1);
    int m = 0;
    size_t i = barre + 1;
    for (; i < w.size() && EstChiffre(w[i]) && m <= 12; ++i) m = m * 10 + (w[i] - '0');
    // Only the months 1 to 12 have a name; anything else is shown as stored.
    if (m >= 1 && m <= 12) x += Lire_Message(kMessageMois + m);
    else x = s;
  } else {
    struct Code {
      const char* code;
      int message;
    };
    static const std::array<Code, 19> kCodes = {{{" JAN ", 730}, {" FEB ", 731}, {" MAR ", 732}, {" APR ", 733},
                                                 {" MAY ", 734}, {" JUN ", 735}, {" JUL ", 736}, {" AUG ", 737},
                                                 {" SEP ", 738}, {" OCT ", 739}, {" NOV ", 740}, {" DEC ", 741},
                                                 {" BEF ", 831}, {" AFT ", 830}, {" ABT ", 828}, {" BET ", 833},
                                                 {" AND ", 834}, {" EST ", 832}, {" CAL ", 871}}};
    // Only the first occurrence of each code is shown by its word.
    for (const Code& c : kCodes) {
      size_t p = w.find(c.code);
      if (p != std::string::npos) w = w.substr(0, p + 1) + Lire_Message(c.message) + w.substr(p + 4);
    }
    x = w;
  }
  std::string premier = Lire_Message(kMessagePremier);
  if (x.compare(0, 3, " 1 ") == 0 && !premier.empty()) x = premier + x.substr(2);
  return vb::Trim(x);
}

namespace {

struct Motif {
  std::string motif;
  std::string remplacement;
};

// The catalogue texts that the patterns of Traduire_DateTexte are made of.
constexpr std::array<int, 20> kMessagesMotifs = {730, 731, 732, 733, 734, 735, 736, 737, 738, 739,
                                                 740, 741, 828, 830, 831, 832, 871, 833, kMessageEt, kMessagePremier};

std::vector<Motif> Construire_Motifs() {
  std::vector<Motif> motifs;
  auto ajouter = [&motifs](std::string motif, std::string remplacement) {
    if (!motif.empty()) motifs.push_back({std::move(motif), std::move(remplacement)});
  };
  static const std::array<const char*, 12> kAnglais = {
      " JANUARY ", " FEBRUARY ", " MARCH ",     " APRIL ",   " MAY ",      " JUNE ",
      " JULY ",    " AUGUST ",   " SEPTEMBER ", " OCTOBER ", " NOVEMBER ", " DECEMBER "};
  static const std::array<const char*, 12> kCodes = {" JAN ", " FEB ", " MAR ", " APR ", "", " JUN ",
                                                     " JUL ", " AUG ", " SEP ", " OCT ", " NOV ", " DEC "};
  for (int k = 0; k < 12; ++k) ajouter(kAnglais[k], Lire_Message(730 + k));
  for (int k = 0; k < 12; ++k) {
    // " MAY " is both the English name and the code: it came with the names.
    ajouter(MotCatalogue(730 + k), Lire_Message(730 + k));
    ajouter(kCodes[k], Lire_Message(730 + k));
  }
  struct Qualificatif {
    const char* code;
    int message;
  };
  static const std::array<Qualificatif, 6> kQualificatifs = {
      {{" ABT ", 828}, {" AFT ", 830}, {" BEF ", 831}, {" EST ", 832}, {" CAL ", 871}, {" BET ", 833}}};
  for (const Qualificatif& q : kQualificatifs) {
    ajouter(q.code, Lire_Message(q.message));
    ajouter(MotCatalogue(q.message), Lire_Message(q.message));
  }
  ajouter(" AND ", Lire_Message(kMessageEt));
  ajouter(MotCatalogue(kMessagePremier), Lire_Message(kMessagePremier));
  ajouter(MotCatalogue(kMessageEt), Lire_Message(kMessageEt));
  ajouter(" 01 ", Lire_Message(kMessagePremier));
  for (char c = '2'; c <= '9'; ++c) ajouter(std::string(" 0") + c + " ", std::string(1, c));
  return motifs;
}

// The patterns, made again only when one of the texts they come from has
// changed (another catalogue, or none): a long job translates many dates.
// The texts are read again only when the catalogue's version has changed.
const std::vector<Motif>& Motifs() {
  thread_local std::vector<std::string> textes;
  thread_local std::vector<Motif> motifs;
  thread_local bool faits = false;
  thread_local int64_t version = -1;
  if (faits && version == Version_Catalogue()) return motifs;
  version = Version_Catalogue();
  bool memes = faits;
  textes.resize(kMessagesMotifs.size());
  for (size_t i = 0; i < kMessagesMotifs.size(); ++i) {
    std::string t = Lire_Message(kMessagesMotifs[i]);
    if (t != textes[i]) {
      textes[i] = std::move(t);
      memes = false;
    }
  }
  if (!memes) {
    motifs = Construire_Motifs();
    faits = true;
  }
  return motifs;
}

}  // namespace

std::string Traduire_DateTexte(const std::string& s) {
  std::string t = " " + s;

  // A year followed by " BC" is shown as a negative year.
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, "BC") == 0) {
    t = vb::RTrim(t.substr(0, t.size() - 2));
    size_t blanc = t.rfind(' ');
    t.insert(blanc == std::string::npos ? 0 : blanc + 1, "-");
  }

  const std::vector<Motif>& motifs = Motifs();
  // The patterns are sought in a folded copy of the same length, each in
  // its turn, its places from left to right. What a replacement puts into
  // the copy is masked, so it is never sought again (a word that still
  // matches its own pattern cannot loop); the text on either side stays as
  // it was, so no pattern found nowhere before appears there afterwards.
  // Each pattern is one walk of the text: a value of many words is not read
  // again at each word.
  constexpr char kMasque = '\0';
  std::string f = Normaliser_Majuscules(t);
  std::string t2, f2;
  bool arret = false;
  for (const Motif& m : motifs) {
    size_t p = f.find(m.motif);
    if (p == std::string::npos) continue;
    t2.clear();
    f2.clear();
    size_t copie = 0;
    for (; p != std::string::npos; p = f.find(m.motif, copie)) {
      // The lower-case word "est" is no qualifier: the rest stays as written.
      if (m.motif == " EST " && t.compare(p, 5, " est ") == 0) {
        arret = true;
        break;
      }
      t2.append(t, copie, p + 1 - copie).append(m.remplacement);
      f2.append(f, copie, p + 1 - copie).append(m.remplacement.size(), kMasque);
      copie = p + m.motif.size() - 1;  // the blank behind the word
    }
    t2.append(t, copie, std::string::npos);
    f2.append(f, copie, std::string::npos);
    t.swap(t2);
    f.swap(f2);
    if (arret) break;
  }
  return t.substr(1);
}

std::string Nommer_JourSemaine(const std::string& s) {
  if (s.size() < 6 || !EstChiffre(s[0])) return "";
  std::string x = Remplacer_Premier(s);
  if (x.size() < 4) return "";
  std::string y = vb::Trim(x.substr(x.size() - 4));
  if (!vb::IsNumeric(y)) return "";
  std::string dm = Ordonner_JourMois(Coder_Date(x.substr(0, x.size() - 4)));
  std::string essai;
  if (OrdreDate == "yyyy/mm/dd" || OrdreDate == "yyyy/dd/mm") essai = y + "/" + dm;
  else if (OrdreDate == "dd/mm/yyyy" || OrdreDate == "mm/dd/yyyy") essai = dm + "/" + y;
  int32_t jour = 0;
  if (essai.empty() || !Lire_DateSysteme(essai, jour)) return "";
  return Nom_JourSemaine(jour) + " ";
}

std::string Nom_JourSemaine(int32_t jour) {
  const int j = vb::Weekday(jour);  // 1 Sunday ... 7 Saturday
  return Lire_Message(j == 1 ? 604 : 596 + j);
}

std::string Texte_DateEvenement(int32_t jour) {
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  std::string an = std::to_string(annee);
  an.insert(0, an.size() < 4 ? 4 - an.size() : 0, '0');
  const std::string forme = std::string(quantieme < 10 ? "0" : "") + std::to_string(quantieme) + " " +
                            Lire_Message(730 + mois - 1) + " " + an;
  return Traduire_DateTexte(forme);
}

std::string Date_JourEvenement(int32_t jour) { return Nom_JourSemaine(jour) + " " + Texte_DateEvenement(jour); }

std::string Date_Jour() {
  int annee = 0, mois = 0, jour = 0;
  vb::YmdOfDay(vb::Today(), annee, mois, jour);
  char tampon[16];
  std::snprintf(tampon, sizeof tampon, "%02d/%02d/%04d", jour, mois, annee);
  return tampon;
}

std::string Date_CourteDuNumero(int32_t jour) {
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  char an[8];
  std::snprintf(an, sizeof an, "%04d", annee);
  return std::to_string(quantieme) + "/" + std::to_string(mois) + "/" + an;
}
