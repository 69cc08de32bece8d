#include "base/index.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "base/base_file.h"
#include "base/index_nombre.h"
#include "base/index_sources.h"
#include "base/keywords.h"
#include "base/messages_index.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/store_geometry.h"
#include "base/stored_text.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/edition.h"
#include "common/packed.h"
#include "common/rtf_text.h"
#include "platform/jobs.h"
#include "platform/strings.h"

std::string MarqueDonnee;

namespace {

// 400 entries to a block, in both layouts; the entry's width (12 bytes in
// a .tv2 base, 10 in a .tvd base: its count on 2 bytes) is the layout's.
constexpr int32_t kEntreesParBloc = 400;
size_t Taille_Entree() { return static_cast<size_t>(Geometrie_Magasins().Taille_EntreeIndex()); }

struct Tampon {
  std::string octets;
  int16_t numero = 0;        // 0 = none
  std::string modifie = " ";  // "1" = changed since read
};
Tampon g_a, g_b;
std::string g_dernier = " ";  // "a" or "b": the buffer used last

void Ecrire_Tampon(Tampon& t) {
  if (t.modifie != "1" || t.numero == 0) return;
  Geometrie_Magasins().Ecrire_Bloc(MagasinBase::Index, t.numero, t.octets);
  t.modifie = " ";
}

// The buffer that holds entry k's block, loaded when needed.
Tampon& Tampon_De(int32_t k) {
  const int16_t blk = static_cast<int16_t>((k - 1) / kEntreesParBloc + 1);
  Tampon* t;
  if (blk == g_a.numero) {
    t = &g_a;
  } else if (blk == g_b.numero) {
    t = &g_b;
  } else {
    t = g_dernier == "a" ? &g_b : &g_a;
    Ecrire_Tampon(*t);
    t->octets = Geometrie_Magasins().Lire_Bloc(MagasinBase::Index, blk);
    t->numero = blk;
  }
  g_dernier = t == &g_a ? "a" : "b";
  return *t;
}

size_t Decalage(int32_t k) { return static_cast<size_t>((k - 1) % kEntreesParBloc) * Taille_Entree(); }

using Liste = std::vector<int32_t>;

// The person lists of the entries and the entry lists of the keywords.
Liste Decoder(const std::string& octets) {
  const EditionProgramme& edition = EditionCourante();
  Liste l(static_cast<size_t>(edition.Nombre_Numeros(octets)));
  for (size_t i = 0; i < l.size(); ++i) l[i] = edition.Lire_Numero(octets, static_cast<int32_t>(i + 1));
  return l;
}

std::string Coder(const Liste& l) {
  std::string t;
  t.reserve(l.size() * static_cast<size_t>(Taille_NumeroListe()));
  for (int32_t n : l) t += Coder_NumeroListe(n);
  return t;
}

// The three fields of an entry: key position, count, list position.
int32_t Cle_De(std::string_view entree) { return Decoder_Long(entree.substr(0, 4)); }
int32_t Nombre_De(std::string_view entree) {
  const GeometrieMagasins& g = Geometrie_Magasins();
  return g.Decoder_Compte(entree.substr(4, static_cast<size_t>(g.Taille_Compte())));
}
int32_t Liste_De(std::string_view entree) {
  return Decoder_Long(entree.substr(4 + static_cast<size_t>(Geometrie_Magasins().Taille_Compte()), 4));
}

std::string Entree(int32_t cle, int32_t nombre, int32_t liste) {
  return Coder_Long(cle) + Geometrie_Magasins().Coder_Compte(nombre) + Coder_Long(liste);
}

// The key text of value v under the marker, as the layout stores it.
std::string Texte_Cle(const std::string& marqueur, const std::string& v) {
  return (Geometrie_Magasins().Cles_Marquees() ? marqueur.substr(0, 1) : std::string()) + v + "#";
}

// A key or a keyword-list entry beyond what the base may hold is refused
// before anything is appended.
void Verifier_Entrees(int32_t derniere) { Verifier_Capacite(GenreNumero::EntreeIndex, derniere); }

// The keyword definitions that are indexed, with their markers.
bool Indexee(int16_t i, std::string& marqueur) {
  if (Lire_PositionIndice(i) == 0) return false;
  std::string d = Lire_Indice(i);
  if (d.empty()) return false;
  marqueur = d.substr(0, 1);
  return true;
}

// Writes definition i again with its marker and code and a new list position.
void Pointer_Definition(int16_t i, int32_t position) {
  std::string d = Lire_Indice(i);
  std::string code = d.substr(1);
  Ecrire_Indice(i, d.substr(0, 1), code, position);
}

int32_t Ajouter_ListeMotCle(const Liste& liste) {
  return Ajouter_Base(Geometrie_Magasins().Coder_Compte(static_cast<int32_t>(liste.size())) + Coder(liste));
}

void Reecrire_ListeMotCle(int16_t i, const Liste& liste) { Pointer_Definition(i, Ajouter_ListeMotCle(liste)); }

void Reecrire_Liste(int32_t k, const Liste& personnes) {
  std::string entree = Lire_EntreeIndex(k);
  int32_t pos = Ajouter_Base(Coder(personnes));
  Placer_EntreeIndex(k, Entree(Cle_De(entree), static_cast<int32_t>(personnes.size()), pos));
}

// Position (from 1) of the entry whose key is v in a keyword list, 0 when none.
int32_t Chercher(const Liste& liste, const std::string& v) {
  int32_t lo = 1, hi = static_cast<int32_t>(liste.size());
  while (lo <= hi) {
    int32_t mid = (lo + hi) / 2;
    std::string cle = Lire_CleIndex(liste[static_cast<size_t>(mid - 1)]);
    if (cle == v) return mid;
    if (cle < v)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return 0;
}

// A new entry for v holding p alone, placed in the keyword list after every
// key not greater than v (where adjacent swaps from the end would bring it).
void Nouvelle_Entree(Liste& liste, const std::string& marqueur, const std::string& v, int32_t p) {
  Verifier_Entrees(NombreEntreesIndex + 1);
  // The entry is counted once its key and list are in the file: a write
  // that fails (a full disk) leaves no empty entry behind.
  const int32_t e = NombreEntreesIndex + 1;
  int32_t cle = Ajouter_Base(Texte_Cle(marqueur, v));
  int32_t pos = Ajouter_Base(Coder_NumeroListe(p));
  NombreEntreesIndex = e;
  Placer_EntreeIndex(e, Entree(cle, 1, pos));
  size_t lo = 0, hi = liste.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (Lire_CleIndex(liste[mid]) > v)
      hi = mid;
    else
      lo = mid + 1;
  }
  liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(lo), e);
}

