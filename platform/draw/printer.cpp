/*
 * Prints through Qt, to an installed printer or to a PDF file. The surface keeps its chosen
 * printer in info_, and its device, canvas and painter in a Job. Device() makes the first two on
 * demand, so measuring needs no open job; StartPage() opens the painter at the first thing drawn
 * and adds pages until the device has caught up with Page(). A change of printer or paper drops
 * the device, and the next use makes another. A PDF goes to a part file, which EndDoc() renames
 * into place and KillDoc() removes.
 */
#include "platform/draw/printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/cp1252.h"
#include "platform/draw/qt_canvas.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace vb {

namespace {

constexpr double kInch = 25.4;
// Margins of the PDF printer, as a printer's unprintable edge.
constexpr double kPdfMarginMm = 6.35;

// Some rows, such as codes 4 and 35, are wider than they are high.
struct Paper {
  int code;
  double width, height;  // millimetres, portrait
};

// The standard paper-size codes and their papers.
const Paper kPapers[] = {
    {1, 8.5 * kInch, 11 * kInch},      {2, 8.5 * kInch, 11 * kInch},
    {3, 11 * kInch, 17 * kInch},       {4, 17 * kInch, 11 * kInch},
    {5, 8.5 * kInch, 14 * kInch},      {6, 5.5 * kInch, 8.5 * kInch},
    {7, 7.25 * kInch, 10.5 * kInch},   {8, 297, 420},
    {9, 210, 297},                     {10, 210, 297},
    {11, 148, 210},                    {12, 250, 354},
    {13, 182, 257},                    {14, 8.5 * kInch, 13 * kInch},
    {15, 215, 275},                    {16, 10 * kInch, 14 * kInch},
    {17, 11 * kInch, 17 * kInch},      {18, 8.5 * kInch, 11 * kInch},
    {19, 3.875 * kInch, 8.875 * kInch}, {20, 4.125 * kInch, 9.5 * kInch},
    {21, 4.5 * kInch, 10.375 * kInch}, {22, 4.75 * kInch, 11 * kInch},
    {23, 5 * kInch, 11.5 * kInch},     {24, 17 * kInch, 22 * kInch},
    {25, 22 * kInch, 34 * kInch},      {26, 34 * kInch, 44 * kInch},
    {27, 110, 220},                    {28, 162, 229},
    {29, 324, 458},                    {30, 229, 324},
    {31, 114, 162},                    {32, 114, 229},
    {33, 250, 353},                    {34, 176, 250},
    {35, 176, 125},                    {36, 110, 230},
    {37, 3.875 * kInch, 7.5 * kInch},  {38, 3.625 * kInch, 6.5 * kInch},
    {39, 14.875 * kInch, 11 * kInch},  {40, 8.5 * kInch, 12 * kInch},
    {41, 8.5 * kInch, 13 * kInch},
};

// Sizes in millimetres match when each side differs by less than 1, in either orientation: 279.4 x
// 215.9 matches 216 x 279.
bool SameSize(double w1, double h1, double w2, double h2) {
  return (std::abs(w1 - w2) < 1 && std::abs(h1 - h2) < 1) ||
         (std::abs(w1 - h2) < 1 && std::abs(h1 - w2) < 1);
}

// The code of a page size, or 256 when none has it.
int CodeOfPageSize(const QPageSize& size) {
  QSizeF mm = size.size(QPageSize::Millimeter);
  // The first match in table order wins where several codes share a size: 210 x 297 gives 9, not
  // 10, and 8.5 x 11 inches gives 1, not 2 or 18.
  for (const Paper& paper : kPapers) {
    if (SameSize(paper.width, paper.height, mm.width(), mm.height())) return paper.code;
  }
  return vbPRPSUser;
}

// No value means that the system's printers are used; a list takes their place entirely.
std::optional<std::vector<PrinterInfo>>& StandIns() {
  static std::optional<std::vector<PrinterInfo>> standIns;
  return standIns;
}

PrinterInfo PdfPrinter() { return {PdfPrinterName(), vbPRORPortrait, vbPRPSA4}; }

// The installed printer of that name (none for the PDF printer and the stand-ins).
QPrinterInfo SystemPrinter(const std::string& name) {
  // A null printer is what sends Device() and StartPage() down the PDF route.
  if (StandIns() || name == PdfPrinterName()) return QPrinterInfo();
  return QPrinterInfo::printerInfo(Q(name));
}

// Falls back to the PDF printer when the system has no default, so that the surface has a printer
// to draw on from its construction.
PrinterInfo DefaultPrinter() {
  if (StandIns()) return StandIns()->empty() ? PdfPrinter() : StandIns()->front();
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return PdfPrinter();
  return {S(info.printerName()), vbPRORPortrait, CodeOfPageSize(info.defaultPageSize())};
}

}  // namespace

