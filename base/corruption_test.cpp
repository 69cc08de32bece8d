// Damaged copies of a base: from a base of a few hundred persons with
// unions, events, documents, links and keywords, a fixed seed makes damaged
// copies (cut files, changed bytes, runs of 0x00 and 0xFF over blocks, lists
// and texts, numbers of lists made -1 or the lowest integer, bad journals).
// Each copy is opened and read whole in a child process, which must end by
// itself: opened and read, or refused with the file and its journal left as
// they were. A crash, a sanitizer report, a hang or an exception that escapes
// fails the test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/documents.h"
#include "base/event_creation.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/testing_base.h"
#include "common/dates.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "testing/scripted_messages.h"

using testing_support::BaseDeTest;

namespace {

constexpr int32_t kPersonnes = 200;
// Damaged copies of each kind: 300, or the first TELVORA_CORRUPTION_COPIES
// of them (the sanitized run takes a sample, each copy costs far more there).
int Nombre_Copies() {
  const char* v = std::getenv("TELVORA_CORRUPTION_COPIES");
  const int n = v ? std::atoi(v) : 0;
  return n >= 1 && n <= 300 ? n : 300;
}

// A small generator of our own, so that the copies are the same everywhere.
struct Hasard {
  uint64_t etat;
  uint64_t Suivant() {
    uint64_t z = (etat += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number from 0 to n - 1.
  int64_t Sous(int64_t n) { return n <= 0 ? 0 : static_cast<int64_t>(Suivant() % static_cast<uint64_t>(n)); }
};

const char* const kNoms[] = {"MARTIN", "DUBOIS", "LEFÈVRE", "GIRARD", "FAURE", "ROUX", "PERRIN", "LAMBERT"};
const char* const kPrenoms[] = {"Jean", "Marie", "Émile", "Céline", "Louis", "Hélène", "René", "Françoise"};
const char* const kLieux[] = {"Rouen", "Évreux", "Le Havre", "Dieppe", "Caen"};

// The sound base: persons with identities, texts, notes and keyword data,
// parents, children, unions with their texts, events with participants and
// documents, links, documents, the index of surnames and the person order.
void Construire() {
  ASSERT_TRUE(Nouvelle_Base());
  Hasard h{7};
  for (int32_t n = 1; n <= kPersonnes; ++n) {
    ++NumeroMaxPersonne;
    std::string nom = kNoms[h.Sous(8)], prenom = kPrenoms[h.Sous(8)];
    Ecrire_Identite(n, nom + ";" + prenom + ";;" + std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + ";");
    Ecrire_Sexe(n, n % 2 ? "H" : "F");
    Ecrire_AnneeNaissance(n, std::to_string(1700 + n / 2));
    if (n % 3 == 0) Ecrire_AnneeDeces(n, std::to_string(1760 + n / 2));
    std::string texte = "|" + nom + " ¶" + prenom + " $" + vb::Replace(kLieux[n % 5], " ", ".");
    texte += "\r\n\\Menuisier";
    if (n % 4 == 0) texte += "\r\nNotes de la personne " + std::to_string(n) + ".";
    Ecrire_TextePersonne(n, texte);
    Maj_TriPersonnes(Calculer_RangInsertion(n), n, "A");
    ++NbPersonnesTriees;
    TriPersonnesModifie = "1";
    if (n > 2 && n % 2 == 1) {
      int32_t pere = n - 2, mere = n - 1;
      Ecrire_Pere(n, pere);
      Ecrire_Mere(n, mere);
      Maj_EnfantsPersonne(pere, n, "A");
      Maj_EnfantsPersonne(mere, n, "A");
    }
    Creer_EvenementPersonne(n, "BIRT", vb::DayNumber(1700 + n / 2, 1 + n % 12, 1 + n % 28), kLieux[n % 5]);
    if (n > 1 && n % 5 == 0) Maj_LiensPersonne(n, n - 1, "GODP", "A");
  }
  for (int32_t n = 2; n <= kPersonnes; n += 2) {
    int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, n - 1);
    Ecrire_Epouse(m, n);
    Ecrire_AnneeDebutMariage(m, std::to_string(1720 + n / 2));
    Ecrire_TexteMariage(m, "@" + vb::Replace(kLieux[m % 5], " ", ".") + "\r\nNotes de l'union.");
    Maj_UnionsPersonne(n - 1, m, "A");
    Maj_UnionsPersonne(n, m, "A");
    if (m % 3 == 0) Creer_EvenementMariage(m, "MARR", 0, kLieux[m % 5]);
  }
  for (int32_t d = 1; d <= 40; ++d) {
    NumeroMaxDocument = NombreDocuments = d;
    Ecrire_Document(d, Construire_FicheDocument(0, "Acte " + std::to_string(d), "acte" + std::to_string(d) + ".jpg", "IMG"));
    Placer_TriDocuments(d, d);
    int32_t n = 1 + static_cast<int32_t>(h.Sous(kPersonnes));
    Maj_DocumentsPersonne(n, d, "A");
    int32_t e = 1 + static_cast<int32_t>(h.Sous(NumeroMaxEvenement));
    Maj_DocumentsEvenement(e, d, "A");
  }
  TriDocumentsModifie = "1";
  Construire_Index("|");
  Ouverture::Fermer_Fichiers();
  FichierBase().Close();
  BaseOuverte.clear();
}

// Everything a user of the base can reach: every person's fields, texts and
// lists, every union, event and document, the orders, the index and the
// keyword definitions, and a few numbers that name no record.
void Lire_Tout() {
  auto borne = [](int32_t compte) { return std::min(compte, 2 * kPersonnes); };
  TableMotsCles table;
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    Lire_LibelleIndice(i);
    Lire_ListeIndice(i);
  }
  for (int32_t k = 1; k <= std::min<int32_t>(NombreEntreesIndex, 1000); ++k) {
    Lire_CleIndex(k);
    Lire_ListeIndex(k);
  }
  std::vector<int32_t> personnes;
  for (int32_t n = 1; n <= borne(NumeroMaxPersonne); ++n) personnes.push_back(n);
  for (int32_t n : {0, -1, INT_MIN, INT_MAX, NumeroMaxPersonne + 1}) personnes.push_back(n);
  // The orders name records read in full below: from them only what a list shows.
  for (int32_t k = 1; k <= borne(NbPersonnesTriees); ++k) Nom_DatesVie(Personne_Triee(k));
  for (int32_t k = 1; k <= borne(NombreEvenements); ++k) Lire_LibelleEvenement(Evenement_Trie(k));
  for (int32_t k = 1; k <= borne(NombreDocuments); ++k) Cle_Document(Document_Trie(k));
  for (int32_t n : personnes) {
    Lire_Sexe(n);
    Lire_Pere(n);
    Lire_Mere(n);
    Cle_AnneeNaissance(n);
    Cle_AnneeDeces(n);
    Lire_Nom(n);
    Lire_Prenom(n);
    Lire_AutresPrenoms(n);
    Lire_JourNaissance(n);
    Lire_JourDeces(n);
    Lire_LieuNaissance(n);
    Lire_LieuDeces(n);
    Lire_MotsClesPersonne(n, table);
    Lire_TexteComplet(n);
    Lire_NotesCompletes(n);
    Construire_NotesRtf(n);
    Nom_DatesLieux(n);
    Lire_TexteUnions(n);
    Lire_NotesUnions(n);
    Personne::Lignes_GrilleEvenements(n);
    Personne::Lignes_GrilleDocuments(n);
    int32_t nombre = static_cast<int32_t>(Lire_UnionsPersonne(n).size() / 4);
    for (int32_t k = 1; k <= nombre; ++k) {
      int32_t m = Union_Personne(n, k);
      Nom_Personne(Lire_Epoux(m));
      Nom_Personne(Lire_Epouse(m));
      Dates_LieuMariage(m);
      Lire_NotesMariage(m);
    }
    nombre = static_cast<int32_t>(Lire_EnfantsPersonne(n).size() / 4);
    for (int32_t k = 1; k <= nombre; ++k) Nom_DatesVie(Enfant_Personne(n, k));
    nombre = static_cast<int32_t>(Lire_LiensPersonne(n).size() / 8);
    for (int32_t k = 1; k <= nombre; ++k) {
      Nom_Personne(Lien_Personne(n, k));
      Libelle_Lien(n, k);
    }
    nombre = static_cast<int32_t>(Lire_EvenementsPersonne(n).size() / 8);
    for (int32_t k = 1; k <= nombre; ++k) {
      Lire_LibelleEvenement(Evenement_Personne(n, k));
      Libelle_RoleEvenement(n, k);
    }
    nombre = static_cast<int32_t>(Lire_DocumentsPersonne(n).size() / 4);
    for (int32_t k = 1; k <= nombre; ++k) Lire_TitreDocument(Document_Personne(n, k));
  }
  std::vector<int32_t> unions;
  for (int32_t m = 1; m <= borne(NumeroMaxMariage); ++m) unions.push_back(m);
  for (int32_t m : {0, -1, INT_MIN, INT_MAX}) unions.push_back(m);
  for (int32_t m : unions) {
    Lire_AnneeFinMariage(m);
    Cle_AnneeDebutMariage(m);
    Cle_AnneeFinMariage(m);
    Lire_JourMariage(m);
    Lire_LieuMariage(m);
    Lire_MotsClesMariage(m, table);
    Dates_LieuMariage(m);
  }
  std::vector<int32_t> evenements;
  for (int32_t e = 1; e <= borne(NumeroMaxEvenement); ++e) evenements.push_back(e);
  for (int32_t e : {0, -1, INT_MIN, INT_MAX}) evenements.push_back(e);
  for (int32_t e : evenements) {
    Lire_DateEvenement(e);
    Lire_LieuEvenement(e);
    Lire_LibelleEvenement(e);
    Libelle_TypeEvenement(e);
    Lire_CommentaireEvenement(e);
    int32_t nombre = static_cast<int32_t>(Lire_LiensEvenement(e).size() / 4);
    for (int32_t k = 1; k <= nombre; ++k) Nom_Personne(Lien_Evenement(e, k));
    nombre = static_cast<int32_t>(Lire_DocumentsEvenement(e).size() / 4);
    for (int32_t k = 1; k <= nombre; ++k) Lire_TitreDocument(Document_Evenement(e, k));
  }
  std::vector<int32_t> documents;
  for (int32_t d = 1; d <= borne(NumeroMaxDocument); ++d) documents.push_back(d);
  for (int32_t d : {0, -1, INT_MIN, INT_MAX}) documents.push_back(d);
  for (int32_t d : documents) {
    Lire_TitreDocument(d);
    Lire_FichierDocument(d);
    Lire_TypeDocument(d);
    Lire_CommentaireDocument(d);
    Cle_Document(d);
  }
  for (int32_t k = 1; k <= borne(NbPersonnesTriees); ++k) {
    Cle_NomPersonne(k);
    Cle_AnneeNomPersonne(k);
  }
}

// The child's questions all get the copy's answer; with TELVORA_CORRUPTION_TRACE
// set, their texts go to the error output.
class Reponses : public vb::MessageService {
 public:
  explicit Reponses(int reponse) : reponse_(reponse), trace_(std::getenv("TELVORA_CORRUPTION_TRACE") != nullptr) {}
  int MsgBox(const std::string& prompt, int, const std::string&) override {
    if (trace_) std::fprintf(stderr, "  message: %s\n", cp1252::ToUtf8(prompt).c_str());
    return reponse_;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string GetOpenFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetSaveFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetFolder(const std::string&, const std::string&) override { return {}; }
  bool ChooseColor(int32_t&, const std::string&) override { return false; }
  bool ChooseFont(vb::FontChoice&) override { return false; }

 private:
  int reponse_;
  bool trace_;
};

enum Issue { kOuverte = 0, kRefusee = 10, kException = 20 };

// A damaged copy: the base's bytes, a journal beside it or none, and the
// answer given to every question.
struct Copie {
  std::string nom;
  std::string base;
  bool avecJournal = false;
  std::string journal;
  int reponse = vb::vbOK;
};

// Opens and reads the copy in a child process; "" when it ended as it
// should, else what went wrong.
std::string Essayer(const BaseDeTest& essai, const Copie& c) {
  testing_support::WriteFile(CheminBase, c.base);
  if (c.avecJournal)
    testing_support::WriteFile(CheminJournal, c.journal);
  else if (vb::FileExists(CheminJournal))
    vb::Kill(CheminJournal);
  std::fflush(nullptr);
  // TELVORA_CORRUPTION_CASE="ff 3" runs that copy alone, in the test's own
  // process, for a debugger.
  const bool seule = std::getenv("TELVORA_CORRUPTION_CASE") != nullptr;
  pid_t pid = seule ? 0 : ::fork();
  if (pid == 0) {
    if (!seule) ::alarm(10);
    int issue = kOuverte;
    try {
      Reponses reponses(c.reponse);
      vb::SetMessageService(&reponses);
      if (std::getenv("TELVORA_CORRUPTION_TRACE")) std::fprintf(stderr, "%s\n", c.nom.c_str());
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
    std::fflush(nullptr);
    if (seule) return issue == kException ? "exception" : "";
    ::_exit(issue);
  }
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  if (WIFSIGNALED(statut))
    return WTERMSIG(statut) == SIGALRM ? "time-out" : "signal " + std::to_string(WTERMSIG(statut));
  int code = WEXITSTATUS(statut);
  if (code != kOuverte && code != kRefusee) return "exit code " + std::to_string(code);
  bool inchangee = essai.Octets() == c.base;
  if (code == kRefusee && !inchangee) return "refused, but its bytes changed";
  if (!c.avecJournal && !inchangee) return "read, but its bytes changed";
  if (code == kRefusee && c.avecJournal && testing_support::ReadFile(CheminJournal) != c.journal)
    return "refused, but its journal changed";
  return {};
}

// Where damage hurts most: the header, the directory, every block, list,
// text and record position the sound base holds.
std::vector<int32_t> Cibles() {
  std::vector<int32_t> c;
  for (int32_t p = 31; p <= 157; p += 4) c.push_back(p);
  for (int32_t p = 501; p <= 700; p += 4) c.push_back(p);
  for (CarteBlocs* carte : {&CartePersonnes, &CarteMariages, &CarteDocuments, &CarteEvenements, &CarteIndex,
                            &CarteTriPersonnes, &CarteTriDocuments, &CarteTriEvenements}) {
    if (carte->Position) c.push_back(carte->Position);
    for (size_t i = 0; i + 4 <= carte->Entrees.size(); i += 4)
      if (int32_t p = Decoder_Long(std::string_view(carte->Entrees).substr(i, 4))) c.push_back(p);
  }
  for (int32_t n = 1; n <= NumeroMaxPersonne; n += 7)
    for (int decalage = 21; decalage <= 45; decalage += 4)
      if (int32_t p = Personne::Lire_Champ(n, decalage)) c.push_back(p);
  for (int32_t e = 1; e <= NumeroMaxEvenement; e += 5) {
    if (int32_t p = Position_Evenement(e)) c.push_back(p);
    if (int32_t p = Lire_PositionLiensEvenement(e)) c.push_back(p);
    if (int32_t p = Lire_PositionDocumentsEvenement(e)) c.push_back(p);
  }
  for (int32_t d = 1; d <= NumeroMaxDocument; d += 3)
    if (int32_t p = Position_Document(d)) c.push_back(p);
  return c;
}

std::string Long_Brut(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The copies of one kind of damage.
enum Sorte { kCoupe, kOctet, kZeros, kFF, kNumeros, kFiches, kJournal, kSortes };
const char* const kNomsSortes[] = {"cut", "byte", "zeros", "ff", "numbers", "records", "journal"};

std::vector<Copie> Copies(Sorte sorte, const std::string& saine, const std::vector<int32_t>& cibles, int nombre) {
  Hasard h{1000003ULL * static_cast<uint64_t>(sorte + 1)};
  std::vector<Copie> copies;
  const int64_t taille = static_cast<int64_t>(saine.size());
  auto cible = [&](int64_t jeu) {
    int64_t p = cibles[static_cast<size_t>(h.Sous(static_cast<int64_t>(cibles.size())))] + h.Sous(jeu);
    return std::clamp<int64_t>(p, 1, taille);
  };
  auto poser = [&](std::string& f, int64_t p, const std::string& octets) {
    if (p < 1 || p > taille) return;
    f.replace(static_cast<size_t>(p - 1), std::min<size_t>(octets.size(), static_cast<size_t>(taille - p + 1)),
              octets.substr(0, static_cast<size_t>(taille - p + 1)));
  };
  const uint32_t numeros[] = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFBu, 0u,
                              static_cast<uint32_t>(taille), static_cast<uint32_t>(taille + 1)};
  for (int i = 0; i < nombre; ++i) {
    Copie c;
    c.nom = std::string(kNomsSortes[sorte]) + " " + std::to_string(i);
    c.base = saine;
    c.reponse = i % 3 == 0 ? vb::vbYes : i % 3 == 1 ? vb::vbNo : vb::vbCancel;
    switch (sorte) {
      case kCoupe:
        c.base.resize(static_cast<size_t>(i % 4 == 0 ? cible(1) - 1 : h.Sous(taille)));
        break;
      case kOctet: {
        int64_t p = i % 2 ? 1 + h.Sous(taille) : cible(12);
        c.base[static_cast<size_t>(p - 1)] = static_cast<char>(c.base[static_cast<size_t>(p - 1)] ^ (1 + h.Sous(255)));
        break;
      }
      case kZeros:
        poser(c.base, cible(60), std::string(1000, '\0'));
        break;
      case kFF:
        poser(c.base, cible(60), std::string(1000, '\xFF'));
        break;
      case kNumeros:
        // A number of a list, a map or the header becomes out of range.
        for (int k = 0; k <= i % 3; ++k)
          poser(c.base, cible(40) / 4 * 4 + 1, Long_Brut(numeros[h.Sous(7)]));
        break;
      case kFiches: {
        // A field of a person or union record (little-endian numbers).
        CarteBlocs& carte = i % 2 ? CartePersonnes : CarteMariages;
        int32_t taillefiche = i % 2 ? 60 : 30;
        size_t blocs = carte.Entrees.size() / 4;
        if (blocs == 0) break;
        int32_t bloc = Decoder_Long(std::string_view(carte.Entrees).substr(4 * static_cast<size_t>(h.Sous(blocs)), 4));
        int64_t p = bloc + taillefiche * h.Sous(100) + h.Sous(taillefiche - 3);
        uint32_t v = numeros[h.Sous(7)];
        poser(c.base, p, {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                          static_cast<char>(v >> 24)});
        break;
      }
      case kJournal: {
        // A journal of sound and damaged records, sometimes cut short.
        c.avecJournal = true;
        int records = static_cast<int>(h.Sous(4));
        for (int k = 0; k < records; ++k) {
          int64_t p;
          switch (h.Sous(4)) {
            case 0: p = cible(1); break;
            case 1: p = taille - h.Sous(1500); break;
            case 2: p = -h.Sous(2000); break;
            default: p = h.Sous(taille + 2000); break;
          }
          std::string octets = h.Sous(2) ? saine.substr(static_cast<size_t>(std::clamp<int64_t>(p, 1, taille) - 1), 1000)
                                         : std::string(1000, h.Sous(2) ? '\xFF' : '\0');
          octets.resize(1000, '\0');
          if (h.Sous(2)) poser(c.base, p, std::string(1000, 'x'));  // what a crash left half written
          c.journal += Long_Brut(static_cast<uint32_t>(p)) + octets;
        }
        if (h.Sous(3) == 0) c.journal += std::string(static_cast<size_t>(h.Sous(1004)), '\x5A');
        break;
      }
      case kSortes:
        break;
    }
    copies.push_back(std::move(c));
  }
  return copies;
}

class Corruption : public ::testing::TestWithParam<Sorte> {};

TEST_P(Corruption, EveryDamagedCopyIsReadOrRefusedUntouched) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  BaseDeTest essai("Saine.tv2");
  Construire();
  const std::string saine = essai.Octets();
  {
    testing_support::ScriptedMessages aucunMessage;
    ASSERT_TRUE(Ouvrir_Base());
    Lire_Tout();  // the sound base reads without a message
  }
  const std::vector<int32_t> cibles = Cibles();
  FichierBase().Close();
  BaseOuverte.clear();

  essai.Choisir("Copie.tv2");
  int echecs = 0;
  const char* seule = std::getenv("TELVORA_CORRUPTION_CASE");
  for (const Copie& c : Copies(GetParam(), saine, cibles, Nombre_Copies())) {
    if (seule && c.nom != seule) continue;
    std::string erreur = Essayer(essai, c);
    if (!erreur.empty() && ++echecs <= 10) ADD_FAILURE() << c.nom << ": " << erreur;
  }
  EXPECT_EQ(echecs, 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, Corruption, ::testing::Values(kCoupe, kOctet, kZeros, kFF, kNumeros, kFiches, kJournal),
                         [](const auto& info) { return std::string(kNomsSortes[info.param]); });

}  // namespace
