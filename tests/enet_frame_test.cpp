/*
 * Compares the conversions under the protocol with literal bytes: hex text in both directions, the
 * building and reading of frames, and the names and error status of control words. No session or
 * connection takes part. The exchange tests build their scripts with the same functions, so a
 * mistake here would show there as well.
 */
#include <gtest/gtest.h>

#include "enet/EnetFrame.h"
#include "enet/HexText.h"

namespace {

TEST(HexText, BothDirections) {
  EXPECT_EQ(BytesToHexText(std::string("\x71\x01\xA0\x80", 4)), "7101A080");
  EXPECT_EQ(BytesToHexText(std::string()), "");
  EXPECT_EQ(BytesToSpacedHexText(std::string("\x7F\x31\x13", 3)), "7F 31 13");
  EXPECT_EQ(HexTextToBytes("0aFf 00"), TBuffer({0x0A, 0xFF, 0x00}));
  // A last digit without a partner is dropped.
  EXPECT_EQ(HexTextToBytes("ABC"), TBuffer({0xAB}));
  // A bad digit does not shorten the result, but the valid pair after it also becomes 00.
  EXPECT_EQ(HexTextToBytes("zz11"), TBuffer({0x00, 0x00}));
}

TEST(Frame, HeaderFields) {
  const TBuffer frame = BuildFrame(kControlAcknowledge, TBuffer{0xF4, 0x63, 0x11});
  // The length is 3, the payload alone, without the six header bytes.
  EXPECT_EQ(frame, TBuffer({0, 0, 0, 3, 0, 2, 0xF4, 0x63, 0x11}));
  EXPECT_EQ(FramePayloadLength(frame.data()), 3);
  EXPECT_EQ(FrameControlWord(frame.data()), kControlAcknowledge);
  EXPECT_EQ(BuildDiagnosticFrame(0x63, 0xF4, TBuffer{0x51, 0x01}), TBuffer({0, 0, 0, 4, 0, 1, 0x63, 0xF4, 0x51, 0x01}));
}

// The gateway's control words by name, and which of them are its errors.
TEST(Frame, ControlWords) {
  struct Case {
    uint16_t control;
    const char* name;
    bool error;
  };
  // 0x0046 and 0x0100 lie just past error codes, so a test for a plain range up to 0x00FF would
  // fail here.
  const Case cases[] = {
      {0x0001, "diagnostic message", false},
      {0x0002, "acknowledgement", false},
      {0x0010, "terminal 15", false},
      {0x0011, "vehicle identification", false},
      {0x0012, "alive check", false},
      {0x0013, "status data inquiry", false},
      {0x0040, "incorrect tester address", true},
      {0x0041, "incorrect control word", true},
      {0x0042, "incorrect format", true},
      {0x0043, "incorrect destination address", true},
      {0x0044, "message too large", true},
      {0x0045, "diagnostic application not ready", true},
      {0x0046, "unknown", false},
      {0x00FF, "out of memory", true},
      {0x0100, "unknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_STREQ(ControlWordName(c.control), c.name);
    EXPECT_EQ(IsGatewayError(c.control), c.error);
  }
  EXPECT_EQ(ControlWordText(0x0043), "0x0043");
  EXPECT_EQ(ControlWordText(0x00FF), "0x00FF");
  // The tester's answer to an alive check: its address after a zero byte, under control word 0x0013.
  EXPECT_EQ(AliveCheckAnswerFrame(0xF4), TBuffer({0, 0, 0, 2, 0, 0x13, 0x00, 0xF4}));
}

}  // namespace
