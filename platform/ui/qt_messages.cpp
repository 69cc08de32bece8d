/*
 * Answers the program's requests for messages, input, files, colours, fonts and printer settings
 * with modal Qt dialogs. Each method converts the request to Qt's terms, runs the dialog on
 * parent_ and converts the answer back to the run time's codes and text. A cancelled text, file or
 * folder dialog returns an empty string; a cancelled colour, font or printer dialog returns false
 * and leaves the caller's value as it was. QtFilter and DialogTitle do the shared text
 * conversions.
 */
#include "platform/ui/qt_messages.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTranslator>

#include "platform/cp1252.h"
#include "platform/strings.h"

namespace vb {

QString QtFilter(const std::string& filter) {
  auto parts = Split(filter, "|");
  QStringList out;
  // Labels and patterns go in pairs, so a last part without a partner is ignored, as is the empty
  // one after a closing bar; an empty filter gives an empty string.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    QString label = Q(parts[i]);
    QString raw = Q(parts[i + 1]);
    QString pattern = QString(raw).replace(u';', u' ');
    // A label that shows the pattern already, as it stands or listed with
    // commas, keeps it, in Qt's form.
    const QString listee = QString(raw).replace(u';', QStringLiteral(", "));
    // For the label "Texte (*.txt, *.csv)" with the pattern "*.txt;*.csv", the raw form is not in
    // the label, so the form with commas is looked for, found and replaced, giving "Texte (*.txt
    // *.csv)". A label showing neither form gets the pattern appended.
    const QString montre = label.contains(QStringLiteral("(") + raw + QStringLiteral(")")) ? raw : listee;
    if (label.contains(QStringLiteral("(") + montre + QStringLiteral(")")))
      out << QString(label).replace(QStringLiteral("(") + montre + QStringLiteral(")"), QStringLiteral("(") + pattern + QStringLiteral(")"));
    else out << label + QStringLiteral(" (") + pattern + QStringLiteral(")");
  }
  return out.join(QStringLiteral(";;"));
}

QString DialogTitle(const std::string& caption) {
  // Trimming comes first so that trailing blanks do not hide the dots, and again at the end for
  // blanks that stood before them. The loop stops at one character, so a caption of "..." becomes
  // ".".
  std::string t = Trim(WithoutAccessKey(caption));
  while (t.size() > 1 && t.back() == '.') t.pop_back();
  return Q(Trim(t));
}

bool InstallFrenchQtTexts() {
  // Set only once loading and installing have both succeeded: later calls then return at once,
  // while a call after a failure tries again.
  static QTranslator* installed = nullptr;
  if (installed) return true;
  // The translator belongs to the application object, which must exist before this call.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}

int QtMessageService::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  QMessageBox box(parent_);
  box.setWindowTitle(DialogTitle(title));
  box.setText(Q(prompt));
  // The box is as wide as its title needs, with room for the title bar's
  // buttons, so that a short prompt does not cut the title.
  if (auto* grille = qobject_cast<QGridLayout*>(box.layout())) {
    const int largeur = box.fontMetrics().horizontalAdvance(DialogTitle(title)) + 160;
    // The spacer gets a new last row across all columns, so it sets a least width for the whole
    // grid without moving what is already in it.
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grille->rowCount(), 0,
                    1, grille->columnCount());
  }
  // The argument packs three choices: these bits pick the icon, the lowest three the set of
  // buttons, and bits 8 and 9 the default button.
  switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice { const char* text; int answer; QMessageBox::ButtonRole role; };
  std::vector<Choice> choices;
  switch (buttons & 0x7) {
    case vbOKCancel: choices = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Annuler", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore: choices = {{"Abandonner", vbAbort, QMessageBox::RejectRole}, {"Réessayer", vbRetry, QMessageBox::AcceptRole}, {"Ignorer", vbIgnore, QMessageBox::AcceptRole}}; break;
    case vbYesNoCancel: choices = {{"Oui", vbYes, QMessageBox::YesRole}, {"Non", vbNo, QMessageBox::NoRole}, {"Annuler", vbCancel, QMessageBox::RejectRole}}; break;
    case vbYesNo: choices = {{"Oui", vbYes, QMessageBox::YesRole}, {"Non", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel: choices = {{"Réessayer", vbRetry, QMessageBox::AcceptRole}, {"Annuler", vbCancel, QMessageBox::RejectRole}}; break;
    default: choices = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
  }
  // The literals above are Windows-1252 bytes: Q() converts them.
  std::vector<QPushButton*> pushed;
  // pushed[i] is the button of choices[i]; the default, the Escape button and the answer all rely
  // on this shared order.
  for (auto& c : choices) pushed.push_back(box.addButton(Q(c.text), c.role));
  // The position counts from 0: 0x100 gives 1, the second button. A position past the last button
  // sets no default.
  size_t def = static_cast<size_t>((buttons >> 8) & 0x3);
  if (def < pushed.size()) box.setDefaultButton(pushed[def]);
  // Escape answers Cancel when there is one, else the last button.
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].answer == vbCancel) box.setEscapeButton(pushed[i]);
  box.exec();
  for (size_t i = 0; i < pushed.size(); ++i)
    if (box.clickedButton() == pushed[i]) return choices[i].answer;
  // Reached when the box closed without a click on one of its buttons, as when accept() is called
  // on it: the answer is Cancel if offered, else the last choice.
  for (auto& c : choices) if (c.answer == vbCancel) return vbCancel;
  return choices.back().answer;
}

std::string QtMessageService::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& def) {
  bool ok = false;
  QString t = QInputDialog::getText(parent_, DialogTitle(title), Q(prompt), QLineEdit::Normal, Q(def), &ok);
  // Cancelling and confirming an empty text give the caller the same empty string.
  return ok ? S(t) : std::string();
}

