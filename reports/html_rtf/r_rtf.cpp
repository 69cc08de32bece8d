/*
 * Writes the shell of an RTF report: opening tables and page setup, page header and footer, and
 * the closing brace, with a converter for plain text. Everything goes to one shared writer, which
 * the caller must open first. The document group opened at the start stays open while the header,
 * footer and body are written, and the end function closes both the group and the file.
 */
#include "reports/html_rtf/r_rtf.h"

#include <algorithm>
#include <cstdint>

#include "base/base_file.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/report_options.h"

std::string MarquesEvenementsRtf, MarquesDocumentsRtf, MarquesPersonnesRtf;

namespace {

constexpr int32_t kMsgImprimeLe = 570;

}  // namespace

vb::TextWriter& Rtf88() {
  static vb::TextWriter f;
  return f;
}

// The result can stand inside any RTF group, since braces and backslashes get a backslash and
// cannot open or close one. Bytes from 128 up become a hexadecimal escape: 0xE9 gives \'E9. A tab
// also resets the character format to font 0 at 8 points (fs16 counts half-points).
std::string Cnvt_Rtf(const std::string& texte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(texte.size());
  for (const char ch : texte) {
    // Without the unsigned type, accented bytes could be negative, fail the test for 128 and give
    // a wrong index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 128 || (c >= 22 && c <= 29)) {
      r += "\\'";
      r += kHex[c >> 4];
      r += kHex[c & 15];
    } else if (c == 9) {
      r += "\\tab \\plain \\f0\\fs16 ";
    } else if (c == '{' || c == '}' || c == '\\' || c == 30 || c == 31) {
      r += '\\';
      r += ch;
    } else {
      r += ch;
    }
  }
  return r;
}

// Leaves its first brace open for RTF_FinDocument. The given font becomes f0, the only one in the
// table, which the styles and page header refer to.
void RTF_EnteteDocument(const std::string& police) {
  vb::TextWriter& f = Rtf88();
  // French is the document's language: a reader shows the date field in it.
  f.Print(R"({\rtf1\ansi \deff0\deflang1036{\fonttbl)");
  f.Print(R"({\f0\froman )" + police + R"(;}}{\colortbl \red0\green0\blue0;})");
  f.Print(R"({\stylesheet)");
  f.Print(R"({\s243\tqc\tx4252\tqr\tx8504 \f0\fs16 \sbasedon0\snext243 header;})"
          R"({\s242\brdrt\brdrs\brdrw15\brsp20 \tqc\tx4252\tqr\tx8504 \f0\fs16 \sbasedon0\snext242 footer;})"
          R"({\li284 \f0\fs16 \snext0 Normal;}})");
  f.Print(R"({\info{\version2}{\edmins28}{\nofpages2}}\gutter0\deftab708\widowctrl\ftnbj\hyphhotz425 )"
          R"(\sectd \linex0\headery709\footery709\colsx709\endnhere )");
  f.Print(R"(\paperw11905\paperh16837\margt708\margb708\widowctrl\hyphhotz291\ftnbj\ftnrestart \pard )"
          R"(\li283\sl0\tx0\tx0\tx424\tx1132\tx1840\tx2548\tx3256\tx3964\tx4672\tx5380\tx6088\tx6796\tx7504\tx8212  )");
  f.Print(R"({\plain }\sectd \headery708\footery1188\endnhere)");
  RTF_InitMarques();
}

// The date is a field that the reading program fills in, so only the words before it are written
// as text. Its doubled backslash is RTF's escape for the single one in the field code.
void RTF_EntetePage(const std::string& titre) {
  vb::TextWriter& f = Rtf88();
  f.Print(R"({\header \pard \s2\s10\tx0\tqc\tx4252\tqr\tx8504)");
  f.Print(R"({\plain \f0\fs14\lang1036 )" + Cnvt_Rtf(Banniere_Programme()) + R"( \tab \tab )");
  f.Print(Cnvt_Rtf(Lire_Message(kMsgImprimeLe)));
  // The date's font is given inside the field, which a word processor
  // would otherwise show in its own.
  f.Print(R"({\field{\*\fldinst {\f0\fs14\lang1036 DATE \\@ "d MMMM yyyy"}}{\fldrslt }} \par })");
  f.Print(R"(\pard \qc\box\brdrs\brdrw15\brsp20 )");
  f.Print(R"({\b\f0\fs20 )" + Cnvt_Rtf(titre) + " }");
  f.Print(R"(\par })");
  f.Print(R"({\footer \pard \s2\sl0\tx0\tqc\tx4252\tqr\tx8504 \brdrt\brdrs\brdrw15 )"
          R"({\plain \tab \f0\fs16 Page \chpgn \par }})");
}

void RTF_FinDocument() {
  Rtf88().Print("}");
  Rtf88().Close();
}

// A string whose sheet option is off keeps its former size and content.
void RTF_InitMarques() {
  if (FichesEvenements != 0)
    MarquesEvenementsRtf.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxEvenement, 0)) + 1, ' ');
  if (FichesDocuments != 0)
    MarquesDocumentsRtf.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxDocument, 0)) + 1, ' ');
}
