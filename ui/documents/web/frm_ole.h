// FrmOLE: the web viewer, a child window over the main window's whole client
// area: back, forward, home, stop and refresh buttons, an address box and the
// browser. The reports and lists show the files they write in the
// program-wide instance; the document display opens a new one for each web
// address or HTML page.
#pragma once

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "ui/documents/web/web_browser.h"

class FrmOLE : public vb::Form {
 public:
  FrmOLE();

  vb::ImageList ImageList1{*this, "ImageList1"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  vb::TextBox TxtUrl{*this, "TxtUrl"};
  WebBrowser WebBrowser1{*this, "WebBrowser1"};

  // The placeholder that holds the address box, in twips.
  static constexpr double kLargeurAdresse = 5000;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Toolbar1_ButtonClick(vb::Button& Button);
  void TxtUrl_KeyPress(int& KeyAscii);
  void WebBrowser1_DocumentComplete();

 private:
  void Placer_Adresse();
};

// Registers the web viewer and gives the document display and the
// program's other windows their ways to it.
void Enregistrer_FenetreWeb();
