// The export marks of the text and couple searches: the export window
// brought forward (it sizes the marks when it loads), the persons of the
// result and their relatives marked, then the marks normalised and counted
// in the window, whose export can then run.
#pragma once

#include <cstdint>
#include <vector>

namespace recherche {

// `personnes`: the persons of a text search's rows in grid order (each
// walked once: marked '1', its spouses '1', its children and linked persons
// '2' unless '1' or '3').
void Exporter_Personnes(const std::vector<int32_t>& personnes);
// `unions`: the couples of a couple search's rows (both spouses '1', the
// other spouses of each '1', the children and linked persons of both '2'
// unless '1' or '3'; a missing spouse skipped).
void Exporter_Couples(const std::vector<int32_t>& unions);
// `cases`: the persons of the tree viewer's boxes in box order. A box whose
// person is marked '1' already (a second box of a person, or a spouse of an
// earlier box) is skipped; otherwise the person is marked '1', its spouses
// (a man's wives, anyone else's husbands) '3' and its children and linked
// persons '2', each unless marked '1'.
void Exporter_Cases(const std::vector<int32_t>& cases);

}  // namespace recherche
