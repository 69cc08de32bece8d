/*
 * Stateless lookups for the person window over the record layer, the event type and keyword tables
 * and the message catalogue; an index outside its table gives an empty text rather than an error.
 */
#include "ui/person/fiche_outils.h"

#include "base/event_types.h"
#include "base/events.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form.h"

#include <algorithm>
#include <cmath>

std::string Donnee_MotCle(int i, int genre) {
  if (i < 0 || i >= static_cast<int>(DonneesMotsCles.size()) || genre < 0 || genre > 3) return {};
  return DonneesMotsCles[static_cast<size_t>(i)][static_cast<size_t>(genre)];
}

bool Evenement_DuRole(int32_t p, const std::string& role, const std::string& type, int32_t participant) {
  for (int32_t i = 1; i <= 200; ++i) {
    const int32_t e = Evenement_Personne(p, i);
    if (e == 0) break;
    // The role is read by the event's place i in p's list, the type by the event's own number e.
    if (Lire_RoleEvenement(p, i) != role || Lire_TypeEvenement(e) != type) continue;
    if (participant == 0) return true;
    for (int32_t j = 1; j <= 200; ++j) {
      const int32_t q = Lien_Evenement(e, j);
      if (q == 0) break;
      if (q == participant) return true;
    }
  }
  return false;
}

std::string Role_Principal(const std::string& type) {
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i) {
    if (TableTypesEvenements(0, i) != type) continue;
    const std::string& entree = TableTypesEvenements(1, i);
    if (entree.empty()) return "?";
    // The role starts at the third character; an entry of one or two characters gives "", the same
    // as an unknown type.
    return entree.size() > 2 ? entree.substr(2) : std::string();
  }
  return {};
}

std::string Lettre_Union(int32_t k, int32_t unions) {
  static const std::string kLettres = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // With two unions or more, k = 1 gives "a", 27 gives "A" and 52 "Z".
  if (unions < 2 || k < 1 || k > static_cast<int32_t>(kLettres.size())) return {};
  return kLettres.substr(static_cast<size_t>(k - 1), 1);
}

int32_t Numero_Tag(const std::string& tag) {
  // The negated test also turns away a NaN, and 2e9 stays under the int32_t limit of 2147483647,
  // so the rounding cannot overflow.
  const double v = vb::Val(tag);
  // Beyond what a record number can be: no person.
  if (!(std::fabs(v) < 2e9)) return 0;
  return vb::CLng(v);
}

void Montrer_Modal(vb::Form& fenetre) {
  fenetre.Show(vb::vbModal);
  // The window may have unloaded itself (and be gone) while it was shown.
  const auto& chargees = vb::Forms();
  // Only the address is compared, so a window already destroyed is not touched.
  if (std::find(chargees.begin(), chargees.end(), &fenetre) != chargees.end()) fenetre.Unload();
}

std::string Libelle_Onglet(int t) {
  constexpr int kOnglets[] = {353, 352, 355, 354, 922, 910, 643, 645};
  if (t < 0 || t > 7) return {};
  std::string texte = vb::Trim(Lire_Message(kOnglets[t]));
  // The second trim removes the space left before the colon.
  if (!texte.empty() && texte.back() == ':') texte = vb::Trim(texte.substr(0, texte.size() - 1));
  return texte;
}
