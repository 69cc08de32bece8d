/*
 * Opens the value picker modally and turns the key it leaves in ValeurChoisie into text for an
 * entry field. Request and answer travel through shared variables, set before the picker is shown
 * and read after it has closed.
 */
#include "ui/main/choix_valeur.h"

#include "base/index.h"
#include "base/keyword_values.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"

namespace {
constexpr const char* kChoixValeur = "FrmLMotClé";
}

void Afficher_ChoixValeur() {
  // A picker left loaded (hidden by its caller) would show its old list.
  if (vb::Form* ancien = vb::FindForm(kChoixValeur)) ancien->Unload();
  vb::ShowModal(kChoixValeur);
  if (vb::Form* reste = vb::FindForm(kChoixValeur)) reste->Unload();
}

std::optional<std::string> Choisir_ValeurIndexee(const std::string& marqueur, const std::string& champ,
                                                 LectureValeur lecture) {
  // Emptied first, so that a picker closed without a choice can't hand back the value of an
  // earlier opening.
  ValeurChoisie.clear();
  if (Definition_Indexee(marqueur) == 0) return std::nullopt;
  if (!champ.empty()) TexteDepart = champ;
  MarqueDonnee = marqueur.substr(0, 1);
  Afficher_ChoixValeur();
  if (ValeurChoisie.empty()) return std::nullopt;
  return Valeur_Ecrite(marqueur.substr(0, 1), ValeurChoisie, lecture);
}

void Choisir_Valeur(vb::TextBox& boite, const std::string& marqueur, LectureValeur lecture) {
  if (auto valeur = Choisir_ValeurIndexee(marqueur, boite.Text(), lecture)) boite.SetText(*valeur);
}