// ---- the merge of incoming values ------------------------------------------

struct CleTemp {
  Liste personnes;
  std::vector<std::string> annees;  // their birth-year keys, in step
};
std::vector<std::string> g_marqueurs;  // element i: marker of definition i, "" when not indexed
std::map<std::string, CleTemp> g_cles;

}  // namespace

// ---- entries and blocks -----------------------------------------------------

std::string Lire_EntreeIndex(const int32_t& k) {
  // No entry before the first, nor past the last a base may hold.
  if (!Numero_PossibleMagasin(GenreNumero::EntreeIndex, k)) return std::string(Taille_Entree(), '\0');
  return Tampon_De(k).octets.substr(Decalage(k), Taille_Entree());
}

void Placer_EntreeIndex(const int32_t& k, const std::string& entree) {
  if (k < 1) return;
  Verifier_Entrees(k);
  Tampon& t = Tampon_De(k);
  std::string e = entree;
  e.resize(Taille_Entree(), '\0');
  t.octets.replace(Decalage(k), Taille_Entree(), e);
  t.modifie = "1";
  BaseModifiee = "1";
}

int32_t Position_BlocIndex(const int16_t& blk) { return Geometrie_Magasins().Position_Bloc(MagasinBase::Index, blk); }

void Ecrire_BlocIndexA() { Ecrire_Tampon(g_a); }
void Ecrire_BlocIndexB() { Ecrire_Tampon(g_b); }

void Ecrire_Index() {
  Ecrire_BlocIndexA();
  Ecrire_BlocIndexB();
}

void Journaliser_Index() {
  for (Tampon* t : {&g_a, &g_b})
    if (t->modifie == "1" && t->numero != 0) Geometrie_Magasins().Journaliser_Bloc(MagasinBase::Index, t->numero);
}

void Initialiser_Index() {
  g_a = Tampon{};
  g_b = Tampon{};
  g_dernier = " ";
}

