// FrmPère: the chooser of a father (Tag "H") or a mother (Tag "F") for the
// child PersonneParents. It offers persons of that sex born at least ten
// years before the child and not dead before its birth year, and writes the
// chosen parent itself: the old parent loses the child, the parents' union
// is offered when there is none, a missing second parent is offered from
// the new parent's unions, and brothers and sisters are offered the parent
// they lack.
#pragma once

#include <cstdint>

#include "ui/pickers/choix_pages.h"

class FrmPère : public ChoixPages {
 public:
  FrmPère();

  vb::CommandButton& C_Préc = Precedent;
  vb::CommandButton& C_Suiv = Suivant;

  void Form_Activate() override;
  void Form_Resize() override;

 protected:
  void Choisir(int32_t nouveau) override;

 private:
  void Legende();
};
