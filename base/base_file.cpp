#include "base/base_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/messages_base.h"
#include "base/notifications.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/strings.h"

std::string CheminBase, CheminJournal, BaseOuverte, BaseModifiee = " ";
std::string TriPersonnesModifie = " ", TriDocumentsModifie = " ", TriEvenementsModifie = " ";

int32_t FinBase = 0;
int32_t NbPersonnesTriees = 0, NumeroMaxPersonne = 0, NumeroMaxMariage = 0;
int32_t NombreEntreesIndex = 0, NumeroMaxDocument = 0, NombreDocuments = 0;
int32_t NumeroMaxEvenement = 0, NombreEvenements = 0;
std::string BanniereBase, ModeTri;
int16_t NombreMotsCles = 0;
int32_t PositionRepertoireMotsCles = 0;
std::string RepertoireMotsCles(kTailleRepertoire, '\0');
int32_t DocumentTitre = 0;
void (*AvantEcritureDisque)() = nullptr;

std::string CodesDonneesIndividu[11], AffichageDonneesIndividu[11], LibellesDonneesIndividu[11];
std::string CodesDonneesMariage[11], AffichageDonneesMariage[11], LibellesDonneesMariage[11];

CarteBlocs CartePersonnes{6000, 100}, CarteMariages{3000, 100};
CarteBlocs CarteDocuments{4000, 1000}, CarteEvenements{4000, 1000}, CarteIndex{4800, 400};
CarteBlocs CarteTriPersonnes{4000, 1000}, CarteTriDocuments{4000, 1000}, CarteTriEvenements{4000, 1000};

namespace {

vb::BinaryFile g_fichier;
StatistiquesBase g_stats;

// The maps in the order in which they are read and written back, each with
// the count that sizes it and the count that keeps it.
struct CarteEntete {
  CarteBlocs* carte;
  const int32_t* tailleDe;  // the map's length at open comes from this count
  const int32_t* gardeeSi;  // the map is kept when this count is not 0
};
const CarteEntete kCartes[] = {
    {&CarteTriPersonnes, &NbPersonnesTriees, &NbPersonnesTriees},
    {&CartePersonnes, &NumeroMaxPersonne, &NbPersonnesTriees},
    {&CarteMariages, &NumeroMaxMariage, &NumeroMaxMariage},
    {&CarteIndex, &NombreEntreesIndex, &NombreEntreesIndex},
    {&CarteDocuments, &NumeroMaxDocument, &NombreDocuments},
    {&CarteTriDocuments, &NombreDocuments, &NombreDocuments},
    {&CarteEvenements, &NumeroMaxEvenement, &NombreEvenements},
    {&CarteTriEvenements, &NombreEvenements, &NombreEvenements},
};

int32_t Longueur_Carte(int32_t compte, int32_t parBloc) { return compte <= 0 ? 0 : ((compte - 1) / parBloc + 1) * 4; }

int32_t Long_A(std::string_view entete, size_t premier) { return Decoder_Long(entete.substr(premier - 1, 4)); }

// A one-character field: its first character, a zero byte when empty.
char Octet_De(const std::string& valeur) { return valeur.empty() ? '\0' : valeur[0]; }
std::string Texte_De(char octet) { return octet == '\0' ? std::string() : std::string(1, octet); }

void Placer_Long(std::string& entete, size_t premier, int32_t valeur) {
  entete.replace(premier - 1, 4, Coder_Long(valeur));
}

// The header fields that size things, as a header gives them.
struct Comptes {
  int32_t finBase, nbTriees, maxPersonne, maxMariage, nbIndex, maxDocument, nbDocuments, maxEvenement,
      nbEvenements, repertoire;
  int16_t motsCles;
  int32_t positions[8];  // in the order of kCartes
};

Comptes Lire_Comptes(std::string_view e) {
  Comptes c{};
  c.finBase = Long_A(e, 31);
  c.nbTriees = Long_A(e, 35);
  c.maxPersonne = Long_A(e, 39);
  c.maxMariage = Long_A(e, 43);
  c.motsCles = Decoder_Entier(e.substr(48, 2));
  c.nbIndex = Long_A(e, 53);
  c.maxDocument = Long_A(e, 57);
  c.nbDocuments = Long_A(e, 61);
  c.maxEvenement = Long_A(e, 65);
  c.nbEvenements = Long_A(e, 69);
  c.repertoire = Long_A(e, 104);
  // kCartes order: person order, persons, marriages, index, documents,
  // document order, events, event order.
  c.positions[0] = Long_A(e, 81);
  c.positions[1] = Long_A(e, 73);
  c.positions[2] = Long_A(e, 77);
  c.positions[3] = Long_A(e, 154);
  c.positions[4] = Long_A(e, 85);
  c.positions[5] = Long_A(e, 89);
  c.positions[6] = Long_A(e, 93);
  c.positions[7] = Long_A(e, 97);
  return c;
}

// The counts that give the length of each map, in the order of kCartes, and
// those that keep it.
struct TaillesCartes {
  int32_t tailleDe[8], gardeeSi[8];
};
TaillesCartes Tailles_Cartes(const Comptes& c) {
  return {{c.nbTriees, c.maxPersonne, c.maxMariage, c.nbIndex, c.maxDocument, c.nbDocuments, c.maxEvenement,
           c.nbEvenements},
          {c.nbTriees, c.nbTriees, c.maxMariage, c.nbIndex, c.nbDocuments, c.nbDocuments, c.nbEvenements,
           c.nbEvenements}};
}

// Every block a map's entries give lies inside a base ending at finBase.
bool Entrees_Valides(std::string_view entrees, int32_t tailleBloc, int32_t finBase) {
  for (size_t i = 0; i + 4 <= entrees.size(); i += 4) {
    int32_t p = Decoder_Long(entrees.substr(i, 4));
    if (p == 0) continue;
    if (p <= kTailleEntete || static_cast<int64_t>(p) + tailleBloc - 1 > finBase) return false;
  }
  return true;
}

// Every keyword definition of the first `motsCles` entries of a directory
// lies inside a base ending at finBase.
bool Repertoire_Valide(std::string_view repertoire, int16_t motsCles, int32_t finBase) {
  for (int16_t n = 1; n <= motsCles; ++n) {
    int32_t p = Decoder_Long(repertoire.substr(static_cast<size_t>(n - 1) * 4, 4));
    if (p == 0) continue;
    if (p <= kTailleEntete || static_cast<int64_t>(p) + kTailleFicheIndice - 1 > finBase) return false;
  }
  return true;
}

}  // namespace

