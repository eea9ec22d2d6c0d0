/*
 * Parses the catalogue manifest into ArtEntry records and checks the headers of generated PNGs
 * against them. ReadManifest reads the file line by line and strips '#' comments. It expands each
 * line into one entry per number, taken from an explicit range, the kill table or the action
 * table. Names must be unique across the file, and a numbered family spread over several lines
 * must continue without gaps. ReadPngHeader takes size, bit depth, colour type and interlace from
 * the IHDR chunk, and CheckPngHeader compares them with an entry's size and format, producing a
 * message on mismatch.
 */
#include "assets/art/Manifest.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "assets/ActionFrames.h"
#include "assets/KillScripts.h"

namespace {

// Accepts one to six plain digits with no leading zero except "0" itself, so "007" and "" fail and
// the value stays below 1000000 without overflow; on failure `value` may hold a partial result.
bool ParseNumber(const std::string& s, int& value) {
  if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Allows only lowercase letters, digits and underscores, and rejects an empty name.
bool ValidName(const std::string& s) {
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return !s.empty();
}

}  // namespace

const char* FormatName(ArtFormat format) {
  switch (format) {
    case ArtFormat::kRgba:
      return "RGBA";
    case ArtFormat::kRgbaAdam7:
      return "RGBA-Adam7";
    case ArtFormat::kRgb:
      return "RGB";
  }
  return "?";
}

std::vector<ArtEntry> ReadManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::vector<ArtEntry> entries;
  std::set<std::string> names;
  std::map<std::string, int> lastNumber;  // per numbered family
  std::string line;
  // lineNo counts every raw line, blank and comment-only ones included, so error positions match
  // the file.
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + why);
    };
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string family, numbers, size, format, extra;
    if (!(fields >> family)) continue;
    // A line needs exactly four fields; a fifth is an error just like a missing one.
    if (!(fields >> numbers >> size >> format) || (fields >> extra))
      fail("expected <family> <numbers> <width>x<height> <format>");
    // A family of the kill table: one family per kill, "<n>" standing for its number, each with
    // the frames the table draws.
    // A family of the idle and grab table, the same way.
    int series = -1;
    const actions::Family* tableFamily = nullptr;
    if (numbers == "kills") {
      for (int k = 0; k < kills::kSeriesCount; ++k)
        if (family == kills::kFamilyPatterns[k]) series = k;
      if (series < 0) fail("\"" + family + "\" is no family of the kill table");
    } else if (numbers == "table") {
      for (const actions::Family* f : actions::kFamilies)
        if (family == f->pattern) tableFamily = f;
      if (!tableFamily) fail("\"" + family + "\" is no family of the action table");
    } else if (!ValidName(family)) {
      fail("bad name \"" + family + "\"");
    }

    ArtEntry e;
    auto x = size.find('x');
    // "88x88" splits at the first 'x', and each side must be 1..4096, so "0x10" and "88x" both
    // fail.
    if (x == std::string::npos || !ParseNumber(size.substr(0, x), e.width) ||
        !ParseNumber(size.substr(x + 1), e.height) || e.width == 0 || e.height == 0 ||
        e.width > 4096 || e.height > 4096)
      fail("bad size \"" + size + "\"");
    if (format == "RGBA") {
      e.format = ArtFormat::kRgba;
    } else if (format == "RGBA-Adam7") {
      e.format = ArtFormat::kRgbaAdam7;
    } else if (format == "RGB") {
      e.format = ArtFormat::kRgb;
    } else {
      fail("bad format \"" + format + "\" (RGBA, RGBA-Adam7 or RGB)");
    }

    // Adds the entries first..last of a family (a single picture: -1..-1).
    auto add = [&](const std::string& name, int first, int last) {
      e.family = name;
      if (first >= 0) {
        // The trailing underscore makes name plus number read as "font_3".
        if (name.back() != '_') fail("a numbered family ends in \"_\"");
        auto prev = lastNumber.find(name);
        // Only a repeated family is checked: "font_ 0-9" followed later by "font_ 11-12" fails
        // with "continues at 11 after 9", while a family's first line may start at any number.
        if (prev != lastNumber.end() && prev->second + 1 != first)
          fail(name + " continues at " + std::to_string(first) + " after " +
               std::to_string(prev->second));
        lastNumber[name] = last;
      }
      for (int n = first; n <= last; ++n) {
        e.number = n;
        e.name = n < 0 ? name : name + std::to_string(n);
        // The set spans all families, so a single picture named "font_1" clashes with entry 1 of
        // family "font_".
        if (!names.insert(e.name).second) fail("duplicate name \"" + e.name + "\"");
        entries.push_back(e);
      }
    };
    if (series >= 0) {
      const auto s = kills::Series(series);
      // Each kill gets its own family, numbered from 1 up to the frames the table draws for it.
      for (int n = 1; n <= kills::kCount; ++n)
        add(kills::FamilyOf(s, n), 1, kills::FramesDrawn(s, n));
      continue;
    }
    if (tableFamily) {
      for (int n = 1; n <= tableFamily->Count(); ++n)
        add(actions::FamilyOf(*tableFamily, n), 1, tableFamily->Frames(n));
      continue;
    }
    int first = -1, last = -1;
    if (numbers != "-") {
      auto dash = numbers.find('-');
      // A lone number such as "5" sets both first and last, giving the one entry 5..5.
      bool ok = dash == std::string::npos
                    ? ParseNumber(numbers, first) && ParseNumber(numbers, last)
                    : ParseNumber(numbers.substr(0, dash), first) &&
                          ParseNumber(numbers.substr(dash + 1), last);
      if (!ok || last < first) fail("bad numbers \"" + numbers + "\"");
    }
    add(family, first, last);
  }
  if (entries.empty()) throw std::runtime_error(path + ": no entries");
  return entries;
}

