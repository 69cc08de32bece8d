// WebBrowser: the web browser control of the web viewer window, with the
// members the window uses, over a browser engine. The program's engine is
// Qt WebEngine (made in web_browser.cpp, the only file that sees it); tests
// put an engine of their own in its place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/control.h"

class QUrl;
class QWidget;

// What the control needs of a browser engine.
class MoteurWeb {
 public:
  virtual ~MoteurWeb() = default;
  virtual QWidget* Widget() = 0;
  virtual void Naviguer(const QUrl& url) = 0;
  virtual void Precedent() = 0;
  virtual void Suivant() = 0;
  virtual void Accueil() = 0;
  virtual void Arreter() = 0;
  virtual void Recharger() = 0;
  // The title of the page shown; none for a document that is not a page or
  // a page without a title.
  virtual std::optional<std::string> Titre() const = 0;
  virtual std::string Adresse() const = 0;
  // Run by the engine when a document has finished loading.
  std::function<void()> Charge;
};

// Makes the engine of each new control (the widget's parent given).
using FabriqueMoteurWeb = std::function<std::unique_ptr<MoteurWeb>(QWidget* parent)>;
FabriqueMoteurWeb& Fabrique_MoteurWeb();

class WebBrowser : public vb::Control {
 public:
  WebBrowser(vb::Form& form, std::string name, int index = -1);
  ~WebBrowser() override;

  // An address read as a browser's address bar reads it ("www.exemple.fr"
  // without a scheme, a local path, a full URL).
  void Navigate2(const std::string& adresse);
  // A local file, its path made into a file URL.
  void NavigateFile(const std::string& chemin);
  void GoBack();
  void GoForward();
  // The program's own home page (Page_Accueil).
  void GoHome();
  void Stop();
  void Refresh();
  // The document's title; run-time error 91 when it has none.
  std::string DocumentTitle() const;
  std::string LocationURL() const;
  MoteurWeb& Moteur() const { return *moteur_; }

  // Raised when a document has finished loading.
  std::function<void()> DocumentComplete;

 private:
  std::unique_ptr<MoteurWeb> moteur_;
};

// The file URL of a local path (Windows-1252), as the URL type encodes it.
std::string Url_Fichier(const std::string& chemin);