// ---- readers --------------------------------------------------------------------

int32_t Lire_NombreIndex(const int32_t& k) { return Nombre_De(Lire_EntreeIndex(k)); }

std::string Lire_ListeIndex(const int32_t& k) {
  std::string e = Lire_EntreeIndex(k);
  int32_t nombre = Nombre_De(e), pos = Liste_De(e);
  if (pos <= 0 || nombre <= 0) return {};
  // A damaged entry never reads past the end of the base.
  const int64_t taille = Taille_NumeroListe();
  int64_t disponible = (static_cast<int64_t>(FinBase) - pos + 1) / taille;
  if (disponible <= 0) return {};
  std::string liste = Lire_Base(pos, static_cast<size_t>(std::min<int64_t>(nombre, disponible) * taille));
  // A number that can name no person of the layout makes the list damaged:
  // it reads as empty, told once.
  const EditionProgramme& edition = EditionCourante();
  for (int32_t j = 1, fin = edition.Nombre_Numeros(liste); j <= fin; ++j) {
    const int32_t n = edition.Lire_Numero(liste, j);
    if (n != 0 && !Numero_PossibleMagasin(GenreNumero::Personne, n)) {
      Signaler_Incident("l'entrée d'index", k);
      return {};
    }
  }
  return liste;
}

namespace {

// The value of a stored key text: a .tvd key holds its marker first, or
// not when this program wrote it before it kept the marker there.
std::string Sans_Marqueur(std::string cle) {
  if (!cle.empty() && Geometrie_Magasins().Cles_Marquees() && Marqueur_Definition(cle[0])) cle.erase(0, 1);
  return cle;
}

}  // namespace

std::string Lire_CleIndex(const int32_t& k) {
  int32_t pos = Cle_De(Lire_EntreeIndex(k));
  if (pos <= 0) return {};
  std::string cle;
  for (int64_t p = pos; p <= FinBase; p += 50) {
    std::string morceau = Lire_Base(p, 50);
    size_t diese = morceau.find('#');
    if (diese != std::string::npos) return Sans_Marqueur(cle + morceau.substr(0, diese));
    cle += morceau;
  }
  // No "#" before the end of the base (a damaged base): the text up to there.
  cle.resize(std::min<size_t>(cle.size(), static_cast<size_t>(std::max<int64_t>(0, FinBase - pos + 1))));
  return Sans_Marqueur(std::move(cle));
}

std::vector<std::string> Valeurs_Marqueur(const std::string& texte, char marqueur) {
  std::vector<std::string> valeurs;
  size_t debut = 0;
  while (true) {
    size_t m = texte.find(marqueur, debut);
    if (m == std::string::npos) break;
    size_t fin = texte.find_first_of(" \r", m + 1);
    std::string v = vb::RTrim(Normaliser_Majuscules(texte.substr(m + 1, fin == std::string::npos ? std::string::npos : fin - m - 1)));
    if (!v.empty()) valeurs.push_back(std::move(v));
    debut = m + 1;
  }
  return valeurs;
}

// ---- maintenance -----------------------------------------------------------------

void Maj_IndexPersonne(const int32_t& personne, const std::string& ancienTexte, const std::string& nouveauTexte) {
  const std::string ancien = Convertir_RtfTexte(ancienTexte), nouveau = Convertir_RtfTexte(nouveauTexte);
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    std::string marqueur;
    if (!Indexee(i, marqueur)) continue;
    const Liste lue = Decoder(Lire_ListeIndice(i));
    Liste liste = lue;
    MarqueDonnee = marqueur;
    std::vector<std::string> anciennes = Valeurs_Marqueur(ancien, marqueur[0]);
    std::vector<std::string> nouvelles = Valeurs_Marqueur(nouveau, marqueur[0]);
    for (std::string& a : anciennes) {
      auto n = std::find(nouvelles.begin(), nouvelles.end(), a);
      if (n != nouvelles.end()) {
        *n = "#";
        a = "#";
      }
    }
    for (const std::string& a : anciennes) {
      if (a == "#") continue;
      int32_t m = Chercher(liste, a);
      if (m == 0) continue;
      int32_t k = liste[static_cast<size_t>(m - 1)];
      Liste p = Decoder(Lire_ListeIndex(k));
      if (p.size() == 1) {
        // Only the person being edited empties its entry.
        if (p[0] != personne) continue;
        liste.erase(liste.begin() + (m - 1));
        Placer_EntreeIndex(k, std::string(Taille_Entree(), '\0'));
      } else {
        auto q = std::find(p.begin(), p.end(), personne);
        if (q == p.end()) continue;
        p.erase(q);
        Reecrire_Liste(k, p);
      }
    }
    for (const std::string& v : nouvelles) {
      if (v == "#") continue;
      int32_t m = Chercher(liste, v);
      if (m == 0) {
        Nouvelle_Entree(liste, marqueur, v, personne);
        continue;
      }
      int32_t k = liste[static_cast<size_t>(m - 1)];
      Liste p = Decoder(Lire_ListeIndex(k));
      p.push_back(personne);
      const std::string cle = Cle_AnneeNaissance(personne);
      for (size_t r = p.size() - 1; r > 0 && cle < Cle_AnneeNaissance(p[r - 1]); --r) std::swap(p[r], p[r - 1]);
      Reecrire_Liste(k, p);
    }
    if (liste != lue) Reecrire_ListeMotCle(i, liste);
  }
}

