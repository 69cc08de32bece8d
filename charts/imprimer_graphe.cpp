#include "charts/imprimer_graphe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "charts/lecture_liste.h"
#include "charts/liste_affichage.h"
#include "charts/r_graphe.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"

namespace R_GRAPHE {

namespace {

constexpr int kPlume = 2;
constexpr int32_t kMessageLigne = 190, kMessageColonne = 187;

// What a record covers in the tile test, in twips of the drawing: a line's
// two ends, a box's width and its centre alone vertically, a text's measured
// extent. 64-bit, as sums of 32-bit values.
struct Etendue {
  int64_t gauche, droite, haut, bas;
};

struct Tuile {
  int32_t xmin, xmax, ymin, ymax;
};

// The bounds of the rows or columns, tile k (from 0) from debut[k] to fin[k];
// both grow with k.
struct Bandes {
  std::vector<int32_t> debut, fin;
  // The tiles that meet [bas, haut]: those from the first that does not end
  // before `bas` to the last that does not start after `haut`.
  std::pair<size_t, size_t> Touchees(int64_t bas, int64_t haut) const {
    const auto premiere = std::lower_bound(fin.begin(), fin.end(), bas);
    const auto apres = std::upper_bound(debut.begin(), debut.end(), haut);
    return {static_cast<size_t>(premiere - fin.begin()), static_cast<size_t>(apres - debut.begin())};
  }
};

Bandes Colonnes(double SW, int nombre) {
  Bandes b;
  for (int j = 1; j <= nombre; ++j) {
    b.debut.push_back(vb::CLng((SW - SW / 16) * (j - 1)));
    b.fin.push_back(vb::CLng((SW - SW / 16) * j + SW / 16));
  }
  return b;
}

Bandes Rangees(double SW, double SH, int nombre) {
  Bandes b;
  for (int i = 1; i <= nombre; ++i) {
    b.debut.push_back(vb::CLng((SH - SH / 16) * (i - 1)));
    b.fin.push_back(vb::CLng((SH - SH / 16) * i + SW / 50));
  }
  return b;
}

// A computed coordinate made whole (halves to even); false when it has no
// finite value or no 32-bit one.
bool Arrondir(double valeur, int32_t& sortie) {
  const double r = std::nearbyint(valeur);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  sortie = static_cast<int32_t>(r);
  return true;
}

bool Touche(const Etendue& e, const Tuile& t) {
  return e.droite >= t.xmin && e.gauche <= t.xmax && e.bas >= t.ymin && e.haut <= t.ymax;
}

class Rendu {
 public:
  Rendu(vb::Surface& surface, const ListeGraphe& liste) : s_(surface), liste_(liste) {}

  void Imprimer() {
    for (int i = 1; i <= FeuilletsVerticaux; ++i) {
      for (int j = 1; j <= FeuilletsHorizontaux; ++j) {
        vb::Jobs().SetLine1(Lire_Message(kMessageLigne) + " : " + vb::Str(i) + "/" + vb::Str(FeuilletsVerticaux));
        vb::Jobs().SetLine2(Lire_Message(kMessageColonne) + " : " + vb::Str(j) + "/" +
                            vb::Str(FeuilletsHorizontaux));
        bool utilisee = false;
        vb::DoEvents();
        if (DemandeArret) {
          Arreter();
          return;
        }
        Indexer();
        const Tuile tuile{colonnes_.debut[static_cast<size_t>(j - 1)], colonnes_.fin[static_cast<size_t>(j - 1)],
                          rangees_.debut[static_cast<size_t>(i - 1)], rangees_.fin[static_cast<size_t>(i - 1)]};
        const int64_t cle = Cle(i - 1, j - 1);
        auto p = std::lower_bound(paires_.begin(), paires_.end(), std::pair<int64_t, int32_t>{cle, 0});
        for (; p != paires_.end() && p->first == cle; ++p) utilisee |= Dessiner(static_cast<size_t>(p->second), tuile);
        if (utilisee) Terminer_Page(i, j);
      }
    }
    if (NbEnregistrements != 0) {
      Supprimer_ListeAffichage();
      NbEnregistrements = 0;
    }
    SensGraphe.clear();
  }