namespace {
// Reads four bytes as an unsigned big-endian value; the caller must ensure at + 4 bytes exist.
uint32_t BigEndian32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

bool ReadPngHeader(const std::string& bytes, PngHeader& h) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 33 bytes cover the 8-byte signature, the chunk length and type, the 13 IHDR data bytes and the
  // CRC. The length field must be 13, and the CRC is not checked.
  if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0 || BigEndian32(bytes, 8) != 13 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return false;
  // Masking the top bit keeps the width non-negative as an int.
  h.width = static_cast<int>(BigEndian32(bytes, 16) & 0x7fffffff);
  h.height = static_cast<int>(BigEndian32(bytes, 20) & 0x7fffffff);
  h.bitDepth = uint8_t(bytes[24]);
  h.colorType = uint8_t(bytes[25]);
  h.interlace = uint8_t(bytes[28]);
  return true;
}

std::string CheckPngHeader(const PngHeader& h, const ArtEntry& e) {
  // PNG colour type 2 is RGB and 6 is RGBA; interlace method 1 is Adam7, which only kRgbaAdam7
  // wants.
  int wantColor = e.format == ArtFormat::kRgb ? 2 : 6;
  int wantInterlace = e.format == ArtFormat::kRgbaAdam7 ? 1 : 0;
  if (h.width == e.width && h.height == e.height && h.bitDepth == 8 && h.colorType == wantColor &&
      h.interlace == wantInterlace)
    return {};
  std::string got;
  switch (h.colorType) {
    case 0:
      got = "grey";
      break;
    case 2:
      got = "RGB";
      break;
    case 3:
      got = "palette";
      break;
    case 4:
      got = "grey+alpha";
      break;
    case 6:
      got = "RGBA";
      break;
    default:
      got = "colour type " + std::to_string(h.colorType);
  }
  if (h.interlace) got += "-Adam7";
  if (h.bitDepth != 8) got += " " + std::to_string(h.bitDepth) + "-bit";
  return "is " + std::to_string(h.width) + "x" + std::to_string(h.height) + " " + got +
         ", the catalogue needs " + std::to_string(e.width) + "x" + std::to_string(e.height) + " " +
         FormatName(e.format) + " (8-bit)";
}
