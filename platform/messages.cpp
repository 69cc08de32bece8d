#include "platform/messages.h"

#include "platform/runtime.h"

namespace vb {
namespace {

class NoMessages : public MessageService {
 public:
  [[noreturn]] static void Fail(const std::string& what) {
    Raise(ErrInvalidCall, "Aucune boîte de dialogue disponible : " + what);
  }
  int MsgBox(const std::string& prompt, int, const std::string&) override { Fail(prompt); }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override { Fail(prompt); }
  std::string GetOpenFileName(const FileDialogRequest& r) override { Fail(r.title); }
  std::string GetSaveFileName(const FileDialogRequest& r) override { Fail(r.title); }
  std::string GetFolder(const std::string& title, const std::string&) override { Fail(title); }
  bool ChooseColor(int32_t&, const std::string&) override { Fail("couleur"); }
  bool ChooseFont(FontChoice&) override { Fail("police"); }
};

NoMessages g_none;
MessageService* g_service = nullptr;
std::string g_title = "Telvora";

}  // namespace

bool MessageService::ShowPrinterSetup(PrinterSetupRequest& request) {
  Raise(ErrInvalidCall, "Aucune boîte de dialogue disponible : " + request.title);
}

MessageService& Messages() { return g_service ? *g_service : g_none; }

MessageService* SetMessageService(MessageService* service) {
  MessageService* old = g_service;
  g_service = service;
  return old;
}

void SetAppTitle(const std::string& title) { g_title = title; }
const std::string& AppTitle() { return g_title; }

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  return Messages().MsgBox(prompt, buttons, title.empty() ? g_title : title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& def) {
  return Messages().InputBox(prompt, title.empty() ? g_title : title, def);
}

}  // namespace vb
