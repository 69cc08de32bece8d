// The ways a command brings up a window of the program, by the window's
// name: the window classes are registered once at start-up by whoever
// builds them, and a command only names the window and the way.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vb {

class Form;

// Makes a new, unloaded window of a class.
using FormFactory = std::function<Form*()>;

// Registers (or replaces) the class of the windows of that name.
void RegisterForm(const std::string& name, FormFactory make);
void UnregisterForm(std::string_view name);
bool FormRegistered(std::string_view name);

// The program-wide window of that name: made and loaded on first use, made
// anew after it was unloaded. nullptr when no class has that name.
Form* DefaultForm(std::string_view name);
// The program-wide window of that name while it is loaded; nullptr
// otherwise (it is not loaded by this).
Form* LoadedDefaultForm(std::string_view name);

// Bring forward: loaded when needed, shown (a child inside the main window)
// in front of the others, which makes it active and runs its Activate.
Form* BringForward(std::string_view name);
Form* BringForward(Form* form);
// Send back: loaded when needed, put behind the other windows.
Form* SendBack(std::string_view name);
// Re-activate: a window that is already the active one is sent back first,
// so that bringing it forward runs its Activate again.
Form* Reactivate(std::string_view name);
// A new window of the class for this use only, loaded and not yet shown;
// several can be open at once; each is deleted once unloaded.
Form* NewInstance(std::string_view name);
// Modal: shown, returns once it is closed or hidden.
void ShowModal(std::string_view name);
// Shown without waiting.
Form* ShowModeless(std::string_view name);

}  // namespace vb
