#include "base/orders.h"

#include <algorithm>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/index_sources.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "base/store_geometry.h"
#include "common/folding.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/jobs.h"
#include "platform/messages.h"

std::string TriPersonnes, TriEvenements, TriDocuments;

namespace {

constexpr int32_t kParBlocTri = 1000;
// Bytes of one entry of an order held in memory.
size_t T() { return static_cast<size_t>(Taille_NumeroListe()); }
int64_t TL() { return static_cast<int64_t>(Taille_NumeroListe()); }

// An order's blocks: 1000 entries of the installed layout's width, in the
// blocks of its map (the person order of a .tvd base holds its first 32,000
// entries in blocks 1 to 32, the following ones in blocks 33 to 64).
struct Ordre {
  MagasinBase magasin;
  GenreNumero genre;
  size_t Taille_Bloc() const { return static_cast<size_t>(Geometrie_Magasins().Taille_Bloc(magasin)); }
};
constexpr Ordre kOrdrePersonnes{MagasinBase::TriPersonnes, GenreNumero::Personne};
constexpr Ordre kOrdreEvenements{MagasinBase::TriEvenements, GenreNumero::Evenement};
constexpr Ordre kOrdreDocuments{MagasinBase::TriDocuments, GenreNumero::Document};

// An entry that can name no record (negative, or above what a base may
// hold) reads as 0, told once.
void Verifier_Entrees(std::string& ordre, GenreNumero genre, void (*signaler)(int32_t)) {
  for (size_t i = 0; i + T() <= ordre.size(); i += T()) {
    int32_t n = Decoder_NumeroListe(std::string_view(ordre).substr(i, T()));
    if (n == 0 || Numero_PossibleMagasin(genre, n)) continue;
    signaler(n);
    ordre.replace(i, T(), Coder_NumeroListe(0));
  }
}

void Signaler_Personne(int32_t n) { Signaler_IncidentPersonne(n); }
void Signaler_Evenement(int32_t n) { Signaler_Incident("l'événement", n); }
void Signaler_Document(int32_t n) { Signaler_Incident("le document", n); }

void Charger(const Ordre& o, int32_t& compte, std::string& ordre, void (*signaler)(int32_t)) {
  ordre.clear();
  GeometrieMagasins& geometrie = Geometrie_Magasins();
  // The blocks past the count's would be cut off: they are not read.
  const int32_t nb = compte <= 0 ? 0 : (compte - 1) / kParBlocTri + 1;
  for (int32_t b = 1; b <= nb; ++b) {
    if (geometrie.Position_Bloc(o.magasin, b) == 0) break;
    ordre += geometrie.Lire_Bloc(o.magasin, b);
  }
  if (static_cast<int64_t>(ordre.size()) > TL() * compte) ordre.resize(static_cast<size_t>(compte) * T());
  // A damaged base whose blocks stop early: the count follows what was read,
  // so that no reader takes a position beyond the order. A count of 0 would
  // drop the map of the records themselves at the next save: when nothing
  // could be read the count stays, and the positions read as 0.
  if (!ordre.empty()) compte = Nombre_NumerosListe(ordre);
  Verifier_Entrees(ordre, o.genre, signaler);
}

int32_t Blocs_De(const Ordre& o, const std::string& ordre) {
  return ordre.empty() ? 0 : static_cast<int32_t>((ordre.size() - 1) / o.Taille_Bloc() + 1);
}

// Every block of the order, in place where it exists (its pre-image
// journalled first), else appended; the last one padded with blanks.
void Ecrire(const Ordre& o, const std::string& ordre) {
  GeometrieMagasins& geometrie = Geometrie_Magasins();
  const size_t taille = o.Taille_Bloc();
  const int32_t nb = Blocs_De(o, ordre);
  for (int32_t b = 1; b <= nb; ++b) {
    std::string bloc = ordre.substr(static_cast<size_t>(b - 1) * taille, taille);
    bloc.resize(taille, ' ');
    geometrie.Ecrire_Bloc(o.magasin, b, bloc);
  }
}

void Journaliser(const Ordre& o, const std::string& ordre) {
  for (int32_t b = 1, nb = Blocs_De(o, ordre); b <= nb; ++b) Geometrie_Magasins().Journaliser_Bloc(o.magasin, b);
}

int32_t Lire_Entree(const std::string& ordre, int32_t compte, int32_t pos) {
  if (pos < 1 || pos > compte || static_cast<int64_t>(pos) * TL() > static_cast<int64_t>(ordre.size())) return 0;
  return Lire_NumeroListe(ordre, pos);
}

void Placer(std::string& ordre, int32_t compte, int32_t pos, int32_t n) {
  if (pos <= 0 || pos > compte) return;
  if (Nombre_NumerosListe(ordre) >= pos)
    ordre.replace(static_cast<size_t>(pos - 1) * T(), T(), Coder_NumeroListe(n));
  else
    ordre += Coder_NumeroListe(n);
}

void Echanger(std::string& ordre, int32_t k) {
  // Entries k and k + 1.
  const auto t = static_cast<std::ptrdiff_t>(T());
  std::swap_ranges(ordre.begin() + (k - 1) * t, ordre.begin() + k * t, ordre.begin() + k * t);
}

template <typename Cle>
void Deplacer(std::string& ordre, int32_t compte, int32_t depart, int32_t arrivee, std::string& modifie, Cle cle) {
  compte = std::min(compte, Nombre_NumerosListe(ordre));
  depart = std::clamp(depart, 1, std::max(compte, 1));
  arrivee = std::clamp(arrivee, 1, std::max(compte, 1));
  if (compte < 2) return;
  auto entree = [&](int32_t k) { return Lire_NumeroListe(ordre, k); };
  // Each pair of the range is compared once; the key of the entry on the
  // side already passed is kept from the previous step (after a swap it is
  // the same key again), so that each step reads one key.
  if (depart > arrivee) {
    auto droite = cle(entree(depart));
    for (int32_t k = depart - 1; k >= arrivee; --k) {
      auto gauche = cle(entree(k));
      if (gauche > droite) {
        Echanger(ordre, k);
        modifie = "1";
      } else {
        droite = std::move(gauche);
      }
    }
  } else if (depart < arrivee) {
    auto gauche = cle(entree(depart));
    for (int32_t k = depart + 1; k <= arrivee; ++k) {
      auto droite = cle(entree(k));
      if (droite < gauche) {
        Echanger(ordre, k - 1);
        modifie = "1";
      } else {
        gauche = std::move(droite);
      }
    }
  }
}

std::string Cle_NomTri(int32_t p) {
  return Normaliser_Majuscules(Calculer_CleNom(Sources().Lire_Nom(p)) + " " + Sources().Lire_Prenom(p));
}

std::string Cle_AnneeNomTri(int32_t p) {
  return Normaliser_Majuscules(Cle_AnneeNaissance(p) + " " + Calculer_CleNom(Sources().Lire_Nom(p)) + " " +
                               Sources().Lire_Prenom(p));
}

// The tree of the re-sort, an entry equal to a node going to its right,
// read out in order, is the insertion sequence sorted by key with equal keys
// in insertion order: that is what a stable sort gives, without the tree.
void Trier(std::string& liste, std::string (*cle)(int32_t)) {
  vb::Hourglass sablier;
  const vb::Job travail("Tri de la base");
  vb::JobHost& job = vb::Jobs();
  job.SetLine1("Préparation du tri");
  const int32_t n = Nombre_NumerosListe(liste);
  std::vector<std::string> cles(static_cast<size_t>(n) + 1);
  for (int32_t i = 1; i <= n; ++i) {
    cles[static_cast<size_t>(i)] = cle(Lire_NumeroListe(liste, i));
    if (i % 100 == 0) job.SetLine2(std::to_string(i) + "/" + std::to_string(n));
  }
  job.SetLine1("Constitution du tri");
  std::vector<int32_t> sequence;
  sequence.reserve(static_cast<size_t>(n));
  if (n >= 1) sequence.push_back(1);
  const int32_t K = n / 100 + 1;
  for (int32_t k = 1; k <= K; ++k) {
    for (int32_t j = 1; j <= 100; ++j) {
      int32_t i = K * (j - 1) + k + 1;
      if (i <= n) sequence.push_back(i);
    }
  }
  std::stable_sort(sequence.begin(), sequence.end(),
                   [&](int32_t a, int32_t b) { return cles[static_cast<size_t>(a)] < cles[static_cast<size_t>(b)]; });
  std::string sortie;
  sortie.reserve(liste.size());
  for (int32_t i : sequence) sortie.append(liste, static_cast<size_t>(i - 1) * T(), T());
  liste = std::move(sortie);
}

}  // namespace

