#include "legacy/base_tvd.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/messages_base.h"
#include "base/notifications.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/settings_takeover.h"
#include "base/stored_text.h"
#include "base/vider_base.h"
#include "common/edition_base.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/entete.h"
#include "legacy/format.h"
#include "legacy/listes.h"
#include "legacy/textes.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace legacy {

std::string IndicateurIdentite = "1";
std::string IndicateurGedcom;
int32_t PositionCarteRepertoireEvenements = kPositionCarteRepertoireEvenementsNouvelle;
int32_t PositionCarteEvenements = kPositionCarteEvenementsNouvelle;
int32_t PositionCarteTriEvenements = kPositionCarteTriEvenementsNouvelle;
int32_t PositionDebordementPersonnes = 0, PositionDebordementMariages = 0, PositionDebordementIndex = 0;
int32_t FinBaseSauvee = 0;

namespace {

// Messages of the open: the file is no earlier-edition base; a base of the
// current edition, which moves here through the exchange format.
constexpr int32_t kMsgPasUneBaseTvd = 2913;
constexpr int32_t kMsgBaseTv2 = 2914;

// The end of the fixed parameter area: the header, the directory and the
// first halves of the fixed maps (the last one, CarteLiens, ends at 3088).
constexpr int32_t kFinZoneFixe = kPositionCarteLiens + kTaillePartieFixe - 1;

constexpr const char* kVersion30 = "[TELVORA VERSION 3.0]";
constexpr const char* kVersion970 = "[TELVORA VERSION 97.0]";
constexpr const char* kVersion972 = "[TELVORA VERSION 97.2";
constexpr const char* kDebutBanniere = "[TELVORA VERSION ";
constexpr const char* kBanniereTv2 = "[TELVORA VERSION 2001";

std::string Octets(std::string_view h, int32_t octet, size_t n) { return std::string(h.substr(static_cast<size_t>(octet - 1), n)); }
int32_t Nombre(std::string_view h, int32_t octet) { return Decoder_EntierPositif(Octets(h, octet, 2)); }
int32_t Nombre_OuBlancs(std::string_view h, int32_t octet) {
  return h.substr(static_cast<size_t>(octet - 1), 2) == "  " ? 0 : Nombre(h, octet);
}
int32_t Long(std::string_view h, int32_t octet) { return Decoder_Long(Octets(h, octet, 4)); }
std::string Caractere(std::string_view h, int32_t octet) {
  char c = h[static_cast<size_t>(octet - 1)];
  return c == '\0' ? std::string() : std::string(1, c);
}

// The header as 200 bytes, NUL beyond a shorter text.
std::string Entete200(std::string_view octets) {
  std::string h(octets.substr(0, kTailleEntete));
  h.resize(kTailleEntete, '\0');
  return h;
}

void Signaler(int32_t message, const std::string& detail = {}) {
  std::string texte = Remplacer_Param1(Lire_Message(message), CheminBase);
  vb::MsgBox(Remplacer_Param2(texte, detail), vb::vbExclamation);
}

// A refused open: what a replay changed is put back, nothing stays open.
bool Refuser(int32_t raison, const OctetsRemplaces& rejeu = {}) {
  try {
    Defaire_Rejeu(rejeu);
  } catch (const vb::RuntimeError&) {
    // The journal stays: the next open replays it again.
  }
  FichierBase().Close();
  BaseOuverte.clear();
  if (raison == kMsgBaseTv2)
    Signaler(kMsgBaseTv2);
  else
    Signaler(kMsgPasUneBase, Lire_Message(raison));
  return false;
}

// The header as it will read once the journal's records are written back.
std::string Entete_ApresJournal(const JournalTrouve& j) {
  std::string entete = Entete200(Lire_Base(1, kTailleEntete));
  for (auto it = j.enregistrements.rbegin(); it != j.enregistrements.rend(); ++it) {
    int64_t p = it->first;
    for (int64_t i = 0; i < kTaillePreImage; ++i)
      if (p + i >= 1 && p + i <= kTailleEntete) entete[static_cast<size_t>(p + i - 1)] = it->second[static_cast<size_t>(i)];
  }
  return entete;
}

// A journal whose records do not all lie inside the base is applied only as
// far as they do, and only when the user says so; false when the user chose
// not to open the base.
bool Journal_AAppliquer(JournalTrouve& j, int64_t taille) {
  j = Lire_Journal(CheminJournal, taille);
  if (j.plausible) return true;
  std::string question = Remplacer_Param1(Lire_Message(kMsgJournalDouteux), CheminJournal);
  int reponse = vb::MsgBox(question, vb::vbYesNoCancel | vb::vbExclamation | vb::vbDefaultButton3);
  if (reponse == vb::vbCancel) return false;
  if (reponse == vb::vbNo) j.enregistrements.clear();
  Garder_Plausibles(j, taille);
  return true;
}

// Every map entry, overflow area, event map and keyword definition the
// parameter area names lies inside the base.
bool Dans_Base(int64_t position, int64_t longueur) {
  return position >= 1 && position + longueur - 1 <= FinBase;
}

bool Carte_Valide(const std::string& carte, int32_t tailleBloc) {
  // The entries are read in place (a large base's maps hold thousands), in
  // Decoder_Long's byte order.
  for (size_t i = 0; i + 4 <= carte.size(); i += 4) {
    uint32_t v;
    std::memcpy(&v, carte.data() + i, 4);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    const auto p = static_cast<int32_t>(v);
    if (p != 0 && !Dans_Base(p, tailleBloc)) return false;
  }
  return true;
}

bool Parametres_Valides() {
  for (int32_t p : {PositionCarteRepertoireEvenements, PositionCarteEvenements, PositionCarteTriEvenements})
    if (p != 0 && !Dans_Base(p, kTailleCarteStore)) return false;
  if (PositionDebordementPersonnes != 0 && !Dans_Base(PositionDebordementPersonnes, kTailleDebordementPersonnes)) return false;
  if (PositionDebordementMariages != 0 && !Dans_Base(PositionDebordementMariages, kTailleDebordementMariages)) return false;
  if (PositionDebordementIndex != 0 && !Dans_Base(PositionDebordementIndex, kTailleDebordementIndex)) return false;
  for (const Colonne& c : ColonnesBase)
    if (!Carte_Valide(c.Carte, c.TailleBloc())) return false;
  if (!Carte_Valide(CarteTriPersonnes, kTailleBlocTri) || !Carte_Valide(CarteTriDocuments, kTailleBlocTri) ||
      !Carte_Valide(CarteTriEvenements, kTailleBlocTri) || !Carte_Valide(CarteRepertoireDocuments, kTailleBlocRepertoire) ||
      !Carte_Valide(CarteRepertoireEvenements, kTailleBlocRepertoire) || !Carte_Valide(CarteIndex, kTailleBlocIndex))
    return false;
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    int32_t p = Decoder_Long(std::string_view(RepertoireMotsCles).substr(static_cast<size_t>(n - 1) * 4, 4));
    if (p != 0 && !Dans_Base(p, kTailleFicheIndice)) return false;
  }
  return true;
}

