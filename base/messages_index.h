// Numbers of the catalogue messages of the index of typed values (French
// texts in data/messages/fr/24-index.txt).
#pragma once

#include <cstdint>

// Shown while the index of a keyword type is built; its label follows.
constexpr int32_t kMsgConstructionIndex = 968;
