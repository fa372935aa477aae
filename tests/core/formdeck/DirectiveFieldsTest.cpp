/*
 * Unit tests for the small parsers that read the fields of deck directives: colours, tab lengths,
 * number formats, integers, font items, style and alignment words, bound lines, application links
 * and picture arguments. Each parser takes one text field and returns a value, or an empty
 * optional or a kNone shape when the text does not fit. Every test lists accepted forms next to
 * misfits that must be refused.
 */
#include "core/formdeck/DirectiveFields.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

// Colour names and the rgb(...) form match in any case. Trailing blanks and blanks inside the
// parentheses are allowed.
TEST(ReadColour, NamesAndRgbInAnyCase) {
  const Colour green{0, 128, 0};
  EXPECT_EQ(ReadColour("rgb(0,128,0)"), green);
  EXPECT_EQ(ReadColour("GREEN"), green);
  EXPECT_EQ(ReadColour("Green "), green);
  EXPECT_EQ(ReadColour("RGB( 1 , 2 ,3 )"), (Colour{1, 2, 3}));
  // "def" reads as white, 255 in each channel.
  EXPECT_EQ(ReadColour("def"), (Colour{255, 255, 255}));
  EXPECT_EQ(ReadColour("Fuchsia"), (Colour{255, 0, 255}));
  // Refused: unknown names, a known name with extra letters, a wrong number of components, a
  // missing parenthesis, a component above 255 or not a number, and any extra word before or
  // after.
  for (const char* bad : {"PINK", "GREENISH", "", "RGB(1,2)", "RGB(1,2,3", "RGB(1,2,300)", "RGB(a,2,3)", "X RGB(1,2,3)",
                          "RGB(1,2,3) X"}) {
    EXPECT_FALSE(ReadColour(bad)) << bad;
  }
}

TEST(ReadTabLength, UnitsRoundToPixels) {
  // cm and in convert at 96 pixels per inch: 2.5 cm is 2.5 / 2.54 × 96 ≈ 94.49, giving 94, and 0.5
  // in gives 48. A bare number or px counts as pixels. DEF in any case gives -1, a negative number
  // is kept as it is, and 99999999 is capped at 100000.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"2.5cm", 94},
      {"2.5 CM", 94},
      {"1in", 96},
      {" 1 IN", 96},
      {"40", 40},
      {"40px", 40},
      {"DEF", -1},
      {"def", -1},
      {"-5", -5},
      {"0.5in", 48},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"99999999", 100000},
  };
  for (const auto& [text, pixels] : cases) EXPECT_EQ(ReadTabLength(text), pixels) << text;
}

// Plain decimal text gives the form with the first field true and as many decimals as digits after
// the point: "0.125" gives 3, while "31" and "31." give 0. Any exponent gives the other form with
// 4, whatever digits it holds.
TEST(FormatFromMaximum, DecimalsOrExponent) {
  EXPECT_EQ(FormatFromMaximum("1.00"), (NumberFormat{true, 2}));
  EXPECT_EQ(FormatFromMaximum("31"), (NumberFormat{true, 0}));
  EXPECT_EQ(FormatFromMaximum(" 31. "), (NumberFormat{true, 0}));
  EXPECT_EQ(FormatFromMaximum("1E3"), (NumberFormat{false, 4}));
  EXPECT_EQ(FormatFromMaximum("2.5e-3"), (NumberFormat{false, 4}));
  EXPECT_EQ(FormatFromMaximum("0.125"), (NumberFormat{true, 3}));
}

// Surrounding blanks and a leading sign are accepted. Fractions, trailing letters and anything
// outside the int range are refused.
TEST(ReadInteger, WholeNumbersOnly) {
  EXPECT_EQ(ReadInteger(" 12 "), 12);
  EXPECT_EQ(ReadInteger("-3"), -3);
  EXPECT_EQ(ReadInteger("+7"), 7);
  // -2147483647 - 1 spells the smallest int, because the literal 2147483648 does not fit in an
  // int.
  EXPECT_EQ(ReadInteger("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", " ", "-", "1.0", "12a", "2147483648", "99999999999999999999"}) {
    EXPECT_FALSE(ReadInteger(bad)) << bad;
  }
}

TEST(ReadFontItems, NameSizeColourAndSkippedStyles) {
  // A quoted name keeps its blanks. The size is a plain number and the colour is a name or
  // rgb(...), while BOLD is skipped.
  const FontItems items = ReadFontItems("\"TIMES NEW ROMAN\" 12 RED BOLD");
  EXPECT_EQ(items.name, "TIMES NEW ROMAN");
  EXPECT_EQ(items.size, 12);
  EXPECT_EQ(items.colour, (Colour{255, 0, 0}));
  const FontItems plain = ReadFontItems("COURIER RGB(1,2,3)");
  EXPECT_EQ(plain.name, "COURIER");
  EXPECT_FALSE(plain.size);
  EXPECT_EQ(plain.colour, (Colour{1, 2, 3}));
  // A 34-letter name is cut to its first 30 characters.
  EXPECT_EQ(ReadFontItems("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH").name->size(), 30u);
}

