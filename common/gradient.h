// Peindre_Degrade: a colour gradient over a picture box's persistent image,
// from the top (channel 0) to the bottom (channel 255), in 256 bands.
#pragma once

#include <string>

namespace vb {
class ImageSurface;
}

// Clears the picture and paints 256 bands in which the channel named by
// `couleur` ("Rouge", "Vert" or "Bleu") runs from 0 to 255 while the other two
// keep the background colour's; any other name paints no band. The scale
// and drawing settings are as before afterwards. When the persistent image
// cannot be made, it is switched off and the painting stops.
void Peindre_Degrade(vb::ImageSurface& picture, const std::string& couleur);