 private:
  int64_t Cle(size_t rangee, size_t colonne) const {
    return static_cast<int64_t>(rangee) * FeuilletsHorizontaux + static_cast<int64_t>(colonne);
  }

  // The records each tile may hold, found once for a page size: a sorted
  // list of (tile, record) pairs, so that a tile reads only its own records,
  // in the list's order.
  void Indexer() {
    const double SW = s_.ScaleWidth(), SH = s_.ScaleHeight();
    if (indexe_ && SW == SW_ && SH == SH_) return;
    indexe_ = true;
    SW_ = SW;
    SH_ = SH;
    colonnes_ = Colonnes(SW, FeuilletsHorizontaux);
    rangees_ = Rangees(SW, SH, FeuilletsVerticaux);
    etendues_.assign(liste_.enregistrements.size(), Etendue{1, 0, 1, 0});
    valides_.assign(liste_.enregistrements.size(), false);
    paires_.clear();
    for (size_t n = 0; n < liste_.enregistrements.size(); ++n) {
      if (!Mesurer(liste_.enregistrements[n], etendues_[n])) continue;
      valides_[n] = true;
      const Etendue& e = etendues_[n];
      const auto [c0, c1] = colonnes_.Touchees(e.gauche, e.droite);
      const auto [r0, r1] = rangees_.Touchees(e.haut, e.bas);
      for (size_t r = r0; r < r1; ++r)
        for (size_t c = c0; c < c1; ++c) paires_.emplace_back(Cle(r, c), static_cast<int32_t>(n));
    }
    std::sort(paires_.begin(), paires_.end());
  }

  bool Mesurer(const EnregistrementGraphe& e, Etendue& etendue) {
    switch (e.genre) {
      case 'L':
        etendue = {std::min(e.x1, e.x2), std::max(e.x1, e.x2), std::min(e.y1, e.y2), std::max(e.y1, e.y2)};
        return true;
      case 'C':
        etendue = {int64_t{e.x1} - e.x2, int64_t{e.x1} + e.x2, e.y1, e.y1};
        return true;
      case 'T': {
        if (!Taille(e.taille)) return false;
        const std::string texte = Lignes(e.texte);
        const double droite = std::nearbyint(e.x1 + s_.TextWidth(texte));
        const double bas = std::nearbyint(e.y1 + s_.TextHeight(texte));
        etendue = {e.x1, static_cast<int64_t>(droite), e.y1, static_cast<int64_t>(bas)};
        return true;
      }
      default:
        return false;
    }
  }

  // Sets a text's size; false for one the surface refuses.
  bool Taille(float taille) {
    try {
      s_.SetFontSize(taille);
      return true;
    } catch (const vb::RuntimeError& erreur) {
      if (erreur.number() != vb::ErrInvalidPropertyValue) throw;
      return false;
    }
  }

  static std::string Lignes(std::string texte) {
    std::replace(texte.begin(), texte.end(), '#', '\n');
    return texte;
  }

  // Draws record n when it falls into the tile; true when it was drawn.
  bool Dessiner(size_t n, const Tuile& t) {
    if (!valides_[n] || !Touche(etendues_[n], t)) return false;
    vb::Ceder();
    const EnregistrementGraphe& e = liste_.enregistrements[n];
    try {
      switch (e.genre) {
        case 'L':
          return Ligne(e, t);
        case 'T':
          return Texte(e, t);
        case 'C':
          return Boite(e, t);
        default:
          return false;
      }
    } catch (const vb::RuntimeError& erreur) {
      if (erreur.number() != vb::ErrInvalidPropertyValue) throw;
      return false;
    }
  }

