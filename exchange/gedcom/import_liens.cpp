// The links of the second pass of the GEDCOM import, made one by one by the
// record layer's calls, or gathered and each list written once.
//
// The store appends a new copy of a list at each change, so that a source
// cited by many persons would fill the base with copies of its lists; the
// gathered links give every list exactly the contents the calls one by one
// leave (children by birth year and events by date, equal keys in the order
// they came), with one write per list.
#include <algorithm>
#include <map>

#include "base/base_file.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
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

struct ListesPersonne {
  int32_t pere = 0, mere = 0;
  std::vector<int32_t> enfants, unions, documents;
  std::vector<std::pair<int32_t, std::string>> evenements, liens;
};

class Groupees : public Liaisons {
 public:
  Groupees(const std::vector<std::string>& cles, const std::vector<int32_t>& jours)
      : cles_(cles), jours_(jours), personnes_(cles.size()), evenements_(jours.size()) {}

  void Pere(int32_t enfant, int32_t pere) override { P(enfant).pere = pere; }
  void Mere(int32_t enfant, int32_t mere) override { P(enfant).mere = mere; }
  void Enfant(int32_t parent, int32_t enfant) override { P(parent).enfants.push_back(enfant); }
  void Union(int32_t personne, int32_t mariage) override { P(personne).unions.push_back(mariage); }
  void Document(int32_t personne, int32_t document) override { P(personne).documents.push_back(document); }
  void Lien(int32_t personne, int32_t autre, const std::string& texte) override {
    P(personne).liens.emplace_back(autre, texte);
  }
  void Evenement(int32_t personne, int32_t evenement, const std::string& role) override {
    P(personne).evenements.emplace_back(evenement, role);
    Evt(evenement).first.push_back(personne);
  }
  void DocumentEvenement(int32_t evenement, int32_t document) override { Evt(evenement).second.push_back(document); }

  void Terminer() override {
    std::map<std::string, int32_t> roles, relations;
    auto liste = [](const std::vector<int32_t>& v) {
      std::string l;
      l.reserve(v.size() * 4);
      for (int32_t x : v) l += Coder_Long(x);
      return l;
    };
    for (size_t n = 1; n < personnes_.size(); ++n) {
      ListesPersonne& p = personnes_[n];
      const auto num = static_cast<int32_t>(n);
      if (p.pere) Ecrire_Pere(num, p.pere);
      if (p.mere) Ecrire_Mere(num, p.mere);
      if (!p.enfants.empty()) {
        std::stable_sort(p.enfants.begin(), p.enfants.end(), [this](int32_t a, int32_t b) { return Cle(a) < Cle(b); });
        Ecrire_EnfantsPersonne(num, liste(p.enfants));
      }
      if (!p.unions.empty()) Ecrire_UnionsPersonne(num, liste(p.unions));
      if (!p.documents.empty()) Ecrire_DocumentsPersonne(num, liste(p.documents));
      if (!p.evenements.empty()) {
        std::stable_sort(p.evenements.begin(), p.evenements.end(),
                         [this](const auto& a, const auto& b) { return Jour(a.first) < Jour(b.first); });
        std::string l;
        for (const auto& [e, role] : p.evenements) {
          auto [it, nouveau] = roles.try_emplace(role, FinBase + 1);
          if (nouveau) ::Personne::Ajouter_CodeRole(role);
          l += Coder_Long(e) + Coder_Long(it->second);
        }
        Ecrire_EvenementsPersonne(num, l);
      }
      if (!p.liens.empty()) {
        std::string l;
        for (const auto& [autre, texte] : p.liens) {
          auto [it, nouveau] = relations.try_emplace(texte, FinBase + 1);
          if (nouveau) ::Personne::Ajouter_CodeLien(texte);
          l += Coder_Long(autre) + Coder_Long(it->second);
        }
        Ecrire_LiensPersonne(num, l);
      }
      p = {};
    }
    for (size_t e = 1; e < evenements_.size(); ++e) {
      const auto num = static_cast<int32_t>(e);
      if (!evenements_[e].first.empty()) Ecrire_LiensEvenement(num, liste(evenements_[e].first));
      if (!evenements_[e].second.empty()) Ecrire_DocumentsEvenement(num, liste(evenements_[e].second));
    }
    evenements_.clear();
  }

 private:
  ListesPersonne& P(int32_t n) {
    if (static_cast<size_t>(n) >= personnes_.size()) personnes_.resize(static_cast<size_t>(n) + 1);
    return personnes_[static_cast<size_t>(n)];
  }
  std::pair<std::vector<int32_t>, std::vector<int32_t>>& Evt(int32_t e) {
    if (static_cast<size_t>(e) >= evenements_.size()) evenements_.resize(static_cast<size_t>(e) + 1);
    return evenements_[static_cast<size_t>(e)];
  }
  const std::string& Cle(int32_t p) const {
    static const std::string vide;
    return static_cast<size_t>(p) < cles_.size() ? cles_[static_cast<size_t>(p)] : vide;
  }
  int32_t Jour(int32_t e) const { return static_cast<size_t>(e) < jours_.size() ? jours_[static_cast<size_t>(e)] : 0; }

  const std::vector<std::string>& cles_;
  const std::vector<int32_t>& jours_;
  std::vector<ListesPersonne> personnes_;
  std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> evenements_;
};

}  // namespace

std::unique_ptr<Liaisons> Liaisons_Immediates() { return std::make_unique<Immediates>(); }

std::unique_ptr<Liaisons> Liaisons_Groupees(const std::vector<std::string>& cles, const std::vector<int32_t>& jours) {
  return std::make_unique<Groupees>(cles, jours);
}

}  // namespace gedcom