// The maps that lie in the fixed area, with the count above which their
// second half lies in an overflow area, and where.
struct CarteFixe {
  std::string* carte;
  int32_t position;
  bool personne;    // the person area (else the union area)
  int32_t decalage;  // in that area
};

std::vector<CarteFixe> Cartes_Fixes() {
  std::vector<CarteFixe> cartes;
  cartes.push_back({&CarteTriPersonnes, kPositionCarteTriPersonnes, true, kDecalageDebordementTriPersonnes});
  for (Colonne& c : ColonnesBase)
    if (c.PositionFixe != 0) cartes.push_back({&c.Carte, c.PositionFixe, c.Personne, c.Decalage});
  return cartes;
}

int32_t Debordement_De(bool personne) {
  return personne ? (NumeroMaxPersonne > kSeuilDebordementPersonnes ? PositionDebordementPersonnes : 0)
                  : (NumeroMaxMariage > kSeuilDebordementMariages ? PositionDebordementMariages : 0);
}

// The labels of the data keywords, from the definition whose marker each
// code holds (slots 1 to 10, up to the first code " ").
void Lire_LibellesDonnees(const std::vector<std::string>& definitions, std::string* codes, std::string* libelles) {
  for (int k = 1; k <= 10; ++k) {
    if (codes[k].empty() || codes[k] == " ") break;
    for (const std::string& d : definitions) {
      if (!d.empty() && d[0] == codes[k][0]) {
        libelles[k] = d.substr(1);
        break;
      }
    }
  }
}

// The display settings of a header older than 3.0 (bytes 39-100).
void Lire_ReglagesAnciens(std::string_view h) {
  PersonneAffichee = Nombre(h, ancienne::kOctetPersonneAffichee);
  TypePresentation = Decoder_Entier(Octets(h, ancienne::kOctetTypePresentation, 2));
  for (int k = 1; k <= 4; ++k) {
    int32_t p = Long(h, ancienne::kOctetsAffichages[k - 1]);
    std::string fiche = Lire_Base(p, ancienne::kTailleAffichage);
    size_t d1 = fiche.find('#');
    size_t d2 = d1 == std::string::npos ? d1 : fiche.find('#', d1 + 1);
    if (d2 == std::string::npos) continue;
    PoliceNiveau[static_cast<size_t>(k)] = fiche.substr(0, d1);
    TaillePoliceNiveau[static_cast<size_t>(k)] = static_cast<float>(vb::Val(fiche.substr(d1 + 1, d2 - d1 - 1)));
    ProportionnelNiveau[static_cast<size_t>(k)] = fiche.substr(d2 + 1, 1);
  }
  std::string nouvelle = Caractere(h, ancienne::kOctetIndicateurNouvelleBase);
  IndicateurNouvelleBase = nouvelle == "1" || nouvelle == "2" ? nouvelle : "1";
  IndicateurImport = Caractere(h, ancienne::kOctetIndicateurImport);
  if (Caractere(h, ancienne::kOctetCouleursPresentes) == "1") {
    int32_t* couleurs[ancienne::kNombreCouleurs] = {&CouleurFond, &CouleurCadreHomme, &CouleurCadreFemme,
                                                   &CouleurCadreIndetermine, &CouleurPoliceHomme, &CouleurPoliceFemme,
                                                   &CouleurPoliceIndetermine};
    for (int i = 0; i < ancienne::kNombreCouleurs; ++i) *couleurs[i] = Long(h, ancienne::kOctetCouleurs + 4 * i);
  }
  Assistant = Caractere(h, ancienne::kOctetAssistant);
  BarreMenus = Caractere(h, ancienne::kOctetBarreMenus);
}

