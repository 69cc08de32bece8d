#include "common/dates.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "common/folding.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/strings.h"

std::string OrdreDate;

namespace {

constexpr int kMessageJanvier = 730;  // 730 to 741: January to December
constexpr int kMessagePremier = 848;  // the word for the first day of a month

bool EstBlanc(char c) { return c == ' '; }

bool QueDesChiffres(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// The month of a folded field given by name, or 0.
int MoisNomme(const std::string& champ) {
  static const std::array<const char*, 12> kCodes = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static const std::array<const char*, 12> kAnglais = {
      "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  static const std::array<const char*, 12> kFrancais = {
      "JANVIER", "FEVRIER", "MARS",      "AVRIL",   "MAI",      "JUIN",
      "JUILLET", "AOUT",    "SEPTEMBRE", "OCTOBRE", "NOVEMBRE", "DECEMBRE"};
  for (int k = 0; k < 12; ++k) {
    if (champ == kCodes[k] || champ == kAnglais[k] || champ == kFrancais[k]) return k + 1;
  }
  for (int k = 0; k < 12; ++k) {
    std::string nom = vb::Trim(Normaliser_Majuscules(Lire_Message(kMessageJanvier + k)));
    if (!nom.empty() && champ == nom) return k + 1;
  }
  return 0;
}

// The fields of a date text: runs of characters between blanks and "/",
// with at most one "/" between two fields. False for a malformed text.
bool Champs(const std::string& texte, std::vector<std::string>& champs) {
  champs.clear();
  size_t i = 0, n = texte.size();
  int barres = 0;  // "/" met since the last field
  while (i < n) {
    char c = texte[i];
    if (EstBlanc(c)) {
      ++i;
    } else if (c == '/') {
      if (champs.empty() || ++barres > 1) return false;
      ++i;
    } else {
      size_t debut = i;
      while (i < n && !EstBlanc(texte[i]) && texte[i] != '/') ++i;
      champs.push_back(texte.substr(debut, i - debut));
      barres = 0;
    }
  }
  return barres == 0;
}

// The positions (0 to 2) of the day, month and year fields under the order.
bool Positions(const std::string& ordre, int& jour, int& mois, int& annee) {
  if (ordre == "dd/mm/yyyy") { jour = 0; mois = 1; annee = 2; return true; }
  if (ordre == "mm/dd/yyyy") { mois = 0; jour = 1; annee = 2; return true; }
  if (ordre == "yyyy/mm/dd") { annee = 0; mois = 1; jour = 2; return true; }
  if (ordre == "yyyy/dd/mm") { annee = 0; jour = 1; mois = 2; return true; }
  return false;
}

// A day, month and year text split at "/" (trimmed) or at blanks (as they stand).
struct Parties {
  int nombre = 1;
  std::string a, b, c;
  std::string separateur;
};

Parties Decouper(const std::string& s) {
  Parties p;
  std::string sep = s.find('/') != std::string::npos ? "/" : s.find(' ') != std::string::npos ? " " : "";
  if (sep.empty()) {
    p.a = s;
    return p;
  }
  bool barre = sep == "/";
  p.separateur = sep;
  size_t i = s.find(sep);
  p.a = barre ? vb::Trim(s.substr(0, i)) : s.substr(0, i);
  std::string r = s.substr(i + 1);
  size_t j = r.find(sep);
  if (j == std::string::npos) {
    p.nombre = 2;
    p.b = r;
    return p;
  }
  p.nombre = 3;
  p.b = barre ? vb::Trim(r.substr(0, j)) : r.substr(0, j);
  p.c = barre ? vb::Trim(r.substr(j + 1)) : r.substr(j + 1);
  return p;
}

// The parts joined again in the order of OrdreDate.
std::string Rassembler(const Parties& p) {
  const std::string& x = p.separateur;
  if (OrdreDate == "dd/mm/yyyy") return p.a + x + p.b + x + p.c;
  if (OrdreDate == "mm/dd/yyyy") return p.b + x + p.a + x + p.c;
  if (OrdreDate == "yyyy/dd/mm") return p.c + x + p.a + x + p.b;
  if (OrdreDate == "yyyy/mm/dd") return p.c + x + p.b + x + p.a;
  return "";
}

}  // namespace

std::string OrdreDate_DuFormat(const std::string& format) {
  // Order of the first day, month and year fields, quoted text skipped; a
  // run of three or more "d" is the weekday's name, not the day.
  std::string ordre;
  bool cite = false;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (c == '\'') {
      cite = !cite;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    if (!cite && (c == 'd' || c == 'M' || c == 'y')) {
      char champ = c == 'd' ? 'd' : c == 'M' ? 'm' : 'y';
      if (!(c == 'd' && n >= 3) && ordre.find(champ) == std::string::npos) ordre += champ;
    }
    i += n;
  }
  if (ordre == "dmy") return "dd/mm/yyyy";
  if (ordre == "mdy") return "mm/dd/yyyy";
  if (ordre == "ymd") return "yyyy/mm/dd";
  if (ordre == "ydm") return "yyyy/dd/mm";
  if (ordre == "myd") return "mm/yyyy/dd";
  return "";
}

void Detecter_OrdreDate() {
  std::string ordre = OrdreDate_DuFormat(S(QLocale().dateFormat(QLocale::ShortFormat)));
  if (!ordre.empty()) OrdreDate = ordre;
}

bool Lire_DateSysteme(const std::string& texte, int32_t& numeroJour) { return Lire_DateOrdre(texte, OrdreDate, numeroJour); }

bool Lire_DateOrdre(const std::string& texte, const std::string& ordre, int32_t& numeroJour) {
  int pj = 0, pm = 0, pa = 0;
  if (!Positions(ordre, pj, pm, pa)) return false;
  std::vector<std::string> champs;
  if (!Champs(texte, champs) || champs.size() != 3) return false;
  int nomme = -1, mois = 0;
  for (int k = 0; k < 3; ++k) {
    if (QueDesChiffres(champs[k])) continue;
    int m = MoisNomme(vb::Trim(Normaliser_Majuscules(champs[k])));
    if (m == 0 || nomme >= 0) return false;
    nomme = k;
    mois = m;
  }
  int champJour = pj, champAnnee = pa;
  if (nomme >= 0) {
    // The name gives the month; the day and the year follow in the order of OrdreDate.
    std::vector<int> restes;
    for (int k = 0; k < 3; ++k)
      if (k != nomme) restes.push_back(k);
    bool jourAvant = pj < pa;
    champJour = jourAvant ? restes[0] : restes[1];
    champAnnee = jourAvant ? restes[1] : restes[0];
  } else {
    if (champs[pm].size() > 4) return false;
    mois = std::stoi(champs[pm]);
  }
  const std::string& j = champs[champJour];
  const std::string& a = champs[champAnnee];
  if (j.size() > 4 || a.size() > 4) return false;
  int jour = std::stoi(j);
  int annee = std::stoi(a);
  if (a.size() <= 2) annee += annee < 30 ? 2000 : 1900;
  if (annee < vb::kMinYear || annee > vb::kMaxYear || !vb::IsValidYmd(annee, mois, jour)) return false;
  numeroJour = vb::DayNumber(annee, mois, jour);
  return true;
}

std::string Ordonner_JourMois(const std::string& s) {
  size_t i = s.find('/');
  if (i == std::string::npos) return s;
  if (OrdreDate == "dd/mm/yyyy" || OrdreDate == "yyyy/dd/mm") return s;
  if (OrdreDate == "mm/dd/yyyy" || OrdreDate == "yyyy/mm/dd") return s.substr(i + 1) + "/" + s.substr(0, i);
  return "";
}

bool Tester_Date(const std::string& s) {
  Parties p = Decouper(s);
  if (p.nombre < 3) return false;
  int32_t jour = 0;
  return Lire_DateSysteme(Rassembler(p), jour);
}

int32_t Calculer_NumeroJour(const std::string& s) {
  Parties p = Decouper(s);
  p.c = p.c.substr(0, 4);
  int32_t jour = 0;
  if (p.nombre < 2 || !Lire_DateSysteme(Rassembler(p), jour)) return 0;
  return jour;
}

std::string Remplacer_Premier(const std::string& s) {
  std::string mot = Lire_Message(kMessagePremier);
  // A catalogue without the word, or whose word is "1" already, changes nothing.
  if (mot.empty() || mot == "1") return s;
  std::string w = " " + s;
  std::string cherche = " " + mot + " ";
  size_t p = w.find(cherche);
  while (p != std::string::npos) {
    // The blanks on either side stay; the search goes on after the "1".
    w = w.substr(0, p + 1) + "1" + w.substr(p + 1 + mot.size());
    p = w.find(cherche, p + 2);
  }
  return w.substr(1);
}

namespace {

// The words of the interface language that Coder_Date codes, the months
// first, and their codes.
struct MotDate {
  int message;
  const char* code;
};
constexpr std::array<MotDate, 19> kMotsDate = {{{730, "JAN"}, {731, "FEB"}, {732, "MAR"}, {733, "APR"},
                                                {734, "MAY"}, {735, "JUN"}, {736, "JUL"}, {737, "AUG"},
                                                {738, "SEP"}, {739, "OCT"}, {740, "NOV"}, {741, "DEC"},
                                                {830, "AFT"}, {831, "BEF"}, {828, "ABT"}, {832, "EST"},
                                                {833, "BET"}, {834, " AND"}, {871, "CAL"}}};
static_assert(kMotsDate[0].message == kMessageJanvier);

// Those words folded to capitals, as Coder_Date looks for them (the word of
// 834 after a blank; "" for a word the catalogue lacks), read once for the
// catalogue's texts.
const std::array<std::string, kMotsDate.size()>& Mots_Date() {
  static std::array<std::string, kMotsDate.size()> mots;
  static int64_t version = -1;
  if (version == Version_Catalogue()) return mots;
  for (size_t k = 0; k < kMotsDate.size(); ++k) {
    mots[k] = Normaliser_Majuscules(Lire_Message(kMotsDate[k].message));
    if (kMotsDate[k].message == 834 && !mots[k].empty()) mots[k].insert(0, " ");
  }
  version = Version_Catalogue();
  return mots;
}

}  // namespace

std::string Coder_Date(const std::string& s) {
  const auto& mots = Mots_Date();
  std::string r0 = Remplacer_Premier(vb::Trim(s));
  const std::string t = Normaliser_Majuscules(r0);

  // A day number, a month name and a year (or no year) that make a real date
  // are stored as numbers: day "/" month ["/" year].
  size_t blanc = t.find(' ');
  if (blanc != std::string::npos && vb::IsNumeric(t.substr(0, blanc))) {
    std::string d = t.substr(0, blanc);
    std::string x = t.substr(blanc + 1);
    size_t b2 = x.find(' ');
    std::string m = b2 == std::string::npos ? x : x.substr(0, b2);
    std::string y = b2 == std::string::npos ? "" : x.substr(b2 + 1);
    for (int k = 1; k <= 12; ++k) {
      const std::string& nom = mots[static_cast<size_t>(k - 1)];
      if (!nom.empty() && m == nom) {
        r0 = d + "/" + std::to_string(k);
        break;
      }
    }
    std::string an = y.empty() ? "2000" : y;  // 2000 lets 29 February pass
    std::string essai;
    if (OrdreDate == "dd/mm/yyyy" || OrdreDate == "mm/dd/yyyy") essai = Ordonner_JourMois(r0) + "/" + an;
    else if (OrdreDate == "yyyy/mm/dd" || OrdreDate == "yyyy/dd/mm") essai = an + "/" + Ordonner_JourMois(r0);
    int32_t jour = 0;
    if (!essai.empty() && Lire_DateSysteme(essai, jour)) return y.empty() ? r0 : r0 + "/" + y;
  }

  // Otherwise the words of the interface language become the date codes,
  // the first occurrence of each.
  std::string w = t;
  for (size_t k = 0; k < kMotsDate.size(); ++k) {
    const std::string& cherche = mots[k];
    if (cherche.empty()) continue;
    size_t p = w.find(cherche);
    if (p != std::string::npos) w = w.substr(0, p) + kMotsDate[k].code + w.substr(p + cherche.size());
  }
  if (w == Normaliser_Majuscules(r0)) return r0;
  return w;
}

namespace {

// The year of a date made of the words [d, fin) of a coded line: [[day]
// month] year; 0 when they are not such a date.
int Annee_Mots(const std::vector<std::string>& mots, size_t d, size_t fin) {
  if (fin <= d || fin - d > 3) return 0;
  const std::string& an = mots[fin - 1];
  if (!QueDesChiffres(an) || an.size() > 4) return 0;
  const int annee = std::stoi(an);
  if (annee < vb::kMinYear || annee > vb::kMaxYear) return 0;
  if (fin - d >= 2 && MoisNomme(mots[fin - 2]) == 0) return 0;
  if (fin - d == 3) {
    const std::string& jour = mots[d];
    if (!QueDesChiffres(jour) || jour.size() > 2 || std::stoi(jour) < 1 || std::stoi(jour) > 31) return 0;
  }
  return annee;
}

// The longest line that can be a date: two dates of a range with their
// day, month name and qualifier words take far less.
constexpr size_t kLigneDateMax = 64;

// The year of one line wholly a date, 0 otherwise.
int Annee_Ligne(const std::string& ligne) {
  const std::string texte = vb::Trim(ligne);
  if (texte.empty() || texte.size() > kLigneDateMax) return 0;
  const std::vector<std::string> mots = vb::Split(vb::Trim(Normaliser_Date(texte)), " ");
  if (mots.empty()) return 0;
  for (const std::string& m : mots)
    if (m.empty()) return 0;
  const std::string& premier = mots[0];
  if (premier == "BET") {
    for (size_t k = 2; k + 1 < mots.size(); ++k)
      if (mots[k] == "AND") {
        const int annee = Annee_Mots(mots, 1, k);
        return annee != 0 && Annee_Mots(mots, k + 1, mots.size()) != 0 ? annee : 0;
      }
    return 0;
  }
  const bool qualifie = premier == "ABT" || premier == "AFT" || premier == "BEF" || premier == "EST" || premier == "CAL";
  return Annee_Mots(mots, qualifie ? 1 : 0, mots.size());
}

}  // namespace

int Annee_LigneDate(const std::string& texte) {
  size_t debut = 0;
  while (debut <= texte.size()) {
    const size_t fin = std::min(texte.find_first_of("\r\n", debut), texte.size());
    if (const int annee = Annee_Ligne(texte.substr(debut, fin - debut)); annee != 0) return annee;
    debut = fin + 1;
  }
  return 0;
}

int Annee_Seule(const std::string& texte) {
  const std::string an = vb::Trim(texte);
  if (!QueDesChiffres(an) || an.size() > 4) return 0;
  const int annee = std::stoi(an);
  return annee >= vb::kMinYear && annee <= vb::kMaxYear ? annee : 0;
}

std::string Normaliser_Date(const std::string& s) {
  // A "-" that begins the last word is the era mark: "-44" is 44 BC.
  std::string texte = s;
  size_t dernier = texte.rfind(' ');
  size_t debutMot = dernier == std::string::npos ? 0 : dernier + 1;
  if (debutMot + 1 < texte.size() && texte[debutMot] == '-') texte = texte.erase(debutMot, 1) + " BC";

  struct Mot {
    const char* mot;
    const char* code;
  };
  static const std::array<Mot, 38> kMots = {{
      {" JANVIER ", " JAN "},       {" JANUARY ", " JAN "},   {" FEVRIER ", " FEB "},
      {" FEBRUARY ", " FEB "},      {" MARS ", " MAR "},      {" MARCH ", " MAR "},
      {" AVRIL ", " APR "},         {" APRIL ", " APR "},     {" MAI ", " MAY "},
      {" JUIN ", " JUN "},          {" JUNE ", " JUN "},      {" JUILLET ", " JUL "},
      {" JULY ", " JUL "},          {" AOUT ", " AUG "},      {" AUGUST ", " AUG "},
      {" SEPTEMBRE ", " SEP "},     {" SEPTEMBER ", " SEP "}, {" OCTOBRE ", " OCT "},
      {" OCTOBER ", " OCT "},       {" NOVEMBRE ", " NOV "},  {" NOVEMBER ", " NOV "},
      {" DECEMBRE ", " DEC "},      {" DECEMBER ", " DEC "},  {" VERS ", " ABT "},
      {" ABOUT ", " ABT "},         {" APRES ", " AFT "},     {" AFTER ", " AFT "},
      {" AVANT ", " BEF "},         {" BEFORE ", " BEF "},    {" ESTIMEE ", " EST "},
      {" ESTIMATED ", " EST "},     {" CALCULEE ", " CAL "},  {" CALCULATED ", " CAL "},
      {" ENTRE ", " BET "},         {" BETWEEN ", " BET "},   {" ET ", " AND "},
      {" 1ER ", " 1 "},             {" 1ST ", " 1 "},
  }};
  const std::string t = Normaliser_Majuscules(" " + texte);
  // Every word sought between two blanks is coded. A code is never a word
  // sought and keeps the blanks around it, so the words can be coded in one
  // pass from the left: the result does not depend on the order.
  std::string r;
  r.reserve(t.size());
  size_t i = 1;  // after the leading blank
  while (i <= t.size()) {
    const size_t blanc = t.find(' ', i);
    if (blanc == std::string::npos) {
      r.append(t, i, std::string::npos);
      break;
    }
    const std::string_view mot(t.data() + i - 1, blanc - i + 2);  // with its two blanks
    const Mot* code = nullptr;
    for (const Mot& m : kMots)
      if (mot == m.mot) {
        code = &m;
        break;
      }
    if (code) {
      const std::string_view c(code->code);
      r.append(c.substr(1, c.size() - 2));
    } else {
      r.append(t, i, blanc - i);
    }
    r.push_back(' ');
    i = blanc + 1;
  }
  return r;
}
