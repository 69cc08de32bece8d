/*
 * Keeps plain text, rich text and a picture side by side on the desktop's clipboard, which takes
 * its content as one whole. SetText therefore rebuilds that whole from what is held, with one
 * format replaced. Pictures cross the string interface as PNG bytes, so SetClipboardImage and
 * ClipboardImage only add an encoding or decoding step around the clipboard service in use.
 */
#include "platform/ui/qt_clipboard.h"

#include <QClipboard>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/cp1252.h"

namespace vb {
namespace {

const QString kPlain = QStringLiteral("text/plain");
// Rich text is offered under both names in use.
const QString kRtf = QStringLiteral("text/rtf");
const QString kRtfApplication = QStringLiteral("application/rtf");

QClipboard* Board() { return QGuiApplication::clipboard(); }

std::string Png(const QImage& image) {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  image.save(&tampon, "PNG");
  return octets.toStdString();
}

QImage Depuis_Png(const std::string& png) {
  return QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
}

}  // namespace

void QtClipboard::Clear() { Board()->clear(); }

void QtClipboard::SetText(const std::string& text, int format) {
  auto* data = new QMimeData;
  // setMimeData replaces all that the clipboard holds, so the formats to keep are copied first;
  // one not listed here is dropped. The new value is written after the copies, so it wins over the
  // old value of its own format.
  if (const QMimeData* held = Board()->mimeData()) {
    for (const QString& type : {kPlain, kRtf, kRtfApplication})
      if (held->hasFormat(type)) data->setData(type, held->data(type));
    if (held->hasImage()) data->setImageData(held->imageData());
  }
  if (format == vbCFBitmap) {
    data->setImageData(Depuis_Png(text));
  } else if (format == vbCFRTF) {
    // RTF is ASCII: other characters are written as \'hh.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    data->setData(kRtf, bytes);
    data->setData(kRtfApplication, bytes);
  } else {
    data->setData(kPlain, Q(text).toUtf8());
  }
  // The clipboard takes ownership of the object, which is why it is not deleted here.
  Board()->setMimeData(data);
}

std::string QtClipboard::GetText(int format) const {
  const QMimeData* held = Board()->mimeData();
  if (!held) return {};
  if (format == vbCFBitmap) return held->hasImage() ? Png(qvariant_cast<QImage>(held->imageData())) : std::string();
  if (format == vbCFRTF) {
    // text/rtf comes first; content offered only as application/rtf is still found.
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
  if (format == vbCFBitmap) return held->hasImage();
  return held->hasText();
}

void SetClipboardImage(const QImage& image) { Clipboard().SetText(Png(image), vbCFBitmap); }

QImage ClipboardImage() {
  const std::string png = Clipboard().GetText(vbCFBitmap);
  // An empty string means that no picture is held.
  return png.empty() ? QImage() : Depuis_Png(png);
}

}  // namespace vb
