// Writes the demo base: a fictional family over five generations, through the
// store's own procedures. Usage: demo_base <file.tv2>
#include <cstdio>
#include <string>

#include "base/base_file.h"
#include "base/ouverture.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/packed.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "tools/base_demo.h"

namespace {

// The tool's messages go to the terminal; a question is an error.
class MessagesConsole : public vb::MessageService {
 public:
  int MsgBox(const std::string& prompt, int, const std::string&) override {
    std::fprintf(stderr, "demo_base: %s\n", cp1252::ToUtf8(prompt).c_str());
    ++shown;
    return vb::vbOK;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string GetOpenFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetSaveFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetFolder(const std::string&, const std::string&) override { return {}; }
  bool ChooseColor(int32_t&, const std::string&) override { return false; }
  bool ChooseFont(vb::FontChoice&) override { return false; }
  int shown = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_base <file.tv2>\n");
    return 2;
  }
  MessagesConsole console;
  vb::SetMessageService(&console);
  InstallRecordLayer(&Tv2RecordLayer());
  CheminBase = argv[1];
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  if (vb::FileExists(CheminBase)) {
    std::fprintf(stderr, "demo_base: %s exists already\n", argv[1]);
    return 1;
  }
  if (!Nouvelle_Base()) return 1;
  Remplir_BaseDemo();
  Ouverture::Fermer_Fichiers();
  FichierBase().Close();
  // What was written must open as a base, without a message.
  if (!Ouverture::Ouvrir_Base() || console.shown != 0 || NumeroMaxPersonne != 40 ||
      Nombre_Numeros(TriPersonnes) != 40) {
    std::fprintf(stderr, "demo_base: the base written does not open as it should\n");
    return 1;
  }
  Ouverture::Fermer_Fichiers();
  FichierBase().Close();
  return 0;
}
