// The printers: the installed printers and a PDF printer that is always
// there, the current printer (the run time's Printer object) with its
// orientation and paper-size codes, and its drawing surface.
//
// Pages start lazily: the job opens at the first thing drawn, a page after
// NewPage exists only once something is drawn on it or after it, so a job
// with nothing drawn prints no page and no blank page ends a job. EndDoc
// ends and sends the job; a second EndDoc does nothing. Measuring
// (TextWidth, TextHeight, ScaleWidth...) works without a job.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace vb {

struct FileDialogRequest;

// Orientation codes.
enum PrinterOrientationCode : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
// Paper-size codes (the standard codes of the printing interface), among them:
enum PaperSizeCode : int {
  vbPRPSLetter = 1, vbPRPSLegal = 5, vbPRPSA3 = 8, vbPRPSA4 = 9, vbPRPSA5 = 11,
  vbPRPSUser = 256,
};

// Width and height in millimetres of a paper-size code (portrait); false for
// a code without a fixed size.
bool PaperDimensions(int code, double& widthMm, double& heightMm);

// A member of the printer collection.
struct PrinterInfo {
  std::string DeviceName;
  int Orientation = vbPRORPortrait;
  int PaperSize = vbPRPSA4;
};

// The device name of the PDF printer.
const std::string& PdfPrinterName();

// The printer collection: the installed printers in the system's order,
// then the PDF printer.
std::vector<PrinterInfo> Printers();

class PrinterSurface : public Surface {
 public:
  PrinterSurface();
  ~PrinterSurface() override;

  const std::string& DeviceName() const { return info_.DeviceName; }
  // Error 380 for a code other than 1 or 2; error 396 while a job is open.
  int Orientation() const { return info_.Orientation; }
  void SetOrientation(int code);
  // Error 380 for a code this printer has no paper for; 396 while a job is open.
  int PaperSize() const { return info_.PaperSize; }
  void SetPaperSize(int code);

  // The paper, and (ScaleWidth/ScaleHeight in twips) the printable area.
  double Width() const override;
  double Height() const override;

  // A PDF file that the next job is written to, whatever the printer; it
  // applies to one job. The PDF printer, without one, asks the user for a
  // file name when the job opens (a refusal drops the job).
  void SetOutputFile(const std::string& path) { outputFile_ = path; }
  const std::string& OutputFile() const { return outputFile_; }
  // True between the first thing drawn and EndDoc.
  bool JobOpen() const;

  void EndDoc() override;
  // Drops the open job: a printer job is aborted, a PDF file is not written.
  void KillDoc() override;

  // Makes another printer current, with its own orientation and paper
  // (error 396 while a job is open).
  void Select(const PrinterInfo& printer);

 protected:
  double DrawableWidth() const override;
  double DrawableHeight() const override;
  double TwipsPerDot() const override;
  double EffectiveFontSize(const SurfaceFont& font) const override;
  double MeasureWidth(const SurfaceFont& font, std::string_view line) const override;
  double LineHeight(const SurfaceFont& font) const override;
  void DeviceClear(int32_t color) override;
  void DeviceLine(double x1, double y1, double x2, double y2, const SurfacePen& pen) override;
  void DeviceBox(double x1, double y1, double x2, double y2, const SurfacePen* pen,
                 const SurfaceFill& fill) override;
  void DeviceEllipse(double cx, double cy, double rx, double ry, const SurfacePen& pen,
                     const SurfaceFill& fill) override;
  void DeviceText(double x, double y, std::string_view line, const SurfaceFont& font,
                  int32_t color, int32_t background) override;
  void DevicePicture(const QImage& picture, double x, double y, double width,
                     double height) override;

 private:
  struct Job;
  void RequireNoJob() const;
  // The page being drawn, opening the job when needed; false when the job
  // was dropped.
  bool StartPage();
  PrinterInfo info_;
  std::string outputFile_;
  std::unique_ptr<Job> job_;
};

// The current printer.
PrinterSurface& Printer();
// Set Printer = printer.
void SetPrinter(const PrinterInfo& printer);

// Where the PDF printer's file dialog opens: the program fills the
// request's folder and proposed name when the dialog comes up. Without it
// the dialog names no folder (it opens in the home folder).
void SetPdfDialogStart(std::function<void(FileDialogRequest&)> start);

// Tests: stand-in printers in place of the system's (printing only to a
// file), the first one current. An empty list goes back to the system's.
void SetStandInPrinters(std::vector<PrinterInfo> printers);

}  // namespace vb
