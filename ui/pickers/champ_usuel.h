// ChampUsuel: the editing field that receives a word chosen in the usual
// words, a place chosen in the places window or a word of the note editor.
// The fields set it when they get the focus and release it when they lose
// it, unless the user went to one of the windows that fill it.
#pragma once

#include <string>

namespace vb {
class Control;
class Form;
}  // namespace vb

// A guarded reference to a text box or a rich-text box: it never hands out a
// box that was deleted or whose window was unloaded.
class ReferenceChamp {
 public:
  // Set ChampUsuel = field (nullptr: Nothing).
  void Set(vb::Control* champ);
  // The field, or nullptr when there is none or it is gone.
  vb::Control* Get() const;
  bool IsNothing() const { return Get() == nullptr; }
  // Replaces the field's selection (inserts at its caret) by `texte` and
  // gives it the focus; false when there is no field.
  bool Remplacer_Selection(const std::string& texte) const;

 private:
  vb::Control* champ_ = nullptr;
  vb::Form* fenetre_ = nullptr;
  std::string nom_;
  int index_ = -1;
};

extern ReferenceChamp ChampUsuel;
// The places window's target: the last field that takes places to have had
// the focus. It stays when the focus leaves, and only another field that
// takes places replaces it: a place never lands in a name or a date.
extern ReferenceChamp ChampLieu;

// The GotFocus of a field that accepts usual words: it becomes the target,
// and the places window's too when it takes places (`aussiCommune`).
void Cibler_ChampUsuel(vb::Control& champ, bool aussiCommune = false);
// Its LostFocus: the target becomes Nothing, unless the main window's active
// child is then FrmUsuels, or FrmCommune too when `aussiCommune`.
void Relacher_ChampUsuel(bool aussiCommune);