  bool Ligne(const EnregistrementGraphe& e, const Tuile& t) {
    int32_t XL = e.x1, YL = e.y1, XR = e.x2, YR = e.y2;
    if (e.x2 <= e.x1) {
      std::swap(XL, XR);
      std::swap(YL, YR);
    }
    if (e.couleur != -1) {
      XL = std::max(XL, t.xmin);
      YL = std::max(YL, t.ymin);
      XR = std::min(XR, t.xmax);
      YR = std::min(YR, t.ymax);
      s_.SetFillStyle(vb::vbFSSolid);
      s_.SetFillColor(e.couleur);
      s_.Line(double(XL) - t.xmin, double(YL) - t.ymin, double(XR) - t.xmin, double(YR) - t.ymin, e.couleur,
              vb::LineShape::Box);
      s_.SetFillStyle(vb::vbFSTransparent);
      return true;
    }
    // Cut at the tile's bounds in this order, each new coordinate made whole
    // at once: v + (dv / du) x du2, where a division without a finite value
    // leaves the line out.
    const auto decale = [](int32_t& v, double dv, double du, double du2) {
      return Arrondir(v + dv / du * du2, v);
    };
    bool ok = true;
    if (XL < t.xmin) {
      ok = decale(YL, double(YR) - YL, double(XR) - XL, double(t.xmin) - XL);
      XL = t.xmin;
    }
    if (ok && XR > t.xmax) {
      ok = decale(YR, -(double(YR) - YL), double(XR) - XL, double(XR) - t.xmax);
      XR = t.xmax;
    }
    if (ok && YL < YR) {
      if (YL < t.ymin) {
        ok = decale(XL, double(XR) - XL, double(YR) - YL, double(t.ymin) - YL);
        YL = t.ymin;
      }
      if (ok && YR > t.ymax) {
        ok = decale(XR, -(double(XR) - XL), double(YR) - YL, double(YR) - t.ymax);
        YR = t.ymax;
      }
    } else if (ok) {
      if (YR < t.ymin) {
        ok = decale(XR, -(double(XR) - XL), double(YL) - YR, double(t.ymin) - YR);
        YR = t.ymin;
      }
      if (ok && YL > t.ymax) {
        ok = decale(XL, double(XR) - XL, double(YL) - YR, double(YL) - t.ymax);
        YL = t.ymax;
      }
    }
    if (!ok) return false;
    s_.SetFillColor(0);
    s_.Line(double(XL) - t.xmin, double(YL) - t.ymin, double(XR) - t.xmin, double(YR) - t.ymin);
    return true;
  }

  bool Texte(const EnregistrementGraphe& e, const Tuile& t) {
    s_.SetFontSize(e.taille);
    s_.SetCurrentX(double(e.x1) - t.xmin);
    s_.SetCurrentY(double(e.y1) - t.ymin);
    s_.SetFillStyle(vb::vbFSTransparent);
    s_.SetFontTransparent(true);
    s_.Print(Lignes(e.texte));
    return true;
  }

  bool Boite(const EnregistrementGraphe& e, const Tuile& t) {
    const double SW = s_.ScaleWidth(), SH = s_.ScaleHeight();
    const double cx = e.x1, cy = e.y1, l = e.x2, h = e.y2;
    int32_t g = 0, d = 0;
    if (!Arrondir(cx - l + 0.05 * l, g) || !Arrondir(cx + l - 0.05 * l, d)) return false;
    s_.SetDrawWidth(e.epaisseur);
    const double gauche = double(g) - t.xmin, droite = double(d) - t.xmin;
    const double haut = cy - h - t.ymin, bas = cy + h - t.ymin;
    const auto bords = [&] {
      if (haut >= 0) s_.Line(gauche, haut, droite, haut);
      if (bas <= SH) s_.Line(gauche, bas, droite, bas);
      if (gauche >= 0) s_.Line(gauche, haut, gauche, bas);
      if (droite <= SW) s_.Line(droite, haut, droite, bas);
    };
    if (ImprCouleurs != 0) {
      s_.SetFillStyle(vb::vbFSSolid);
      s_.SetFillColor(e.couleur);
      s_.Line(std::max(gauche, 0.0), std::max(haut, 0.0), std::min(droite, SW), std::min(bas, SH), e.couleur,
              vb::LineShape::Box);
      s_.SetFillStyle(vb::vbFSTransparent);
      if (e.epaisseur > 2) bords();
    } else {
      bords();
    }
    s_.SetDrawWidth(kPlume);
    const double y = cy - t.ymin, x = cx - t.xmin;
    if (SensGraphe.empty()) {
      if (gauche >= 0) s_.Line(cx - l - t.xmin, y, gauche, y);
      if (droite <= SW) s_.Line(cx + l - t.xmin, y, droite, y);
    } else {
      if (haut >= 0) s_.Line(x, cy - h - 0.1 * h - t.ymin, x, haut);
      if (bas <= SH) s_.Line(x, cy + h + 0.1 * h - t.ymin, x, bas);
    }
    return true;
  }

