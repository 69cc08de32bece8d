// Writes the demo base: a fictional family over five generations, through the
// store's own procedures. Usage: demo_base <file.tv2 | file.tvd>; a .tvd
// file is written by the earlier edition's record layer, as Telvora99 writes
// its bases.
#include <cstdio>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/fermeture_fichiers.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/edition_base.h"
#include "legacy/record_layer_tvd.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/strings.h"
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
    std::fprintf(stderr, "usage: demo_base <file.tv2 | file.tvd>\n");
    return 2;
  }
  MessagesConsole console;
  vb::SetMessageService(&console);
  // The edition whose base extension the file has, in any case.
  const std::string chemin = argv[1];
  const std::string tvd99 = std::string(".").append(Extensions_Base(EditionProgramme(Edition::Telvora99)).base);
  const bool tvd = vb::UCase(vb::Right(chemin, static_cast<long>(tvd99.size()))) == tvd99;
  Choisir_Edition(tvd ? Edition::Telvora99 : Edition::Telvora2001);
  InstallRecordLayer(tvd ? &legacy::Tvd_RecordLayer() : &Tv2RecordLayer());
  Deriver_Chemins(chemin);
  if (vb::FileExists(CheminBase)) {
    std::fprintf(stderr, "demo_base: %s exists already\n", argv[1]);
    return 1;
  }
  if (!Nouvelle_Base()) return 1;
  Remplir_BaseDemo();
  // Written back without touching the settings: the program gives the base
  // its own settings when it closes it.
  Fermer_Fichiers();
  // What was written must open as a base, without a message.
  if (!Ouvrir_Base() || console.shown != 0 || NumeroMaxPersonne != 40 || Nombre_NumerosListe(TriPersonnes) != 40) {
    std::fprintf(stderr, "demo_base: the base written does not open as it should\n");
    return 1;
  }
  Fermer_Fichiers();
  return 0;
}
