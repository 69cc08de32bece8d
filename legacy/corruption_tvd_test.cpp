// Damaged copies of an earlier-edition base: from a base of a few hundred
// persons with identities, texts, parents, children and unions, a fixed seed
// makes damaged copies (cut files, changed bytes, runs of 0x00 and 0xFF over
// the parameter area, blocks, lists and texts, out-of-range numbers, bad
// journals). Each copy is opened and read whole in a child process, which
// must end by itself: opened and read, or refused with the file and its
// journal left as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "common/edition.h"
#include "base/derived_readers.h"
#include "base/display_names.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/base_tvd.h"
#include "legacy/colonnes.h"
#include "legacy/listes.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/textes.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "testing/test_folder.h"

namespace {

// The test catalogue (message n reads "M<n> &1 &2") while a test runs; the
// catalogue open before it afterwards.
struct CatalogueDeTest {
  CatalogueDeTest() { EXPECT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath())); }
  ~CatalogueDeTest() {
    if (avant.empty())
      Fermer_Catalogue();
    else
      Ouvrir_Catalogue(avant);
  }
  std::string avant = Chemin_Catalogue();
};

constexpr int32_t kPersonnes = 300;

// The environment variable can only lower the count: unset, not a number, below 1 or above 200 all
// give 200. A lower count makes the first copies of the full run.
int Nombre_Copies() {
  const char* v = std::getenv("TELVORA_CORRUPTION_COPIES");
  const int n = v ? std::atoi(v) : 0;
  return n >= 1 && n <= 200 ? n : 200;
}