// ---- the file -----------------------------------------------------------

vb::BinaryFile& FichierBase() { return g_fichier; }

StatistiquesBase& Statistiques_Base() { return g_stats; }

std::string Lire_Base(int64_t position, size_t longueur) {
  // Before the file's first byte, as past its end, there is nothing.
  if (position < 1) return std::string(longueur, '\0');
  ++g_stats.lectures;
  g_stats.octetsLus += static_cast<int64_t>(longueur);
  return g_fichier.Get(position, longueur);
}

void Lire_BaseDans(int64_t position, char* sortie, size_t longueur) {
  size_t lus = 0;
  if (position >= 1) {
    ++g_stats.lectures;
    g_stats.octetsLus += static_cast<int64_t>(longueur);
    lus = g_fichier.Read(position, sortie, longueur);
  }
  if (lus < longueur) std::memset(sortie + lus, 0, longueur - lus);
}

void Annoncer_Base(int64_t position) { g_fichier.Prefetch(position); }
bool Lire_BaseIndice(int64_t position, char* sortie, size_t longueur) {
  return g_fichier.Peek(position, sortie, longueur);
}

int64_t Chercher_Base(int64_t position, char octet, size_t limite) {
  ++g_stats.lectures;
  const int64_t trouve = g_fichier.Find(position, octet, limite);
  g_stats.octetsLus += trouve ? trouve - position + 1 : static_cast<int64_t>(limite);
  return trouve;
}

namespace {
void Ecrire_Octets(int64_t position, std::string_view octets) {
  if (octets.empty()) return;
  ++g_stats.ecritures;
  g_stats.octetsEcrits += static_cast<int64_t>(octets.size());
  Point_Ecriture();
  g_fichier.Put(position, octets);
}
}  // namespace