// Step 12 for a base older than 97.2: the person data keywords rebuilt from
// the definitions of markers "\", "°" and "^"; no union data keyword.
void Reconstruire_DonneesIndividu() {
  for (int k = 1; k <= 10; ++k) CodesDonneesIndividu[k] = CodesDonneesMariage[k] = " ";
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    std::string d = Lire_Indice(n);
    if (d.empty()) continue;
    int k = d[0] == '\\' ? 1 : d[0] == '\xB0' ? 2 : d[0] == '^' ? 3 : 0;
    if (k == 0) continue;
    CodesDonneesIndividu[k] = d.substr(0, 1);
    LibellesDonneesIndividu[k] = d.substr(1);
    AffichageDonneesIndividu[k] = k == 1 ? " " : "1";
  }
}

// The header of the state in memory, as this edition writes it.
std::string Construire_Entete() {
  EnteteBaseColonnes e;
  e.Banniere = kBanniere;
  e.FinBase = FinBase;
  e.NbPersonnesTriees = NbPersonnesTriees;
  e.NumeroMaxPersonne = NumeroMaxPersonne;
  e.NumeroMaxEvenement = NumeroMaxEvenement;
  e.NombreEvenements = NombreEvenements;
  e.NumeroMaxMariage = NumeroMaxMariage;
  e.ModeTri = ModeTri;
  e.NombreMotsCles = NombreMotsCles;
  e.TypePresentation = TypePresentation;
  e.PositionCarteRepertoireEvenements = PositionCarteRepertoireEvenements;
  e.PositionCarteTriEvenements = PositionCarteTriEvenements;
  e.PositionCarteEvenements = PositionCarteEvenements;
  e.NombreEntreesIndex = NombreEntreesIndex;
  e.NumeroMaxDocument = NumeroMaxDocument;
  e.NombreDocuments = NombreDocuments;
  e.MotClePrenom = MotClePrenom;
  e.MotCleNom = MotCleNom;
  e.IndicateurGedcom = IndicateurGedcom;
  e.IndicateurIdentite = IndicateurIdentite;
  for (int k = 1; k <= 10; ++k) {
    e.CodesDonneesIndividu[k - 1] = CodesDonneesIndividu[k];
    e.AffichageDonneesIndividu[k - 1] = AffichageDonneesIndividu[k];
    e.CodesDonneesMariage[k - 1] = CodesDonneesMariage[k];
    e.AffichageDonneesMariage[k - 1] = AffichageDonneesMariage[k];
  }
  e.DocumentTitre = DocumentTitre;
  e.PositionDebordementPersonnes = PositionDebordementPersonnes;
  e.PositionDebordementIndex = PositionDebordementIndex;
  e.PositionDebordementMariages = PositionDebordementMariages;
  return Ecrire_Entete(e);
}

// The stretches of the parameter area journalled since the checkpoint, from
// their first byte to their last.
std::vector<std::pair<int64_t, int64_t>> g_parametresJournalises;

// Whether a piece of the parameter area is one the journal needs: a piece
// the last save holds, outside the fixed area (which is journalled whole);
// what lies beyond the last save is new and needs no pre-image.
bool A_Journaliser(int64_t position, int64_t taille) {
  return position > kFinZoneFixe && position + taille - 1 <= FinBaseSauvee;
}

// The bytes from `debut` to `fin` go to the journal, once a checkpoint.
void Journaliser_Etendue(int64_t debut, int64_t fin) {
  for (const auto& e : g_parametresJournalises)
    if (e.first <= debut && fin <= e.second) return;
  Journaliser_Bloc(static_cast<int32_t>(debut), static_cast<int32_t>(fin - debut + 1));
  g_parametresJournalises.emplace_back(debut, fin);
}

void Journaliser_ZoneFixe() {
  if (FinBaseSauvee >= kFinZoneFixe) Journaliser_Etendue(1, kFinZoneFixe);
}