TEST(ReadStyleWords, ClearsThenAdds) {
  // Words may be split by commas or blanks, and NONE clears everything named before it.
  // ReadAlignWord falls back to kLeft for a word it does not know.
  EXPECT_EQ(ReadStyleWords("BOLD,ITALIC"), (FontStyle{true, true, false}));
  EXPECT_EQ(ReadStyleWords("UNDERLINE"), (FontStyle{false, false, true}));
  EXPECT_EQ(ReadStyleWords("BOLD NONE"), FontStyle{});
  EXPECT_EQ(ReadAlignWord("CENTER"), TextAlign::kCenter);
  EXPECT_EQ(ReadAlignWord("RIGHT"), TextAlign::kRight);
  EXPECT_EQ(ReadAlignWord("SIDEWAYS"), TextAlign::kLeft);
}

TEST(ReadBoundLine, NameValueAndAssignShapes) {
  // The value loses its trailing blank, the second argument is stored as number, and the shape
  // tells the writer which helper rebuilds the line.
  const BoundLine constant = ReadBoundLine("TSET = 20 ", 4);
  EXPECT_EQ(constant.shape, BoundLine::Shape::kNameValue);
  EXPECT_EQ(constant.name, "TSET ");  // kept as it stands, for writing back
  EXPECT_EQ(constant.value, "20");
  EXPECT_EQ(constant.number, 4);
  // A long name is kept whole: cutting it would write another variable.
  EXPECT_EQ(ReadBoundLine("HEATING_LIMIT_W = 3", 1).name, "HEATING_LIMIT_W ");

  // The ASSIGN keyword matches in any case. A quoted file keeps its blanks, is stored without the
  // quotes, and sets quoted so the line can be written back the same way.
  const BoundLine plain = ReadBoundLine("assign out.o1 12", 1);
  EXPECT_EQ(plain.shape, BoundLine::Shape::kAssign);
  EXPECT_EQ(plain.file, "out.o1");
  EXPECT_FALSE(plain.quoted);
  EXPECT_EQ(plain.unit, 12);
  const BoundLine quoted = ReadBoundLine("ASSIGN  \"my results.o1\"  7", 1);
  EXPECT_EQ(quoted.shape, BoundLine::Shape::kAssign);
  EXPECT_EQ(quoted.file, "my results.o1");
  EXPECT_TRUE(quoted.quoted);
  EXPECT_EQ(quoted.unit, 7);

  // Refused: no "=", an empty name, an ASSIGN missing its unit, an unclosed quote, and a unit that
  // is not a number.
  for (const char* misfit : {"X 5", "", "= 5", "ASSIGN out.o1", "ASSIGN \"open 3", "ASSIGN out.o1 x"}) {
    EXPECT_EQ(ReadBoundLine(misfit, 1).shape, BoundLine::Shape::kNone) << misfit;
  }
  // A constant whose name begins with the keyword is a constant.
  EXPECT_EQ(ReadBoundLine("ASSIGNED = 2", 1).shape, BoundLine::Shape::kNameValue);
}

TEST(ReadAppLinkField, KindFaceAndTarget) {
  // A digit right after APPLINK gives the kind, and 0 without one. A backslash after the keyword
  // starts a bitmap path ending at "|", and the text after "|" is the target, blanks included. A
  // field not starting with the keyword gives nothing.
  const AppLink two = *ReadAppLinkField("APPLINK2|calc.xls");
  EXPECT_EQ(two.kind, 2);
  EXPECT_EQ(two.target, "calc.xls");
  const AppLink face = *ReadAppLinkField("applink\\faces\\pump.bmp|pump.exe -v");
  EXPECT_EQ(face.kind, 0);
  EXPECT_EQ(face.bitmap, "faces\\pump.bmp");
  EXPECT_EQ(face.target, "pump.exe -v");
  EXPECT_EQ(ReadAppLinkField("APPLINK3")->target, "APPLINK3");  // no "|": the whole field
  EXPECT_FALSE(ReadAppLinkField("notes.txt"));
}

TEST(ReadPictureArgument, QuotedTextOrFileThenOptions) {
  // Leading blanks are skipped. A quoted argument sets isText and loses its quotes, and the rest
  // is kept, in its own case, as options.
  const PictureArgument text = *ReadPictureArgument("  \"Pump room\" right");
  EXPECT_TRUE(text.isText);
  EXPECT_EQ(text.textOrFile, "Pump room");
  EXPECT_EQ(text.options, "right");
  const PictureArgument file = *ReadPictureArgument("house.bmp LEFT");
  EXPECT_FALSE(file.isText);
  EXPECT_EQ(file.textOrFile, "house.bmp");
  EXPECT_FALSE(ReadPictureArgument("\"no end"));

  // Alignment words match in any case. An empty or unknown word, LEFTISH included, gives kCenter.
  EXPECT_EQ(ReadPictureOptions("RIGHT", false).align, TextAlign::kRight);
  EXPECT_EQ(ReadPictureOptions("left", false).align, TextAlign::kLeft);
  EXPECT_EQ(ReadPictureOptions("", false).align, TextAlign::kCenter);
  EXPECT_EQ(ReadPictureOptions("LEFTISH", false).align, TextAlign::kCenter);

  // Application links: optional alignment, the target in its own case, one more word.
  const PictureOptions link = ReadPictureOptions("RIGHT http://example.org/Doc.html Page2 more", true);
  EXPECT_EQ(link.align, TextAlign::kRight);
  EXPECT_EQ(link.target, "http://example.org/Doc.html Page2");
  const PictureOptions trailing = ReadPictureOptions("notes.txt LEFT", true);
  EXPECT_EQ(trailing.target, "notes.txt");
  EXPECT_EQ(trailing.align, TextAlign::kLeft);
}

}  // namespace
}  // namespace velmoran
