// FrmImage: one document's picture, or its link file, in a child window of
// its own (tag "I" and the document's number). Each activation reads the
// document's file again: the formats the picture loader reads go to Image1,
// the older ones through their decoder onto the canvas's persistent image,
// a link file (".tvo") to OLE1, which names its object and opens it with the
// desktop on a double-click. The window is fitted to the canvas within the
// main window; scroll bars move the canvas when it is larger than the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/images/pictures.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

// The document of the viewer about to be made.
extern int32_t DocumentImage;

class FrmImage : public vb::Form {
 public:
  FrmImage();

  vb::PictureBox Pic_Graphic{*this, "Pic_Graphic"};
  vb::Image Image1{*this, "Image1"};
  vb::Label OLE1{*this, "OLE1"};
  vb::HScrollBar HScroll1{*this, "HScroll1"};
  vb::VScrollBar VScroll1{*this, "VScroll1"};
  vb::PictureBox Picture2{*this, "Picture2"};

  // The thickness of the bars and the corner box, in twips.
  static constexpr double kEpaisseur = 255;

  std::string FichierImage;
  // The canvas's left and top: the bars' positions negated. Not held to 16
  // bits, so that a large picture can be scrolled to its end.
  int32_t DecalageHorizontal = 0, DecalageVertical = 0;
  bool ObjetOleModifie = false;
  // The last decoder's code: 0, or -1 to -12.
  int32_t ResultatLecture = 0;
  // The picture at its own size.
  float FacteurZoom = 1;
  // The decoders' texts of the codes -12 to -1 (index 0 is -12).
  std::array<std::string, 12> TextesErreurLecture;
  // The file OLE1 stands for when it shows an object of another kind than a
  // link file ("" when none).
  std::string SourceDocOle;

  // The readers, replaceable in tests.
  struct Lecteurs {
    std::function<QImage(std::string_view)> image = vb::LoadPicture;
    std::function<vb::Decoder(std::string_view)> decodeur = vb::DecoderFor;
  };
  static Lecteurs& Lecture();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  void Picture2_Click();
  void Picture2_DblClick();
  void HScroll1_Change();
  void VScroll1_Change();
  // The container's notifications: the object's new size, an update (code 1:
  // its program saved it).
  void OLE1_Resize(double largeur, double hauteur);
  void OLE1_Updated(int code);
  void OLE1_DblClick();

  // The text a decoder's code shows in the error box.
  std::string Texte_Erreur(int32_t code) const;

 private:
  void Disposer();
  void Ajuster_Fenetre(bool commeOle);
  void Charger_Lien(const std::string& chemin);
};

// The extension the viewer reads a file by: its last three characters in
// lower case (the whole name when shorter).
std::string Extension_Image(const std::string& fichier);