void Indexer_Personne(const int32_t& personne, const std::string& ancienneCle, const std::string& nouvelleCle) {
  const std::string texte = Convertir_RtfTexte(Sources().Lire_TexteComplet(personne));
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    std::string marqueur;
    if (!Indexee(i, marqueur)) continue;
    const Liste lue = Decoder(Lire_ListeIndice(i));
    Liste liste = lue;
    MarqueDonnee = marqueur;
    for (const std::string& v : Valeurs_Marqueur(texte, marqueur[0])) {
      int32_t m = Chercher(liste, v);
      if (m == 0) {
        Nouvelle_Entree(liste, marqueur, v, personne);
        continue;
      }
      int32_t k = liste[static_cast<size_t>(m - 1)];
      Liste p = Decoder(Lire_ListeIndex(k));
      auto q = std::find(p.begin(), p.end(), personne);
      if (p.size() == 1 || q == p.end()) continue;
      size_t r = static_cast<size_t>(q - p.begin());
      bool bouge = false;
      if (ancienneCle >= nouvelleCle) {
        for (; r > 0 && nouvelleCle < Cle_AnneeNaissance(p[r - 1]); --r, bouge = true) std::swap(p[r], p[r - 1]);
      } else {
        for (; r + 1 < p.size() && nouvelleCle > Cle_AnneeNaissance(p[r + 1]); ++r, bouge = true)
          std::swap(p[r], p[r + 1]);
      }
      if (bouge) Reecrire_Liste(k, p);
    }
    if (liste != lue) Reecrire_ListeMotCle(i, liste);
  }
}

namespace {

// Values in ascending order of their texts, each with its persons in the
// person order (a person once for each time its text holds the value).
using Cles = std::vector<std::pair<std::string, Liste>>;
using Releve = std::unordered_map<std::string, Liste>;

Cles Trier(Releve& releve) {
  Cles cles;
  cles.reserve(releve.size());
  for (auto& [v, l] : releve) cles.emplace_back(v, std::move(l));
  std::sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return cles;
}

// The values of each marker of `marqueurs` in the complete texts of the
// persons of the person order, one table per marker.
std::vector<Cles> Relever_Valeurs(const std::string& marqueurs) {
  std::vector<Releve> releves(marqueurs.size());
  const auto relever = [&](int32_t p, const auto& ajouter) {
    const std::string texte = Convertir_RtfTexte(Sources().Lire_TexteComplet(p));
    if (texte.empty()) return;
    for (size_t i = 0; i < marqueurs.size(); ++i)
      for (std::string& v : Valeurs_Marqueur(texte, marqueurs[i])) ajouter(releves[i][std::move(v)]);
  };
  std::vector<Cles> cles;
  if (!Records().Fiches_AuDisque()) {
    // A read may write back a changed block that it pushes out of a cache,
    // and where such a block lands depends on the order of the reads: the
    // persons are read in the person order.
    for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) {
      const int32_t p = Personne_Triee(pos);
      relever(p, [&](Liste& l) { l.push_back(p); });
    }
    for (Releve& r : releves) cles.push_back(Trier(r));
    return cles;
  }
  // Nothing waits to be written back, so that no read writes: the persons
  // are read in the order of their numbers, which meets each block of
  // records once, and each value notes the positions in the person order
  // of the persons that hold it, put in order afterwards.
  std::vector<std::pair<int32_t, int32_t>> lectures;  // person, position
  lectures.reserve(static_cast<size_t>(std::max(NbPersonnesTriees, 0)));
  for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) lectures.emplace_back(Personne_Triee(pos), pos);
  std::sort(lectures.begin(), lectures.end());
  for (size_t k = 0; k < lectures.size();) {
    const int32_t p = lectures[k].first;
    size_t fin = k;
    while (fin < lectures.size() && lectures[fin].first == p) ++fin;
    // A person at several places of the order is read once.
    relever(p, [&](Liste& l) {
      for (size_t r = k; r < fin; ++r) l.push_back(lectures[r].second);
    });
    k = fin;
  }
  for (Releve& r : releves) {
    cles.push_back(Trier(r));
    for (auto& [v, l] : cles.back()) {
      std::sort(l.begin(), l.end());
      for (int32_t& pos : l) pos = Personne_Triee(pos);
    }
  }
  return cles;
}