int32_t Ajouter_Base(std::string_view octets) {
  int32_t p = FinBase + 1;
  Ecrire_Octets(p, octets);
  FinBase += static_cast<int32_t>(octets.size());
  return p;
}

void Ecrire_EnPlace(int64_t position, std::string_view octets) {
  Synchroniser_Journal();
  Ecrire_Octets(position, octets);
}

void Ecrire_Liste(const int32_t& position, const std::string& liste) {
  // The list goes in one write; its bytes are those of one 4-byte write per element.
  Ecrire_Octets(position, std::string_view(liste).substr(0, liste.size() / 4 * 4));
}

// ---- blocks ------------------------------------------------------------------

int32_t Position_Bloc(CarteBlocs& carte, int32_t b) {
  if (b < 1) return 0;  // no block: the record number named none
  if (static_cast<int64_t>(carte.Entrees.size()) < 4LL * b) {
    carte.Agrandie = "1";
    return 0;
  }
  return Decoder_Long(std::string_view(carte.Entrees).substr(static_cast<size_t>(b - 1) * 4, 4));
}

int64_t Position_FicheConnue(const CarteBlocs& carte, int32_t b, int32_t fiche) {
  if (b < 1 || static_cast<int64_t>(carte.Entrees.size()) < 4LL * b) return 0;
  const int32_t p = Decoder_Long(std::string_view(carte.Entrees).substr(static_cast<size_t>(b - 1) * 4, 4));
  return p == 0 ? 0 : int64_t{p} + fiche;
}

void Journaliser_SiBesoin(CarteBlocs& carte, int32_t b) {
  int32_t p = Position_Bloc(carte, b);
  if (p == 0) return;
  if (static_cast<int32_t>(carte.Journalises.size()) < b) carte.Journalises.resize(static_cast<size_t>(b), ' ');
  if (carte.Journalises[static_cast<size_t>(b - 1)] == '1') return;
  Journaliser_Bloc(p, carte.TailleBloc);
  carte.Journalises[static_cast<size_t>(b - 1)] = '1';
}

void Ecrire_Bloc(CarteBlocs& carte, int32_t b, std::string_view octets) {
  int32_t p = Position_Bloc(carte, b);
  if (p != 0) {
    Journaliser_SiBesoin(carte, b);
    Ecrire_EnPlace(p, octets);
    return;
  }
  // A new block lies beyond the end of the last save: it needs no pre-image.
  if (static_cast<int64_t>(carte.Entrees.size()) < 4LL * b) carte.Entrees.resize(static_cast<size_t>(b) * 4, '\0');
  p = Ajouter_Base(octets);
  carte.Entrees.replace(static_cast<size_t>(b - 1) * 4, 4, Coder_Long(p));
  if (static_cast<int32_t>(carte.Journalises.size()) < b) carte.Journalises.resize(static_cast<size_t>(b), ' ');
  carte.Journalises[static_cast<size_t>(b - 1)] = '1';
}

// ---- header ------------------------------------------------------------------