// The pieces the parameter area's write will cover of the last save, as
// they lie at the start of the close: the fixed area, the maps' second
// halves in the overflow areas and the event maps, the pieces that touch
// journalled as one. The close journals them with its blocks, so that the
// journal reaches the disk once.
void Journaliser_Parametres() {
  Journaliser_ZoneFixe();
  std::vector<std::pair<int64_t, int64_t>> pieces;
  auto piece = [&pieces](int64_t position, int64_t taille) {
    if (A_Journaliser(position, taille)) pieces.emplace_back(position, position + taille - 1);
  };
  for (const CarteFixe& c : Cartes_Fixes())
    if (int32_t p = Debordement_De(c.personne)) piece(p + c.decalage, kTaillePartieFixe);
  if (NombreEntreesIndex > kSeuilDebordementIndex) piece(PositionDebordementIndex, kTailleDebordementIndex);
  if (NumeroMaxEvenement != 0) {
    for (int32_t p : {PositionCarteRepertoireEvenements, PositionCarteTriEvenements, PositionCarteEvenements})
      piece(p, kTailleCarteStore);
    if (int32_t p = Debordement_De(true)) piece(p + Colonne_De(Champ::Evenements).Decalage, kTaillePartieFixe);
  }
  std::sort(pieces.begin(), pieces.end());
  for (size_t k = 0; k < pieces.size();) {
    int64_t debut = pieces[k].first, fin = pieces[k].second;
    for (++k; k < pieces.size() && pieces[k].first <= fin + 1; ++k) fin = std::max(fin, pieces[k].second);
    Journaliser_Etendue(debut, fin);
  }
}

// The writes merged where they touch or overlap, each run with the bytes
// the writes give it one after the other: fewer writes, the same file.
std::vector<Ecriture> Fusionner(const std::vector<Ecriture>& ecritures) {
  std::vector<const Ecriture*> ordre;
  for (const Ecriture& w : ecritures)
    if (!w.octets.empty()) ordre.push_back(&w);
  std::stable_sort(ordre.begin(), ordre.end(), [](const Ecriture* a, const Ecriture* b) { return a->position < b->position; });
  std::vector<Ecriture> runs;
  for (const Ecriture* w : ordre) {
    const int64_t fin = static_cast<int64_t>(w->position) + static_cast<int64_t>(w->octets.size());
    if (!runs.empty() && w->position <= runs.back().position + static_cast<int64_t>(runs.back().octets.size())) {
      Ecriture& r = runs.back();
      if (fin > r.position + static_cast<int64_t>(r.octets.size())) r.octets.resize(static_cast<size_t>(fin - r.position));
    } else {
      runs.push_back({w->position, std::string(w->octets.size(), '\0')});
    }
  }
  // The bytes, in the writes' own order: where two overlap the later wins.
  for (const Ecriture& w : ecritures) {
    if (w.octets.empty()) continue;
    auto r = std::upper_bound(runs.begin(), runs.end(), w.position,
                              [](int64_t p, const Ecriture& e) { return p < e.position; });
    --r;
    r->octets.replace(static_cast<size_t>(w.position - r->position), w.octets.size(), w.octets);
  }
  return runs;
}

// Every column block that the close will rewrite in place goes to the
// journal first, so that the journal reaches the disk once, before the
// first of those writes.
void Journaliser_Colonnes() {
  for (Colonne& c : ColonnesBase) {
    for (EmplacementColonne* e : {&c.Cache.A, &c.Cache.B}) {
      if (e->Sale != "1" || e->Bloc == 0) continue;
      int32_t p = Position_BlocColonne(c, e->Bloc);
      size_t i = static_cast<size_t>(e->Bloc - 1);
      if (p == 0 || c.BlocsJournalises[i] != ' ' || !Dans_Base(p, c.TailleBloc())) continue;
      Journaliser_Bloc(p, c.TailleBloc());
      c.BlocsJournalises[i] = '1';
    }
  }
}

void Ecrire(Champ champ) { Ecrire_Colonne(Colonne_De(champ)); }

}  // namespace

VersionBase Version_Banniere(std::string_view banniere) {
  std::string b = vb::Trim(vb::UCase(banniere));
  VersionBase v;
  v.avant30 = b.compare(kVersion30) < 0;
  v.depuis970 = b.compare(kVersion970) >= 0;
  v.depuis972 = !b.empty() && b.substr(0, b.size() - 1).compare(kVersion972) >= 0;
  return v;
}

std::string Chemin_Journal(const std::string& cheminBase) {
  const std::string extension = Extensions_Base(EditionProgramme(Edition::Telvora99)).journal;
  size_t sep = cheminBase.find_last_of("/\\");
  size_t point = cheminBase.find_last_of('.');
  if (point == std::string::npos || (sep != std::string::npos && point < sep)) return cheminBase + "." + extension;
  return cheminBase.substr(0, point + 1) + extension;
}

