// What the document windows share for dragging their rows.
#pragma once

// True once the mouse has moved far enough from where its button was
// pressed (twips) for a drag to begin.
bool Distance_Glisser(double departX, double departY, double x, double y);
