// Writes an RTF report of a person of a base as the report command does with
// its options all on, to look at it in a word processor. The base is copied
// into the output folder; the offer to open the document is declined.
// Usage: rtf_rapports <base.tv2> <output folder> <person> <asc|desc|famille|fiche>
#include <cstdio>
#include <string>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "tools/copie_base.h"

namespace {

// Every question is answered No (the offer to open the document).
class ReponseNon : public vb::MessageService {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return vb::vbNo; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string GetOpenFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetSaveFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetFolder(const std::string&, const std::string&) override { return {}; }
  bool ChooseColor(int32_t&, const std::string&) override { return false; }
  bool ChooseFont(vb::FontChoice&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: rtf_rapports <base.tv2> <output folder> <person> <asc|desc|famille|fiche>\n");
    return 2;
  }
  ReponseNon non;
  vb::SetMessageService(&non);
  const std::string dossier = argv[2], sorte = argv[4];
  if (!vb::DirExists(dossier)) vb::MkDir(dossier);
  if (!Ouvrir_CopieBase(argv[1], vb::JoinPath(dossier, "Demo.tv2"))) return 1;
  for (int16_t* f : {&ImprParents, &ImprConjoints, &ImprEnfants, &ImprFratrie, &ImprLiens, &ImprEvenements,
                     &ImprDocuments, &ImprTexte, &FichesEvenements, &FichesDocuments, &FichesConjoints})
    *f = 1;
  Implexe = 1;
  ListeRapide = 0;
  DossierTravail = dossier;
  NomBase = "Demo";
  PersonneRapport = std::stoi(argv[3]);
  CheminSortie = vb::JoinPath(dossier, sorte + ".rtf");
  if (sorte == "asc") RTF_Ascendants(0, 10, "Times New Roman");
  else if (sorte == "desc") RTF_Descendants(0, 10, "Times New Roman");
  else if (sorte == "famille") RTF_Famille(PersonneRapport, "Times New Roman");
  else RTF_FicheIndividuelle(PersonneRapport, "Times New Roman");
  std::printf("%s\n", CheminSortie.c_str());
  return 0;
}