int32_t Verifier_Entete(std::string_view octets, int64_t taille) {
  const std::string h = Entete200(octets);
  const std::string banniere = vb::Trim(vb::UCase(h.substr(0, kTailleBanniere)));
  if (banniere.rfind(kBanniereTv2, 0) == 0) return kMsgBaseTv2;
  if (banniere.rfind(kDebutBanniere, 0) != 0) return kMsgPasUneBaseTvd;
  if (taille < kFinZoneFixe) return kMsgBaseTropCourte;
  const VersionBase v = Version_Banniere(h.substr(0, kTailleBanniere));
  const int64_t fin = Long(h, 31);
  if (fin < kFinZoneFixe || fin > taille) return kMsgFinBaseHorsFichier;
  const int32_t triees = Nombre(h, 35), maxPersonne = Nombre(h, 37), maxMariage = Nombre(h, 43);
  if (maxPersonne > kMaxPersonnes || triees > maxPersonne || maxMariage > kMaxMariages ||
      Nombre_OuBlancs(h, 66) > kMaxEntreesIndex || Nombre(h, 46) > kMaxMotsCles)
    return kMsgComptesIncoherents;
  if (v.depuis970 && (Nombre(h, 39) > kMaxEvenements || Nombre(h, 41) > Nombre(h, 39))) return kMsgComptesIncoherents;
  if (!v.avant30 && (Nombre_OuBlancs(h, 101) > kMaxDocuments || Nombre_OuBlancs(h, 103) > Nombre_OuBlancs(h, 101)))
    return kMsgComptesIncoherents;
  return 0;
}

std::string Refus_Fichier(std::string_view octets, const std::string& chemin) {
  int32_t raison = Verifier_Entete(octets.substr(0, kTailleEntete), static_cast<int64_t>(octets.size()));
  if (raison == 0) return {};
  if (raison == kMsgBaseTv2) return Remplacer_Param1(Lire_Message(kMsgBaseTv2), chemin);
  return Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgPasUneBase), chemin), Lire_Message(raison));
}

void Creer_Base() {
  FinBase = kFinBaseNouvelle;
  FinBaseSauvee = 0;
  NbPersonnesTriees = NumeroMaxPersonne = 0;
  BanniereBase = kBanniere;
  RepertoireMotsCles.assign(kTailleRepertoireMotsCles, '\0');
  Effacer_CacheIndice();
  // Every map empty, every block to be created.
  Vider_Cartes();
  Initialiser_Colonnes();
  Vider_CachesListes();
  Vider_CachesTextes();
  Initialiser_Index();
  Initialiser_Documents();
  Initialiser_Tris();
  NumeroMaxDocument = NombreDocuments = NumeroMaxEvenement = NombreEvenements = NombreEntreesIndex = 0;
  NumeroMaxMariage = 0;
  PositionCarteRepertoireEvenements = kPositionCarteRepertoireEvenementsNouvelle;
  PositionCarteEvenements = kPositionCarteEvenementsNouvelle;
  PositionCarteTriEvenements = kPositionCarteTriEvenementsNouvelle;
  PositionDebordementPersonnes = PositionDebordementMariages = PositionDebordementIndex = 0;
  IndicateurIdentite = "1";
  Initialiser_Evenements();
  LongueurJournal = 0;
  Oublier_Incidents();

  NombreMotsCles = 11;
  struct Defaut { const char* marqueur; const char* code; };
  const Defaut defauts[] = {{"|", "BIRN"}, {"\xB6", "FNAM"}, {"$", "BIRT"}, {"@", "MARR"},
                            {"~", "DEAT"}, {"\\", "OCCU"}, {"\xB0", "CHR"}, {"^", "BURI"},
                            {"%", "RESI"}, {"\xA4", "DIV"}, {"\xB2", "OTHR"}};
  // The surname index's list starts right behind its definition.
  const int32_t liste = FinBase + kTailleFicheIndice + 1;
  for (int16_t n = 1; n <= 11; ++n) {
    std::string code = defauts[n - 1].code;
    Ecrire_Indice(n, defauts[n - 1].marqueur, code, n == 1 ? liste : 0);
    if (n == 1) Construire_Index("|");
  }

  Records().Lire_ReglagesBase(CheminBase);

  DeCujus1 = DeCujus2 = 0;
  Numeroter_References();

  const char* individus[11] = {"", "\\", "\xB0", "^", " ", " ", " ", " ", " ", " ", " "};
  for (int k = 1; k <= 10; ++k) CodesDonneesIndividu[k] = individus[k];
  LibellesDonneesIndividu[1] = "OCCU";
  LibellesDonneesIndividu[2] = "CHR";
  LibellesDonneesIndividu[3] = "BURI";
  AffichageDonneesIndividu[1] = " ";
  AffichageDonneesIndividu[2] = "1";
  AffichageDonneesIndividu[3] = "1";
  CodesDonneesMariage[1] = "\xA4";
  LibellesDonneesMariage[1] = "DIV";
  AffichageDonneesMariage[1] = "1";
  for (int k = 2; k <= 10; ++k) CodesDonneesMariage[k] = " ";

  DocumentTitre = 0;
}

