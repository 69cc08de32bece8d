/*
 * Builds a new base from a register transcription, one line per act. Importer_Releve reads the
 * file, passes over the header, lets its Genre split each line and check the room, then calls the
 * writer, which adds the act's records through Import. Commencer must come first and either
 * Terminer or Abandonner last. In between, the base is filled through global counters and sort
 * lists, and it replaces the old one only in Terminer. The free functions turn typed years, days
 * and ages into stored values.
 */
#include "exchange/registers/registres.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/notifications.h"
#include "base/orders.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/stored_text.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "exchange/base_neuve.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/utf8_text.h"

namespace registres {

namespace {

constexpr int32_t kMsgTitre = 837, kMsgEvenement = 644, kMsgEchec = 2930, kMsgTypeDocument = 967;
constexpr int32_t kMsgReleve = 976, kMsgLigne = 979, kMsgBasePleine = 2989, kMsgLimite = 2934;
constexpr int32_t kMsgAucunActe = 2840, kMsgAucunActeLigne = 2841, kMsgCoupes = 2842;

bool Chiffres(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Date_Reelle(int j, int m, int a) {
  if (m < 1 || m > 12 || j < 1) return false;
  static const int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int n = jours[m - 1];
  if (m == 2 && ((a % 4 == 0 && a % 100 != 0) || a % 400 == 0)) n = 29;
  return j <= n;
}

int Nombre(const std::string& s) { return Chiffres(s) && s.size() <= 2 ? std::stoi(s) : -1; }

}  // namespace

// NUL parts the pieces of an event's main text in Nouvel_Evenement, so one from the input would
// shift the pieces after it. Both replacements keep the length.
std::string Stockable(std::string texte) {
  for (char& c : texte) {
    if (c == '#') c = '*';
    else if (c == '\0') c = ' ';
  }
  return texte;
}

// The replacement comes after the conversion, so it sees the characters that will be stored.
std::string Texte_Transcription(std::string octets) {
  return Stockable(cp1252::FromFileText(std::move(octets)));
}

// One or two digits are completed, 29 to 2029 and 30 to 1930. Longer years must reach 100: "0175"
// is 175, "050" is refused. The limit of four digits also keeps std::stoi from overflowing.
bool Lire_Annee(const std::string& champ, int& annee) {
  if (!Chiffres(champ) || champ.size() > 4) return false;
  annee = std::stoi(champ);
  if (champ.size() <= 2) annee += annee < 30 ? 2000 : 1900;
  return annee >= 100 || champ.size() <= 2;
}

// Only the year is required. 31/4/1750 becomes 1 April 1750, and an unusable month gives 1
// January, so the act still gets a place in the order of days. When the year fails, numero is left
// as it was.
bool Jour_Acte(const std::string& jour, const std::string& mois, const std::string& annee, int32_t& numero) {
  int a = 0;
  if (!Lire_Annee(annee, a)) return false;
  const int j = Nombre(jour), m = Nombre(mois);
  if (Date_Reelle(j, m, a)) numero = vb::DateSerial(a, m, j);
  else if (Date_Reelle(1, m, a)) numero = vb::DateSerial(a, m, 1);
  else numero = vb::DateSerial(a, 1, 1);
  return true;
}

// An age of zero leaves the year empty here, whereas Annee_Moins turns the same zero into annee
// itself.
std::string Annee_Naissance(int annee, double age) { return age != 0 ? Annee_Moins(annee, age) : std::string(); }

// The range is tested before the cast to int, which would be undefined for a huge value. A
// fraction is kept, so 1750 less 25.5 gives "1724.5". A negative or infinite age gives an empty
// text.
std::string Annee_Moins(int annee, double age) {
  if (!std::isfinite(age) || age < 0) return {};
  const double n = annee - age;
  if (n < vb::kMinYear || n > vb::kMaxYear) return {};
  char texte[32];
  if (n == std::floor(n)) std::snprintf(texte, sizeof texte, "%d", static_cast<int>(n));
  else std::snprintf(texte, sizeof texte, "%.15g", n);
  return texte;
}

// The day and month come back as typed: "12-03-1720" gives "12/03" and "12 mars 1720" gives
// "12/3". Neither output is set when the text is no date.
bool Lire_Date(const std::string& texte, int& annee, std::string& jourMois) {
  // "-" and "." part the day, the month and the year as "/" and blanks do;
  // the first of a month may be written with its word ("1er mars 1720").
  std::string t = Remplacer_Premier(texte);
  std::replace_if(t.begin(), t.end(), [](char c) { return c == '-' || c == '.'; }, '/');
  int32_t numero = 0;
  if (!Lire_DateOrdre(t, "dd/mm/yyyy", numero)) return false;
  int mois = 0, jour = 0;
  vb::YmdOfDay(numero, annee, mois, jour);
  // The day and the month as typed, a month given by its name by its number.
  std::vector<std::string> parties;
  for (size_t i = 0; i < t.size();) {
    const size_t fin = std::min(t.find_first_of(" /", i), t.size());
    if (fin > i) parties.push_back(t.substr(i, fin - i));
    i = fin + 1;
  }
  const auto nom = std::find_if(parties.begin(), parties.end(), [](const std::string& p) { return !Chiffres(p); });
  if (nom == parties.end()) jourMois = parties[0] + "/" + parties[1];
  else jourMois = (nom == parties.begin() ? parties[1] : parties[0]) + "/" + std::to_string(mois);
  return true;
}

// annee is an output too, since counting back days can cross into another year: the day before 1
// January 1750 gives "31/12" and 1749.
std::string Jour_Mois(int32_t jour, int& annee) {
  int m = 0, j = 0;
  vb::YmdOfDay(jour, annee, m, j);
  char texte[24];
  std::snprintf(texte, sizeof texte, "%02d/%02d", j, m);
  return texte;
}

static_assert(kCapaciteTelvora2001 == kMaxEnregistrements);

namespace {
bool g_capacitesFixees = false;
CapacitesBase g_capacites{};
}  // namespace

CapacitesBase Capacites_Import() {
  return g_capacitesFixees ? g_capacites : Capacites_Base(EditionCourante());
}

// Copies the limits, so the caller's object may go away. They hold for every later import until a
// call with nullptr brings back those of the current edition.
void Fixer_CapacitesImport(const CapacitesBase* capacites) {
  g_capacitesFixees = capacites != nullptr;
  if (capacites) g_capacites = *capacites;
}

void Monter_NumeroMaxPersonne(int32_t n) {
  if (n <= NumeroMaxPersonne) return;
  const int32_t ancien = NumeroMaxPersonne;
  NumeroMaxPersonne = n;
  Maj_DebordementPersonnes(ancien);
}

// The sums are made in 64 bits, so counts near the int32_t limit do not wrap. Reaching a limit
// exactly is allowed: with 4 persons stored and room for 5, 1 more fits and 2 do not.
bool Place_Suffisante(int32_t personnes, int32_t unions, int32_t evenements) {
  const CapacitesBase c = Capacites_Import();
  return int64_t{NbPersonnesTriees} + personnes <= c.personnes && int64_t{NumeroMaxMariage} + unions <= c.unions &&
         int64_t{NumeroMaxEvenement} + evenements <= c.evenements;
}

Import::Import() = default;

Import::~Import() = default;

// Opens the work base and resets the global counts, so that records are numbered from 1. False
// means that no import is under way. Without a title, no document is recorded for the source file.
bool Import::Commencer(const std::string& titre) {
  base_ = std::make_unique<BaseNeuve>();
  if (!base_->Commencer()) {
    base_.reset();
    return false;
  }
  // The records and texts appended go to the disk in large writes; the base
  // reaches it whole when it is put in place.
  FichierBase().HoldAppends(1 << 20);
  NbPersonnesTriees = NumeroMaxPersonne = NumeroMaxMariage = NumeroMaxEvenement = 0;
  NombreEvenements = 0;
  TriPersonnes.clear();
  // Names shown first names first.
  AffichageNom[1] = "FNAM";
  AffichageNom[2] = "OFNM";
  AffichageNom[3] = "BIRN";

  DemandeArret = false;
  vb::JobHost& travail = vb::Jobs();
  cadre_ = std::make_unique<vb::Job>(Lire_Message(kMsgTitre));
  travail.SetCancelEnabled(false);
  travail.SetLine1("");
  travail.SetLine2("");

  // Event numbers start at 1; slot 0 is a filler so that they index jours_ directly.
  jours_.assign(1, 0);
  ordre_.clear();
  if (titre.empty()) return true;
  std::string fichier = NomFichier;
  std::replace(fichier.begin(), fichier.end(), '#', '*');
  std::replace(fichier.begin(), fichier.end(), '\xFF', '*');
  NumeroMaxDocument = 1;
  std::vector<std::string> parties = {Stockable(titre), fichier, Lire_Message(kMsgTypeDocument)};
  // The record after its comment position, within what its reader reads back.
  Couper_Parties(parties, kLongueurTexteLisible);
  Ecrire_Document(1, Construire_FicheDocument(0, parties[0], parties[1], parties[2]));
  Notifications().CaptionChanged(Lire_TitreDocument(1));
  NombreDocuments = 1;
  TriDocuments = Coder_NumeroListe(1);
  TriDocumentsModifie = "1";
  DocumentTitre = 1;
  return true;
}

std::string Import::Lisible(const std::string& texte) {
  if (texte.size() <= kLongueurTexteLisible) return texte;
  Noter_Coupure();
  return texte.substr(0, kLongueurTexteLisible);
}

// Cutting the tail could lose whole parts at the end, so the parts are shortened and joined again.
// Their number and order stay, which a reader that splits on separateur depends on.
std::string Import::Lisible_Parties(const std::string& texte, char separateur) {
  if (texte.size() <= kLongueurTexteLisible) return texte;
  std::vector<std::string> parties;
  for (size_t debut = 0;;) {
    const size_t fin = texte.find(separateur, debut);
    parties.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  Couper_Parties(parties, kLongueurTexteLisible);
  Noter_Coupure();
  std::string t = parties[0];
  for (size_t k = 1; k < parties.size(); ++k) t.append(1, separateur).append(parties[k]);
  return t;
}

// ordre_ holds event numbers sorted by day, while jours_ holds days by event number. Ranks count
// from 1: with events 1 and 2 on days 10 and 30, event 3 on day 20 gets rank 2 and the order
// becomes 1, 3, 2.
void Import::Ajouter_Evenement(int32_t evenement, int32_t jour) {
  if (jours_.size() <= static_cast<size_t>(evenement)) jours_.resize(static_cast<size_t>(evenement) + 1);
  jours_[static_cast<size_t>(evenement)] = jour;
  const int32_t r = Rang_Insertion(static_cast<int32_t>(ordre_.size()), jour, [this](int32_t i) {
    return jours_[static_cast<size_t>(ordre_[static_cast<size_t>(i - 1)])];
  });
  ordre_.insert(ordre_.begin() + (r - 1), evenement);
  ++NombreEvenements;
  TriEvenementsModifie = "1";
}

// Must run before the act's persons are made, because Nouvelle_Personne links them to evenement_.
// The two texts are appended first, as the header written after them holds what Ajouter_TexteDiese
// returned.
int32_t Import::Nouvel_Evenement(const std::string& note, const std::string& texte, int32_t jour) {
  // Each text within what the event's reader reads back: a longer note is
  // cut at its end, the longest parts of the main text at theirs.
  const int32_t commentaire = TextesFiches::Ajouter_TexteDiese(Lisible(note));
  evenement_ = ++NumeroMaxEvenement;
  const int32_t principal = TextesFiches::Ajouter_TexteDiese(Lisible_Parties(texte, '\0'));
  Ecrire_EnteteEvenement(evenement_, Construire_EnteteEvenement(jour, commentaire, 0, 0, principal));
  Ajouter_Evenement(evenement_, jour);
  return evenement_;
}

// The link is written on both sides, person to event and event to person. The rank given to
// Placer_TriPersonnes is just the order of creation; Terminer sorts the list.
int32_t Import::Nouvelle_Personne(const Fiche& p) {
  const int32_t n = ++NbPersonnesTriees;
  Monter_NumeroMaxPersonne(n);
  Maj_EvenementsPersonne(n, evenement_, p.role, "A");
  Maj_LiensEvenement(evenement_, n, "A");
  Placer_TriPersonnes(n, n);
  Ecrire_AnneeDeces(n, p.deces);
  Ecrire_Sexe(n, p.sexe);
  Ecrire_AnneeNaissance(n, p.naissance);
  Ecrire_Identite(n, p.identite);
  Ecrire_TextePersonne(n, p.texte);
  return n;
}

int32_t Import::Nouvelle_Union(int32_t homme, int32_t femme) {
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, homme);
  Ecrire_Epouse(m, femme);
  Maj_UnionsPersonne(homme, m, "A");
  Maj_UnionsPersonne(femme, m, "A");
  return m;
}

void Import::Lier_Pere(int32_t enfant, int32_t pere) {
  Ecrire_Pere(enfant, pere);
  Maj_EnfantsPersonne(pere, enfant, "A");
}

void Import::Lier_Mere(int32_t enfant, int32_t mere) {
  Ecrire_Mere(enfant, mere);
  Maj_EnfantsPersonne(mere, enfant, "A");
}

void Import::Progression(int32_t acte) {
  if (acte % 100 == 0) vb::Jobs().SetLine2(Lire_Message(kMsgEvenement) + " " + std::to_string(acte));
}

// Turns the order kept in memory into the base's event list and sorts the persons. base_ and the
// job are released even when the base cannot be put in place; false then comes back and
// BaseOuverte is not set.
bool Import::Terminer() {
  TriEvenements.clear();
  TriEvenements.reserve(ordre_.size() * static_cast<size_t>(Taille_NumeroListe()));
  for (int32_t e : ordre_) TriEvenements += Coder_NumeroListe(e);
  Monter_NumeroMaxPersonne(NbPersonnesTriees);
  ModeTri = "2";
  Trier_Personnes(TriPersonnes);
  TriPersonnesModifie = "1";
  BaseModifiee = "1";
  // The surname index is built in the work file: what can fail is done
  // before the new base takes the place of the old one.
  std::string code = "BIRN";
  Ecrire_Indice(1, "|", code, FinBase + 41);
  Construire_Index("|");
  const bool ouverte = base_->Mettre_EnPlace();
  base_.reset();
  cadre_.reset();
  if (!ouverte) return false;
  BaseOuverte = "1";
  PersonneAffichee = NbPersonnesTriees > 0 ? 1 : 0;
  return true;
}

// May be called again, or after Terminer: base_ is then null and nothing is undone.
void Import::Abandonner() {
  if (base_) base_->Abandonner();
  base_.reset();
  cadre_.reset();
}

void Import::Echec(const std::string& cause) {
  Abandonner();
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), cause), vb::vbOKOnly | vb::vbExclamation);
}