struct Hasard {
  uint64_t etat;
  uint64_t Suivant() {
    uint64_t z = (etat += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. For n of 0 or less it gives 0 without moving the state, which also avoids a
  // division by zero.
  int64_t Sous(int64_t n) { return n <= 0 ? 0 : static_cast<int64_t>(Suivant() % static_cast<uint64_t>(n)); }
};

const char* const kNoms[] = {"MARTIN", "DUBOIS", "LEF\xC8VRE", "GIRARD", "FAURE", "ROUX"};
const char* const kPrenoms[] = {"Jean", "Marie", "\xC9mile", "C\xE9line", "Louis", "Ren\xE9"};

void Construire() {
  ASSERT_TRUE(Nouvelle_Base());
  Hasard h{11};
  for (int32_t n = 1; n <= kPersonnes; ++n) {
    // Person n below is the one these counters have just added. Maj_DebordementPersonnes gets the
    // maximum from before the increase.
    ++NbPersonnesTriees;
    const int32_t ancien = NumeroMaxPersonne++;
    Maj_DebordementPersonnes(ancien);
    std::string nom = kNoms[h.Sous(6)], prenom = kPrenoms[h.Sous(6)];
    Ecrire_Identite(n, nom + ";" + prenom + ";;" + std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + ";");
    Ecrire_Sexe(n, n % 2 ? "H" : "F");
    Ecrire_AnneeNaissance(n, std::to_string(1700 + n / 2));
    if (n % 3 == 0) Ecrire_AnneeDeces(n, std::to_string(1760 + n / 2));
    std::string texte = "|" + nom + " \xB6" + prenom + " $Rouen\r\n\\Menuisier";
    if (n % 4 == 0) texte += "\r\nNotes de la personne " + std::to_string(n) + ".";
    Ecrire_TextePersonne(n, texte);
    // Odd persons are men and even ones women, so n - 2 and n - 1 form a couple: person 5 has
    // father 3 and mother 4, who become union 2 in the loop below.
    if (n > 2 && n % 2 == 1) {
      Ecrire_Pere(n, n - 2);
      Ecrire_Mere(n, n - 1);
      Maj_EnfantsPersonne(n - 2, n, "A");
      Maj_EnfantsPersonne(n - 1, n, "A");
    }
    if (n > 1 && n % 5 == 0) Maj_LiensPersonne(n, n - 1, "GODP", "A");
  }
  for (int32_t n = 2; n <= kPersonnes; n += 2) {
    int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, n - 1);
    Ecrire_Epouse(m, n);
    Ecrire_AnneeDebutMariage(m, std::to_string(1720 + n / 2));
    Ecrire_TexteMariage(m, "@Caen\r\nNotes de l'union.");
    Maj_UnionsPersonne(n - 1, m, "A");
    Maj_UnionsPersonne(n, m, "A");
  }
  Fermer_Base();
}

void Lire_Tout() {
  TableMotsCles table;
  for (int16_t i = 1; i <= NombreMotsCles; ++i) Lire_LibelleIndice(i);
  std::vector<int32_t> personnes;
  // The maximum comes from a header that may be damaged, so the loop stops at 600 persons to keep
  // the reading time bounded.
  for (int32_t n = 1; n <= std::min(NumeroMaxPersonne, 2 * kPersonnes); ++n) personnes.push_back(n);
  for (int32_t n : {0, -1, INT_MIN, INT_MAX, NumeroMaxPersonne + 1}) personnes.push_back(n);
  for (int32_t n : personnes) {
    try {
      Lire_Sexe(n);
      Lire_Pere(n);
      Lire_Mere(n);
      Cle_AnneeNaissance(n);
      Cle_AnneeDeces(n);
      Lire_Nom(n);
      Lire_Prenom(n);
      Lire_JourNaissance(n);
      Lire_LieuNaissance(n);
      Lire_MotsClesPersonne(n, table);
      Lire_TexteComplet(n);
      Lire_NotesCompletes(n);
      Nom_DatesVie(n);
      // The list is packed at 2 bytes per union; children below take 2 as well, and links 6. The
      // division drops an incomplete entry at the end.
      const int32_t unions = static_cast<int32_t>(Lire_UnionsPersonne(n).size() / 2);
      for (int32_t k = 1; k <= unions; ++k) {
        int32_t m = Union_Personne(n, k);
        Nom_Personne(Lire_Epoux(m));
        Nom_Personne(Lire_Epouse(m));
        Dates_LieuMariage(m);
      }
      const int32_t enfants = static_cast<int32_t>(Lire_EnfantsPersonne(n).size() / 2);
      for (int32_t k = 1; k <= enfants; ++k) Nom_DatesVie(Enfant_Personne(n, k));
      const int32_t liens = static_cast<int32_t>(Lire_LiensPersonne(n).size() / 6);
      for (int32_t k = 1; k <= liens; ++k) {
        Nom_Personne(Lien_Personne(n, k));
        Libelle_Lien(n, k);
      }
    } catch (const vb::RuntimeError& e) {
      // The layer refuses a number beyond its capacity as a run-time error,
      // which the program's windows report: only those may come out here.
      if (n >= 1 && n <= legacy::kMaxPersonnes) throw;
    }
  }
}

class Reponses : public vb::MessageService {
 public:
  explicit Reponses(int reponse) : reponse_(reponse) {}
  int MsgBox(const std::string&, int, const std::string&) override { return reponse_; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string GetOpenFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetSaveFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetFolder(const std::string&, const std::string&) override { return {}; }
  bool ChooseColor(int32_t&, const std::string&) override { return false; }
  bool ChooseFont(vb::FontChoice&) override { return false; }

 private:
  int reponse_;
};

// These are the child's exit codes, read back by Essayer, which accepts the first two and reports
// the third as a failure.
enum Issue { kOuverte = 0, kRefusee = 10, kException = 20 };

struct Copie {
  std::string nom;
  std::string base;
  // Kept apart from journal because an empty journal is a case of its own: with this true and no
  // bytes, a file of zero length is written.
  bool avecJournal = false;
  std::string journal;
  int reponse = vb::vbOK;
};

// Returns an empty string when the copy passes, otherwise the reason. The parent must have closed
// the base, since its file is rewritten here and the child inherits the parent's state.
std::string Essayer(const Copie& c) {
  testing_support::WriteFile(CheminBase, c.base);
  if (c.avecJournal)
    testing_support::WriteFile(CheminJournal, c.journal);
  else if (vb::FileExists(CheminJournal))
    vb::Kill(CheminJournal);
  // Output still buffered here would be copied into the child by fork and printed a second time by
  // the child's own flush.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  // SIGALRM ends a process by default, so a child still reading after 10 seconds is killed and
  // reported as a time-out.
  if (pid == 0) {
    ::alarm(10);
    int issue = kOuverte;
    try {
      Reponses reponses(c.reponse);
      vb::SetMessageService(&reponses);
      if (Ouvrir_Base())
        Lire_Tout();
      else
        issue = kRefusee;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: exception: %s\n", c.nom.c_str(), e.what());
      issue = kException;
    } catch (...) {
      issue = kException;
    }
    // _exit skips the flush of stdio buffers and the destructors of static objects, so the message
    // printed above must be flushed by hand.
    std::fflush(nullptr);
    ::_exit(issue);
  }
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  if (WIFSIGNALED(statut))
    return WTERMSIG(statut) == SIGALRM ? "time-out" : "signal " + std::to_string(WTERMSIG(statut));
  int code = WEXITSTATUS(statut);
  if (code != kOuverte && code != kRefusee) return "exit code " + std::to_string(code);
  // Without a journal the base must keep its bytes whether opened or refused. With one, an opened
  // base is allowed to differ, a refused one is not.
  bool inchangee = testing_support::ReadFile(CheminBase) == c.base;
  if (code == kRefusee && !inchangee) return "refused, but its bytes changed";
  if (!c.avecJournal && !inchangee) return "read, but its bytes changed";
  if (code == kRefusee && c.avecJournal && testing_support::ReadFile(CheminJournal) != c.journal)
    return "refused, but its journal changed";
  return {};
}

// The header, the directory, the fixed maps, and every block and text the
// sound base holds.
std::vector<int32_t> Cibles() {
  std::vector<int32_t> c;
  for (int32_t p = 31; p <= 172; p += 2) c.push_back(p);
  for (int32_t p = 201; p <= 3088; p += 32) c.push_back(p);
  // Each map is a string of 4-byte positions; a position of 0 is skipped.
  for (const legacy::Colonne& col : legacy::ColonnesBase)
    for (size_t i = 0; i + 4 <= col.Carte.size(); i += 4)
      if (int32_t p = Decoder_Long(std::string_view(col.Carte).substr(i, 4))) c.push_back(p);
  for (int32_t n = 1; n <= NumeroMaxPersonne; n += 7) {
    for (int32_t p : {legacy::Lire_PositionEnfants(n), legacy::Lire_PositionUnions(n), legacy::Lire_PositionLiens(n)})
      if (p) c.push_back(p);
  }
  return c;
}

std::string Long_Brut(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The order must match kNomsSortes, which these values index. They also set the seed, so moving
// one changes the copies it makes.
enum Sorte { kCoupe, kOctet, kZeros, kFF, kNumeros, kJournal };
const char* const kNomsSortes[] = {"cut", "byte", "zeros", "ff", "numbers", "journal"};

std::vector<Copie> Copies(Sorte sorte, const std::string& saine, const std::vector<int32_t>& cibles, int nombre) {
  Hasard h{7000003ULL * static_cast<uint64_t>(sorte + 1)};
  std::vector<Copie> copies;
  const int64_t taille = static_cast<int64_t>(saine.size());
  // Picks a target at random and moves 0 to jeu - 1 bytes on, so damage also falls after its first
  // byte. The clamp keeps the result in the file.
  auto cible = [&](int64_t jeu) {
    int64_t p = cibles[static_cast<size_t>(h.Sous(static_cast<int64_t>(cibles.size())))] + h.Sous(jeu);
    return std::clamp<int64_t>(p, 1, taille);
  };
  // Overwrites in place and never lengthens the file: with 5000 bytes, a run of 1000 at position
  // 4990 changes only the last 11. Positions outside the file, which the journal case can draw,
  // are ignored.
  auto poser = [&](std::string& f, int64_t p, const std::string& octets) {
    if (p < 1 || p > taille) return;
    f.replace(static_cast<size_t>(p - 1), std::min<size_t>(octets.size(), static_cast<size_t>(taille - p + 1)),
              octets.substr(0, static_cast<size_t>(taille - p + 1)));
  };
  // As signed numbers the first three are -1, the lowest and the highest; the last two are the
  // position of the final byte and the one just past it.
  const uint32_t numeros[] = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xFFFFu, 0u,
                              static_cast<uint32_t>(taille), static_cast<uint32_t>(taille + 1)};
  for (int i = 0; i < nombre; ++i) {
    Copie c;
    c.nom = std::string(kNomsSortes[sorte]) + " " + std::to_string(i);
    c.base = saine;
    c.reponse = i % 3 == 0 ? vb::vbYes : i % 3 == 1 ? vb::vbNo : vb::vbCancel;
    switch (sorte) {
      case kCoupe:
        // One copy in four ends right before a target, so a target at 201 leaves 200 bytes. The
        // others end anywhere, and the result is always shorter than the original.
        c.base.resize(static_cast<size_t>(i % 4 == 0 ? cible(1) - 1 : h.Sous(taille)));
        break;
      case kOctet: {
        int64_t p = i % 2 ? 1 + h.Sous(taille) : cible(12);
        // XOR with 1 to 255 cannot give the same byte back, so every copy really differs.
        c.base[static_cast<size_t>(p - 1)] = static_cast<char>(c.base[static_cast<size_t>(p - 1)] ^ (1 + h.Sous(255)));
        break;
      }
      case kZeros:
        poser(c.base, cible(60), std::string(static_cast<size_t>(1 + h.Sous(1000)), '\0'));
        break;
      case kFF:
        poser(c.base, cible(60), std::string(static_cast<size_t>(1 + h.Sous(1000)), '\xFF'));
        break;
      case kNumeros:
        for (int k = 0; k <= i % 3; ++k) {
          const uint32_t v = numeros[h.Sous(7)];
          if (h.Sous(2))
            poser(c.base, cible(40), Long_Brut(v));
          else
            poser(c.base, cible(40), Long_Brut(v).substr(2));  // a 2-byte number
        }
        break;
      case kJournal: {
        c.avecJournal = true;
        int records = static_cast<int>(h.Sous(4));
        for (int k = 0; k < records; ++k) {
          // The four draws aim at a target, at the last 1500 bytes where a record can run past the
          // end, at 0 or below, and anywhere up to 2000 bytes beyond the file.
          int64_t p;
          switch (h.Sous(4)) {
            case 0: p = cible(1); break;
            case 1: p = taille - h.Sous(1500); break;
            case 2: p = -h.Sous(2000); break;
            default: p = h.Sous(taille + 2000); break;
          }
          // About half the records carry the sound bytes of their place, the others one repeated
          // value. The clamp keeps substr within the string when p lies outside the file, and the
          // resize fills a piece cut short by the file's end.
          std::string octets = h.Sous(2) ? saine.substr(static_cast<size_t>(std::clamp<int64_t>(p, 1, taille) - 1), 1000)
                                         : std::string(1000, h.Sous(2) ? '\xFF' : '\0');
          octets.resize(1000, '\0');
          if (h.Sous(2)) poser(c.base, p, std::string(1000, 'x'));
          // A record is 4 bytes of position and 1000 of data, so the tail of 0 to 1003 bytes added
          // below is always short of a full one.
          c.journal += Long_Brut(static_cast<uint32_t>(p)) + octets;
        }
        if (h.Sous(3) == 0) c.journal += std::string(static_cast<size_t>(h.Sous(1004)), '\x5A');
        break;
      }
    }
    copies.push_back(std::move(c));
  }
  return copies;
}

class CorruptionTvd : public ::testing::TestWithParam<Sorte> {};

TEST_P(CorruptionTvd, EveryDamagedCopyIsReadOrRefusedUntouched) {
  CatalogueDeTest catalogue;
  testing_support::TestFolder dossier;
  RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
  Choisir_Edition(Edition::Telvora99);
  HistoriqueBases = {};
  CheminBase = dossier.File("Saine.tvd");
  CheminJournal = legacy::Chemin_Journal(CheminBase);
  Construire();
  const std::string saine = testing_support::ReadFile(CheminBase);
  // The sound base is read whole in this process first, so a failure here does not come from the
  // damage. It also has to be open for Cibles.
  ASSERT_TRUE(Ouvrir_Base());
  Lire_Tout();
  const std::vector<int32_t> cibles = Cibles();
  // Closed before the forks, so that no child inherits an open file or a base marked as open.
  FichierBase().Close();
  BaseOuverte.clear();

  CheminBase = dossier.File("Copie.tvd");
  CheminJournal = legacy::Chemin_Journal(CheminBase);
  int echecs = 0;
  for (const Copie& c : Copies(GetParam(), saine, cibles, Nombre_Copies())) {
    std::string erreur = Essayer(c);
    if (!erreur.empty() && ++echecs <= 10) ADD_FAILURE() << c.nom << ": " << erreur;
  }
  EXPECT_EQ(echecs, 0);
  InstallRecordLayer(avant);
  Choisir_Edition(Edition::Telvora2001);
}

INSTANTIATE_TEST_SUITE_P(Copies, CorruptionTvd, ::testing::Values(kCoupe, kOctet, kZeros, kFF, kNumeros, kJournal),
                         [](const auto& info) { return std::string(kNomsSortes[info.param]); });

}  // namespace
