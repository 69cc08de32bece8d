/*
 * Translates between stored codes and the labels shown in windows, through one constant table that
 * pairs each code with a catalogue number. Code to label goes through Message_Code, which looks
 * only at rows sharing the first letter. Label to code returns a direct code as it is, and
 * otherwise reads the catalogue row by row. Both give an unknown text back unchanged.
 */
#include "common/code_table.h"

#include <array>
#include <vector>

#include "common/message.h"

namespace {

// The order of the rows matters: when two labels are equal in the catalogue, the search by label
// returns the code of the earlier row.
constexpr LigneCodeLibelle kTable[] = {
    {"BIRT", 754}, {"BURI", 780}, {"CHR", 782},   {"DEAT", 755}, {"MARR", 642},
    {"CHIL", 750}, {"FATH", 681}, {"MOTH", 683},  {"HUSB", 850}, {"WIFE", 851},
    {"DEAD", 914}, {"JAN", 730},  {"FEB", 731},   {"MAR", 732},  {"APR", 733},
    {"MAY", 734},  {"JUN", 735},  {"JUL", 736},   {"AUG", 737},  {"SEP", 738},
    {"OCT", 739},  {"NOV", 740},  {"DEC", 741},   {"BIRP", 820}, {"CHRP", 821},
    {"DEAP", 822}, {"MARP", 823}, {"BURP", 824},  {"BIRN", 818}, {"FNAM", 1046},
    {"NICK", 881}, {"SURN", 896}, {"OCCU", 795},  {"WIDR", 937}, {"WIDW", 938},
    {"SON", 749},  {"DAUG", 751}, {"ADOP", 777},  {"ANUL", 858}, {"BARM", 778},
    {"BASM", 779}, {"BLES", 870}, {"CENS", 853},  {"CONF", 783}, {"CREM", 852},
    {"DIV", 813},  {"DIVF", 859}, {"EMIG", 786},  {"ENDL", 902}, {"ENGA", 812},
    {"FCOM", 854}, {"GRAD", 855}, {"NATI", 791},  {"IMMI", 788}, {"LEGA", 903},
    {"MAIN", 972}, {"MARB", 809}, {"MARC", 810},  {"MARL", 811}, {"NATU", 792},
    {"ORDN", 796}, {"PROB", 857}, {"RETI", 856},  {"WILL", 804}, {"WITN", 911},
    {"GODF", 912}, {"GODM", 913}, {"GODC", 947},  {"WARD", 946}, {"GUAR", 945},
    {"BET", 833},  {"AND", 834},  {"BEF", 831},   {"AFT", 830},  {"EST", 832},
    {"CAL", 871},  {"ABT", 828},  {"AUTH", 900},  {"ADDR", 776}, {"RESI", 801},
    {"OTHR", 909}, {"DSCR", 784}, {"TITL", 803},  {"CAST", 781}, {"EDUC", 785},
    {"GIVN", 880}, {"SPFX", 895}, {"NPFX", 883},  {"NSFX", 884}, {"PEDI", 885},
    {"PROP", 798}, {"PUBL", 905}, {"RELI", 799},  {"FATN", 963}, {"MOTN", 964},
    {"NUMB", 965}, {"OFNM", 1047}, {"BATL", 1501}, {"TREA", 1502}, {"SACR", 1503},
    {"ELEC", 1504}, {"NOMI", 1505}, {"IMPR", 1506}, {"IMPE", 1507}, {"KING", 1508},
    {"QUEN", 1509}, {"SUCC", 1510}, {"BROT", 1511}, {"SIST", 1512}, {"UNCL", 1513},
    {"AUNT", 1514}, {"GFAT", 1515}, {"GMOT", 1516}, {"SINL", 1517}, {"DINL", 1518},
    {"FINL", 1519}, {"MINL", 1520}, {"BINL", 1521}, {"SIIL", 1522}, {"DUKE", 1523},
    {"DUCH", 1524}, {"EARL", 1525}, {"COUN", 1526}, {"KILL", 1527}, {"EXEC", 1528},
    {"SHOT", 1529}, {"EXEN", 1530}, {"MURD", 1531}, {"SIEG", 1532}, {"HEIR", 1533},
    {"HEIS", 1534}, {"SIRE", 1535}, {"LADY", 1536}, {"RELA", 882}, {"EVEN", 644},
};
// Message_Code stores row numbers in a uint8_t, so the table cannot grow past 256 rows without
// widening that type.
static_assert(std::size(kTable) == 135);

// Codes that are labels of keyword types or name parts: a text equal to one
// of them is still looked up among the labels.
constexpr std::string_view kNonDirects[] = {
    "CAST", "DSCR", "EDUC", "EVEN", "FATN", "GIVN", "LADY", "MOTN", "NATI", "NICK", "NPFX",
    "NSFX", "NUMB", "OFNM", "PEDI", "PROP", "PUBL", "RELA", "RELI", "SIRE", "SPFX", "SURN",
};

// Separates codes that can be returned at once from those that may also be a label. If the label
// of SURN reads "NICK", that text must reach the search and give SURN, not NICK.
bool Est_CodeDirect(std::string_view texte) {
  if (Message_Code(texte) == 0) return false;
  for (std::string_view c : kNonDirects)
    if (c == texte) return false;
  return true;
}

}  // namespace

std::span<const LigneCodeLibelle> Table_CodesLibelles() { return kTable; }

int32_t Message_Code(std::string_view code) {
  // Needed before code[0] is read below, which an empty view does not have.
  if (code.empty()) return 0;
  // The rows of each first letter, in the table's order: a code is compared
  // with those alone, the first equal one giving its label.
  static const auto parLettre = [] {
    // Indexed by the first byte as unsigned, so an accented letter falls between 128 and 255
    // instead of giving a negative index. Built once, on the first call.
    std::array<std::vector<uint8_t>, 256> lignes;
    for (size_t i = 0; i < std::size(kTable); ++i)
      lignes[static_cast<unsigned char>(kTable[i].code[0])].push_back(static_cast<uint8_t>(i));
    return lignes;
  }();
  for (uint8_t i : parLettre[static_cast<unsigned char>(code[0])])
    if (code == kTable[i].code) return kTable[i].message;
  // No row uses 0 as its number, so 0 can mean an unknown code.
  return 0;
}

std::string Convertir_CodeLibelle(std::string_view code) {
  int32_t n = Message_Code(code);
  // Falls back to the code only when it is not in the table; a known code whose label is empty
  // gives an empty text.
  return n ? Lire_Message(n) : std::string(code);
}

std::string Convertir_LibelleCode(std::string_view libelle) {
  if (Est_CodeDirect(libelle)) return std::string(libelle);
  // Labels are read from the catalogue at each call, so a newly opened catalogue takes effect at
  // once. The comparison is exact, including case and trailing blanks, and an empty text matches
  // the first row with an empty label.
  for (const auto& l : kTable)
    if (Lire_Message(l.message) == libelle) return l.code;
  return std::string(libelle);
}
