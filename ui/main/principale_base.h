// What the main window's base commands share when a base comes up or goes:
// the other windows unloaded, and the window set for the open base (bands,
// menus, caption).
#pragma once

class MDIForm1;

// Unloads every loaded window but the main window.
void Decharger_FenetresFilles(MDIForm1& principale);
// The toolbar, window bar, help panel, chart window, menus and caption of an
// open base, from the general settings.
void Preparer_FenetreBase(MDIForm1& principale);
