/*
 * Turns the bytes of an exchange file into UTF-8 text and tells which character set they were in.
 * A byte order mark decides first; without one the bytes themselves are tested, and the 8-bit code
 * page is the last resort. The order of these tests matters, because a later one would also accept
 * input meant for an earlier one. Faults are thrown as TImportError with a line, counted in the
 * text before the fault.
 */
#include "exchange/TextEncoding.h"

#include <algorithm>
#include <cstdio>

#include "exchange/ImportError.h"
#include "history/CodePage.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";
// The UTF-8 byte order mark as a spreadsheet shows it when it reads UTF-8 as Western 8-bit text,
// in UTF-8 again: "ï»¿".
constexpr std::string_view kMarkDecodedTwice = "\xC3\xAF\xC2\xBB\xC2\xBF";

std::size_t LineAt(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

std::string ByteText(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// UTF-16 after its mark. The line of a fault counts the line breaks decoded before it.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian, std::string_view mark) {
  const TMessageLine markName = {{TMessageId::ByteOrderMark, {std::string(mark)}}};
  // Reads two bytes, so the caller must make sure that i + 1 is inside. The bytes 41 00 give
  // 0x0041 in little endian and 0x4100 in big endian.
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<uint8_t>(bytes[i]);
    const auto second = static_cast<uint8_t>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // When no whole unit follows, 0 stands in for it; it fails the range test below, so a pair
      // cut off by the end is refused too.
      const char16_t low = i + 3 < bytes.size() ? unitAt(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF)
        throw TImportError(LineAt(out, out.size()), {TMessageId::Utf16HalfPair, {markName}});
      // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
      // Skips the low half; the loop's own step skips the high one.
      i += 2;
      continue;
    }
    // A low half is consumed with its high half above, so one met here stands alone.
    if (unit >= 0xDC00 && unit <= 0xDFFF)
      throw TImportError(LineAt(out, out.size()), {TMessageId::Utf16HalfPair, {markName}});
    AppendUtf8(out, unit);
  }
  // The loop stops with one byte left over when the count is odd.
  if (i < bytes.size()) throw TImportError(LineAt(out, out.size()), {TMessageId::Utf16CutCharacter, {markName}});
  return out;
}

// The decoded text must not show the signs of a UTF-8 file that a spreadsheet read as 8-bit text.
void RefuseTextDecodedTwice(std::string_view text) {
  if (!text.empty() && text.front() == '"') text.remove_prefix(1);  // Calc quotes every text cell
  if (text.substr(0, kMarkDecodedTwice.size()) != kMarkDecodedTwice) return;
  throw TImportError(1, {TMessageId::Utf8MarkReadAsWestern, {}});
}

}  // namespace

TDecodedText DecodeExchangeText(std::span<const uint8_t> bytes) {
  return DecodeExchangeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TDecodedText DecodeExchangeText(std::string_view bytes) {
  TDecodedText decoded;
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    const std::string_view text = bytes.substr(kUtf8Mark.size());
    const std::size_t valid = ValidUtf8Prefix(text);
    // The mark promises UTF-8, so a bad byte is refused here instead of falling back to the code
    // page. valid is the index of that first bad byte.
    if (valid < text.size()) {
      throw TImportError(LineAt(text, valid),
                         {TMessageId::Utf8MarkNotUtf8, {ByteText(static_cast<uint8_t>(text[valid]))}});
    }
    decoded.utf8 = std::string(text);
  } else if (bytes.substr(0, kUtf16LEMark.size()) == kUtf16LEMark) {
    decoded.utf8 = DecodeUtf16(bytes.substr(kUtf16LEMark.size()), false, "FF FE");
    decoded.encoding = TTextEncoding::Utf16LE;
  } else if (bytes.substr(0, kUtf16BEMark.size()) == kUtf16BEMark) {
    decoded.utf8 = DecodeUtf16(bytes.substr(kUtf16BEMark.size()), true, "FE FF");
    decoded.encoding = TTextEncoding::Utf16BE;
  } else if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0')) {
    throw TImportError(1, {TMessageId::ZeroByteBesideEach, {}});
  } else if (ValidUtf8Prefix(bytes) == bytes.size()) {
    decoded.utf8 = std::string(bytes);
  } else {
    // An 8-bit accented letter seldom forms valid UTF-8: in "M\xE4rz" the E4 calls for two
    // continuation bytes, but "r" follows.
    decoded.utf8 = AnsiToUtf8(bytes);
    decoded.encoding = TTextEncoding::CodePage;
  }
  RefuseTextDecodedTwice(decoded.utf8);
  return decoded;
}

TMessageLine EncodingNote(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8:
      return {};
    case TTextEncoding::Utf16LE:
      return {{TMessageId::ReadAsUtf16LE, {}}};
    case TTextEncoding::Utf16BE:
      return {{TMessageId::ReadAsUtf16BE, {}}};
    case TTextEncoding::CodePage:
      return {{TMessageId::ReadAsCodePage, {CodePageName()}}};
  }
  // Reached only for a value outside the enumeration.
  return {};
}

// Turns the text back into code page bytes and asks whether those are UTF-8 themselves. In a
// Western code page "Ã©" gives C3 A9, which is a valid "é", so the answer is yes; "é" alone gives
// E9, which is not valid, so it is no.
bool LooksDecodedTwice(std::string_view utf8) {
  if (FirstCharacterOutsideCodePage(utf8)) return false;
  const std::string bytes = Utf8ToAnsi(utf8);
  // Plain ASCII is valid UTF-8 as well, so without this test every ASCII text would be reported.
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
  return beyondAscii && ValidUtf8Prefix(bytes) == bytes.size();
}