void Lire_Parametres() {
  const std::string h = Entete200(Lire_Base(1, kTailleEntete));
  const VersionBase v = Version_Banniere(h.substr(0, kTailleBanniere));
  BanniereBase = h.substr(0, kTailleBanniere);
  FinBase = Long(h, 31);
  FinBaseSauvee = FinBase;
  NbPersonnesTriees = Nombre(h, 35);
  NumeroMaxPersonne = Nombre(h, 37);
  NumeroMaxMariage = Nombre(h, 43);
  ModeTri = Caractere(h, 45);
  NombreMotsCles = static_cast<int16_t>(Nombre(h, 46));

  if (v.avant30) Lire_ReglagesAnciens(h);
  NombreEntreesIndex = Nombre_OuBlancs(h, 66);
  if (v.avant30) {
    NumeroMaxDocument = NombreDocuments = 0;
  } else {
    // Settled: the document counts are always those of bytes 101-104.
    NumeroMaxDocument = Nombre_OuBlancs(h, 101);
    NombreDocuments = Nombre_OuBlancs(h, 103);
  }

  // The base's own settings, which may replace those of an old header.
  Records().Lire_ReglagesBase(CheminBase);

  if (v.depuis970) {
    NumeroMaxEvenement = Nombre(h, 39);
    NombreEvenements = Nombre(h, 41);
    PositionCarteRepertoireEvenements = Long(h, 50);
    PositionCarteTriEvenements = Long(h, 54);
    PositionCarteEvenements = Long(h, 58);
    IndicateurIdentite = Caractere(h, 108);
  } else {
    IndicateurIdentite = "0";
    NumeroMaxEvenement = NombreEvenements = 0;
    PositionCarteRepertoireEvenements = PositionCarteTriEvenements = PositionCarteEvenements = 0;
  }
  MotClePrenom = Caractere(h, 105);
  MotCleNom = Caractere(h, 106);
  IndicateurGedcom = Caractere(h, 107);
  if (v.depuis972) {
    for (int k = 1; k <= 10; ++k) {
      CodesDonneesIndividu[k] = Caractere(h, 107 + 2 * k);
      AffichageDonneesIndividu[k] = Caractere(h, 108 + 2 * k);
      CodesDonneesMariage[k] = Caractere(h, 127 + 2 * k);
      AffichageDonneesMariage[k] = Caractere(h, 128 + 2 * k);
    }
    DocumentTitre = h[148] == '1' ? Nombre(h, 150) : 0;
  } else {
    DocumentTitre = 0;
  }
  PositionDebordementPersonnes = NumeroMaxPersonne > kSeuilDebordementPersonnes ? Long(h, 161) : 0;
  PositionDebordementIndex = NombreEntreesIndex > kSeuilDebordementIndex ? Long(h, 165) : 0;
  PositionDebordementMariages = NumeroMaxMariage > kSeuilDebordementMariages ? Long(h, 169) : 0;

  RepertoireMotsCles = Lire_Base(kPositionRepertoireMotsCles, kTailleRepertoireMotsCles);

  for (const CarteFixe& c : Cartes_Fixes()) {
    *c.carte = Lire_Base(c.position, kTailleCarteColonne);
    int32_t p = Debordement_De(c.personne);
    c.carte->replace(kTaillePartieFixe, kTaillePartieFixe,
                     p != 0 ? Lire_Base(p + c.decalage, kTaillePartieFixe) : std::string(kTaillePartieFixe, '\0'));
  }
  CarteIndex = Lire_Base(kPositionCarteIndex, kTailleCarteIndex);
  CarteIndex.replace(kTaillePartieFixeIndex, kTailleCarteIndex - kTaillePartieFixeIndex,
                     PositionDebordementIndex != 0
                         ? Lire_Base(PositionDebordementIndex, kTailleDebordementIndex)
                         : std::string(kTailleDebordementIndex, '\0'));
  CarteRepertoireDocuments = Lire_Base(kPositionCarteRepertoireDocuments, kTailleCarteStore);
  CarteTriDocuments = Lire_Base(kPositionCarteTriDocuments, kTailleCarteStore);

  if (!v.depuis972) Reconstruire_DonneesIndividu();

  auto carte_A = [](int32_t p) {
    return p != 0 ? Lire_Base(p, kTailleCarteStore) : std::string(kTailleCarteStore, '\0');
  };
  CarteRepertoireEvenements = carte_A(PositionCarteRepertoireEvenements);
  CarteTriEvenements = carte_A(PositionCarteTriEvenements);
  std::string& evenements = Colonne_De(Champ::Evenements).Carte;
  evenements = carte_A(PositionCarteEvenements);
  const int32_t p = Debordement_De(true);
  evenements += p != 0 ? Lire_Base(p + Colonne_De(Champ::Evenements).Decalage, kTaillePartieFixe)
                       : std::string(kTaillePartieFixe, '\0');

  if (TypePresentation >= 1 && TypePresentation <= 4)
    Notifications().ChartGenerations(static_cast<int16_t>(2 * TypePresentation), TypePresentation);
  // The reference persons are numbered once the orders are loaded.
}