void Creer_Base() {
  FinBase = kTailleEntete;
  NbPersonnesTriees = 0;
  RepertoireMotsCles.assign(kTailleRepertoire, '\0');
  Effacer_CacheIndice();

  for (const CarteEntete& c : kCartes) {
    c.carte->Entrees.clear();
    c.carte->Position = 0;
    c.carte->Agrandie = " ";
    c.carte->Journalises.clear();
  }
  NumeroMaxPersonne = NumeroMaxMariage = NumeroMaxDocument = NombreDocuments = 0;
  NumeroMaxEvenement = NombreEvenements = NombreEntreesIndex = 0;
  LongueurJournal = 0;
  Initialiser_Tris();
  Personne::Initialiser_Personnes();
  Mariage::Initialiser_Mariages();
  Initialiser_Index();
  Initialiser_Documents();
  Initialiser_Evenements();

  PositionRepertoireMotsCles = kTailleEntete + 1;
  Ajouter_Base(RepertoireMotsCles);

  NombreMotsCles = 11;
  struct Defaut { const char* marqueur; const char* code; };
  const Defaut defauts[] = {{"|", "BIRN"}, {"¶", "FNAM"}, {"$", "BIRT"}, {"@", "MARR"},
                            {"~", "DEAT"}, {"\\", "OCCU"}, {"°", "CHR"}, {"^", "BURI"},
                            {"%", "RESI"}, {"¤", "DIV"}, {"²", "OTHR"}};
  for (int16_t n = 1; n <= 11; ++n) {
    std::string code = defauts[n - 1].code;
    int32_t position = n == 1 ? FinBase + kTailleFicheIndice + 1 : 0;
    Ecrire_Indice(n, defauts[n - 1].marqueur, code, position);
    // The surname index of a base without persons: its keyword list, right
    // after the definition, holds no entry.
    if (n == 1) Construire_Index("|");
  }

  Lire_ReglagesBase(CheminBase);

  // No reference person in a new base.
  DeCujus1 = 0;
  DeCujus2 = 0;
  Numeroter_References();

  const char* individus[11] = {"", "\\", "°", "^", " ", " ", " ", " ", " ", " ", " "};
  for (int k = 1; k <= 10; ++k) CodesDonneesIndividu[k] = individus[k];
  LibellesDonneesIndividu[1] = "OCCU";
  LibellesDonneesIndividu[2] = "CHR";
  LibellesDonneesIndividu[3] = "BURI";
  AffichageDonneesIndividu[1] = " ";
  AffichageDonneesIndividu[2] = "1";
  AffichageDonneesIndividu[3] = "1";
  CodesDonneesMariage[1] = "¤";
  LibellesDonneesMariage[1] = "DIV";
  AffichageDonneesMariage[1] = "1";
  for (int k = 2; k <= 10; ++k) CodesDonneesMariage[k] = " ";

  DocumentTitre = 0;
}

int32_t Verifier_Entete(std::string_view e, int64_t taille) {
  if (e.size() < static_cast<size_t>(kTailleEntete) || taille < kTailleEntete + kTailleRepertoire)
    return kMsgBaseTropCourte;
  Comptes c = Lire_Comptes(e);
  if (c.finBase < kTailleEntete + kTailleRepertoire || c.finBase > taille) return kMsgFinBaseHorsFichier;
  for (int32_t n : {c.nbTriees, c.maxPersonne, c.maxMariage, c.nbIndex, c.maxDocument, c.nbDocuments,
                    c.maxEvenement, c.nbEvenements})
    if (n < 0 || n > kMaxEnregistrements) return kMsgComptesIncoherents;
  if (c.nbTriees > c.maxPersonne || c.nbDocuments > c.maxDocument || c.nbEvenements > c.maxEvenement ||
      c.motsCles < 0 || c.motsCles > kMaxMotsCles)
    return kMsgComptesIncoherents;
  if (c.repertoire <= kTailleEntete || c.repertoire > c.finBase - kTailleRepertoire + 1) return kMsgTableHorsBase;
  const TaillesCartes t = Tailles_Cartes(c);
  for (int i = 0; i < 8; ++i) {
    int32_t p = c.positions[i];
    if (t.gardeeSi[i] == 0 || p == 0) continue;
    int64_t fin = static_cast<int64_t>(p) + Longueur_Carte(t.tailleDe[i], kCartes[i].carte->ParBloc) - 1;
    if (p <= kTailleEntete || fin > c.finBase) return kMsgTableHorsBase;
  }
  return 0;
}

