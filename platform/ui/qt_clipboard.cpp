#include "platform/ui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/cp1252.h"

namespace vb {
namespace {

const QString kPlain = QStringLiteral("text/plain");
// Rich text is offered under both names in use.
const QString kRtf = QStringLiteral("text/rtf");
const QString kRtfApplication = QStringLiteral("application/rtf");

QClipboard* Board() { return QGuiApplication::clipboard(); }

}  // namespace

void QtClipboard::Clear() { Board()->clear(); }

void QtClipboard::SetText(const std::string& text, int format) {
  auto* data = new QMimeData;
  if (const QMimeData* held = Board()->mimeData())
    for (const QString& type : {kPlain, kRtf, kRtfApplication})
      if (held->hasFormat(type)) data->setData(type, held->data(type));
  if (format == vbCFRTF) {
    // RTF is ASCII: other characters are written as \'hh.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    data->setData(kRtf, bytes);
    data->setData(kRtfApplication, bytes);
  } else {
    data->setData(kPlain, Q(text).toUtf8());
  }
  Board()->setMimeData(data);
}

std::string QtClipboard::GetText(int format) const {
  const QMimeData* held = Board()->mimeData();
  if (!held) return {};
  if (format == vbCFRTF) {
    for (const QString& type : {kRtf, kRtfApplication})
      if (held->hasFormat(type)) return held->data(type).toStdString();
    return {};
  }
  return held->hasText() ? S(held->text()) : std::string();
}

bool QtClipboard::GetFormat(int format) const {
  const QMimeData* held = Board()->mimeData();
  if (!held) return false;
  if (format == vbCFRTF) return held->hasFormat(kRtf) || held->hasFormat(kRtfApplication);
  return held->hasText();
}

}  // namespace vb