std::vector<Ecriture> Ecritures_Parametres() {
  // A base above 32,000 persons without its area (a creator that did not
  // reserve it) gets it now: the maps' second halves are never dropped.
  if (NumeroMaxPersonne > kSeuilDebordementPersonnes && PositionDebordementPersonnes == 0) Allouer_DebordementPersonnes();
  // The areas reserved at close: only FinBase moves, the content is written
  // below with the rest.
  if (NumeroMaxMariage > kSeuilDebordementMariages && PositionDebordementMariages == 0) {
    PositionDebordementMariages = FinBase + 1;
    FinBase += kTailleDebordementMariages;
  }
  if (NombreEntreesIndex > kSeuilDebordementIndex && PositionDebordementIndex == 0) {
    PositionDebordementIndex = FinBase + 1;
    FinBase += kTailleDebordementIndex;
  }
  if (NumeroMaxEvenement != 0) {
    for (int32_t* p : {&PositionCarteRepertoireEvenements, &PositionCarteTriEvenements, &PositionCarteEvenements}) {
      if (*p != 0) continue;
      *p = FinBase + 1;
      FinBase += kTailleCarteStore;
    }
  } else {
    PositionCarteRepertoireEvenements = PositionCarteTriEvenements = PositionCarteEvenements = 0;
  }

  std::vector<Ecriture> ecritures;
  ecritures.push_back({kPositionRepertoireMotsCles, RepertoireMotsCles});
  for (const CarteFixe& c : Cartes_Fixes()) {
    ecritures.push_back({c.position, c.carte->substr(0, kTaillePartieFixe)});
    if (int32_t p = Debordement_De(c.personne)) ecritures.push_back({p + c.decalage, c.carte->substr(kTaillePartieFixe)});
  }
  ecritures.push_back({kPositionCarteIndex, CarteIndex.substr(0, kTaillePartieFixeIndex)});
  if (NombreEntreesIndex > kSeuilDebordementIndex)
    ecritures.push_back({PositionDebordementIndex, CarteIndex.substr(kTaillePartieFixeIndex)});
  ecritures.push_back({kPositionCarteRepertoireDocuments, CarteRepertoireDocuments});
  ecritures.push_back({kPositionCarteTriDocuments, CarteTriDocuments});
  if (NumeroMaxEvenement != 0) {
    const std::string& evenements = Colonne_De(Champ::Evenements).Carte;
    ecritures.push_back({PositionCarteRepertoireEvenements, CarteRepertoireEvenements});
    ecritures.push_back({PositionCarteTriEvenements, CarteTriEvenements});
    ecritures.push_back({PositionCarteEvenements, evenements.substr(0, kTaillePartieFixe)});
    if (int32_t p = Debordement_De(true))
      ecritures.push_back({p + Colonne_De(Champ::Evenements).Decalage, evenements.substr(kTaillePartieFixe)});
  }
  if (MotClePrenom.empty()) MotClePrenom = "0";
  BanniereBase = kBanniere;
  ecritures.push_back({kPositionEntete, Construire_Entete()});
  return ecritures;
}

void Ecrire_Parametres() {
  // Made before anything is written: a count out of range stops here.
  std::vector<Ecriture> ecritures = Ecritures_Parametres();
  const std::string entete = std::move(ecritures.back().octets);
  ecritures.pop_back();

  // What the last save holds and is rewritten here goes to the journal
  // first: the fixed area whole, then every piece elsewhere (the close has
  // journalled them already, with its blocks).
  Journaliser_ZoneFixe();
  for (const Ecriture& w : ecritures) {
    const auto taille = static_cast<int64_t>(w.octets.size());
    if (A_Journaliser(w.position, taille)) Journaliser_Etendue(w.position, w.position + taille - 1);
  }
  Synchroniser_Journal();
  for (const Ecriture& w : Fusionner(ecritures)) Ecrire_EnPlace(w.position, w.octets);

  // The header is the last write; it reaches the disk before the journal
  // goes. Once the journal holds the header of the last save, a crash before
  // the journal is deleted brings that save back whatever reached the disk;
  // a new base's header waits until everything it names is on the disk.
  if (FinBaseSauvee < kFinZoneFixe) {
    Point_Ecriture();
    FichierBase().Flush();
  }
  Ecrire_EnPlace(1, entete);
  Point_Ecriture();
  FichierBase().Flush();
  Valider_Journal();
  FinBaseSauvee = FinBase;
  BaseOuverte.clear();
}

void Valider_Journal() {
  Blanchir_Journalises();
  g_parametresJournalises.clear();
  ::Valider_Journal();
}

