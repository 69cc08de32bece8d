#include "legacy/colonnes.h"

#include <array>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/stored_text.h"
#include "common/packed.h"
#include "legacy/format.h"
#include "platform/runtime.h"

namespace legacy {

std::string CarteRepertoireEvenements(kTailleCarteStore, '\0'), CarteRepertoireDocuments(kTailleCarteStore, '\0');
std::string CarteIndex(kTailleCarteIndex, '\0'), CarteTriPersonnes(kTailleCarteColonne, '\0');
std::string CarteTriEvenements(kTailleCarteStore, '\0'), CarteTriDocuments(kTailleCarteStore, '\0');

namespace {

Colonne Faire(const char* nom, int32_t largeur, bool blancs, bool personne, int32_t fixe, int32_t decalage) {
  Colonne c{nom, largeur, blancs, personne, fixe, decalage, std::string(kTailleCarteColonne, '\0'),
            std::string(kBlocsColonne, '1'), {}, std::string(kBlocsColonne, ' ')};
  return c;
}

std::array<Colonne, kNombreColonnes>& Colonnes() {
  static std::array<Colonne, kNombreColonnes> colonnes = {
      Faire("Sexe", 1, true, true, kPositionCarteSexe, 128),
      Faire("Naissance", 4, true, true, kPositionCarteNaissance, 256),
      Faire("Deces", 4, true, true, kPositionCarteDeces, 384),
      Faire("Pere", 2, false, true, kPositionCartePere, 512),
      Faire("Mere", 2, false, true, kPositionCarteMere, 640),
      Faire("Nom", 4, false, true, kPositionCarteNom, 768),
      Faire("Texte", 4, false, true, kPositionCarteTexte, 896),
      Faire("Enfants", 4, false, true, kPositionCarteEnfants, 1024),
      Faire("Unions", 4, false, true, kPositionCarteUnions, 1152),
      Faire("Documents", 4, false, true, kPositionCarteDocuments, 1280),
      Faire("Liens", 4, false, true, kPositionCarteLiens, 1408),
      Faire("Evenements", 4, false, true, 0, 1536),  // fixed part at PositionCarteEvenements
      Faire("Epoux", 2, false, false, kPositionCarteEpoux, 0),
      Faire("Epouse", 2, false, false, kPositionCarteEpouse, 128),
      Faire("DebutMariage", 4, true, false, kPositionCarteDebutMariage, 256),
      Faire("FinMariage", 4, true, false, kPositionCarteFinMariage, 384),
      Faire("TexteMariage", 4, false, false, kPositionCarteTexteMariage, 512),
  };
  return colonnes;
}

int32_t Position_DansCarte(const std::string& carte, int32_t b) {
  if (b < 1 || static_cast<size_t>(4 * b) > carte.size()) return 0;
  return Decoder_Long(std::string_view(carte).substr(static_cast<size_t>(4 * b - 4), 4));
}

// The position of block b when it lies inside the used part of the file;
// 0 for a block never written. A damaged entry (outside the file) is told
// once and the block reads as never written: its next write-back appends it.
int32_t Position_Sure(Colonne& c, int16_t b) {
  int32_t p = Position_BlocColonne(c, b);
  if (p == 0) return 0;
  if (p < 1 || static_cast<int64_t>(p) + c.TailleBloc() - 1 > FinBase) {
    if (c.Signales[static_cast<size_t>(b - 1)] != '1') {
      c.Signales[static_cast<size_t>(b - 1)] = '1';
      Signaler_Incident(std::string("la colonne ").append(c.Nom).append(", bloc"), b);
    }
    return 0;
  }
  return p;
}

void Ecrire_Emplacement(Colonne& c, EmplacementColonne& e) {
  if (e.Sale != "1" || e.Bloc == 0) return;
  int16_t b = e.Bloc;
  int32_t p = Position_Sure(c, b);
  if (p != 0) {
    if (c.BlocsJournalises[static_cast<size_t>(b - 1)] == ' ') Journaliser_Bloc(p, c.TailleBloc());
    c.BlocsJournalises[static_cast<size_t>(b - 1)] = '1';
    Ecrire_EnPlace(p, e.Contenu);
  } else {
    c.BlocsJournalises[static_cast<size_t>(b - 1)] = '1';
    int32_t nouvelle = Ajouter_Base(e.Contenu);
    c.Carte.replace(static_cast<size_t>(4 * b - 4), 4, Coder_Long(nouvelle));
  }
  e.Sale = " ";
}

}  // namespace

Colonne& Colonne_De(Champ champ) { return Colonnes()[static_cast<size_t>(champ)]; }

void Ecrire_ColonneA(Colonne& c) { Ecrire_Emplacement(c, c.Cache.A); }
void Ecrire_ColonneB(Colonne& c) { Ecrire_Emplacement(c, c.Cache.B); }
void Ecrire_Colonne(Colonne& c) {
  Ecrire_ColonneA(c);
  Ecrire_ColonneB(c);
}

void Initialiser_Colonne(Colonne& c) {
  c.Cache.A.Sale = c.Cache.B.Sale = " ";
  c.Cache.A.Bloc = c.Cache.B.Bloc = 0;
  c.Cache.Dernier = " ";
  c.Signales.assign(kBlocsColonne, ' ');
}

int32_t Position_BlocColonne(Colonne& c, const int16_t& b) { return Position_DansCarte(c.Carte, b); }

void Ecrire_Colonnes() {
  static const Champ ordre[] = {Champ::Sexe, Champ::Mere, Champ::Pere, Champ::Naissance, Champ::Deces,
                                Champ::Nom, Champ::Texte, Champ::Enfants, Champ::Unions, Champ::DebutMariage,
                                Champ::FinMariage, Champ::Epouse, Champ::Epoux, Champ::TexteMariage,
                                Champ::Documents, Champ::Liens, Champ::Evenements};
  for (Champ champ : ordre) Ecrire_Colonne(Colonne_De(champ));
}

void Initialiser_Colonnes() {
  for (Colonne& c : Colonnes()) Initialiser_Colonne(c);
}

void Vider_Cartes() {
  for (Colonne& c : Colonnes()) {
    c.Carte.assign(kTailleCarteColonne, '\0');
    c.BlocsJournalises.assign(kBlocsColonne, '1');
  }
  CarteRepertoireEvenements.assign(kTailleCarteStore, '\0');
  CarteRepertoireDocuments.assign(kTailleCarteStore, '\0');
  CarteIndex.assign(kTailleCarteIndex, '\0');
  CarteTriPersonnes.assign(kTailleCarteColonne, '\0');
  CarteTriEvenements.assign(kTailleCarteStore, '\0');
  CarteTriDocuments.assign(kTailleCarteStore, '\0');
}

void Blanchir_Journalises() {
  for (Colonne& c : Colonnes()) c.BlocsJournalises.assign(kBlocsColonne, ' ');
}

char* Entree(Colonne& c, int32_t r) {
  if (r < 1 || r > kMaxPersonnes) {
    vb::Raise(vb::ErrInvalidCall, std::string(c.Personne ? "La personne " : "L'union ")
                                      .append(std::to_string(r))
                                      .append(c.Personne ? " dépasse la capacité de la base (64 000 personnes au plus)."
                                                         : " dépasse la capacité de la base (64 000 unions au plus)."));
  }
  int16_t b = static_cast<int16_t>((r - 1) / kEntreesParBloc + 1);
  size_t k = static_cast<size_t>(r - (b - 1) * kEntreesParBloc);
  CacheColonne& cache = c.Cache;
  EmplacementColonne* e;
  if (cache.A.Bloc == b) {
    e = &cache.A;
    cache.Dernier = "a";
  } else if (cache.B.Bloc == b) {
    e = &cache.B;
    cache.Dernier = "b";
  } else {
    bool a = cache.Dernier != "a";
    e = a ? &cache.A : &cache.B;
    Ecrire_Emplacement(c, *e);
    int32_t p = Position_Sure(c, b);
    std::string contenu;
    if (p != 0) {
      contenu = Lire_Base(p, static_cast<size_t>(c.TailleBloc()));
      contenu.resize(static_cast<size_t>(c.TailleBloc()), '\0');
    } else {
      contenu.assign(static_cast<size_t>(c.TailleBloc()), c.Blancs ? ' ' : '\0');
    }
    // The markers move only once the block is in.
    e->Contenu = std::move(contenu);
    e->Bloc = b;
    cache.Dernier = a ? "a" : "b";
  }
  return e->Contenu.data() + (k - 1) * static_cast<size_t>(c.Largeur);
}

void Marquer_Sale(Colonne& c) {
  (c.Cache.Dernier == "b" ? c.Cache.B : c.Cache.A).Sale = "1";
  BaseModifiee = "1";
}

int32_t Position_BlocEvenements(const int16_t& b) { return Position_DansCarte(CarteRepertoireEvenements, b); }
int32_t Position_BlocDocuments(const int16_t& b) { return Position_DansCarte(CarteRepertoireDocuments, b); }
int32_t Position_BlocIndex(const int16_t& b) { return Position_DansCarte(CarteIndex, b); }
int32_t Position_BlocTriPersonnes(const int16_t& b) { return Position_DansCarte(CarteTriPersonnes, b); }
int32_t Position_BlocTriEvenements(const int16_t& b) { return Position_DansCarte(CarteTriEvenements, b); }
int32_t Position_BlocTriDocuments(const int16_t& b) { return Position_DansCarte(CarteTriDocuments, b); }

}  // namespace legacy