// The first definition of the marker, 0 when none.
int16_t Definition_De(char marqueur) {
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    std::string d = Lire_Indice(i);
    if (!d.empty() && d[0] == marqueur) return i;
  }
  return 0;
}

void Montrer_Construction(int16_t definition) {
  vb::JobHost& job = vb::Jobs();
  job.SetLine1(Lire_Message(kMsgConstructionIndex) + Lire_LibelleIndice(definition).substr(1));
  job.SetLine2(std::string());
}

// Appends the keyword list and the entries of the values of `cles` under
// the marker; the definition (0: none) points to the list.
void Ecrire_Entrees(int16_t definition, const std::string& marqueur, const Cles& cles) {
  const int32_t E = NombreEntreesIndex;
  const int32_t n = static_cast<int32_t>(cles.size());
  Verifier_Entrees(E + n);
  std::string liste = Geometrie_Magasins().Coder_Compte(n);
  for (int32_t t = 1; t <= n; ++t) liste += Coder_NumeroListe(E + t);
  int32_t position = Ajouter_Base(liste);
  // The scan may have appended person blocks written back from the cache:
  // the definition then points to where the list really is.
  if (definition != 0 && Lire_PositionIndice(definition) != position) Pointer_Definition(definition, position);
  for (const auto& [cle, personnes] : cles) {
    int32_t e = ++NombreEntreesIndex;
    const std::string texteCle = Texte_Cle(marqueur, cle);
    int32_t p = Ajouter_Base(texteCle + Coder(personnes));
    Placer_EntreeIndex(e, Entree(p, static_cast<int32_t>(personnes.size()), p + static_cast<int32_t>(texteCle.size())));
  }
  BaseModifiee = "1";
}

}  // namespace

void Construire_Index(const std::string& marqueur) {
  vb::Hourglass sablier;
  if (marqueur.empty()) return;
  const int16_t definition = Definition_De(marqueur[0]);
  // The frame of the running job (an import), or one of its own.
  std::optional<vb::Job> travail;
  if (definition != 0) {
    travail.emplace(std::string());
    Montrer_Construction(definition);
  }
  Ecrire_Entrees(definition, marqueur, Relever_Valeurs(marqueur.substr(0, 1))[0]);
}

void Construire_Indexes(const std::string& marqueurs) {
  vb::Hourglass sablier;
  // When no read writes, one scan serves every marker: the texts are those
  // that a scan made after the indexes before it would read. Else each
  // marker's scan is made in its turn, as Construire_Index makes it.
  // A marker without definition is passed over: nothing is read for it.
  std::string indexes;
  std::vector<int16_t> definitions;
  for (char m : marqueurs) {
    const int16_t definition = Definition_De(m);
    if (definition == 0) continue;
    indexes += m;
    definitions.push_back(definition);
  }
  const bool uneLecture = Records().Fiches_AuDisque();
  std::vector<Cles> cles;
  if (uneLecture && !indexes.empty()) cles = Relever_Valeurs(indexes);
  for (size_t i = 0; i < indexes.size(); ++i) {
    const int16_t definition = definitions[i];
    std::string d = Lire_Indice(definition);
    std::string code = d.substr(1);
    Ecrire_Indice(definition, d.substr(0, 1), code, FinBase + kTailleFicheIndice + 1);
    const vb::Job travail{std::string()};
    Montrer_Construction(definition);
    Ecrire_Entrees(definition, indexes.substr(i, 1), uneLecture ? cles[i] : Relever_Valeurs(indexes.substr(i, 1))[0]);
  }
}