// ---- loading and writing -------------------------------------------------------

void Charger_TriPersonnes() {
  Charger(kOrdrePersonnes, NbPersonnesTriees, TriPersonnes, Signaler_Personne);
}
void Charger_TriEvenements() {
  Charger(kOrdreEvenements, NombreEvenements, TriEvenements, Signaler_Evenement);
}
void Charger_TriDocuments() {
  Charger(kOrdreDocuments, NombreDocuments, TriDocuments, Signaler_Document);
}

void Ecrire_TriPersonnes() {
  if (static_cast<int64_t>(TriPersonnes.size()) > TL() * NbPersonnesTriees)
    TriPersonnes.resize(static_cast<size_t>(std::max(NbPersonnesTriees, 0)) * T());
  Ecrire(kOrdrePersonnes, TriPersonnes);
}
void Ecrire_TriEvenements() { Ecrire(kOrdreEvenements, TriEvenements); }
void Ecrire_TriDocuments() { Ecrire(kOrdreDocuments, TriDocuments); }

void Journaliser_Tris() {
  if (TriPersonnesModifie == "1")
    Journaliser(kOrdrePersonnes,
                TriPersonnes.substr(0, static_cast<size_t>(std::max(NbPersonnesTriees, 0)) * T()));
  if (TriDocumentsModifie == "1") Journaliser(kOrdreDocuments, TriDocuments);
  if (TriEvenementsModifie == "1") Journaliser(kOrdreEvenements, TriEvenements);
}

