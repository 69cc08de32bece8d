/*
 * Puts Qt WebEngine behind the MoteurWeb interface and passes the control's calls on to it. A
 * control gets its engine from a replaceable factory as it is built, attaches the engine's widget
 * and then sets Charge. A finished load travels the other way, from the view through Charge to
 * DocumentComplete.
 */
#include "ui/documents/web/web_browser.h"

#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "ui/main/page_web.h"

namespace {

// Qt WebEngine's view.
class MoteurWebEngine : public MoteurWeb {
 public:
  // The signal's success flag is ignored, so a failed load runs Charge as well. The lambda holds
  // this, which is why the connection is kept for the destructor to cut.
  explicit MoteurWebEngine(QWidget* parent) : vue_(new QWebEngineView(parent)) {
    fin_ = QObject::connect(vue_, &QWebEngineView::loadFinished, vue_, [this](bool) {
      if (Charge) Charge();
    });
  }
  // The view belongs to its Qt parent and can outlive the engine; a later loadFinished would then
  // call into a destroyed object.
  ~MoteurWebEngine() override { QObject::disconnect(fin_); }

  QWidget* Widget() override { return vue_; }
  void Naviguer(const QUrl& url) override {
    if (vue_) vue_->load(url);
  }
  void Precedent() override {
    if (vue_) vue_->back();
  }
  void Suivant() override {
    if (vue_) vue_->forward();
  }
  void Accueil() override { Naviguer(QUrl(Q(Page_Accueil()))); }
  void Arreter() override {
    if (vue_) vue_->stop();
  }
  void Recharger() override {
    if (vue_) vue_->reload();
  }
  std::optional<std::string> Titre() const override {
    if (!vue_) return std::nullopt;
    // The engine names a document without a title after its address.
    const QString titre = vue_->title();
    const QUrl url = vue_->url();
    // A page at ".../photo.jpg" titled "photo.jpg" equals url.fileName(), so it counts as having
    // no title.
    if (titre.isEmpty() || titre == url.toString() || titre == url.toDisplayString() || titre == url.fileName() ||
        titre == url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority))
      return std::nullopt;
    return S(titre);
  }
  // Encoded, so that every character of the address survives the trip
  // through Windows-1252 and the address box navigates to it again.
  std::string Adresse() const override {
    return vue_ ? S(vue_->url().toString(QUrl::FullyEncoded)) : std::string();
  }

 private:
  // Becomes null when the Qt parent deletes the view, hence the tests before each use.
  QPointer<QWebEngineView> vue_;
  QMetaObject::Connection fin_;
};

}  // namespace

FabriqueMoteurWeb& Fabrique_MoteurWeb() {
  // One factory for the whole program: assigning through the returned reference changes the engine
  // of controls built afterwards, not of existing ones.
  static FabriqueMoteurWeb fabrique = [](QWidget* parent) -> std::unique_ptr<MoteurWeb> {
    return std::make_unique<MoteurWebEngine>(parent);
  };
  return fabrique;
}

std::string Url_Fichier(const std::string& chemin) { return S(QUrl::fromLocalFile(Q(chemin)).toString(QUrl::FullyEncoded)); }

WebBrowser::WebBrowser(vb::Form& form, std::string name, int index)
    : Control(form, std::move(name), index), moteur_(Fabrique_MoteurWeb()(ParentWidget())) {
  Attach(moteur_->Widget());
  moteur_->Charge = [this] { RaiseEvent(DocumentComplete); };
}

// Charge captures this control, so it is cleared before the members are destroyed.
WebBrowser::~WebBrowser() { moteur_->Charge = nullptr; }

void WebBrowser::Navigate2(const std::string& adresse) { moteur_->Naviguer(QUrl::fromUserInput(Q(adresse))); }
void WebBrowser::NavigateFile(const std::string& chemin) { moteur_->Naviguer(QUrl::fromLocalFile(Q(chemin))); }
void WebBrowser::GoBack() { moteur_->Precedent(); }
void WebBrowser::GoForward() { moteur_->Suivant(); }
void WebBrowser::GoHome() { moteur_->Accueil(); }
void WebBrowser::Stop() { moteur_->Arreter(); }
void WebBrowser::Refresh() { moteur_->Recharger(); }

std::string WebBrowser::DocumentTitle() const {
  std::optional<std::string> titre = moteur_->Titre();
  if (!titre) vb::Raise(91);
  return *titre;
}

std::string WebBrowser::LocationURL() const { return moteur_->Adresse(); }