// Leaves both outputs untouched for an unknown code. Device() relies on this to keep its A4
// default.
bool PaperDimensions(int code, double& widthMm, double& heightMm) {
  for (const Paper& paper : kPapers) {
    if (paper.code == code) {
      widthMm = paper.width;
      heightMm = paper.height;
      return true;
    }
  }
  return false;
}

const std::string& PdfPrinterName() {
  static const std::string name = "Fichier PDF";
  return name;
}

std::vector<PrinterInfo> Printers() {
  std::vector<PrinterInfo> printers;
  if (StandIns()) {
    printers = *StandIns();
  } else {
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      printers.push_back({S(info.printerName()), vbPRORPortrait, CodeOfPageSize(info.defaultPageSize())});
    }
  }
  printers.push_back(PdfPrinter());
  return printers;
}

// ---- the printer surface -------------------------------------------------

struct PrinterSurface::Job {
  // Declared before the painter so that it is destroyed after it: a QPainter must not outlive the
  // device it paints on.
  std::unique_ptr<QPrinter> device;  // made when first needed, for this printer and paper
  std::unique_ptr<QPainter> painter;  // while the job is open
  // Made together with the device, from its resolution. It is not cleared when the device is
  // reset, so callers go through Device() first to have a canvas that fits.
  std::optional<draw_detail::QtCanvas> canvas;
  // Counts the pages begun on the device, while Page() counts those the program has asked for;
  // StartPage() closes the gap.
  int pagesStarted = 0;
  // Stays set until EndDoc() or KillDoc(), so that one refusal covers the whole document instead
  // of bringing the dialog back at each drawing call.
  bool dropped = false;  // no file name given for the PDF file
  // A PDF file is written beside its place and renamed over it once complete.
  std::string file, partFile;
};

namespace {

// Returns the device, first making it and its canvas if there is none. Size, orientation and
// margins are applied only at that moment, so whoever changes info_ must reset the device for the
// change to count.
QPrinter& Device(std::unique_ptr<QPrinter>& device, std::optional<draw_detail::QtCanvas>& canvas,
                 const PrinterInfo& info) {
  if (!device) {
    QPrinterInfo system = SystemPrinter(info.DeviceName);
    if (!system.isNull()) {
      device = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    } else {
      device = std::make_unique<QPrinter>(QPrinter::HighResolution);
      device->setOutputFormat(QPrinter::PdfFormat);
    }
    // Code 256 has no row in kPapers, so such a printer is given A4.
    double w = 210, h = 297;
    PaperDimensions(info.PaperSize, w, h);
    device->setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter));
    device->setPageOrientation(info.Orientation == vbPRORLandscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    if (system.isNull()) {
      // An installed printer keeps its own margins. On A4 paper these leave 210 - 2 x 6.35 = 197.3
      // mm of printable width.
      device->setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                             QPageLayout::Millimeter);
    }
    canvas.emplace(device->resolution());
  }
  return *device;
}

}  // namespace

PrinterSurface::PrinterSurface() : info_(DefaultPrinter()), job_(std::make_unique<Job>()) {
  RefreshFont();
}

