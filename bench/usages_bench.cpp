// The usages of one document gathered over the whole generated base, as the
// usages window fills its list: every person's document list in the person
// order, then every event's in the event order. One person in ten and one
// event in ten cite the document.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "common/edition.h"
#include "ui/documents/frm_util_image.h"

namespace {

void BM_UtilisationsDocument(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = grande_base::Copie(personnes, "Utilisations");
  Ouvrir_Base();
  if (Nombre_NumerosListe(TriEvenements) < NombreEvenements) TriEvenements = grande_base::Ordre_Numeros(NumeroMaxEvenement);
  TriEvenementsModifie = "1";
  const int32_t d = ++NumeroMaxDocument;
  Ecrire_Document(d, Construire_FicheDocument(0, "Registre paroissial", "", "Registre"));
  ++NombreDocuments;
  TriDocuments += Coder_NumeroListe(d);
  TriDocumentsModifie = "1";
  for (int32_t p = 1; p <= NumeroMaxPersonne; p += 10) Maj_DocumentsPersonne(p, d, "A");
  for (int32_t e = 5; e <= NumeroMaxEvenement; e += 10) Maj_DocumentsEvenement(e, d, "A");
  // Saved and read back: the fill starts from the file.
  Fermer_Base();
  Ouvrir_Base();
  size_t lignes = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    const std::vector<std::string> l = Lignes_Utilisations(d);
    lignes = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  grande_base::Rapporter(state, debut, chemin);
  state.counters["lignes"] = static_cast<double>(lignes);
  state.SetItemsProcessed(state.iterations() * (NbPersonnesTriees + NombreEvenements));
  Fermer_Base();
}
BENCHMARK(BM_UtilisationsDocument)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

}  // namespace
