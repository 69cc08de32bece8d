#include "exchange/registers/importer_ascendance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/orders.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "common/line_split.h"
#include "common/message.h"
#include "exchange/registers/registres.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace {

constexpr int32_t kMsgLigne = 979, kMsgRepete = 2974, kMsgLimite = 2934;
const std::string kCrLf = "\r\n";

// "day/month", or the one of the two that is given.
std::string Jour_Mois(const std::string& jour, const std::string& mois) {
  if (jour.empty()) return mois;
  if (mois.empty()) return jour;
  return std::string(jour).append("/").append(mois);
}

// Whether the field opens with a number (a sign or a point may lead).
bool Nombre_EnTete(const std::string& champ) {
  size_t i = 0;
  if (i < champ.size() && (champ[i] == '+' || champ[i] == '-')) ++i;
  if (i < champ.size() && champ[i] == '.') ++i;
  return i < champ.size() && champ[i] >= '0' && champ[i] <= '9';
}

// The person number of field 1: its leading number rounded, 0 when it is
// none of the numbers a base can hold.
int32_t Numero_Sosa(const std::string& champ) {
  const double v = vb::Val(champ);
  if (!std::isfinite(v) || v < 0.5 || v > registres::Capacites_Import().personnes + 0.5) return 0;
  const int32_t n = vb::CLng(v);
  return n >= 1 && n <= registres::Capacites_Import().personnes ? n : 0;
}

bool Champs_Vides(const ChampsLigne& c) {
  for (size_t k = 1; k < c.size(); ++k)
    if (!c[k].empty()) return false;
  return true;
}

// A line read: the person number and the fields.
struct Ancetre {
  int32_t n, ligne;
  ChampsLigne champs;
};

void Ecrire_Personne(const Ancetre& a) {
  const ChampsLigne& f = a.champs;
  const int32_t n = a.n;
  Ecrire_AnneeNaissance(n, f[8]);
  Ecrire_AnneeDeces(n, f[12]);
  Ecrire_Sexe(n, n == 1 ? f[4] : (n % 2 == 0 ? "H" : "F"));
  Ecrire_Identite(n, std::string(f[3]).append(";").append(f[2]).append(";;").append(Jour_Mois(f[6], f[7])).append(";").append(Jour_Mois(f[10], f[11])));
  std::string texte = std::string("|").append(Coder_Cle(f[3])).append(" \xB6").append(Coder_Cle(f[2]));
  if (!f[9].empty()) texte.append(" $").append(Coder_Cle(f[9]));
  if (!f[13].empty()) texte.append(" ~").append(Coder_Cle(f[13]));
  if (!f[5].empty()) texte.append(kCrLf).append("OCCU \\").append(Coder_Cle(f[5]));
  Ecrire_TextePersonne(n, texte);
  // A parent of its child, whether or not the child has a line.
  const int32_t c = n / 2;
  if (c == 0) return;
  if (n % 2 == 0) Ecrire_Pere(c, n);
  else Ecrire_Mere(c, n);
  Maj_EnfantsPersonne(n, c, "A");
}

// The union c of the couple 2c, 2c + 1 from the lines of the couple:
// husband and wife when both have a line; the marriage year and text of
// each line that gives them, in the order of the lines, so that a later
// line replaces what an earlier one wrote. A union with a year or a text
// counts, even without its spouses.
void Ecrire_Couple(int32_t c, const Ancetre* pere, const Ancetre* mere) {
  if (pere && mere) {
    if (NumeroMaxMariage < c) NumeroMaxMariage = c;
    Ecrire_Epoux(c, pere->n);
    Ecrire_Epouse(c, mere->n);
    // Each spouse has no other union: the lists are empty.
    for (int32_t p : {pere->n, mere->n})
      if (Union_Personne(p, 1) == 0) Maj_UnionsPersonne(p, c, "A");
  }
  const Ancetre* lignes[] = {pere, mere};
  if (pere && mere && mere->ligne < pere->ligne) std::swap(lignes[0], lignes[1]);
  for (const Ancetre* a : lignes) {
    if (!a) continue;
    const ChampsLigne& f = a->champs;
    const std::string jour = Jour_Mois(f[14], f[15]);
    std::string mariage = jour.empty() ? std::string() : std::string(jour).append(" ");
    if (!f[17].empty()) mariage.append("@").append(Coder_Cle(f[17]));
    if (f[16].empty() && mariage.empty()) continue;
    if (NumeroMaxMariage < c) NumeroMaxMariage = c;
    if (!f[16].empty()) Ecrire_AnneeDebutMariage(c, f[16]);
    if (!mariage.empty()) Ecrire_TexteMariage(c, mariage);
  }
}