void Ouvrir_IndexTemp() {
  g_marqueurs.assign(static_cast<size_t>(std::max<int16_t>(NombreMotsCles, 0)) + 1, std::string());
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    std::string marqueur;
    if (Indexee(i, marqueur)) g_marqueurs[static_cast<size_t>(i)] = marqueur;
  }
  g_cles.clear();
}

void Indexer_PersonneTemp(const int32_t& personne, const std::string& texte) {
  const std::string plat = Convertir_RtfTexte(texte);
  if (plat.empty()) return;
  for (size_t i = 1; i < g_marqueurs.size(); ++i) {
    const std::string& marqueur = g_marqueurs[i];
    if (marqueur.empty()) continue;
    MarqueDonnee = marqueur;
    for (const std::string& v : Valeurs_Marqueur(plat, marqueur[0])) {
      CleTemp& c = g_cles[marqueur + v];
      std::string annee = Cle_AnneeNaissance(personne);
      // After the persons whose birth-year key is not greater.
      auto r = std::upper_bound(c.annees.begin(), c.annees.end(), annee);
      auto d = r - c.annees.begin();
      c.annees.insert(r, annee);
      c.personnes.insert(c.personnes.begin() + d, personne);
    }
  }
}

void Fusionner_Index() {
  vb::JobHost& job = vb::Jobs();
  for (size_t i = 1; i < g_marqueurs.size() && !g_cles.empty(); ++i) {
    const std::string& c = g_marqueurs[i];
    if (c.empty()) continue;
    const int16_t definition = static_cast<int16_t>(i);
    const Liste lue = Decoder(Lire_ListeIndice(definition));
    Liste nouvelle;
    size_t b = 0, lueEn = SIZE_MAX;
    std::string cleBase;
    auto w = g_cles.begin();
    while (b < lue.size() || w != g_cles.end()) {
      if (b < lue.size() && lueEn != b) {
        cleBase = c + Lire_CleIndex(lue[b]);
        lueEn = b;
      }
      int ordre = b >= lue.size() ? 1 : w == g_cles.end() ? -1 : cleBase.compare(w->first);
      if (ordre < 0) {
        nouvelle.push_back(lue[b++]);
      } else if (ordre > 0) {
        const std::string& cle = w->first;
        if (cle.compare(0, c.size(), c) == 0) {
          Verifier_Entrees(NombreEntreesIndex + 1);
          int32_t e = ++NombreEntreesIndex;
          job.SetLine2("Ajout " + cle);
          const std::string texteCle = Texte_Cle(c, cle.substr(c.size()));
          int32_t p = Ajouter_Base(texteCle + Coder(w->second.personnes));
          Placer_EntreeIndex(e, Entree(p, static_cast<int32_t>(w->second.personnes.size()),
                                       p + static_cast<int32_t>(texteCle.size())));
          nouvelle.push_back(e);
        }
        ++w;
      } else {
        job.SetLine2("Mise à jour " + w->first);
        const int32_t k = lue[b];
        const Liste base = Decoder(Lire_ListeIndex(k));
        const Liste& venus = w->second.personnes;
        Liste fusion;
        fusion.reserve(base.size() + venus.size());
        size_t x = 0, y = 0;
        while (x < base.size() || y < venus.size()) {
          if (y == venus.size() || (x < base.size() && Cle_AnneeNaissance(base[x]) <= Cle_AnneeNaissance(venus[y])))
            fusion.push_back(base[x++]);
          else
            fusion.push_back(venus[y++]);
        }
        Reecrire_Liste(k, fusion);
        nouvelle.push_back(k);
        ++b;
        ++w;
      }
    }
    if (nouvelle != lue) {
      int32_t pos = Ajouter_ListeMotCle(nouvelle);
      job.SetLine2("Recopie " + Lire_Indice(definition));
      Pointer_Definition(definition, pos);
    }
  }
  g_cles.clear();
  g_marqueurs.clear();
}
