#include "core/formdeck/DeckCipher.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

TEST(DeckCipher, EveryByteRoundTrips) {
  for (std::int32_t key : {kDefaultKeyNumber, 1, -1, 2147483647, -2147483647 - 1, 0}) {
    // Each byte at each key position, wrapping past 0 and 255 both ways.
    const std::string digits = std::to_string(key);
    for (std::size_t position = 0; position < digits.size(); ++position) {
      int refused = 0;  // exactly the two bytes that would become CR and LF
      for (int b = 0; b < 256; ++b) {
        std::string line(position, 'a');
        line += static_cast<char>(b);
        const std::optional<std::string> encoded = EncodeLine(line, key);
        if (!encoded) {
          ++refused;
          continue;
        }
        EXPECT_EQ(encoded->size(), line.size());
        EXPECT_EQ(DecodeLine(*encoded, key), line) << "key " << key << " byte " << b;
      }
      EXPECT_EQ(refused, 2) << "key " << key << " position " << position;
    }
    // One line of every encoded byte but CR and LF: decoding and encoding it again
    // gives it back, with the key digits running over the whole line.
    std::string encoded;
    for (int b = 0; b < 256; ++b) {
      if (b != '\r' && b != '\n') encoded += static_cast<char>(b);
    }
    EXPECT_EQ(EncodeLine(DecodeLine(encoded, key), key), encoded);
  }
}

TEST(DeckCipher, ShiftsByTheKeyDigitsAgainOnEveryLine) {
  // Key 12: digit codes 49 and 50, so bytes move up by 44 and 45 in turn.
  EXPECT_EQ(EncodeLine("AAAAA", 12), std::string("mnmnm"));
  // Every line starts again at the first digit, whatever length the line before had.
  EXPECT_EQ(EncodeLines({"AAA", "AAA"}, 12).lines, (std::vector<std::string>{"mnm", "mnm"}));
  EXPECT_EQ(DecodeLine("mnmnm", 12), "AAAAA");
  // A negative key begins with the code of "-" (45).
  EXPECT_EQ(EncodeLine("A", -7), std::string(1, static_cast<char>('A' + 40)));
  // Wrapping modulo 256.
  EXPECT_EQ(EncodeLine("\xF0", 12), std::string("\x1C"));
  EXPECT_EQ(DecodeLine("\x1C", 12), "\xF0");
  EXPECT_EQ(EncodeLine("", 12), "");
  // The marker of a hidden line is encoded with the text after it as one sequence.
  const std::string hidden = "*|#X = 5";
  EXPECT_EQ(DecodeLine(*EncodeLine(hidden, 12), 12), hidden);
  EXPECT_NE(EncodeLine(hidden, 12)->substr(3), EncodeLine("X = 5", 12));
}

TEST(DeckCipher, RefusesALineThatWouldHoldALineEnd) {
  // Key 12 moves bytes up by 44, then 45: Latin-1 letters wrap onto CR and LF.
  EXPECT_FALSE(EncodeLine("\xDE", 12));   // 0xDE + 44 = LF
  EXPECT_FALSE(EncodeLine("\xE1", 12));   // 0xE1 + 44 = CR
  EXPECT_FALSE(EncodeLine("x\xE0", 12));  // 0xE0 + 45 = CR at the second position
  EXPECT_TRUE(EncodeLine("\xE0", 12));    // but not at the first
  const EncodedLines refused = EncodeLines({"ok", "also ok", "Gr\xE1", "never reached"}, 12);
  EXPECT_TRUE(refused.lines.empty());
  ASSERT_TRUE(refused.notice);
  EXPECT_EQ(refused.notice->kind, kNoticeError);
  EXPECT_NE(refused.notice->text.find("Line 3 "), std::string::npos) << refused.notice->text;

  const EncodedLines done = EncodeLines({"one", "", "three"}, 12);
  EXPECT_FALSE(done.notice);
  ASSERT_EQ(done.lines.size(), 3u);
  EXPECT_EQ(DecodeLine(done.lines[2], 12), "three");
}

TEST(DeckCipher, DecodeRefusesALineThatWouldBecomeALineEnd) {
  // Key 12 moves the first and third bytes down by 44: 0x36 decodes to LF and
  // 0x39 to CR. Written out, such a line would split in two.
  for (const char* line : {"\x36", "ab\x39"}) {
    const EncodedLines refused = DecodeLines({EncodeLine("fine", 12).value(), line, "never reached"}, 12);
    EXPECT_TRUE(refused.lines.empty()) << line;
    ASSERT_TRUE(refused.notice) << line;
    EXPECT_EQ(refused.notice->kind, kNoticeError);
    EXPECT_EQ(refused.notice->text.rfind("Line 2 cannot be decoded", 0), 0u) << refused.notice->text;
  }
  EXPECT_EQ(DecodeLine("\x36", 12), "\n");
  const EncodedLines done = DecodeLines({*EncodeLine("one", 12), *EncodeLine("two", 12)}, 12);
  EXPECT_FALSE(done.notice);
  EXPECT_EQ(done.lines, (std::vector<std::string>{"one", "two"}));
}

TEST(DeckCipher, KeyNumberAndFileNames) {
  EXPECT_NE(kDefaultKeyNumber, 0);

  EXPECT_TRUE(IsEncodedDeckName("/runs/House.pnx"));
  EXPECT_TRUE(IsEncodedDeckName("/runs/HOUSE.PNX.BAK"));  // anywhere in the name, on reading
  EXPECT_FALSE(IsEncodedDeckName("/runs/HOUSE.PNR"));
  EXPECT_FALSE(IsEncodedDeckName("/runs/old.pnx/HOUSE.PNR"));
  EXPECT_TRUE(IsEncodedTarget("house.pNx"));
  EXPECT_FALSE(IsEncodedTarget("HOUSE.PNX.BAK"));  // the extension, on writing
  EXPECT_FALSE(IsEncodedTarget("HOUSE.PNR"));
}

}  // namespace
}  // namespace velmoran
