#include "ui/documents/glisser.h"

#include <cmath>

#include <QApplication>

#include "platform/ui/control.h"

bool Distance_Glisser(double departX, double departY, double x, double y) {
  const double seuil = QApplication::startDragDistance() * vb::kTwipsPerPixel;
  return std::abs(x - departX) + std::abs(y - departY) >= seuil;
}