void Import::Signaler_Coupures() const { Dire_LignesCoupees(kMsgCoupes, coupees_); }

// Lines are treated in rising order, so comparing with the last one noted is enough to list a line
// once, even when its note and its main text are both cut.
void Import::Noter_Coupure() {
  if (coupees_.empty() || coupees_.back() != ligne_) coupees_.push_back(ligne_);
}

std::string Gauche(const std::string& s) {
  const size_t p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}

std::string Droite(const std::string& s) {
  const size_t p = s.find_last_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(0, p + 1);
}

std::string Forme_Courte(const std::string& nom, const std::string& prenoms) {
  return std::string("|").append(Coder_Cle(nom)).append(" \xB6").append(Coder_Cle(prenoms));
}

namespace {

// A row of empty cells, as spreadsheets write them after the last act.
bool Champs_Vides(const ChampsLigne& c) {
  for (size_t k = 1; k < c.size(); ++k)
    if (!c[k].empty() && c[k] != "?") return false;
  return true;
}

}  // namespace

// Drops the work base before telling the user. ligne is 0 when the file held no act, otherwise the
// number of the bad line met before any act. The result is false so that the caller can return it
// directly.
bool Sans_Acte(Import& import, int32_t ligne) {
  import.Abandonner();
  const std::string fichier = NomFichier;
  if (ligne == 0) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgAucunActe), fichier), vb::vbOKOnly | vb::vbExclamation);
  } else {
    vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgAucunActeLigne), fichier), std::to_string(ligne)),
               vb::vbOKOnly | vb::vbExclamation);
  }
  return false;
}

