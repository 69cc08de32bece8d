/*
 * Turns the window text tables embedded in the program into lists of rows, each with a target and
 * a value tree. Toutes_Tables loads the files once, converts them to Windows-1252 and hands each
 * text to Lire_Tables, which cuts it into lines and columns. LireControle and LireMembre decode
 * the first two columns into the row, and Lecteur parses the third by recursive descent. Values
 * are only parsed here, not computed. Lecteur reports errors by throwing a string, which
 * Lire_Tables catches and passes to Refuser with the line number.
 */
#include "ui/texts/tables.h"

#include <QDir>
#include <QFile>
#include <cctype>

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace textes {

namespace {

using Genre = Expression::Genre;

// The children stay empty; callers push them in a fixed order that gives each its meaning, such as
// left operand before right.
Expression Nouvelle(Genre genre, int32_t nombre = 0) {
  Expression e;
  e.genre = genre;
  e.nombre = nombre;
  return e;
}

// A small reader over one value text (Windows-1252).
class Lecteur {
 public:
  // Only a reference to the text is kept, so the string must outlive the reader. The resulting
  // tree copies what it needs and doesn't depend on it.
  explicit Lecteur(const std::string& t) : t_(t) {}

  Expression Valeur() {
    Expression e = Alternative();
    Blancs();
    if (p_ != t_.size()) Erreur("texte en trop");
    return e;
  }

 private:
  // Tag tests and comma lists are recognised only here, at the top of a value. Both branches of a
  // test are read by Difference, so neither can hold another test or a list.
  Expression Alternative() {
    Blancs();
    if (Mot("Tag")) {
      Blancs();
      Attendre('=');
      Expression e = Nouvelle(Genre::SiTag);
      e.texte = Litteral();
      Blancs();
      Attendre('?');
      e.parties.push_back(Partage(Difference()));
      Blancs();
      Attendre(':');
      e.parties.push_back(Partage(Difference()));
      return e;
    }
    Expression premier = Difference();
    Blancs();
    if (p_ < t_.size() && t_[p_] == ',') {
      // index, key, picture or text
      Expression e = Nouvelle(Genre::Triplet);
      e.parties.push_back(Partage(std::move(premier)));
      while (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        e.parties.push_back(Partage(Difference()));
        Blancs();
      }
      // The loop accepts any number of commas, and the count is checked afterwards: 1, "a", bitmap
      // 3 passes with three parts, while 1, "a" is refused.
      if (e.parties.size() != 3) Erreur("trois valeurs attendues");
      return e;
    }
    return premier;
  }

  // Calling Concatenation for its operands makes & bind tighter than -, so a - b & c is read as a
  // - (b & c).
  Expression Difference() { return Suite('-', Genre::Moins, &Lecteur::Concatenation); }
  Expression Concatenation() { return Suite('&', Genre::Concat, &Lecteur::Terme); }

  // a op b op c ..., read left to right.
  Expression Suite(char op, Genre genre, Expression (Lecteur::*partie)()) {
    Expression e = (this->*partie)();
    for (;;) {
      Blancs();
      if (p_ >= t_.size() || t_[p_] != op) return e;
      ++p_;
      // The tree so far becomes the left child of a new node, which gives left grouping: 9 - 4 - 2
      // becomes (9 - 4) - 2, that is 3 and not 7.
      Expression d = Nouvelle(genre);
      d.parties.push_back(Partage(std::move(e)));
      d.parties.push_back(Partage((this->*partie)()));
      e = std::move(d);
    }
  }

  Expression Terme() {
    Blancs();
    if (p_ >= t_.size()) Erreur("valeur attendue");
    char c = t_[p_];
    if (c == '"') {
      Expression e = Nouvelle(Genre::Litteral);
      e.texte = Litteral();
      return e;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      Expression e = Nouvelle(Genre::Nombre);
      e.nombre = Nombre();
      return e;
    }
    if (c == '`') {
      ++p_;
      Expression e = Nouvelle(Genre::Controle);
      NomControle(e);
      Attendre('`');
      return e;
    }
    // Keywords are tried before control names, so a control called exactly "icon" must be written
    // in backquotes. The number needs a blank before it: in "message12" the digit counts as a
    // letter of the name and Mot refuses the match.
    for (auto [mot, genre] : {std::pair{"message", Genre::Message}, {"bitmap", Genre::Bitmap},
                              {"icon", Genre::Icon}, {"cursor", Genre::Cursor}}) {
      if (Mot(mot)) {
        Blancs();
        Expression e = Nouvelle(genre);
        e.nombre = Nombre();
        return e;
      }
    }
    if (Mot("True")) return Nouvelle(Genre::Booleen, 1);
    if (Mot("False")) return Nouvelle(Genre::Booleen, 0);
    // ctl.TextWidth(value) or ctl.Width
    Expression ctl = Nouvelle(Genre::Controle);
    // A bare name must be followed by a member; a control used as a value by itself needs the
    // backquoted form above.
    NomControle(ctl);
    Attendre('.');
    if (Mot("TextWidth")) {
      Blancs();
      Attendre('(');
      Expression e = Nouvelle(Genre::TextWidth);
      e.parties.push_back(Partage(std::move(ctl)));
      e.parties.push_back(Partage(Concatenation()));
      Blancs();
      Attendre(')');
      return e;
    }
    if (Mot("Width")) {
      Expression e = Nouvelle(Genre::Width);
      e.parties.push_back(Partage(std::move(ctl)));
      return e;
    }
    Erreur("membre inconnu");
  }

  // name or name(index)
  void NomControle(Expression& e) {
    size_t debut = p_;
    while (p_ < t_.size() && EstLettre(t_[p_])) ++p_;
    if (p_ == debut) Erreur("nom de contrôle attendu");
    e.texte = t_.substr(debut, p_ - debut);
    // Nouvelle left 0 here, which is a valid element index, so -1 marks a name written without
    // parentheses.
    e.nombre = -1;
    if (p_ < t_.size() && t_[p_] == '(') {
      ++p_;
      e.nombre = Nombre();
      Attendre(')');
    }
  }

  std::string Litteral() {
    Blancs();
    Attendre('"');
    // The first quote found ends the literal. There is no escape, so a literal can't contain a
    // double quote.
    size_t fin = t_.find('"', p_);
    if (fin == std::string::npos) Erreur("guillemet fermant attendu");
    std::string s = t_.substr(p_, fin - p_);
    p_ = fin + 1;
    return s;
  }

  int32_t Nombre() {
    size_t debut = p_;
    while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_]))) ++p_;
    // Nine digits at most keep the result within int32_t: 999999999 fits below 2147483647. A sign
    // isn't accepted.
    if (p_ == debut || p_ - debut > 9) Erreur("nombre attendu");
    return std::stoi(t_.substr(debut, p_ - debut));
  }

  // Moves the position only on a full match, so callers can try one word after another. The letter
  // check stops "Width" from matching the start of "Widths".
  bool Mot(const char* mot) {
    std::string m(mot);
    if (t_.compare(p_, m.size(), m) != 0) return false;
    size_t apres = p_ + m.size();
    if (apres < t_.size() && EstLettre(t_[apres])) return false;
    p_ = apres;
    return true;
  }

  void Attendre(char c) {
    if (p_ >= t_.size() || t_[p_] != c) Erreur(std::string("« ") + c + " » attendu");
    ++p_;
  }

  void Blancs() {
    while (p_ < t_.size() && t_[p_] == ' ') ++p_;
  }

  // The type thrown must stay std::string, since that is what Lire_Tables catches. Being noreturn
  // also lets Terme end without a return value.
  [[noreturn]] void Erreur(const std::string& quoi) { throw quoi; }

  // Children are shared and const, so copying an Expression copies pointers to its subtrees and
  // not the subtrees themselves.
  static std::shared_ptr<const Expression> Partage(Expression e) {
    return std::make_shared<const Expression>(std::move(e));
  }

 public:
  // Letters of names: ASCII letters, digits, "_" and the accented letters
  // of Windows-1252.
  static bool EstLettre(char c) {
    // char may be signed, and isalnum is undefined for negative values other than EOF. The test
    // works byte by byte, so it relies on Windows-1252: é is the single byte E9 there, but C3 A9
    // in UTF-8, where A9 would fail.
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0xC0;
  }

 private:
  const std::string& t_;
  size_t p_ = 0;
};

