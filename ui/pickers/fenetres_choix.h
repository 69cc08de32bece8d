// The windows of the pickers and entry aids, registered by name for the
// commands that bring them up.
#pragma once

void Enregistrer_FenetresChoix();
