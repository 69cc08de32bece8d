/*
 * Gives the clipboard in use: the installed service, or else a fallback in memory, which keeps its
 * texts while another one is installed.
 */
#include "platform/clipboard.h"

namespace vb {
namespace {

ClipboardService*& Installed() {
  static ClipboardService* service = nullptr;
  return service;
}

}  // namespace

std::string MemoryClipboard::GetText(int format) const {
  auto it = texts_.find(format);
  return it == texts_.end() ? std::string() : it->second;
}

ClipboardService& Clipboard() {
  static MemoryClipboard own;
  return Installed() ? *Installed() : own;
}

void SetClipboardService(ClipboardService* service) { Installed() = service; }

}  // namespace vb