// The member column: names with optional "(n)" joined by ".", e.g.
// "Buttons(3).ButtonMenus(1).Text".
struct FormeMembre {
  const char* forme;
  Membre membre;
};
constexpr FormeMembre kMembres[] = {
    {"Caption", Membre::Caption},
    {"ToolTipText", Membre::ToolTipText},
    {"Picture", Membre::Picture},
    {"DragIcon", Membre::DragIcon},
    {"MouseIcon", Membre::MouseIcon},
    {"Panels().Text", Membre::PanelText},
    {"Panels().ToolTipText", Membre::PanelToolTipText},
    {"Buttons().Image", Membre::ButtonImage},
    {"Buttons().Caption", Membre::ButtonCaption},
    {"Buttons().Enabled", Membre::ButtonEnabled},
    {"Buttons().ButtonMenus().Text", Membre::ButtonMenuText},
    {"Buttons().ButtonMenus.Add", Membre::ButtonMenuAdd},
    {"Buttons().ButtonMenus.AddRubriques", Membre::ButtonMenuRubriques},
    {"ImageList", Membre::ImageList},
    {"HotImageList", Membre::HotImageList},
    {"ListImages.Add", Membre::ListImagesAdd},
    {"Row", Membre::Row},
    {"Col", Membre::Col},
    {"Text", Membre::Text},
    {"ColWidth()", Membre::ColWidth},
    {"ColAlignment()", Membre::ColAlignment},
    {"TabCaption()", Membre::TabCaption},
    {"Clear", Membre::Clear},
    {"AddItem", Membre::AddItem},
    {"GraphTitle", Membre::GraphTitle},
    {"BottomTitle", Membre::BottomTitle},
    {"LegendText", Membre::LegendText},
    {"ThisSet", Membre::ThisSet},
    {"ThisPoint", Membre::ThisPoint},
    {"ColonneJours", Membre::ColonneJours},
};