void Lire_Parametres() {
  std::string e = Lire_Base(1, kTailleEntete);
  BanniereBase = e.substr(0, 30);
  Comptes c = Lire_Comptes(e);
  FinBase = c.finBase;
  NbPersonnesTriees = c.nbTriees;
  NumeroMaxPersonne = c.maxPersonne;
  NumeroMaxMariage = c.maxMariage;
  ModeTri = Texte_De(e[47]);
  NombreMotsCles = c.motsCles;
  NombreEntreesIndex = c.nbIndex;
  NumeroMaxDocument = c.maxDocument;
  NombreDocuments = c.nbDocuments;
  NumeroMaxEvenement = c.maxEvenement;
  NombreEvenements = c.nbEvenements;
  for (int i = 0; i < 8; ++i) kCartes[i].carte->Position = c.positions[i];

  Lire_ReglagesBase(CheminBase);

  MotClePrenom = Texte_De(e[101]);
  MotCleNom = Texte_De(e[102]);
  PositionRepertoireMotsCles = c.repertoire;
  for (int k = 1; k <= 10; ++k) {
    CodesDonneesIndividu[k] = Texte_De(e[106 + 2 * k]);
    AffichageDonneesIndividu[k] = Texte_De(e[107 + 2 * k]);
    CodesDonneesMariage[k] = Texte_De(e[126 + 2 * k]);
    AffichageDonneesMariage[k] = Texte_De(e[127 + 2 * k]);
  }
  DocumentTitre = e[148] == '1' ? Long_A(e, 150) : 0;

  RepertoireMotsCles = Lire_Base(PositionRepertoireMotsCles, kTailleRepertoire);

  for (const CarteEntete& m : kCartes) {
    m.carte->Agrandie = " ";
    if (*m.gardeeSi == 0 || m.carte->Position == 0) {
      m.carte->Entrees.clear();
      continue;
    }
    m.carte->Entrees = Lire_Base(m.carte->Position, static_cast<size_t>(Longueur_Carte(*m.tailleDe, m.carte->ParBloc)));
  }

  if (TypePresentation >= 1 && TypePresentation <= 4)
    Notifications().ChartGenerations(static_cast<int16_t>(2 * TypePresentation), TypePresentation);

  // The reference persons are numbered once the orders are loaded
  // (Ouvrir_Fichiers).
}

int32_t Verifier_Cartes() {
  for (const CarteEntete& m : kCartes)
    if (!Entrees_Valides(m.carte->Entrees, m.carte->TailleBloc, FinBase)) return kMsgTableHorsBase;
  if (!Repertoire_Valide(RepertoireMotsCles, NombreMotsCles, FinBase)) return kMsgTableHorsBase;
  return 0;
}

int32_t Verifier_Fichier(std::string_view f) {
  if (int32_t raison = Verifier_Entete(f.substr(0, kTailleEntete), static_cast<int64_t>(f.size()))) return raison;
  // The header checks put the maps and the directory inside the file.
  const Comptes c = Lire_Comptes(f);
  const TaillesCartes t = Tailles_Cartes(c);
  auto octets = [&f](int32_t position, int32_t longueur) {
    return f.substr(static_cast<size_t>(position - 1), static_cast<size_t>(longueur));
  };
  for (int i = 0; i < 8; ++i) {
    if (t.gardeeSi[i] == 0 || c.positions[i] == 0) continue;
    std::string_view entrees = octets(c.positions[i], Longueur_Carte(t.tailleDe[i], kCartes[i].carte->ParBloc));
    if (!Entrees_Valides(entrees, kCartes[i].carte->TailleBloc, c.finBase)) return kMsgTableHorsBase;
  }
  if (!Repertoire_Valide(octets(c.repertoire, kTailleRepertoire), c.motsCles, c.finBase)) return kMsgTableHorsBase;
  return 0;
}

std::string Construire_Entete() {
  std::string e(kTailleEntete, '\0');
  e.replace(0, 30, vb::LSet(BanniereBase, 30));
  Placer_Long(e, 31, FinBase);
  Placer_Long(e, 35, NbPersonnesTriees);
  Placer_Long(e, 39, NumeroMaxPersonne);
  Placer_Long(e, 43, NumeroMaxMariage);
  e[47] = Octet_De(ModeTri);
  e.replace(48, 2, Coder_Entier(NombreMotsCles));
  Placer_Long(e, 53, NombreEntreesIndex);
  Placer_Long(e, 57, NumeroMaxDocument);
  Placer_Long(e, 61, NombreDocuments);
  Placer_Long(e, 65, NumeroMaxEvenement);
  Placer_Long(e, 69, NombreEvenements);
  Placer_Long(e, 73, CartePersonnes.Position);
  Placer_Long(e, 77, CarteMariages.Position);
  Placer_Long(e, 81, CarteTriPersonnes.Position);
  Placer_Long(e, 85, CarteDocuments.Position);
  Placer_Long(e, 89, CarteTriDocuments.Position);
  Placer_Long(e, 93, CarteEvenements.Position);
  Placer_Long(e, 97, CarteTriEvenements.Position);
  e[101] = Octet_De(MotClePrenom);
  e[102] = Octet_De(MotCleNom);
  Placer_Long(e, 104, PositionRepertoireMotsCles);
  for (int k = 1; k <= 10; ++k) {
    e[106 + 2 * k] = Octet_De(CodesDonneesIndividu[k]);
    e[107 + 2 * k] = Octet_De(AffichageDonneesIndividu[k]);
    e[126 + 2 * k] = Octet_De(CodesDonneesMariage[k]);
    e[127 + 2 * k] = Octet_De(AffichageDonneesMariage[k]);
  }
  e[148] = DocumentTitre != 0 ? '1' : '0';
  if (DocumentTitre != 0) Placer_Long(e, 150, DocumentTitre);
  Placer_Long(e, 154, CarteIndex.Position);
  return e;
}

