// Folders of the program and of the user (Windows-1252 paths).
#pragma once

#include <string>

namespace vb {

// The folder of the running program (where the catalogues sit); the
// environment variable TELVORA_PROGRAM_DIR replaces it (tests).
std::string ProgramFolder();
// The program's file name with its folder.
std::string ProgramFile();
// $XDG_CONFIG_HOME/Telvora (or ~/.config/Telvora); TELVORA_CONFIG_DIR replaces it.
std::string ConfigFolder();
// $XDG_DATA_HOME/Telvora (or ~/.local/share/Telvora); TELVORA_DATA_DIR replaces it.
std::string UserDataFolder();
// The process's current folder.
std::string CurDir();
// a + "/" + b, without doubling the separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace vb
