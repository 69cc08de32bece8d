// What a GEDCOM import did not keep as the file has it: the listing in the
// side file beside the new base, and the summary shown at the end of the run.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/importer_gedcom.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

namespace {

constexpr int32_t kMsgDetailImpossible = 2605;
constexpr int32_t kMsgTerminee = 2860, kMsgLus = 2861, kMsgDetail = 2862, kMsgSansNom = 2870,
                  kMsgSansUnion = 2871;

// The text that follows the count of each kind, in the order they are listed.
struct Rubrique {
  Omission sorte;
  int32_t message;
  bool balises;  // the text names the tags concerned (&1)
};
constexpr Rubrique kRubriques[] = {
    {Omission::SansPlace, 2864, true},      {Omission::NonLue, 2865, true},
    {Omission::Coordonnees, 2866, false},   {Omission::Enregistrement, 2867, true},
    {Omission::AutreNom, 2868, false},      {Omission::Calendrier, 2869, true},
    {Omission::Julien, 2876, false},        {Omission::SansConjoint, 2877, false},
    {Omission::Renvoi, 2872, true},         {Omission::Coupee, 2873, true},
    {Omission::Boucle, 2878, true},         {Omission::Caracteres, 2863, false},
};

std::string Nombre(size_t n) { return std::to_string(n); }

}  // namespace

void Import::Signaler(Omission sorte, std::string_view b, std::string_view v, bool brute) {
  Signalement& s = signalements.emplace_back();
  s.sorte = sorte;
  // The record in hand is in the pool once, whatever it lists.
  const std::string_view r = std::string_view(renvoi).substr(0, 0xFFFF);
  if (dernierEnregistrement == std::string::npos ||
      std::string_view(textesEnregistrements).substr(dernierEnregistrement) != r) {
    dernierEnregistrement = textesEnregistrements.size();
    textesEnregistrements.append(r);
  }
  s.enregistrementDebut = static_cast<uint32_t>(dernierEnregistrement);
  s.enregistrementLongueur = static_cast<uint16_t>(r.size());
  auto it = numerosBalises.find(b);
  if (it == numerosBalises.end()) {
    it = numerosBalises.emplace(b, static_cast<uint32_t>(balisesSignalees.size())).first;
    balisesSignalees.emplace_back(b);
  }
  s.balise = it->second;
  s.valeurDebut = static_cast<uint32_t>(textesSignales.size());
  // Its places are of 32 bits: past 4 GB of values, a value is named without its text.
  if (textesSignales.size() + 3 * v.size() >= 0xFFFFFFFFu) return;
  if (brute) textesSignales.append(v);
  else cp1252::AppendUtf8(textesSignales, v);
  s.valeurLongueur = static_cast<uint32_t>(textesSignales.size() - s.valeurDebut);
}

void Import::Nommer_Signalements(const std::string& concerne) {
  if (premierSignalement < signalements.size()) {
    const auto n = static_cast<int32_t>(concernes.size());
    const size_t debut = concernesUtf8.size();
    cp1252::AppendUtf8(concernesUtf8, concerne);
    concernes.emplace_back(debut, concernesUtf8.size() - debut);
    for (size_t i = premierSignalement; i < signalements.size(); ++i) signalements[i].concerne = n;
  }
  premierSignalement = signalements.size();
}

std::string Import::Nom_Personne(int32_t p) {
  if (p <= 0) return {};
  std::string nom = Lire_Prenom(p);
  nom += ' ';
  nom += Lire_Nom(p);
  return nom.front() == ' ' || nom.back() == ' ' ? vb::Trim(nom) : nom;
}

const std::string& Import::Nom_Connu(int32_t p) {
  const auto n = static_cast<size_t>(p);
  if (n >= nomsConnus.size()) {
    nomsConnus.resize(std::max(n + 1, 2 * nomsConnus.size()));
    nomsLus.resize(nomsConnus.size());
  }
  if (!nomsLus[n]) {
    nomsConnus[n] = Nom_Personne(p);
    nomsLus[n] = true;
  }
  return nomsConnus[n];
}

void Import::Compter_Enregistrement(std::string_view sorte) {
  if (sorte.empty() || sorte == "HEAD" || sorte == "TRLR") return;
  for (auto& [s, n] : enregistrementsLus)
    if (s == sorte) {
      ++n;
      return;
    }
  enregistrementsLus.emplace_back(sorte, 1);
}