// A job still open is closed but not completed: only EndDoc() renames a PDF into place.
PrinterSurface::~PrinterSurface() {
  if (job_->painter) job_->painter->end();
}

bool PrinterSurface::JobOpen() const { return job_->painter != nullptr; }

// Guards the setters that reset the device, because an open painter is still drawing on it.
void PrinterSurface::RequireNoJob() const {
  if (JobOpen()) Raise(ErrNotWithinPage);
}

void PrinterSurface::Select(const PrinterInfo& printer) {
  RequireNoJob();
  info_ = printer;
  job_->device.reset();
  RefreshFont();
}

// The code is checked before the job, so a bad code gives ErrInvalidPropertyValue even while a job
// is open.
void PrinterSurface::SetOrientation(int code) {
  if (code != vbPRORPortrait && code != vbPRORLandscape) Raise(ErrInvalidPropertyValue);
  RequireNoJob();
  info_.Orientation = code;
  job_->device.reset();
}

// All the checks come before the first change, so a refused code leaves the paper and the device
// as they were.
void PrinterSurface::SetPaperSize(int code) {
  double w, h;
  if (!PaperDimensions(code, w, h)) Raise(ErrInvalidPropertyValue);
  QPrinterInfo system = SystemPrinter(info_.DeviceName);
  // A printer that reports no sizes is not held to a list: each code of kPapers is then accepted.
  if (!system.isNull() && !system.supportedPageSizes().isEmpty()) {
    bool supported = false;
    for (const QPageSize& size : system.supportedPageSizes()) {
      QSizeF mm = size.size(QPageSize::Millimeter);
      if (SameSize(w, h, mm.width(), mm.height())) supported = true;
    }
    if (!supported) Raise(ErrInvalidPropertyValue);
  }
  RequireNoJob();
  info_.PaperSize = code;
  job_->device.reset();
}

namespace {
// At 1200 dots per inch, 600 dots are half an inch, hence 720 twips.
double DotsToTwips(const QPrinter& p, double dots) { return dots * kTwipsPerInch / p.resolution(); }

// Holds an empty function until one is set, so it is tested before it is called.
std::function<void(FileDialogRequest&)>& PdfDialogStart() {
  static std::function<void(FileDialogRequest&)> start;
  return start;
}
}  // namespace

// Measures the whole sheet, margins included and turned by the orientation: about 11906 twips for
// A4 upright, 16838 for A4 on its side.
double PrinterSurface::Width() const {
  QPrinter& p = Device(job_->device, job_->canvas, info_);
  return DotsToTwips(p, p.paperRect(QPrinter::DevicePixel).width());
}
double PrinterSurface::Height() const {
  QPrinter& p = Device(job_->device, job_->canvas, info_);
  return DotsToTwips(p, p.paperRect(QPrinter::DevicePixel).height());
}
// pageRect leaves out the margins that paperRect includes.
double PrinterSurface::DrawableWidth() const {
  QPrinter& p = Device(job_->device, job_->canvas, info_);
  return DotsToTwips(p, p.pageRect(QPrinter::DevicePixel).width());
}
double PrinterSurface::DrawableHeight() const {
  QPrinter& p = Device(job_->device, job_->canvas, info_);
  return DotsToTwips(p, p.pageRect(QPrinter::DevicePixel).height());
}
// Device() is called here only to make sure that the canvas exists.
double PrinterSurface::TwipsPerDot() const {
  Device(job_->device, job_->canvas, info_);
  return job_->canvas->TwipsPerDot();
}

double PrinterSurface::EffectiveFontSize(const SurfaceFont& font) const {
  Device(job_->device, job_->canvas, info_);
  return job_->canvas->EffectiveFontSize(font.size);
}
double PrinterSurface::MeasureWidth(const SurfaceFont& font, std::string_view line) const {
  QPrinter& p = Device(job_->device, job_->canvas, info_);
  return job_->canvas->MeasureWidth(&p, font, line);
}
double PrinterSurface::LineHeight(const SurfaceFont& font) const {
  QPrinter& p = Device(job_->device, job_->canvas, info_);
  return job_->canvas->LineHeight(&p, font);
}