bool Importer_Releve(const Genre& genre, const std::string& saisie, const Ecrivain& ecrire) {
  const std::string paroisse = Stockable(saisie);
  Import import;
  vb::Hourglass sablier;
  try {
    const std::string texte = Texte_Transcription(vb::ReadAll(NomFichier));
    if (!import.Commencer(std::string(Lire_Message(kMsgReleve)).append(" ").append(genre.libelle).append(" ").append(paroisse)))
      return false;
    if (genre.residence) {
      // The residence keyword, not shown.
      CodesDonneesIndividu[4] = "%";
      LibellesDonneesIndividu[4] = "RESI";
      AffichageDonneesIndividu[4] = " ";
    }
    vb::LineReader lecteur;
    lecteur.OpenView(texte);
    std::string ligne;
    ChampsLigne champs;
    int32_t numero = 1, actes = 0;
    lecteur.ReadLine(ligne);
    while (lecteur.ReadLine(ligne)) {
      ++numero;
      genre.decouper(ligne, champs);
      for (size_t k = genre.champs + 1; genre.champs != 0 && k < champs.size(); ++k) champs[k].clear();
      // "Erreur" in the first cell marks a line refused by the splitter; it has to reach the test
      // below rather than be skipped as empty.
      if (champs[1] != "Erreur" && Champs_Vides(champs)) continue;
      int32_t jour = 0;
      int annee = 0;
      if (champs[1] == "Erreur" || !Jour_Acte(champs[1], champs[2], champs[3], jour) || !Lire_Annee(champs[3], annee)) {
        // A bad line before any act gives up the new base; after at least one act, the loop only
        // stops and the acts already written are kept.
        if (actes == 0) return Sans_Acte(import, numero);
        vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgLigne), std::to_string(numero)), vb::vbOKOnly);
        break;
      }
      // Checked before ecrire, so that an act without room leaves no records behind.
      if (!genre.place(champs)) {
        vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgBasePleine), std::to_string(numero)), vb::vbOKOnly);
        break;
      }
      import.Ligne(numero);
      ecrire(champs, annee, jour, import);
      import.Progression(++actes);
    }
    if (actes == 0) return Sans_Acte(import, 0);
    if (!import.Terminer()) return false;
    import.Signaler_Coupures();
    return true;
  } catch (const vb::RuntimeError& e) {
    import.Echec(e.description());
  } catch (const std::bad_alloc&) {
    import.Echec(Lire_Message(kMsgLimite));
  }
  return false;
}

}  // namespace registres