// Separates the indexes from the shape of the name, then looks the shape up.
// "Buttons(3).ButtonMenus(1).Text" becomes "Buttons().ButtonMenus().Text" with i = 3 and j = 1. An
// index on a member that takes none, as in "Caption(2)", yields an unknown shape and is refused.
bool LireMembre(const std::string& texte, Ligne& ligne) {
  std::string forme;
  std::vector<int> indices;
  for (size_t p = 0; p < texte.size();) {
    if (texte[p] == '(') {
      size_t fin = texte.find(')', p);
      if (fin == std::string::npos || fin == p + 1) return false;
      std::string n = texte.substr(p + 1, fin - p - 1);
      for (char c : n)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      indices.push_back(std::stoi(n));
      forme += "()";
      p = fin + 1;
    } else {
      forme += texte[p++];
    }
  }
  for (const auto& f : kMembres) {
    if (forme == f.forme) {
      ligne.membre = f.membre;
      if (indices.size() > 0) ligne.i = indices[0];
      if (indices.size() > 1) ligne.j = indices[1];
      return true;
    }
  }
  return false;
}

// Splits "MDIForm1.Label(2)" into window "MDIForm1", control "Label" and element 2. Without a dot
// or parentheses, the row keeps its defaults: an empty window name and -1.
bool LireControle(const std::string& texte, Ligne& ligne) {
  std::string nom = texte;
  size_t point = nom.find('.');
  if (point != std::string::npos) {
    ligne.fenetre = nom.substr(0, point);
    nom = nom.substr(point + 1);
    if (ligne.fenetre.empty()) return false;
  }
  size_t par = nom.find('(');
  if (par != std::string::npos) {
    // The second test refuses empty parentheses: in "x()" par is 1 and the size 3, so 1 + 2 >= 3.
    if (nom.back() != ')' || par + 2 >= nom.size()) return false;
    std::string n = nom.substr(par + 1, nom.size() - par - 2);
    for (char c : n)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    ligne.indice = std::stoi(n);
    nom = nom.substr(0, par);
  }
  if (nom.empty()) return false;
  for (char c : nom)
    if (!Lecteur::EstLettre(c)) return false;
  ligne.controle = nom;
  return true;
}

