/*
 * Checks the GEDCOM character sets and the HTML entities behind them, by comparing exact bytes.
 * The fixture tests choose a set through the global JeuCaracteres and go through
 * Coder_JeuCaracteres and Decoder_JeuCaracteres; the ANSEL reader and the entity functions are
 * also called directly, as they need no flag. Expected texts are written as literals and expected
 * encoded bytes through Octets. The loops over byte values rely on accented literals being
 * compiled as single Windows-1252 bytes.
 */
#include "common/charsets.h"

#include <gtest/gtest.h>

#include "common/html_entities.h"

namespace {

// Runs the body with JeuCaracteres set, and puts the start-up value back.
class CharacterSets : public ::testing::Test {
 protected:
  void TearDown() override { JeuCaracteres = saved_; }
  // Copied when the fixture is built, before the test body changes the flag, so TearDown restores
  // the value found at that moment even after a failed assertion.
  std::string saved_ = JeuCaracteres;
};

// Takes integers because byte values above 0x7F would be narrowing errors in a list of char; each
// is cast and appended singly, so a zero byte would be kept too.
std::string Octets(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

TEST_F(CharacterSets, EmptyTextAndHashUnderEveryFlag) {
  for (const char* jeu : {"0", "1", "2", "3", " ", "9", ""}) {
    JeuCaracteres = jeu;
    EXPECT_EQ(Coder_JeuCaracteres(""), "") << jeu;
    std::string vide;
    EXPECT_EQ(Decoder_JeuCaracteres(vide), "") << jeu;
    std::string v = "a#b##";
    // The decoder takes a non-const reference, so it needs a named variable, and both that
    // variable and the result are checked.
    std::string r = Decoder_JeuCaracteres(v);
    EXPECT_EQ(v, "a*b**") << jeu;  // the caller's variable too
    EXPECT_EQ(r, "a*b**") << jeu;
  }
}

TEST_F(CharacterSets, CodePage437BothWays) {
  // Any flag but "1", "2" and "3" is code page 437.
  for (const char* jeu : {"0", " ", "9"}) {
    JeuCaracteres = jeu;
    EXPECT_EQ(Coder_JeuCaracteres("í ª é Ç ß µ ° ² • ÿ ¡ » abc"),
              Octets({0xA1, ' ', 0xA6, ' ', 0x82, ' ', 0x80, ' ', 0xE1, ' ', 0xE6, ' ', 0xF8, ' ',
                      0xFD, ' ', 0xF9, ' ', 0x98, ' ', 0xAD, ' ', 0xAF, ' ', 'a', 'b', 'c'}))
        << jeu;
    // Mixes bytes that the table translates with 0x9E, 0xA9 and 0xC4, which have no entry and must
    // come through unchanged.
    std::string lu = Octets({0xA1, 0xA6, 0x9E, 0xA9, 0xD5, 0x82, 0xB3, 0xE8, 0xFA, 0xC4, 'x'});
    EXPECT_EQ(Decoder_JeuCaracteres(lu), "íª\x9E\xA9’é¦þ·\xC4x") << jeu;
  }
  JeuCaracteres = "0";
  // The typographic apostrophe and the acute accent are both written as a plain apostrophe, while
  // È and the low quote have no code and stay as they are.
  EXPECT_EQ(Coder_JeuCaracteres("l’an d´or È‚"), "l'an d'or È‚");
  // Every character that the table writes reads back as itself.
  for (int c = 0x80; c < 256; ++c) {
    std::string s(1, static_cast<char>(c));
    // These two become a plain apostrophe, which cannot tell which of them it came from.
    if (s == "’" || s == "´") continue;
    std::string e = Coder_JeuCaracteres(s);
    // A character left as it is may not read back: the low quote keeps its byte 0x82, which the
    // reader takes for é.
    if (e == s) continue;
    EXPECT_EQ(Decoder_JeuCaracteres(e), s) << c;
  }
}

TEST_F(CharacterSets, AnsiIsUnchanged) {
  JeuCaracteres = "1";
  std::string t = "Élise Dupré ÿ € ’";
  EXPECT_EQ(Coder_JeuCaracteres(t), t);
  EXPECT_EQ(Decoder_JeuCaracteres(t), t);
}

TEST_F(CharacterSets, AnselWriter) {
  JeuCaracteres = "2";
  // ANSEL puts the accent before its letter, so É becomes 0xE2 then E. Some characters take two
  // bytes, such as « as 0xF7 twice, and ² falls back to the digit 2.
  struct Case {
    const char* texte;
    std::string ansel;
  } cases[] = {
      {"Élise", Octets({0xE2, 'E', 'l', 'i', 's', 'e'})},
      {"Ñ ç Š ÿ Å", Octets({0xE4, 'N', ' ', 0xF0, 'c', ' ', 0xE9, 'S', ' ', 0xE8, 'y', ' ', 0xEA, 'A'})},
      {"Œœ ß Ð", Octets({0xA6, 0xB6, ' ', 0xCF, ' ', 0xA3})},
      {"’«»¥ª²", Octets({0xFE, ' ', 0xF7, 0xF7, 0xF1, 0xF1, 0xAE, 'Y', 0xF6, 'a', '2'})},
      {"€±§® x", Octets({0x80, 0xB1, 0xA7, 0xAE, ' ', 'x'})},
  };
  for (const auto& c : cases) EXPECT_EQ(Coder_JeuCaracteres(c.texte), c.ansel) << c.texte;
}

TEST_F(CharacterSets, AnselReader) {
  // Covers marks with and without a letter to join: 0xE8 before O gives Ö, but before Y, which has
  // no such character in the set, it gives the mark and then the letter. Three 0xF7 are read as
  // one pair, «, and one single, ‹. A blank after 0xFE belongs to the apostrophe and is consumed;
  // at the end of the text 0xFE alone is þ.
  struct Case {
    std::string ansel;
    const char* texte;
  } cases[] = {
      {Octets({0xE8, 'O'}), "Ö"},
      {Octets({0xE4, 'O'}), "Õ"},
      {Octets({0xE8, 'Y'}), "¨Y"},
      {Octets({0xE9}), "µ"},
      {Octets({0xE9, 'S'}), "Š"},
      {Octets({0xEA, 'a'}), "å"},
      {Octets({'x', 0xE1}), "x¬"},
      {Octets({0xF7, 0xF7, 0xF7}), "«‹"},
      {Octets({0xE1, 0xE2, 'a'}), "¬á"},
      {Octets({0xE2, ' ', 0xFE, ' ', 0xFE}), "´’þ"},
      {Octets({0xA5, 0xB5, 0xCF, 0xEE, 0xE5}), "Ææß”å"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convertir_AnselAnsi(c.ansel), c.texte) << c.texte;
}

TEST_F(CharacterSets, AnselReadsBackWhatItWritesButForItsCollisions) {
  std::string tout;
  for (int c = 1; c < 256; ++c) tout += static_cast<char>(c);
  std::string relu = Convertir_AnselAnsi(Convertir_AnsiAnsel(tout));
  // Equal lengths are required before comparing by index, since one lost or added character would
  // shift each later position.
  ASSERT_EQ(relu.size(), tout.size());
  // Characters that share their ANSEL form with another one.
  const std::string collisions = "¦¶®±¹ˆ˜“²³¬";
  // Runs parallel to the collisions: the character at index k there is read back as the one at k
  // here, so ® comes back as ƒ and ² as 2. ¬ is listed with itself.
  const std::string lus = "¢ƒƒ÷£^~¨23¬";
  for (size_t i = 0; i < tout.size(); ++i) {
    size_t k = collisions.find(tout[i]);
    if (k == std::string::npos) EXPECT_EQ(relu[i], tout[i]) << static_cast<int>(static_cast<unsigned char>(tout[i]));
    else EXPECT_EQ(relu[i], lus[k]) << static_cast<int>(static_cast<unsigned char>(tout[i]));
  }
}

TEST(HtmlEntities, WriterEscapesOneCharacterAtATime) {
  EXPECT_EQ(Cnvt_Html("<a & b> ©"), "&lt;a &amp; b&gt; &copy;");
  EXPECT_EQ(Cnvt_Html("Éloïse Müller ö õ Ï × ÷ \"x\""),
            "&Eacute;lo&iuml;se M&uuml;ller &otilde; õ Ï × ÷ \"x\"");
  EXPECT_EQ(Cnvt_Html("ÀÆßÿ"), "&Agrave;&AElig;&szlig;&yuml;");
  // Exactly 64 characters are written as entities, and all read back.
  int ecrits = 0;
  // Starts at 1, leaving out the null character; those written unchanged must also survive the
  // entity reader.
  for (int c = 1; c < 256; ++c) {
    std::string s(1, static_cast<char>(c));
    std::string e = Cnvt_Html(s);
    if (e != s) ++ecrits;
    EXPECT_EQ(Decoder_EntitesHtml(e), s) << c;
  }
  EXPECT_EQ(ecrits, 64);
}

TEST(HtmlEntities, PageWriterDiffersOnlyInTheOUmlautAndTheControlCharacters) {
  EXPECT_EQ(Cnvt_HtmlPage("Schröder <Öl> & õ"), "Schr&ouml;der &lt;&Ouml;l&gt; &amp; õ");
  for (int c = 0; c < 256; ++c) {
    if (c == 0xF6) continue;
    const std::string s(1, static_cast<char>(c));
    // Tab, line feed and carriage return are kept; the other codes below 32, and 127, each become
    // one blank.
    const bool controle = (c < 32 && c != '\t' && c != '\n' && c != '\r') || c == 127;
    EXPECT_EQ(Cnvt_HtmlPage(s), controle ? " " : Cnvt_Html(s)) << c;
  }
}

TEST(HtmlEntities, Reader) {
  // Names are matched with their case and need the closing semicolon, so unknown or incomplete
  // ones stay as written. The text is decoded in one pass, hence "&amp;lt;" stops at "&lt;".
  struct Case {
    const char* html;
    const char* texte;
  } cases[] = {
      {"&amp;lt;", "&lt;"},  // a produced "&" starts no entity
      {"&amp;amp;", "&amp;"},
      {"&lt;&gt;&quot;&nbsp;&trade;", "<>\" ™"},
      {"&otilde;", "ö"},
      {"&ouml; &Iuml; &eacute &EACUTE;", "&ouml; &Iuml; &eacute &EACUTE;"},
      {"&deg;&dollar;&excl;&percent;&plus;&quest;&yen;", "°$!%+?¥"},
      {"a&&copy;;", "a&©;"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoder_EntitesHtml(c.html), c.texte) << c.html;
}

TEST_F(CharacterSets, HtmlFlagUsesTheEntities) {
  JeuCaracteres = "3";
  EXPECT_EQ(Coder_JeuCaracteres("Père & fils"), "P&egrave;re &amp; fils");
  // The "#" replacement applies under the entity flag too, beside the decoding of è.
  std::string v = "P&egrave;re #2";
  EXPECT_EQ(Decoder_JeuCaracteres(v), "Père *2");
}

}  // namespace