void Import::Compte_Rendu(const std::string& cheminBase) {
  std::vector<std::string> lignes;
  lignes.push_back(Remplacer_Param2(Remplacer_Param1(Message(kMsgTerminee), Nombre(static_cast<size_t>(NumeroMaxPersonne))),
                                    Nombre(static_cast<size_t>(NumeroMaxMariage))));
  std::string lus;
  for (const auto& [sorte, n] : enregistrementsLus) lus += (lus.empty() ? "" : ", ") + Nombre(static_cast<size_t>(n)) + " " + sorte;
  if (!lus.empty()) lignes.push_back(Remplacer_Param1(Message(kMsgLus), lus));
  if (personnesSansNom > 0)
    lignes.push_back(Remplacer_Param1(Message(kMsgSansNom), Nombre(static_cast<size_t>(personnesSansNom))));
  if (NumeroMaxMariage == 0 && famillesDeuxConjoints > 0)
    lignes.push_back(Remplacer_Param1(Message(kMsgSansUnion), Nombre(static_cast<size_t>(famillesDeuxConjoints))));

  // One heading a kind: its count, its text with the tags concerned; then
  // one line a value, in the order they were listed.
  std::vector<std::vector<const Signalement*>> parSorte(std::size(kRubriques));
  for (const Signalement& s : signalements) {
    for (size_t r = 0; r < std::size(kRubriques); ++r) {
      if (kRubriques[r].sorte == s.sorte) {
        parSorte[r].push_back(&s);
        break;
      }
    }
  }
  std::vector<std::string> titres;
  for (size_t r = 0; r < std::size(kRubriques); ++r) {
    if (parSorte[r].empty()) continue;
    // The heading names eight tags and says whether there are more: the
    // first nine found tell it all.
    std::vector<std::string_view> balises;
    for (const Signalement* s : parSorte[r]) {
      if (balises.size() > 8) break;
      std::string_view nom = Balise_Signalee(*s);
      if (kRubriques[r].sorte == Omission::Calendrier) {
        // The calendar's escape, as the file writes it.
        const std::string_view v = Valeur_Signalee(*s);
        const size_t debut = v.find("@#D"), fin = v.find('@', debut + 1);
        nom = v.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut + 1);
      }
      if (std::find(balises.begin(), balises.end(), nom) == balises.end()) balises.push_back(nom);
    }
    std::string liste;
    for (size_t i = 0; i < balises.size(); ++i) {
      if (i == 8) {
        liste += ", …";
        break;
      }
      if (i) liste += ", ";
      liste += balises[i];
    }
    std::string texte = Message(kRubriques[r].message);
    if (kRubriques[r].balises) texte = Remplacer_Param1(texte, liste);
    titres.push_back(Nombre(parSorte[r].size()) + " " + texte);
  }

  const size_t slash = cheminBase.find_last_of('/'), point = cheminBase.find_last_of('.');
  const std::string souche =
      point == std::string::npos || (slash != std::string::npos && point < slash) ? cheminBase : cheminBase.substr(0, point);
  const std::string chemin = souche + ".import.txt";
  FichierCompteRendu.clear();
  std::string erreurDetail;
  try {
    if (titres.empty()) {
      // The listing of an earlier import of the same name says nothing of this one.
      if (vb::FileExists(chemin)) vb::Kill(chemin);
    } else {
      // The listing is written a megabyte at a time.
      constexpr size_t kMorceau = 1 << 20;
      vb::TextWriter w;
      w.Open(chemin);
      std::string l;
      l.reserve(kMorceau + (1 << 16));
      const auto ecrire = [&] {
        if (l.size() < kMorceau) return;
        w.Write(l);
        l.clear();
      };
      // A record, a tag: most are ASCII, their own UTF-8.
      const auto utf8 = [&l](std::string_view texte) {
        if (std::all_of(texte.begin(), texte.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
          l += texte;
        else
          cp1252::AppendUtf8(l, texte);
      };
      for (const std::string& ligne : lignes) {
        cp1252::AppendUtf8(l, ligne);
        l += kCrLf;
      }
      l += kCrLf;
      size_t t = 0;
      for (size_t r = 0; r < std::size(kRubriques); ++r) {
        if (parSorte[r].empty()) continue;
        if (t > 0) l += kCrLf;
        cp1252::AppendUtf8(l, titres[t++]);
        l += kCrLf;
        for (const Signalement* s : parSorte[r]) {
          utf8(Enregistrement_Signale(*s));
          l += '\t';
          utf8(Balise_Signalee(*s));
          l += '\t';
          l += Valeur_Signalee(*s);
          if (s->concerne >= 0) {
            const auto [debut, longueur] = concernes[static_cast<size_t>(s->concerne)];
            if (longueur > 0) {
              l += '\t';
              l.append(concernesUtf8, debut, longueur);
            }
          }
          l += kCrLf;
          ecrire();
        }
      }
      w.Write(l);
      w.Close();
      FichierCompteRendu = chemin;
    }
  } catch (const vb::RuntimeError& e) {
    // A listing cut short (a full disk) is not named as the detail: it goes,
    // and the summary says why there is none.
    if (!titres.empty()) {
      erreurDetail = e.description();
      try {
        if (vb::FileExists(chemin)) vb::Kill(chemin);
      } catch (const vb::RuntimeError&) {
      }
    }
  }
  if (!titres.empty()) {
    lignes.push_back(erreurDetail.empty()
                         ? Remplacer_Param1(Message(kMsgDetail), FichierCompteRendu)
                         : Remplacer_Param2(Remplacer_Param1(Message(kMsgDetailImpossible), chemin), erreurDetail));
    for (const std::string& t : titres) lignes.push_back("- " + t);
  }
  std::string texte;
  for (const std::string& l : lignes) texte += (texte.empty() ? "" : "\n") + l;
  vb::MsgBox(texte, vb::vbOKOnly | vb::vbInformation);
}

}  // namespace gedcom