void Initialiser_Tris() {
  TriPersonnes.clear();
  TriEvenements.clear();
  TriDocuments.clear();
  TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = " ";
}

int32_t Position_BlocTriPersonnes(const int16_t& b) {
  return Geometrie_Magasins().Position_Bloc(MagasinBase::TriPersonnes, b);
}
int32_t Position_BlocTriEvenements(const int16_t& b) {
  return Geometrie_Magasins().Position_Bloc(MagasinBase::TriEvenements, b);
}
int32_t Position_BlocTriDocuments(const int16_t& b) {
  return Geometrie_Magasins().Position_Bloc(MagasinBase::TriDocuments, b);
}

// ---- reading -------------------------------------------------------------------

int32_t Personne_Triee(const int32_t& pos) { return Lire_Entree(TriPersonnes, NbPersonnesTriees, pos); }
int32_t Evenement_Trie(const int32_t& pos) { return Lire_Entree(TriEvenements, NombreEvenements, pos); }
int32_t Document_Trie(const int32_t& pos) { return Lire_Entree(TriDocuments, NombreDocuments, pos); }

// ---- keys ----------------------------------------------------------------------

std::string Cle_NomPersonne(const int32_t& p) { return Cle_NomTri(p); }

std::string Cle_AnneeNomPersonne(const int32_t& p) { return Cle_AnneeNaissance(p) + " " + Cle_NomTri(p); }

std::string Cle_Document(const int32_t& d) { return Normaliser_Majuscules(Sources().Lire_TitreDocument(d)); }

// ---- maintenance ---------------------------------------------------------------

void Maj_TriPersonnes(const int32_t& pos, const int32_t& personne, const std::string& operation) {
  const int32_t n = Nombre_NumerosListe(TriPersonnes);
  if (operation == "A") {
    int32_t p = std::clamp(pos, 1, n + 1);
    TriPersonnes.insert(static_cast<size_t>(p - 1) * T(), Coder_NumeroListe(personne));
  } else if (operation == "S") {
    int32_t p = pos;
    if (Personne_Triee(pos) != personne) {
      vb::MsgBox("Erreur de mise à jour de la table de tri", vb::vbOKOnly);
      // The person is removed where it really stands, never another one.
      p = 0;
      for (int32_t i = 1; i <= n; ++i) {
        if (Lire_NumeroListe(TriPersonnes, i) == personne) {
          p = i;
          break;
        }
      }
    }
    if (p >= 1 && p <= n) TriPersonnes.erase(static_cast<size_t>(p - 1) * T(), T());
  }
}

void Placer_TriPersonnes(const int32_t& pos, const int32_t& personne) {
  Placer(TriPersonnes, NbPersonnesTriees, pos, personne);
}
void Placer_TriEvenements(const int32_t& pos, const int32_t& evenement) {
  Placer(TriEvenements, NombreEvenements, pos, evenement);
}
void Placer_TriDocuments(const int32_t& pos, const int32_t& document) {
  Placer(TriDocuments, NombreDocuments, pos, document);
}

void Maj_TriEvenements(const int32_t& depart, const int32_t& arrivee) {
  Deplacer(TriEvenements, NombreEvenements, depart, arrivee, TriEvenementsModifie,
           [](int32_t e) { return Cle_OrdreEvenement(e); });
}

void Maj_TriDocuments(const int32_t& depart, const int32_t& arrivee) {
  Deplacer(TriDocuments, NombreDocuments, depart, arrivee, TriDocumentsModifie,
           [](int32_t d) { return Cle_Document(d); });
}

void Trier_Personnes(std::string& liste) { Trier(liste, Cle_NomTri); }
void Trier_PersonnesAnnee(std::string& liste) { Trier(liste, Cle_AnneeNomTri); }
