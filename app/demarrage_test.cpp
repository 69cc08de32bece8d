// What the start-up ties between the program's modules, seen from the
// program as it runs.
#include "app/demarrage.h"

#include <gtest/gtest.h>

#include "app/testing_programme.h"
#include "base/chemins.h"
#include "base/settings_general.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using testing_programme::Programme;

// Printed on a printer that only writes files, a page asks for its PDF file
// in the work folder, with the base's name proposed, as every output does.
TEST(Demarrage, ThePdfPrintersDialogOpensInTheWorkFolderWithTheBasesName) {
  testing_support::TestFolder dossier;
  testing_support::WriteFile(dossier.File("Famille.ged"),
                             "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Jean /MARTIN/\r\n0 TRLR\r\n");
  testing_support::ScriptedMessages messages;
  messages.AllowAnyMsgBox(vb::vbNo);
  Programme p(Edition::Telvora2001, dossier.File("Famille.ged"));
  ASSERT_EQ(NomBase, "Famille");
  DossierTravail = dossier.File("travail");
  vb::MkDir(DossierTravail);
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  const std::string pdf = vb::JoinPath(DossierTravail, "Famille.pdf");
  messages.ExpectSaveFile(pdf);
  vb::Printer().Print("Jean MARTIN");
  vb::Printer().EndDoc();
  vb::SetStandInPrinters({});
  EXPECT_EQ(messages.LastDialogStart(), (vb::FileDialogStart{DossierTravail, "Famille.pdf"}));
  EXPECT_EQ(messages.LastFileRequest().title, "Imprimer dans un fichier PDF");
  EXPECT_TRUE(vb::FileExists(pdf));
}

}  // namespace
