// The links of the second pass of the GEDCOM import, made one by one by the
// record layer's calls, or gathered and each list written once.
//
// The store appends a new copy of a list at each change, so that a source
// cited by many persons would fill the base with copies of its lists; the
// gathered links give every list exactly the contents the calls one by one
// leave (children by birth year and events by date, equal keys in the order
// they came), with one write per list.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/base_file.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/packed.h"
#include "exchange/gedcom/import_gedcom.h"

namespace gedcom {

namespace {

class Immediates : public Liaisons {
 public:
  void Pere(int32_t enfant, int32_t pere) override { Ecrire_Pere(enfant, pere); }
  void Mere(int32_t enfant, int32_t mere) override { Ecrire_Mere(enfant, mere); }
  void Enfant(int32_t parent, int32_t enfant) override { Maj_EnfantsPersonne(parent, enfant, "A"); }
  void Union(int32_t personne, int32_t mariage) override { Maj_UnionsPersonne(personne, mariage, "A"); }
  void Document(int32_t personne, int32_t document) override { Maj_DocumentsPersonne(personne, document, "A"); }
  void Lien(int32_t personne, int32_t autre, const std::string& texte) override {
    Maj_LiensPersonne(personne, autre, texte, "A");
  }
  void Evenement(int32_t personne, int32_t evenement, const std::string& role) override {
    Maj_EvenementsPersonne(personne, evenement, role, "A");
    Maj_LiensEvenement(evenement, personne, "A");
  }
  void DocumentEvenement(int32_t evenement, int32_t document) override {
    Maj_DocumentsEvenement(evenement, document, "A");
  }
  void Terminer() override {}
};

// One link of a person, as the call gave it; the links are kept in one list
// in the order of the calls, and taken apart by person and kind at the end,
// each in the order its calls came.
struct LienPersonne {
  int32_t personne;
  enum Sorte : uint8_t { kEnfant, kUnion, kDocument, kEvenement, kLien } sorte;
  int32_t autre;  // the child, union, document, event or person
  int32_t texte;  // events and links: the role or text, in textes_
};

struct Parents {
  int32_t pere = 0, mere = 0;
};

// A stable sort of a person's children or events, most often a few: up to
// 16 are put in place one by one, without the room std::stable_sort asks of
// the memory at each call; more go to std::stable_sort. A stable sort has
// one result, whichever does it.
template <class T, class Avant>
void Trier_Stable(std::vector<T>& v, Avant avant) {
  if (v.size() > 16) {
    std::stable_sort(v.begin(), v.end(), avant);
    return;
  }
  for (size_t i = 1; i < v.size(); ++i) {
    const T x = v[i];
    size_t j = i;
    for (; j > 0 && avant(x, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = x;
  }
}

class Groupees : public Liaisons {
 public:
  Groupees(const std::vector<std::string>& cles, const std::vector<int64_t>& jours)
      : cles_(cles), jours_(jours), parents_(cles.size()), evenements_(jours.size()) {}

  void Pere(int32_t enfant, int32_t pere) override { P(enfant).pere = pere; }
  void Mere(int32_t enfant, int32_t mere) override { P(enfant).mere = mere; }
  void Enfant(int32_t parent, int32_t enfant) override { Ajouter(parent, LienPersonne::kEnfant, enfant); }
  void Union(int32_t personne, int32_t mariage) override { Ajouter(personne, LienPersonne::kUnion, mariage); }
  void Document(int32_t personne, int32_t document) override {
    Ajouter(personne, LienPersonne::kDocument, document);
  }
  void Lien(int32_t personne, int32_t autre, const std::string& texte) override {
    Ajouter(personne, LienPersonne::kLien, autre, Texte(texte));
  }
  void Evenement(int32_t personne, int32_t evenement, const std::string& role) override {
    Ajouter(personne, LienPersonne::kEvenement, evenement, Texte(role));
    Evt(evenement).first.push_back(personne);
  }
  void DocumentEvenement(int32_t evenement, int32_t document) override { Evt(evenement).second.push_back(document); }

  void Terminer() override {
    // The position of the code text of each role and link text, by its
    // number in textes_ (0 until the first person that has it).
    std::vector<int32_t> roles(textes_.size(), 0), relations(textes_.size(), 0);
    auto code = [this](std::vector<int32_t>& positions, int32_t t, void (*ajouter)(const std::string&)) {
      int32_t& p = positions[static_cast<size_t>(t)];
      if (p == 0) {
        p = FinBase + 1;
        ajouter(textes_[static_cast<size_t>(t)]);
      }
      return p;
    };
    auto liste = [](const std::vector<int32_t>& v) {
      std::string l;
      l.reserve(v.size() * static_cast<size_t>(Taille_NumeroListe()));
      for (int32_t x : v) Ajouter_NumeroListe(l, x);
      return l;
    };
    // The links by person, each person's in the order they came.
    std::vector<size_t> debuts(parents_.size() + 1, 0);
    for (const LienPersonne& l : liens_) ++debuts[static_cast<size_t>(l.personne) + 1];
    for (size_t n = 1; n < debuts.size(); ++n) debuts[n] += debuts[n - 1];
    std::vector<LienPersonne> parPersonne(liens_.size());
    {
      std::vector<size_t> place(debuts.begin(), debuts.end() - 1);
      for (const LienPersonne& l : liens_) parPersonne[place[static_cast<size_t>(l.personne)]++] = l;
    }
    liens_ = {};
    std::vector<int32_t> enfants, unions, documents;
    std::vector<std::pair<int32_t, int32_t>> evenements, liens;
    for (size_t n = 1; n < parents_.size(); ++n) {
      const Parents& p = parents_[n];
      const auto num = static_cast<int32_t>(n);
      if (p.pere) Ecrire_Pere(num, p.pere);
      if (p.mere) Ecrire_Mere(num, p.mere);
      enfants.clear();
      unions.clear();
      documents.clear();
      evenements.clear();
      liens.clear();
      for (size_t i = debuts[n]; i < debuts[n + 1]; ++i) {
        const LienPersonne& l = parPersonne[i];
        switch (l.sorte) {
          case LienPersonne::kEnfant: enfants.push_back(l.autre); break;
          case LienPersonne::kUnion: unions.push_back(l.autre); break;
          case LienPersonne::kDocument: documents.push_back(l.autre); break;
          case LienPersonne::kEvenement: evenements.emplace_back(l.autre, l.texte); break;
          case LienPersonne::kLien: liens.emplace_back(l.autre, l.texte); break;
        }
      }
      if (!enfants.empty()) {
        Trier_Stable(enfants, [this](int32_t a, int32_t b) { return Cle(a) < Cle(b); });
        Ecrire_EnfantsPersonne(num, liste(enfants));
      }
      if (!unions.empty()) Ecrire_UnionsPersonne(num, liste(unions));
      if (!documents.empty()) Ecrire_DocumentsPersonne(num, liste(documents));
      if (!evenements.empty()) {
        Trier_Stable(evenements, [this](const auto& a, const auto& b) { return Jour(a.first) < Jour(b.first); });
        std::string l;
        for (const auto& [e, texte] : evenements) {
          Ajouter_NumeroListe(l, e);
          l += Coder_Long(code(roles, texte, ::Personne::Ajouter_CodeRole));
        }
        Ecrire_EvenementsPersonne(num, l);
      }
      if (!liens.empty()) {
        std::string l;
        for (const auto& [autre, t] : liens) {
          Ajouter_NumeroListe(l, autre);
          l += Coder_Long(code(relations, t, ::Personne::Ajouter_CodeLien));
        }
        Ecrire_LiensPersonne(num, l);
      }
    }
    parents_ = {};
    for (size_t e = 1; e < evenements_.size(); ++e) {
      const auto num = static_cast<int32_t>(e);
      if (!evenements_[e].first.empty()) Ecrire_LiensEvenement(num, liste(evenements_[e].first));
      if (!evenements_[e].second.empty()) Ecrire_DocumentsEvenement(num, liste(evenements_[e].second));
    }
    evenements_.clear();
  }

 private:
  void Ajouter(int32_t personne, LienPersonne::Sorte sorte, int32_t autre, int32_t texte = 0) {
    P(personne);
    liens_.push_back({personne, sorte, autre, texte});
  }
  // The roles and texts are few: each is kept once.
  int32_t Texte(const std::string& t) {
    auto [it, nouveau] = numerosTextes_.try_emplace(t, static_cast<int32_t>(textes_.size()));
    if (nouveau) textes_.push_back(t);
    return it->second;
  }
  Parents& P(int32_t n) {
    if (static_cast<size_t>(n) >= parents_.size()) parents_.resize(static_cast<size_t>(n) + 1);
    return parents_[static_cast<size_t>(n)];
  }
  std::pair<std::vector<int32_t>, std::vector<int32_t>>& Evt(int32_t e) {
    if (static_cast<size_t>(e) >= evenements_.size()) evenements_.resize(static_cast<size_t>(e) + 1);
    return evenements_[static_cast<size_t>(e)];
  }
  const std::string& Cle(int32_t p) const {
    static const std::string vide;
    return static_cast<size_t>(p) < cles_.size() ? cles_[static_cast<size_t>(p)] : vide;
  }
  int64_t Jour(int32_t e) const { return static_cast<size_t>(e) < jours_.size() ? jours_[static_cast<size_t>(e)] : 0; }

  const std::vector<std::string>& cles_;
  const std::vector<int64_t>& jours_;
  std::vector<Parents> parents_;  // by person; its size is that of the persons named
  std::vector<LienPersonne> liens_;
  std::vector<std::string> textes_;
  std::unordered_map<std::string, int32_t> numerosTextes_;
  std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> evenements_;
};

}  // namespace

std::unique_ptr<Liaisons> Liaisons_Immediates() { return std::make_unique<Immediates>(); }

std::unique_ptr<Liaisons> Liaisons_Groupees(const std::vector<std::string>& cles, const std::vector<int64_t>& jours) {
  return std::make_unique<Groupees>(cles, jours);
}

}  // namespace gedcom
