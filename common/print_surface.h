// The surface of a printed job: the printed sheets and the chart engine draw
// and measure on it, and the caller of a job ends the document on it. In the
// program it is the current printer (vb::Printer(), which follows the printer
// made current by the print option windows); a test puts another surface in
// its place (a vb::RecorderSurface, exact twips and fixed metrics), or runs
// the job on stand-in printers writing a PDF file (vb::SetStandInPrinters,
// vb::PrinterSurface::SetOutputFile).
#pragma once

namespace vb {
class Surface;
}

// The surface printed jobs draw on now.
vb::Surface& SurfaceImpression();

// Tests: printed jobs draw on `surface` while the object lives, then on the
// current printer again.
class SurfaceImpressionRemplacee {
 public:
  explicit SurfaceImpressionRemplacee(vb::Surface& surface);
  ~SurfaceImpressionRemplacee();
  SurfaceImpressionRemplacee(const SurfaceImpressionRemplacee&) = delete;
  SurfaceImpressionRemplacee& operator=(const SurfaceImpressionRemplacee&) = delete;

 private:
  vb::Surface* precedente_;
};