bool Ouvrir_Fichiers() {
  FichierBase().Close();
  BaseOuverte.clear();
  if (!vb::FileExists(CheminBase)) {
    Signaler(kMsgBaseIntrouvable);
    return false;
  }
  OctetsRemplaces rejeu;
  try {
    FichierBase().Open(CheminBase, vb::BinaryFile::Mode::ReadWrite, false);
    const int64_t taille = FichierBase().Lof();
    JournalTrouve journal;
    const bool avecJournal = vb::FileExists(CheminJournal);
    if (avecJournal && !Journal_AAppliquer(journal, taille)) {
      FichierBase().Close();
      return false;
    }
    // Nothing is applied before the header, as the replay will leave it,
    // is known to be an earlier-edition base's.
    if (int32_t raison = Verifier_Entete(Entete_ApresJournal(journal), taille)) return Refuser(raison);
    if (avecJournal) rejeu = Rejouer_Journal(journal);
  } catch (const vb::RuntimeError& e) {
    try {
      Defaire_Rejeu(rejeu);
    } catch (const vb::RuntimeError&) {
    }
    FichierBase().Close();
    Signaler(kMsgOuvertureImpossible, e.description());
    return false;
  }
  BaseOuverte = "1";

  std::vector<std::string> definitions;
  try {
    Initialiser_Colonnes();
    Vider_CachesListes();
    Vider_CachesTextes();
    Initialiser_Index();
    Initialiser_Documents();
    Initialiser_Evenements();
    Effacer_CacheIndice();
    Oublier_Incidents();
    // The journal flags of the stores' blocks: every block is journalled
    // before its first rewrite.
    Vider_Cartes();

    Lire_Parametres();
    if (!Parametres_Valides()) return Refuser(kMsgTableHorsBase, rejeu);

    Charger_TriPersonnes();
    Charger_TriDocuments();
    Charger_TriEvenements();
    TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = " ";
    Oublier_Incidents();
    Numeroter_References();
    for (int16_t i = 1; i <= NombreMotsCles; ++i) definitions.push_back(Lire_Indice(i));
  } catch (const std::exception&) {
    return Refuser(kMsgBaseEndommagee, rejeu);
  }

  Valider_Journal();
  Notifications().PersonHistoryCleared();
  Lire_LibellesDonnees(definitions, CodesDonneesIndividu, LibellesDonneesIndividu);
  Lire_LibellesDonnees(definitions, CodesDonneesMariage, LibellesDonneesMariage);
  if (!NomImage.empty()) Notifications().BackgroundPicture(NomImage);
  Notifications().CaptionChanged(DocumentTitre == 0 ? CheminBase : Lire_TitreDocument(DocumentTitre));
  return true;
}

bool Ouvrir_Base() {
  vb::Hourglass sablier;
  bool ouverte = Ouvrir_Fichiers();
  BaseModifiee = " ";
  return ouverte;
}

bool Nouvelle_Base() {
  if (!Ouverture::Vider_FichierBase()) return false;
  BaseOuverte = "1";
  Creer_Base();
  return true;
}

void Fermer_Fichiers() {
  if (BaseModifiee == "1" || TriPersonnesModifie == "1" || TriDocumentsModifie == "1" ||
      TriEvenementsModifie == "1") {
    BanniereBase = kBanniere;
    // Every block to be rewritten in place goes to the journal first, which
    // then reaches the disk once, before the first of those writes.
    Journaliser_Colonnes();
    Journaliser_Index();
    Journaliser_Tris();
    Journaliser_Documents();
    Journaliser_Evenements();
    Journaliser_Parametres();
    for (Champ c : {Champ::Sexe, Champ::Mere, Champ::Pere, Champ::Naissance, Champ::Deces, Champ::Nom, Champ::Texte,
                    Champ::Enfants, Champ::Unions, Champ::DebutMariage, Champ::FinMariage, Champ::Epouse,
                    Champ::Epoux, Champ::TexteMariage})
      Ecrire(c);
    if (TriPersonnesModifie == "1") {
      Ecrire_TriPersonnes();
      TriPersonnesModifie = " ";
    }
    Ecrire_Index();
    Ecrire_Documents();
    if (TriDocumentsModifie == "1") {
      Ecrire_TriDocuments();
      TriDocumentsModifie = " ";
    }
    Ecrire(Champ::Documents);
    Ecrire(Champ::Liens);
    Ecrire_Evenements();
    Ecrire(Champ::Evenements);
    if (TriEvenementsModifie == "1") {
      Ecrire_TriEvenements();
      TriEvenementsModifie = " ";
    }
    Ecrire_Parametres();
  }
  FichierBase().Close();
}

void Fermer_Base() {
  vb::Hourglass sablier;
  Sauver_ReglagesBase(CheminBase);
  Fermer_Fichiers();
  BaseOuverte.clear();
  BaseModifiee = " ";
  if (Placer_EnTete(HistoriqueBases, CheminBase)) {
    Sauver_Historique(HistoriqueBases);
    Notifications().RecentBasesChanged();
  }
}

bool Enregistrer_Base() {
  Fermer_Base();
  return Ouverture::Rouvrir_FichierBase();
}

void Allouer_DebordementPersonnes() {
  PositionDebordementPersonnes = Ajouter_Base(std::string(kTailleDebordementPersonnes, '\0'));
}

void Maj_DebordementPersonnes(int32_t ancienMax) {
  if (ancienMax <= kSeuilDebordementPersonnes && NumeroMaxPersonne > kSeuilDebordementPersonnes &&
      PositionDebordementPersonnes == 0)
    Allouer_DebordementPersonnes();
}

}  // namespace legacy