  // The alignment marks of sheet (i, j), then a new page.
  void Terminer_Page(int i, int j) {
    const double SW = s_.ScaleWidth(), SH = s_.ScaleHeight();
    s_.SetDrawWidth(1);
    s_.SetDrawStyle(vb::vbDot);
    // Long: a sheet of the large US papers is taller than an Integer of twips.
    const int32_t d = vb::CLng(SW / 32), e = vb::CLng(SH / 32);
    s_.SetFontSize(6);
    const std::string etiquette = std::to_string(i) + "/" + std::to_string(j);
    const bool derniereRangee = i == FeuilletsVerticaux, derniereColonne = j == FeuilletsHorizontaux;
    const auto marque = [&](double xc, double yc, double xt, double yt) {
      const int32_t X = vb::CLng(xc), Y = vb::CLng(yc);
      s_.Line(X, Y - e, X, Y + e);
      s_.Line(X - d, Y, X + d, Y);
      s_.SetCurrentX(X + xt);
      s_.SetCurrentY(Y + yt);
      s_.Print(etiquette);
    };
    if (!(i == 1 && j == 1)) marque(SW / 32, SH / 32, -s_.TextWidth("9/9"), -s_.TextHeight("W"));
    if (!(derniereRangee && j == 1)) marque(SW / 32, SH - SH / 32, -s_.TextWidth("W"), 0);
    if (!(i == 1 && derniereColonne)) marque(SW - SW / 32, SH / 32, 0, -s_.TextHeight("9/9"));
    if (!(derniereRangee && derniereColonne)) marque(SW - SW / 32, SH - SH / 32, 0, 0);
    s_.SetDrawWidth(kPlume);
    s_.SetDrawStyle(vb::vbSolid);
    s_.NewPage();
  }

  void Arreter() {
    if (NbEnregistrements != 0) Supprimer_ListeAffichage();
    s_.EndDoc();
    Selectionner_Imprimante();
  }

  vb::Surface& s_;
  const ListeGraphe& liste_;
  bool indexe_ = false;
  double SW_ = 0, SH_ = 0;
  Bandes colonnes_, rangees_;
  std::vector<Etendue> etendues_;
  std::vector<bool> valides_;
  std::vector<std::pair<int64_t, int32_t>> paires_;
};

}  // namespace

void Imprimer_Graphe() {
  NomFichier = vb::JoinPath(DossierTravail, NomBase + ".tvp");
  Imprimer_Graphe(NbEnregistrements != 0 ? Lire_ListeAffichage() : ListeGraphe{});
}

void Imprimer_Graphe(const ListeGraphe& liste) {
  // A stage of the caller's job, or a job of its own (the preview's print).
  vb::Job travail(std::string{});
  vb::Surface& surface = SurfaceImpression();
  try {
    surface.SetDrawWidth(kPlume);
    surface.SetFontName(NomPolice);
    Rendu(surface, liste).Imprimer();
  } catch (...) {
    // A printer or file error: no half-written document, no list left
    // behind, the saved printer back.
    try {
      if (NbEnregistrements != 0) Supprimer_ListeAffichage();
      surface.KillDoc();
      Selectionner_Imprimante();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace R_GRAPHE