namespace {

QString SelectedFilter(const std::string& filter, int index) {
  // The list is built by QtFilter, as the dialog's own is, so the text returned matches one of the
  // dialog's filters exactly. The index counts from 1: 2 picks the second pair, and 0 or a number
  // past the end gives an empty string.
  QStringList all = QtFilter(filter).split(QStringLiteral(";;"));
  if (index >= 1 && index <= all.size()) return all[index - 1];
  return {};
}

// The folder and the proposed name, set apart so that the dialog never
// falls back on the process's current folder.
void Start(QFileDialog& dlg, const FileDialogRequest& r) {
  const FileDialogStart start = DialogStart(r);
  dlg.setDirectory(Q(start.folder));
  // The name is selected after the folder is set, since it is given relative to that folder.
  if (!start.name.empty()) dlg.selectFile(Q(start.name));
}

}  // namespace

std::string QtMessageService::GetOpenFileName(const FileDialogRequest& r) {
  QFileDialog dlg(parent_, DialogTitle(r.title), QString(), QtFilter(r.filter));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile lets the user type the name of a file that does not exist yet.
  dlg.setFileMode(r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!r.filter.empty()) dlg.selectNameFilter(SelectedFilter(r.filter, r.filterIndex));
  Start(dlg, r);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return S(dlg.selectedFiles().first());
}

std::string QtMessageService::GetSaveFileName(const FileDialogRequest& r) {
  QFileDialog dlg(parent_, DialogTitle(r.title), QString(), QtFilter(r.filter));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  // The dialog adds this extension to a name typed without one.
  if (!r.defaultExt.empty()) dlg.setDefaultSuffix(Q(r.defaultExt));
  if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (!r.filter.empty()) dlg.selectNameFilter(SelectedFilter(r.filter, r.filterIndex));
  Start(dlg, r);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return S(dlg.selectedFiles().first());
}

std::string QtMessageService::GetFolder(const std::string& title, const std::string& initial) {
  // A request holding just the folder lets DialogStart choose the starting place, as it does for
  // the file dialogs.
  FileDialogRequest r;
  r.initialFolder = initial;
  return S(QFileDialog::getExistingDirectory(parent_, DialogTitle(title), Q(DialogStart(r).folder)));
}

bool QtMessageService::ChooseColor(int32_t& color, const std::string& title) {
  // Red is in the lowest byte, then green, then blue: 0x0080FF opens on red 255, green 128, blue
  // 0. The result is packed in the same order.
  QColor start(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  QColor c = QColorDialog::getColor(start, parent_, DialogTitle(title));
  if (!c.isValid()) return false;
  color = c.red() | (c.green() << 8) | (c.blue() << 16);
  return true;
}

bool QtMessageService::ChooseFont(FontChoice& font) {
  QFont start(Q(font.name));
  // Qt needs a point size above zero, so a font without one starts at 10.
  start.setPointSizeF(font.size > 0 ? font.size : 10);
  start.setBold(font.bold);
  start.setItalic(font.italic);
  start.setUnderline(font.underline);
  start.setStrikeOut(font.strikethru);
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, start, parent_);
  if (!ok) return false;
  font.name = S(f.family());
  font.size = f.pointSizeF();
  font.bold = f.bold();
  font.italic = f.italic();
  font.underline = f.underline();
  font.strikethru = f.strikeOut();
  return true;
}

bool QtMessageService::ShowPrinterSetup(PrinterSetupRequest& request) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(DialogTitle(request.title));
  auto* layout = new QFormLayout(&dialog);
  auto* printers = new QComboBox(&dialog);
  // Items are added in the order of request.printers, so an item's position is also the printer's
  // index when the answer is read.
  for (const PrinterSetupChoice& p : request.printers) printers->addItem(Q(p.DeviceName));
  const int current = printers->findText(Q(request.current.DeviceName));
  // A current printer that is not in the list leaves the first one selected.
  if (current >= 0) printers->setCurrentIndex(current);
  auto* orientation = new QComboBox(&dialog);
  // Each item carries its numeric code as data, which is what goes back into the request, so the
  // visible names can change freely.
  orientation->addItem(QStringLiteral("Portrait"), 1);
  orientation->addItem(QStringLiteral("Paysage"), 2);
  orientation->setCurrentIndex(request.current.Orientation == 2 ? 1 : 0);
  auto* paper = new QComboBox(&dialog);
  const std::pair<const char16_t*, int> papers[] = {{u"A4", 9}, {u"A3", 8}, {u"A5", 11}, {u"Letter", 1}, {u"Legal", 5}};
  for (const auto& [name, code] : papers) {
    paper->addItem(QString::fromUtf16(name), code);
    // A paper size not listed here leaves A4, the first item, selected.
    if (code == request.current.PaperSize) paper->setCurrentIndex(paper->count() - 1);
  }
  layout->addRow(QStringLiteral("Imprimante"), printers);
  layout->addRow(QStringLiteral("Orientation"), orientation);
  layout->addRow(QStringLiteral("Papier"), paper);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  // With no printers the index is -1, and even OK returns false.
  if (dialog.exec() != QDialog::Accepted || printers->currentIndex() < 0) return false;
  // The chosen printer's whole record is copied first; orientation and paper must follow, or the
  // copy would overwrite the user's choices.
  request.current = request.printers[static_cast<size_t>(printers->currentIndex())];
  request.current.Orientation = orientation->currentData().toInt();
  request.current.PaperSize = paper->currentData().toInt();
  return true;
}

}  // namespace vb
