/*
 * Paints a vertical colour gradient by giving the picture a scale 256 units high, so that each
 * channel value is one unit whatever the height in pixels. The picture is cleared, its settings
 * are saved, the bands are drawn as filled boxes, and the settings are put back. A missing
 * persistent image skips or ends the drawing but still goes through the restoring steps.
 */
#include "common/gradient.h"

#include "platform/draw/image_surface.h"
#include "platform/runtime.h"

void Peindre_Degrade(vb::ImageSurface& picture, const std::string& couleur) {
  // Without a persistent image there is nothing to paint on.
  bool sansImage = false;
  try {
    picture.Cls();
  } catch (const vb::RuntimeError& e) {
    // Any other error goes to the caller before a setting has been changed.
    if (e.number() != vb::ErrCannotCreateImage) throw;
    picture.SetAutoRedraw(false);
    sansImage = true;
  }
  const int32_t fond = picture.BackColor();
  // Red is the low byte: 0xFF0080 gives rouge 128, vert 0, bleu 255.
  const int rouge = fond & 255, vert = (fond >> 8) & 255, bleu = (fond >> 16) & 255;

  // The settings put back at the end.
  const int scaleMode = picture.ScaleMode();
  const double scaleLeft = picture.ScaleLeft(), scaleTop = picture.ScaleTop();
  const double scaleWidth = picture.ScaleWidth(), scaleHeight = picture.ScaleHeight();
  const double currentX = picture.CurrentX(), currentY = picture.CurrentY();
  const int drawStyle = picture.DrawStyle(), drawWidth = picture.DrawWidth();
  const int drawMode = picture.DrawMode(), fillStyle = picture.FillStyle();
  const int32_t fillColor = picture.FillColor();

  picture.SetDrawStyle(vb::vbSolid);
  picture.SetDrawWidth(1);
  picture.SetDrawMode(vb::vbCopyPen);
  picture.SetFillStyle(vb::vbFSSolid);
  picture.SetScaleTop(0);
  picture.SetScaleLeft(0);
  picture.SetScaleHeight(256);

  for (int i = 0; i <= 255 && !sansImage; ++i) {
    int32_t band;
    if (couleur == "Rouge") band = vb::RGB(i, vert, bleu);
    else if (couleur == "Vert") band = vb::RGB(rouge, i, bleu);
    else if (couleur == "Bleu") band = vb::RGB(rouge, vert, i);
    else break;
    try {
      picture.Line(0, i, picture.ScaleWidth(), i + 1, band, vb::LineShape::FilledBox);
    } catch (const vb::RuntimeError& e) {
      if (e.number() == vb::ErrCannotCreateImage) {
        picture.SetAutoRedraw(false);
        break;
      }
    }
  }

  // A user scale is defined by its four numbers; any other mode sets them itself when it is
  // selected.
  if (scaleMode == vb::vbUser) {
    picture.SetScaleLeft(scaleLeft);
    picture.SetScaleTop(scaleTop);
    picture.SetScaleWidth(scaleWidth);
    picture.SetScaleHeight(scaleHeight);
  } else {
    picture.SetScaleMode(scaleMode);
  }
  // Set after the scale, since the position is expressed in its units.
  picture.SetCurrentX(currentX);
  picture.SetCurrentY(currentY);
  picture.SetDrawStyle(drawStyle);
  picture.SetDrawWidth(drawWidth);
  picture.SetDrawMode(drawMode);
  picture.SetFillStyle(fillStyle);
  picture.SetFillColor(fillColor);
}
