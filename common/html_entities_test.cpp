/*
 * Checks the escaping of texts for pages, for attributes and for the GEDCOM character set, and the
 * encoding of paths and mail addresses as URLs. Each table pairs an input with its exact output,
 * and the page cases with control characters also go through the appending function, which must
 * agree with the converting one.
 */
#include "common/html_entities.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlAttribut, EscapesLikeAPageAndEndsNoAttribute) {
  struct Cas {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"Jean \"Jo\" Dupré", "Jean &quot;Jo&quot; Dupr&eacute;"},
      {"Schröder <&>", "Schr&ouml;der &lt;&amp;&gt;"},
      {"", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(Cnvt_HtmlAttribut(c.texte), c.attendu) << c.texte;
  // Outside attributes quotes are left alone, and this character set has its own entity for "ö".
  EXPECT_EQ(Cnvt_Html("\"ö\""), "\"&otilde;\"");
}

TEST(HtmlPage, WritesEntitiesAtTheStartTheEndAndSideBySide) {
  // The long case grows from 11 characters to 65, past the 16 spare bytes reserved beyond the
  // text's length.
  struct Cas {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"été", "&eacute;t&eacute;"},      {"<>&", "&lt;&gt;&amp;"}, {"Noël & Zoé", "No&euml;l &amp; Zo&eacute;"},
      {"Schröder", "Schr&ouml;der"},     {"Martin", "Martin"},     {"é", "&eacute;"},
      {"", ""},
      // More entities than the room a converted text is given at first.
      {"ÉÈÊËÀÂÄ & Ç", "&Eacute;&Egrave;&Ecirc;&Euml;&Agrave;&Acirc;&Auml; &amp; &Ccedil;"},
  };
  for (const Cas& c : cas) EXPECT_EQ(Cnvt_HtmlPage(c.texte), c.attendu) << c.texte;
}

TEST(HtmlPage, ControlCharactersBecomeBlanksAndLineBreaksAndTabsStay) {
  struct Cas {
    // std::string and not const char*, with an explicit length where needed, because a NUL would
    // otherwise end the text.
    std::string texte, attendu;
  } cas[] = {
      {std::string("a\0b", 3), "a b"},
      {"\x01<\x1F>\x7F", " &lt; &gt; "},
      {"un\tdeux\r\ntrois\nquatre\r", "un\tdeux\r\ntrois\nquatre\r"},
      {"\x1B\xE9", " &eacute;"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Cnvt_HtmlPage(c.texte), c.attendu) << testing::PrintToString(c.texte);
    std::string ajoute = "x";
    Ajouter_HtmlPage(ajoute, c.texte);
    EXPECT_EQ(ajoute, "x" + c.attendu);
  }
  // Quotes are replaced after the page conversion; done before, the "&" of "&quot;" would itself
  // be escaped.
  EXPECT_EQ(Cnvt_HtmlAttribut(std::string("\"\0\"", 3)), "&quot; &quot;");
  // The GEDCOM character set keeps what it is given.
  EXPECT_EQ(Cnvt_Html("\x01"), "\x01");
}

TEST(UrlFichier, KeepsLettersDigitsAndPathSignsAndEncodesTheRestAsUtf8) {
  // "é" becomes two UTF-8 bytes, C3 and A9, hence %C3%A9. "%" is encoded too, so "%4" gives
  // "%254". The two results differ only where the text holds "@".
  struct Cas {
    const char* chemin;
    const char* url;
    const char* mail;
  } cas[] = {
      {"/home/léa/a b.jpg", "/home/l%C3%A9a/a%20b.jpg", "/home/l%C3%A9a/a%20b.jpg"},
      {"C:/x/\"1\" #2?3%4&.gif", "C%3A/x/%221%22%20%232%3F3%254%26.gif", "C%3A/x/%221%22%20%232%3F3%254%26.gif"},
      {"Jo-Ann_x.y~z@exemple.fr", "Jo-Ann_x.y~z%40exemple.fr", "Jo-Ann_x.y~z@exemple.fr"},
      {"a'b<c>", "a%27b%3Cc%3E", "a%27b%3Cc%3E"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Url_Fichier(c.chemin), c.url) << c.chemin;
    EXPECT_EQ(Url_Mail(c.chemin), c.mail) << c.chemin;
  }
}

}  // namespace
