// The list output of the event windows: the events of `liste` (event
// numbers as the edition packs them) to the printer, an RTF document or HTML, after the
// print options window, prepared for events: no spouses' sheets, the
// participants' sheets captioned `legendeFiches` and ticked, the documents'
// sheets ticked. The printed and RTF lists take `police`, or NomPolice
// (the font chosen in the options window) when it is not given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The captions of the participants' sheets: the event window's, the list's
// and the search's.
constexpr int32_t kMsgFichesEvenement = 745, kMsgFichesPersonnes = 1115;

void Sortie_Evenements(const std::string& liste, int32_t legendeFiches, const std::optional<std::string>& police);
