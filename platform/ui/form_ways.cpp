/*
 * Keeps a table from window name to factory and current shared window, and builds on it the ways
 * of showing a window. DefaultForm is the common path: it finds the entry, makes the window if
 * none is held, loads it and returns it, and the showing functions then order or show the result.
 * NewInstance uses the same factory but leaves the shared window alone. An unknown name gives
 * nullptr, or no action where nothing is returned.
 */
#include "platform/ui/form_ways.h"

#include <map>

#include "platform/ui/form.h"

namespace vb {

namespace {

struct Classe {
  FormFactory make;
  Form* instance = nullptr;  // the program-wide window, while it lives
};

// Built on the first call, so registration does not depend on the order of static initialisation.
// The transparent std::less<> lets find take a string_view directly.
std::map<std::string, Classe, std::less<>>& Classes() {
  static std::map<std::string, Classe, std::less<>> classes;
  return classes;
}

Form* Make(Classe& classe) {
  Form* form = classe.make ? classe.make() : nullptr;
  if (form) form->SetDeleteOnUnload(true);
  return form;
}

}  // namespace

void RegisterForm(const std::string& name, FormFactory make) { Classes()[name].make = std::move(make); }

void UnregisterForm(std::string_view name) {
  auto it = Classes().find(name);
  // The entry stays, because the unload callback set in DefaultForm holds a reference to it; a
  // shared window that already exists can still be found.
  if (it != Classes().end()) it->second.make = nullptr;
}

bool FormRegistered(std::string_view name) {
  auto it = Classes().find(name);
  return it != Classes().end() && it->second.make;
}

Form* DefaultForm(std::string_view name) {
  auto it = Classes().find(name);
  if (it == Classes().end()) return nullptr;
  Classe& classe = it->second;
  if (!classe.instance) {
    if (!classe.make) return nullptr;
    classe.instance = Make(classe);
    if (!classe.instance) return nullptr;
    // Map nodes do not move when others are inserted, so the captured reference stays valid.
    // Clearing the pointer makes the next DefaultForm call the factory again.
    classe.instance->OnUnloaded([&classe] { classe.instance = nullptr; });
  }
  Form* form = classe.instance;
  if (!form->Loaded()) form->Load();
  return form->Loaded() ? form : nullptr;
}

Form* LoadedDefaultForm(std::string_view name) {
  auto it = Classes().find(name);
  if (it == Classes().end() || !it->second.instance) return nullptr;
  return it->second.instance->Loaded() ? it->second.instance : nullptr;
}

Form* BringForward(std::string_view name) { return BringForward(DefaultForm(name)); }

Form* BringForward(Form* form) {
  if (!form) return nullptr;
  form->Show();
  // Showing can run the form's own handlers, so the loaded state is read again before ordering and
  // before returning.
  if (form->Loaded()) form->ZOrder(0);
  return form->Loaded() ? form : nullptr;
}

Form* SendBack(std::string_view name) {
  Form* form = DefaultForm(name);
  if (form) form->ZOrder(1);
  return form;
}

Form* Reactivate(std::string_view name) {
  Form* form = DefaultForm(name);
  if (!form) return nullptr;
  if (ActiveForm() == form) form->ZOrder(1);
  return BringForward(name);
}

Form* NewInstance(std::string_view name) {
  auto it = Classes().find(name);
  if (it == Classes().end()) return nullptr;
  Form* form = Make(it->second);
  if (!form) return nullptr;
  form->Load();
  return form;
}

void ShowModal(std::string_view name) {
  if (Form* form = DefaultForm(name)) form->Show(vbModal);
}

Form* ShowModeless(std::string_view name) {
  Form* form = DefaultForm(name);
  if (form) form->Show(vbModeless);
  return form;
}

}  // namespace vb