// The drawing calls pass through here first, which is what makes pages start lazily. The first
// call settles the destination and begins the painter; later ones go straight to the page loop. A
// refused dialog or a failed begin() leaves before job.painter is set, so JobOpen() stays false.
bool PrinterSurface::StartPage() {
  Job& job = *job_;
  if (!job.painter) {
    if (job.dropped) return false;
    QPrinter& device = Device(job.device, job.canvas, info_);
    std::string file = outputFile_;
    // A given output file sends even an installed printer's job to PDF; without one, only a
    // printer unknown to the system needs a file.
    bool toFile = !file.empty() || SystemPrinter(info_.DeviceName).isNull();
    if (toFile && file.empty()) {
      FileDialogRequest request;
      request.title = "Imprimer dans un fichier PDF";
      request.filter = "Fichiers PDF (*.pdf)|*.pdf";
      request.defaultExt = "pdf";
      // Runs each time the dialog is about to open, so it can give the folder and name of that
      // moment.
      if (PdfDialogStart()) PdfDialogStart()(request);
      file = Messages().GetSaveFileName(request);
      if (file.empty()) {
        job.dropped = true;
        return false;
      }
    }
    if (toFile) {
      job.file = file;
      job.partFile = PathBeside(file);
      // An installed printer's device turns into a PDF one here. Its layout is read before and set
      // again after, so that the page keeps the measures the program may already have used to
      // place its drawing.
      QPageLayout layout = device.pageLayout();
      device.setOutputFormat(QPrinter::PdfFormat);
      device.setOutputFileName(Q(job.partFile));
      device.setPageLayout(layout);
    }
    auto painter = std::make_unique<QPainter>();
    // On failure the device goes too, since it is set to write to this part file, and the output
    // file is forgotten because it applies to one job only. The message uses the local copy of the
    // path, job.file being already empty.
    if (!painter->begin(&device)) {
      job.device.reset();
      job.file.clear();
      job.partFile.clear();
      outputFile_.clear();
      Raise(ErrPrinter, toFile ? "Impossible d'écrire le fichier " + file
                               : "Erreur d'imprimante " + info_.DeviceName);
    }
    job.painter = std::move(painter);
    // begin() has already started the first page, so newPage() is needed only from the second on.
    job.pagesStarted = 1;
  }
  // With one page started and Page() at 3, newPage() runs twice, which prints page 2 blank. A
  // NewPage() with nothing drawn after it does not get here and so adds no page.
  while (job.pagesStarted < Page()) {
    job.device->newPage();
    ++job.pagesStarted;
  }
  return true;
}

void PrinterSurface::KillDoc() {
  Job& job = *job_;
  if (job.painter) {
    // A system printer's job is cancelled; a PDF file stays in its part file,
    // removed below.
    if (job.partFile.empty() && job.device) job.device->abort();
    job.painter->end();
    job.painter.reset();
  }
  // The device still names the part file as its output, so the next job must not reuse it.
  job.device.reset();
  job.dropped = false;
  if (!job.partFile.empty()) {
    // With an error_code, remove() reports a failure there instead of throwing; the result is
    // ignored.
    std::error_code error;
    std::filesystem::remove(OsPath(job.partFile), error);
  }
  job.file.clear();
  job.partFile.clear();
  outputFile_.clear();
  Surface::KillDoc();
}

namespace {

// Whether the PDF file ends as the writer ends every PDF it completes: the
// writer does not report a write that failed (a full disk), which leaves a
// file cut short.
bool Pdf_Complet(const std::string& chemin) {
  try {
    BinaryFile f;
    f.Open(chemin, BinaryFile::Mode::ReadOnly);
    const int64_t taille = f.Lof();
    // Positions count from 1 and the last 32 bytes are read: a file of 1000 bytes is read from
    // 969. A file of 10 bytes is read whole from 1, and an empty one has no marker to find.
    const int64_t debut = std::max<int64_t>(1, taille - 31);
    return f.GetAvailable(debut, static_cast<size_t>(taille - debut + 1)).find("%%EOF") != std::string::npos;
  } catch (const RuntimeError&) {
    // A file that cannot be opened or read counts as incomplete, which EndDoc() turns into a
    // printer error.
    return false;
  }
}

}  // namespace

