/*
 * Gathers facts about the running program and the system as ready-made texts, then lays them out
 * in a modal dialog. Afficher drives it: Lire_Infos collects the texts, Construire turns them into
 * labels, and exec runs the box until its closing animation accepts it. A size, date or memory
 * figure that cannot be had stays an empty text, and its line is hidden.
 */
#include "ui/main/frm_about.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "common/edition.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace About {

std::string Texte_Taille(int64_t octets) {
  // Thousands apart by a non-breaking blank, as French writes them.
  std::string chiffres = std::to_string(octets);
  // Blanks go in from the right, so an insertion does not shift the positions still to come. For
  // 1234567, i is 4, then 1. The loop stops before the first digit, so -12345 gets one blank at 3
  // and none after the minus sign.
  for (int i = static_cast<int>(chiffres.size()) - 3; i > (chiffres[0] == '-' ? 1 : 0); i -= 3)
    chiffres.insert(static_cast<size_t>(i), "\u00A0");
  return chiffres + " octets.";
}

std::string Texte_DateHeure(const QDateTime& quand) {
  const QLocale francais(QLocale::French, QLocale::France);
  return S(francais.toString(quand.date(), QStringLiteral("dddd d MMMM yyyy"))) + " / " +
         S(quand.time().toString(QStringLiteral("HH:mm"))) + ".";
}

std::string Nom_Utilisateur() {
  const passwd* compte = getpwuid(getuid());
  if (!compte) return {};
  std::string nom = compte->pw_gecos ? compte->pw_gecos : "";
  // The account's description field can hold several parts separated by commas, the full name
  // first. Without a comma, find gives npos and substr keeps the whole text.
  nom = nom.substr(0, nom.find(','));
  if (nom.empty() && compte->pw_name) nom = compte->pw_name;
  return cp1252::FromUtf8(nom);
}

Infos Lire_Infos(const std::string& programme) {
  Infos infos;
  infos.version = Banniere_Programme().append(" - version ") + S(QCoreApplication::applicationVersion());
  infos.utilisateur = Nom_Utilisateur();
  infos.module = programme;
  QFileInfo fichier(Q(programme));
  if (fichier.exists()) {
    infos.taille = Texte_Taille(fichier.size());
    infos.date = Texte_DateHeure(fichier.lastModified());
  }
  infos.dossierCourant = S(QDir::currentPath());
  infos.systeme = S(QSysInfo::prettyProductName());
  infos.noyau = S(QSysInfo::kernelVersion());
  // A failure to read or parse leaves the memory text empty, and the other facts are still
  // returned.
  try {
    // The braces make a list of one text, so the loop runs once over the whole file, not line by
    // line.
    for (const std::string& ligne : {vb::ReadAll("/proc/meminfo")}) {
      size_t p = ligne.find("MemAvailable:");
      if (p != std::string::npos) {
        // 13 is the length of "MemAvailable:". stoll skips the blanks that follow and stops at the
        // unit; the figure counts units of 1024 bytes.
        int64_t ko = std::stoll(ligne.substr(p + 13));
        infos.memoire = Texte_Taille(ko * 1024);
      }
    }
  } catch (...) {
  }
  return infos;
}

namespace {

// The closing effect: the box shrinks to its centre, then closes.
void Animer_Fermeture(QDialog* boite) {
  // The box owns the animation and frees it. Accepting waits for the end of the shrinking, and
  // makes exec return in Afficher.
  auto* animation = new QPropertyAnimation(boite, "geometry", boite);
  QRect r = boite->geometry();
  animation->setDuration(200);
  animation->setStartValue(r);
  animation->setEndValue(QRect(r.center(), QSize(1, 1)));
  QObject::connect(animation, &QPropertyAnimation::finished, boite, &QDialog::accept);
  animation->start();
}

void Ligne(QFormLayout* grille, const char* nomControle, const char* libelle, const std::string& valeur) {
  auto* label = new QLabel(Q(valeur));
  label->setObjectName(QString::fromLatin1(nomControle));
  grille->addRow(Q(libelle), label);
  if (valeur.empty()) {
    label->hide();
    // addRow created the caption's label itself, so it is reached through the layout.
    grille->labelForField(label)->hide();
  }
}

}  // namespace

QWidget* Construire(const Infos& infos, QWidget* parent) {
  auto* boite = new QDialog(parent);
  boite->setObjectName(QStringLiteral("frmAbout"));
  boite->setWindowTitle(Q("A propos"));
  auto* colonne = new QVBoxLayout(boite);
  auto* version = new QLabel(Q(infos.version));
  version->setObjectName(QStringLiteral("lblVersion"));
  colonne->addWidget(version);
  for (auto [nom, texte] : {std::pair{"lblUserId", &infos.utilisateur}, std::pair{"lblOrgId", &infos.organisation}}) {
    auto* label = new QLabel(Q(*texte));
    label->setObjectName(QString::fromLatin1(nom));
    label->setVisible(!texte->empty());
    colonne->addWidget(label);
  }
  auto* grille = new QFormLayout;
  colonne->addLayout(grille);
  Ligne(grille, "lblModId", "Module:", infos.module);
  Ligne(grille, "lblModSize", "Taille:", infos.taille);
  Ligne(grille, "lblModDate", "Date/Heure:", infos.date);
  Ligne(grille, "lblStatus9", "Dossier courant:", infos.dossierCourant);
  Ligne(grille, "lblStatus4", "Système:", infos.systeme);
  Ligne(grille, "lblStatus6", "Version du noyau:", infos.noyau);
  Ligne(grille, "lblStatus0", "Mémoire:", infos.memoire);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("cmdOkay"));
  colonne->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, boite, [boite] { Animer_Fermeture(boite); });
  return boite;
}

void Afficher(QWidget* parent) {
  auto* boite = static_cast<QDialog*>(
      Construire(Lire_Infos(S(QCoreApplication::applicationFilePath())), parent));
  if (parent) boite->setWindowIcon(parent->windowIcon());
  boite->exec();
  // Deleting the box also frees its labels, its button and the animation.
  delete boite;
}

}  // namespace About
