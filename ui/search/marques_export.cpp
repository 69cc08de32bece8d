#include "ui/search/marques_export.h"

#include <functional>
#include <set>

#include "base/base_file.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "exchange/selection_export.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/search/resultats.h"

namespace recherche {

namespace {

constexpr int32_t kMax = 200;

// Mark `m` for p; a person created since the marks were sized gets room
// first, one beyond the base none.
void Marquer(int32_t p, char m) {
  if (p <= 0) return;
  Etendre_SelectionExport(p);
  if (static_cast<size_t>(p) < SelectionExport.size()) SelectionExport[static_cast<size_t>(p)] = m;
}
char Marque(int32_t p) {
  return p > 0 && static_cast<size_t>(p) < SelectionExport.size() ? SelectionExport[static_cast<size_t>(p)] : '\0';
}
// A relative: '2' unless already a person of the export.
void Marquer_Parent(int32_t p) {
  if (Marque(p) != '1' && Marque(p) != '3') Marquer(p, '2');
}
// The children and linked persons of p.
void Marquer_Parents(int32_t p) {
  for (int32_t j = 1; j <= kMax; ++j) {
    const int32_t q = Enfant_Personne(p, j);
    if (q == 0) break;
    Marquer_Parent(q);
  }
  for (int32_t j = 1; j <= kMax; ++j) {
    const int32_t q = Lien_Personne(p, j);
    if (q == 0) break;
    Marquer_Parent(q);
  }
}

// The export window forward, `marquer` run under the hourglass, the marks
// counted in the window.
void Exporter(const std::function<void()>& marquer) {
  // The marks are what a running export reads.
  if (Refuser_PendantTache()) return;
  auto* f = dynamic_cast<FrmExporter*>(vb::BringForward("FrmExporter"));
  if (!f) return;
  vb::Hourglass sablier;
  marquer();
  int32_t selection = 0, collateraux = 0;
  Normaliser_SelectionExport(selection, collateraux);
  f->Afficher_Selection(selection, collateraux);
}

}  // namespace

void Exporter_Personnes(const std::vector<int32_t>& personnes) {
  Exporter([&] {
    std::set<int32_t> parcourues;
    for (const int32_t p : personnes) {
      // Every listed person once, also one marked before as a spouse.
      if (p <= 0 || !parcourues.insert(p).second) continue;
      Marquer(p, '1');
      const bool homme = Lire_Sexe(p) == "H";
      for (int32_t u = 1; u <= kMax; ++u) {
        const int32_t m = Union_Personne(p, u);
        if (m == 0) break;
        const int32_t conjoint = homme ? Lire_Epouse(m) : Lire_Epoux(m);
        if (Marque(conjoint) != '1') Marquer(conjoint, '1');
      }
      Marquer_Parents(p);
    }
  });
}

void Exporter_Couples(const std::vector<int32_t>& unions) {
  Exporter([&] {
    for (const int32_t m : unions) {
      if (m <= 0 || m > NumeroMaxMariage) continue;
      const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
      Marquer(h, '1');
      Marquer(w, '1');
      for (int32_t u = 1; h != 0 && u <= kMax; ++u) {
        const int32_t autre = Union_Personne(h, u);
        if (autre == 0) break;
        Marquer(Lire_Epouse(autre), '1');
      }
      for (int32_t u = 1; w != 0 && u <= kMax; ++u) {
        const int32_t autre = Union_Personne(w, u);
        if (autre == 0) break;
        Marquer(Lire_Epoux(autre), '1');
      }
      for (const int32_t p : {h, w})
        if (p != 0) Marquer_Parents(p);
    }
  });
}

void Exporter_Cases(const std::vector<int32_t>& cases) {
  Exporter([&] {
    // A relative's mark, unless it is a box's person already.
    const auto marquer = [](int32_t q, char m) {
      if (Marque(q) != '1') Marquer(q, m);
    };
    for (const int32_t p : cases) {
      if (p <= 0 || Marque(p) == '1') continue;
      Marquer(p, '1');
      const bool homme = Lire_Sexe(p) == "H";
      for (int32_t u = 1; u <= kMax; ++u) {
        const int32_t m = Union_Personne(p, u);
        if (m == 0) break;
        marquer(homme ? Lire_Epouse(m) : Lire_Epoux(m), '3');
      }
      for (int32_t j = 1; j <= kMax; ++j) {
        const int32_t c = Enfant_Personne(p, j);
        if (c == 0) break;
        marquer(c, '2');
      }
      for (int32_t j = 1; j <= kMax; ++j) {
        const int32_t q = Lien_Personne(p, j);
        if (q == 0) break;
        marquer(q, '2');
      }
    }
  });
}

}  // namespace recherche
