/*
 * Passes Windows-1252 text to and from Qt's clipboard; without a clipboard object, writing does
 * nothing and reading gives an empty string.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/cp1252.h"

namespace vb::Clipboard {

void SetText(const std::string& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}

std::string GetText() {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? S(c->text()) : std::string();
}

}  // namespace vb::Clipboard
