// Writes the demo base: a fictional family over five generations, through the
// store's own procedures. Usage: demo_base <file.tv2>
#include <cstdio>
#include <string>

#include "base/base_file.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "platform/files.h"

namespace {

struct PersonneDemo {
  const char* sexe;
  int32_t pere, mere;  // numbers in this table, 0 for none
  const char* naissance;
  const char* deces;
};

// Persons 1 to 40. Generation 1 was born about 1840, generation 5 about 1960;
// the persons without parents married into the family.
constexpr PersonneDemo kFamille[] = {
    {"H", 0, 0, "1838", "1901"},   // 1
    {"F", 0, 0, "1842", "1910"},   // 2
    {"H", 0, 0, "1840", "1895"},   // 3
    {"F", 0, 0, "1845", "1920"},   // 4
    {"H", 1, 2, "1866", "1930"},   // 5
    {"F", 1, 2, "1868", "1944"},   // 6
    {"H", 1, 2, "1871", "1915"},   // 7
    {"F", 3, 4, "1870", "1951"},   // 8
    {"H", 3, 4, "1873", "1916"},   // 9
    {"F", 0, 0, "1869", "1938"},   // 10
    {"H", 0, 0, "1865", "1929"},   // 11
    {"F", 0, 0, "1874", "1960"},   // 12
    {"H", 5, 10, "1892", "1965"},  // 13
    {"F", 5, 10, "1895", "1979"},  // 14
    {"H", 11, 6, "1890", "1918"},  // 15
    {"F", 11, 6, "1893", "1970"},  // 16
    {"H", 7, 8, "1896", "1974"},   // 17
    {"F", 7, 8, "1899", "1986"},   // 18
    {"H", 9, 12, "1898", "1960"},  // 19
    {"F", 0, 0, "1896", "1981"},   // 20
    {"H", 0, 0, "1894", "1962"},   // 21
    {"F", 0, 0, "1900", "1990"},   // 22
    {"H", 13, 20, "1921", "1998"}, // 23
    {"F", 13, 20, "1924", "2010"}, // 24
    {"H", 21, 14, "1920", "1944"}, // 25
    {"F", 21, 14, "1923", "2005"}, // 26
    {"H", 17, 22, "1925", "2001"}, // 27
    {"F", 17, 22, "1928", "2015"}, // 28
    {"H", 19, 18, "1927", "1999"}, // 29
    {"F", 0, 0, "1926", "2012"},   // 30
    {"F", 0, 0, "1929", "2019"},   // 31
    {"H", 0, 0, "1922", "1993"},   // 32
    {"H", 23, 30, "1950", ""},     // 33
    {"F", 23, 30, "1953", ""},     // 34
    {"H", 27, 31, "1955", ""},     // 35
    {"F", 27, 31, "1958", "2020"}, // 36
    {"H", 32, 24, "1949", ""},     // 37
    {"F", 32, 24, "1952", ""},     // 38
    {"I", 29, 0, "1957", ""},      // 39
    {"F", 32, 26, "1960", ""},     // 40
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_base <file.tv2>\n");
    return 2;
  }
  InstallRecordLayer(&Tv2RecordLayer());
  CheminBase = argv[1];
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  if (vb::FileExists(CheminBase)) {
    std::fprintf(stderr, "demo_base: %s exists already\n", argv[1]);
    return 1;
  }
  if (!Nouvelle_Base()) return 1;
  for (const PersonneDemo& p : kFamille) {
    const int32_t n = ++NumeroMaxPersonne;
    ++NbPersonnesTriees;
    Ecrire_Sexe(n, p.sexe);
    Ecrire_Pere(n, p.pere);
    Ecrire_Mere(n, p.mere);
    Ecrire_AnneeNaissance(n, p.naissance);
    Ecrire_AnneeDeces(n, p.deces);
  }
  // Names, unions, places, notes and events are written here as soon as the
  // store has their procedures.
  Ouverture::Fermer_Fichiers();
  FichierBase().Close();
  return 0;
}
