// What the user is told of a file an output has written: the question that
// offers to show it and the message of a desktop that cannot open it both
// name the file, so that it can be found again.
#pragma once

#include <string>

// Question 569 (Yes/No) naming the file; true on Yes.
bool Demander_Affichage(const std::string& chemin);
// The file in the desktop's program for its type; when the desktop has no
// program for it (or none starts), message 576 says so and names the file,
// and the result is false.
bool Ouvrir_AvecBureau(const std::string& chemin);