// The job's state is copied out and reset, and the base class ends its document, before the file
// is checked and renamed. An error raised below therefore leaves the surface ready for the next
// job.
void PrinterSurface::EndDoc() {
  Job& job = *job_;
  // Stays true when no job was opened, so ending an empty or dropped document raises nothing.
  bool written = true;
  if (job.painter) {
    written = job.painter->end();
    job.painter.reset();
  }
  job.device.reset();
  job.dropped = false;
  std::string file = job.file, partFile = job.partFile;
  job.file.clear();
  job.partFile.clear();
  outputFile_.clear();
  Surface::EndDoc();
  if (!partFile.empty()) {
    if (written && !Pdf_Complet(partFile)) written = false;
    if (written) {
      try {
        RenameOver(partFile, file);
      } catch (const RuntimeError&) {
        written = false;
      }
    }
    // Three failures meet here: the painter's end(), a file cut short and a rename that raised.
    // The error names the file the user asked for, not the part file.
    if (!written) {
      std::error_code error;
      std::filesystem::remove(OsPath(partFile), error);
      Raise(ErrPrinter, "Impossible d'écrire le fichier " + file);
    }
  } else if (!written) {
    Raise(ErrPrinter);
  }
}

void PrinterSurface::DeviceClear(int32_t) {
  // A printer page starts blank: there is nothing to clear.
}

// When StartPage() returns false the drawing is skipped without an error, so a program whose file
// dialog was refused runs on to its EndDoc(). The other drawing calls below do the same.
void PrinterSurface::DeviceLine(double x1, double y1, double x2, double y2,
                                const SurfacePen& pen) {
  if (StartPage()) job_->canvas->Line(*job_->painter, x1, y1, x2, y2, pen);
}
void PrinterSurface::DeviceBox(double x1, double y1, double x2, double y2, const SurfacePen* pen,
                               const SurfaceFill& fill) {
  if (StartPage()) job_->canvas->Box(*job_->painter, x1, y1, x2, y2, pen, fill);
}
void PrinterSurface::DeviceEllipse(double cx, double cy, double rx, double ry,
                                   const SurfacePen& pen, const SurfaceFill& fill) {
  if (StartPage()) job_->canvas->Ellipse(*job_->painter, cx, cy, rx, ry, pen, fill);
}
void PrinterSurface::DeviceText(double x, double y, std::string_view line,
                                const SurfaceFont& font, int32_t color, int32_t background) {
  if (StartPage()) {
    job_->canvas->Text(*job_->painter, job_->device.get(), x, y, line, font, color, background);
  }
}
void PrinterSurface::DevicePicture(const QImage& picture, double x, double y, double width,
                                   double height) {
  if (StartPage()) job_->canvas->Picture(*job_->painter, picture, x, y, width, height);
}

// ---- the current printer -------------------------------------------------

PrinterSurface& Printer() {
  // Built at the first call, which is when the default printer is asked for. The whole process
  // shares this one surface, so its settings last from one job to the next.
  static PrinterSurface printer;
  return printer;
}

void SetPrinter(const PrinterInfo& printer) { Printer().Select(printer); }

void SetPdfDialogStart(std::function<void(FileDialogRequest&)> start) { PdfDialogStart() = std::move(start); }

void SetStandInPrinters(std::vector<PrinterInfo> printers) {
  // An empty list clears the value instead of being stored, as a stored one would hide the
  // system's printers. The Select() below raises while a job is open, so call this between jobs.
  if (printers.empty()) StandIns().reset();
  else StandIns() = std::move(printers);
  Printer().Select(DefaultPrinter());
}

}  // namespace vb
