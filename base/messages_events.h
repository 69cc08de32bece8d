// Numbers of the catalogue messages of the event and document stores and of
// the link repair (French texts in data/messages/fr/23-events.txt).
#pragma once

#include <cstdint>

// Title and first line of the execution frame during the link repair.
constexpr int32_t kMsgTitreRectification = 504;
constexpr int32_t kMsgPatienter = 505;
// The program the desktop gives a document's file could not open it.
constexpr int32_t kMsgOuvertureDocumentImpossible = 698;
// A document's file cannot be found.
constexpr int32_t kMsgFichierDocumentIntrouvable = 700;
// The type shown for the document that describes the base.
constexpr int32_t kMsgDescriptionBase = 967;
// "&1" could run a program or a script: open it anyway?
constexpr int32_t kMsgOuvrirExecutable = 2993;
