/*
 * Sends message and input boxes to one replaceable MessageService, and works out the folder and
 * name a file dialog starts with. While no service is set, Messages() hands out a fallback that
 * raises an error instead of inventing an answer. DialogStart uses no service, only the request,
 * the disk and HOME.
 */
#include "platform/messages.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/cp1252.h"

namespace vb {
namespace {

class NoMessages : public MessageService {
 public:
  // Being noreturn, it lets the overrides below have a return type and no return statement.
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

// Not overridden by NoMessages, so the fallback raises here too.
bool MessageService::ShowPrinterSetup(PrinterSetupRequest& request) {
  Raise(ErrInvalidCall, "Aucune boîte de dialogue disponible : " + request.title);
}

FileDialogStart DialogStart(const FileDialogRequest& r) {
  FileDialogStart start;
  std::string folder = r.initialFolder;
  start.name = r.fileName;
  // With initialFolder "/data", the name "sub/a.txt" gives folder "/data/sub" and name "a.txt";
  // "/a.txt" leaves an empty part, which means the root.
  const size_t barre = start.name.find_last_of("/\\");
  if (barre != std::string::npos) {
    const std::string part = start.name.substr(0, barre);
    // A name whose folder is relative reads from initialFolder.
    folder = part.empty() ? std::string("/") : part[0] == '/' || part[0] == '\\' ? part : folder + "/" + part;
    start.name.erase(0, barre + 1);
  }
  for (char& c : folder)
    if (c == '\\') c = '/';
  // Only a whole path names a folder: a relative one would be read from
  // wherever the program was started.
  if (folder.empty() || folder[0] != '/') folder.clear();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Climbs to the nearest folder that exists: if only "/a" does, "/a/b/c" becomes "/a/b", then
  // "/a". A slash at position 0 yields "/", since an empty folder would fall through to HOME.
  while (!folder.empty() && !DirExists(folder)) {
    const size_t haut = folder.find_last_of('/');
    folder = haut == std::string::npos ? std::string() : haut == 0 ? std::string("/") : folder.substr(0, haut);
  }
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives the root.
    folder = home && *home ? cp1252::FromUtf8(home) : std::string("/");
  }
  start.folder = folder;
  return start;
}

MessageService& Messages() { return g_service ? *g_service : g_none; }

MessageService* SetMessageService(MessageService* service) {
  // The previous service is returned so that a caller can put it back; null brings the fallback
  // back. Nothing is deleted here, so the service must outlive its use.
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
