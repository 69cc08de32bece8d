// The installed font family that a stored font name stands for. Bases and
// settings name Windows fonts ("Arial" by default), which a Linux desktop
// does not have; the metric-compatible families installed in their place
// keep the texts' widths, so the charts and sheets are laid out as they were.
#pragma once

#include <string>

namespace vb {

// `nom` when a family of that name is installed (its own spelling), else the
// installed family that stands for the Windows font `nom` ("Arial" and
// "Helvetica": "Liberation Sans"; "Times New Roman": "Liberation Serif";
// "Courier New": "Liberation Mono"), else `nom` as it stands.
std::string Famille_Installee(const std::string& nom);

}  // namespace vb