void Ecrire_Parametres() {
  // Where each kept map goes: a map that grew (or never had a place) is
  // appended whole; the others are rewritten in place.
  struct Ecriture { CarteBlocs* carte; bool enPlace; };
  std::vector<Ecriture> ecritures;
  for (const CarteEntete& m : kCartes) {
    if (*m.gardeeSi == 0) {
      m.carte->Position = 0;
      continue;
    }
    // A map is read back at open with the length its count gives: a shorter
    // one is completed with entries 0, and then no longer fits in its place.
    size_t longueur = static_cast<size_t>(Longueur_Carte(*m.tailleDe, m.carte->ParBloc));
    bool agrandie = m.carte->Agrandie == "1";
    if (m.carte->Entrees.size() < longueur) {
      m.carte->Entrees.resize(longueur, '\0');
      agrandie = true;
    }
    if (m.carte->Entrees.empty()) {
      m.carte->Position = 0;  // nothing to read back
      continue;
    }
    ecritures.push_back({m.carte, !agrandie && m.carte->Position != 0});
  }

  // Everything rewritten in place is journalled first, so that a crash
  // before the journal is deleted brings back the whole last save.
  if (PositionRepertoireMotsCles == kTailleEntete + 1) {
    Journaliser_Bloc(1, kTailleEntete + kTailleRepertoire);
  } else {
    Journaliser_Bloc(1, kTailleEntete);
    Journaliser_Bloc(PositionRepertoireMotsCles, kTailleRepertoire);
  }
  // The maps rewritten in place that touch go to the journal as one stretch.
  std::vector<std::pair<int32_t, int32_t>> pieces;  // first and last byte
  for (const Ecriture& w : ecritures)
    if (w.enPlace)
      pieces.emplace_back(w.carte->Position, w.carte->Position + static_cast<int32_t>(w.carte->Entrees.size()) - 1);
  std::sort(pieces.begin(), pieces.end());
  for (size_t k = 0; k < pieces.size();) {
    const int32_t debut = pieces[k].first;
    int32_t fin = pieces[k].second;
    for (++k; k < pieces.size() && pieces[k].first <= fin + 1; ++k) fin = std::max(fin, pieces[k].second);
    Journaliser_Bloc(debut, fin - debut + 1);
  }
  Synchroniser_Journal();

  Ecrire_Liste(PositionRepertoireMotsCles, RepertoireMotsCles);
  // Maps that follow one another in the file go in one write, with the
  // bytes of their writes one by one.
  int32_t debutSuite = 0;
  std::string suite;
  for (const Ecriture& w : ecritures) {
    if (!w.enPlace) {
      w.carte->Position = FinBase + 1;
      FinBase += static_cast<int32_t>(w.carte->Entrees.size());
    }
    if (w.carte->Position != debutSuite + static_cast<int32_t>(suite.size())) {
      Ecrire_Liste(debutSuite, suite);
      suite.clear();
      debutSuite = w.carte->Position;
    }
    suite.append(w.carte->Entrees, 0, w.carte->Entrees.size() / 4 * 4);
  }
  Ecrire_Liste(debutSuite, suite);

  BanniereBase = kBanniere;
  if (MotClePrenom.empty()) MotClePrenom = "0";
  // The header is the last write of a save, once everything it describes is
  // on the disk; it goes to the disk before the journal is deleted.
  Point_Ecriture();
  g_fichier.Flush();
  Ecrire_Octets(1, Construire_Entete());
  Point_Ecriture();
  g_fichier.Flush();
  Valider_Journal();
  BaseOuverte.clear();
}