// The persons of the lines, in the person order as read; then their
// records in the order of their numbers, couple by couple, so that the
// record stores are written block after block whatever the order of the
// list (each person and each union is written from its own lines only, so
// the records are those of the lines taken in their order).
void Ecrire_Ancetres(const std::vector<Ancetre>& ancetres, const std::unordered_map<int32_t, size_t>& lus) {
  for (const Ancetre& a : ancetres) {
    registres::Monter_NumeroMaxPersonne(a.n);
    ++NbPersonnesTriees;
    Placer_TriPersonnes(NbPersonnesTriees, a.n);
  }
  std::vector<const Ancetre*> ordre;
  ordre.reserve(ancetres.size());
  for (const Ancetre& a : ancetres) ordre.push_back(&a);
  std::sort(ordre.begin(), ordre.end(), [](const Ancetre* x, const Ancetre* y) { return x->n < y->n; });
  const auto ligne_de = [&](int32_t n) -> const Ancetre* {
    const auto i = lus.find(n);
    return i == lus.end() ? nullptr : &ancetres[i->second];
  };
  for (const Ancetre* a : ordre) {
    Ecrire_Personne(*a);
    const int32_t c = a->n / 2;
    if (c == 0) continue;
    // The couple once, at its wife's line or at a husband without one.
    if (a->n % 2 == 1) Ecrire_Couple(c, ligne_de(a->n - 1), a);
    else if (!ligne_de(a->n + 1)) Ecrire_Couple(c, a, nullptr);
  }
}

void Arret(int32_t message, int32_t ligne) {
  vb::MsgBox(Remplacer_Param1(Lire_Message(message), std::to_string(ligne)), vb::vbOKOnly);
}

}  // namespace

bool Importer_Ascendance() {
  registres::Import import;
  vb::Hourglass sablier;
  try {
    const std::string texte = registres::Texte_Transcription(vb::ReadAll(NomFichier));
    if (!import.Commencer("")) return false;
    // Names shown first name then surname, and nothing after them.
    AffichageNom.fill({});
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    vb::LineReader lecteur;
    lecteur.OpenView(texte);
    std::string ligne;
    std::vector<Ancetre> ancetres;
    // The place in `ancetres` of each number read.
    std::unordered_map<int32_t, size_t> lus;
    int32_t numero = 0;
    while (lecteur.ReadLine(ligne)) {
      ++numero;
      Ancetre a{0, numero, {}};
      Decouper_LigneAscendance(ligne, a.champs);
      const ChampsLigne& champs = a.champs;
      // A row of empty cells, as spreadsheets write them after the last line.
      if (champs[1] != "Erreur" && Champs_Vides(champs)) continue;
      // A header: a first line that holds no number.
      if (numero == 1 && champs[1] != "Erreur" && !Nombre_EnTete(champs[1])) continue;
      a.n = champs[1] == "Erreur" || !Nombre_EnTete(champs[1]) ? 0 : Numero_Sosa(champs[1]);
      if (a.n == 0) {
        if (ancetres.empty()) return registres::Sans_Acte(import, numero);
        Arret(kMsgLigne, numero);
        break;
      }
      if (const auto deja = lus.find(a.n); deja != lus.end()) {
        vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgRepete), std::to_string(numero)),
                                    std::to_string(ancetres[deja->second].ligne)),
                   vb::vbOKOnly);
        break;
      }
      lus.emplace(a.n, ancetres.size());
      ancetres.push_back(std::move(a));
    }
    if (ancetres.empty()) return registres::Sans_Acte(import, 0);
    Ecrire_Ancetres(ancetres, lus);
    return import.Terminer();
  } catch (const vb::RuntimeError& e) {
    import.Echec(e.description());
  } catch (const std::bad_alloc&) {
    import.Echec(Lire_Message(kMsgLimite));
  }
  return false;
}