[[noreturn]] void Refuser(int numeroLigne, const std::string& ligne, const std::string& raison) {
  vb::Raise(vb::ErrInvalidCall, "Table de textes, ligne " + std::to_string(numeroLigne) + " (" +
                                    ligne + ") : " + raison);
}

}  // namespace

std::vector<Table> Lire_Tables(const std::string& texte) {
  std::vector<Table> tables;
  size_t p = 0;
  int numero = 0;
  while (p < texte.size()) {
    size_t fin = texte.find('\n', p);
    if (fin == std::string::npos) fin = texte.size();
    std::string ligne = texte.substr(p, fin - p);
    p = fin + 1;
    // Blank and comment lines are counted too, so the number in an error message matches the
    // line's place in the text.
    ++numero;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == '#') continue;
    if (ligne[0] == '[') {
      if (ligne.back() != ']' || ligne.size() < 3) Refuser(numero, ligne, "en-tête de fenêtre mal formé");
      tables.push_back(Table{ligne.substr(1, ligne.size() - 2), {}});
      continue;
    }
    if (tables.empty()) Refuser(numero, ligne, "ligne hors d'une fenêtre");
    size_t t1 = ligne.find('\t');
    // Without a first tab, npos is carried into t2, so the single test below covers both missing
    // separators. The second tab is required even when the value is empty.
    size_t t2 = t1 == std::string::npos ? t1 : ligne.find('\t', t1 + 1);
    if (t2 == std::string::npos) Refuser(numero, ligne, "trois colonnes attendues");
    Ligne l;
    l.source = ligne;
    if (!LireControle(ligne.substr(0, t1), l)) Refuser(numero, ligne, "contrôle mal formé");
    if (!LireMembre(ligne.substr(t1 + 1, t2 - t1 - 1), l)) Refuser(numero, ligne, "membre inconnu");
    std::string valeur = ligne.substr(t2 + 1);
    try {
      // A value of nothing but spaces skips the parser and leaves the expression as Vide.
      if (valeur.find_first_not_of(' ') != std::string::npos) l.valeur = Lecteur(valeur).Valeur();
    } catch (const std::string& raison) {
      Refuser(numero, ligne, raison);
    }
    tables.back().lignes.push_back(std::move(l));
  }
  return tables;
}

const std::vector<Table>& Toutes_Tables() {
  // Built at the first call and never changed afterwards, so references and pointers into it, such
  // as those from Table_Fenetre, stay valid.
  static const std::vector<Table> tables = [] {
    std::vector<Table> toutes;
    QDir dossier(QStringLiteral(":/formtexts"));
    for (const QString& nom : dossier.entryList(QDir::Files, QDir::Name)) {
      QFile f(dossier.filePath(nom));
      f.open(QIODevice::ReadOnly);
      QByteArray octets = f.readAll();
      for (Table& t : Lire_Tables(cp1252::FromUtf8(octets.toStdString()))) toutes.push_back(std::move(t));
    }
    return toutes;
  }();
  return tables;
}

// If two tables bear the same name, the first in file-name order, then in text order, is returned;
// their rows aren't merged.
const Table* Table_Fenetre(const std::string& nomFenetre) {
  for (const Table& t : Toutes_Tables())
    if (t.fenetre == nomFenetre) return &t;
  return nullptr;
}

}  // namespace textes
