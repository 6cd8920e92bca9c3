// CgmTestDecoder: an independent reading of the CGM elements the writer uses, in both encodings.
#include "CgmTestDecoder.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace vectorizetest {

namespace {

std::string real(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  std::string text(buffer, result.ptr);
  while (text.back() == '0') text.pop_back();
  // Three decimals are always written, so the stripping above stops at the point at the latest:
  // 100.000 becomes "100." and then "100", keeping its own zeros.
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

// Takes big-endian values off the front of one element's parameters. It holds a reference, so the
// string must outlive it. Reading past the end yields 0 and sets overrun, which lets the caller
// check once per element instead of after each value.
class Reader {
public:
  Reader(const std::string& data) : data(data) {}
  bool atEnd() const { return position >= data.size(); }
  int octet() {
    if (position >= data.size()) {
      overrun = true;
      return 0;
    }
    return static_cast<unsigned char>(data[position++]);
  }
  // The high octet gets a statement of its own because the operands of | have no fixed order of
  // evaluation. Octets 1 and 2 give 258.
  unsigned word() {
    unsigned high = octet();
    return high << 8 | octet();
  }
  long int16() { return static_cast<int16_t>(word()); }
  // A signed whole part followed by an unsigned fraction in 65536ths, which is added even to
  // negative numbers: -1.5 is stored as -2 and 32768.
  double fixedReal() {
    long whole = int16();
    return whole + word() / 65536.0;
  }
  std::string string() {
    int length = octet();
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(octet());
    return text;
  }
  bool overrun = false;

private:
  const std::string& data;
  std::size_t position = 0;
};

}  // namespace

// Keeps only the first problem, and only if error comes in empty. Damage that hides where the next
// header starts ends the decoding with the lines read so far; an odd offset, a bad pad or an
// unknown element is noted and decoding goes on.
std::vector<std::string> decodeBinaryCgm(const std::string& bytes, std::string& error) {
  std::vector<std::string> lines;
  std::size_t offset = 0;
  int colourIndexBits = 8;
  bool indexed = true;  // the standard's default colour selection mode
  bool absoluteWidth = false;
  auto fail = [&](const std::string& what) {
    if (error.empty()) error = what + " at offset " + std::to_string(offset);
  };
  while (offset < bytes.size()) {
    if (offset % 2) fail("element at an odd offset");
    if (offset + 2 > bytes.size()) {
      fail("truncated header");
      break;
    }
    unsigned head = static_cast<unsigned char>(bytes[offset]) << 8 |
                    static_cast<unsigned char>(bytes[offset + 1]);
    std::size_t at = offset + 2;
    // Four bits of class, seven of element id, five of length: 0x4028 is class 4, id 1, with 8
    // octets of parameters, a LINE of two points.
    int elementClass = head >> 12, id = (head >> 5) & 0x7f;
    std::size_t length = head & 31;
    std::string parameters;
    // A length of 31 announces the long form: partitions, each led by a word whose top bit says
    // that another follows and whose low 15 bits give its size. They are joined here so that the
    // cases below see one run of parameters.
    if (length == 31) {
      bool more = true;
      length = 0;
      while (more) {
        if (at + 2 > bytes.size()) {
          fail("truncated long form");
          return lines;
        }
        unsigned partition = static_cast<unsigned char>(bytes[at]) << 8 |
                             static_cast<unsigned char>(bytes[at + 1]);
        more = partition & 0x8000;
        std::size_t chunk = partition & 0x7fff;
        at += 2;
        if (at + chunk > bytes.size()) {
          fail("partition beyond the end");
          return lines;
        }
        parameters.append(bytes, at, chunk);
        at += chunk;
        length += chunk;
      }
    } else {
      if (at + length > bytes.size()) {
        fail("parameters beyond the end");
        return lines;
      }
      parameters = bytes.substr(at, length);
      at += length;
    }
    // The pad is not counted in length but must be stepped over to reach the next header: 3 octets
    // starting at offset 12 end at 15, and the next element starts at 16.
    if (length % 2) {
      if (at >= bytes.size() || bytes[at] != 0) fail("missing zero pad octet");
      ++at;
    }
    offset = at;

    Reader in(parameters);
    std::string line;
    // Depends on the COLRINDEXPREC seen earlier: 16 bits are read as a signed word, any other
    // precision as a single unsigned octet.
    auto colourIndex = [&]() { return colourIndexBits == 16 ? in.int16() : long(in.octet()); };
    auto rgb = [&]() {
      int r = in.octet(), g = in.octet(), b = in.octet();
      return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
    };
    auto points = [&]() {
      std::string text;
      while (!in.atEnd()) {
        long x = in.int16();
        long y = in.int16();
        text += " " + std::to_string(x) + " " + std::to_string(y);
      }
      return text;
    };
    // Class in the high byte and id in the low one, so 0x516 is class 5, element 22. An id has at
    // most 7 bits and cannot spill into the class.
    switch (elementClass << 8 | id) {
      case 0x001: line = "BEGMF " + in.string(); break;
      case 0x002: line = "ENDMF"; break;
      case 0x003: line = "BEGPIC " + in.string(); break;
      case 0x004: line = "BEGPICBODY"; break;
      case 0x005: line = "ENDPIC"; break;
      case 0x101: line = "MFVERSION " + std::to_string(in.int16()); break;
      case 0x102: line = "MFDESC " + in.string(); break;
      case 0x103: line = in.int16() == 0 ? "VDCTYPE INTEGER" : "VDCTYPE REAL"; break;
      case 0x108:
        colourIndexBits = static_cast<int>(in.int16());
        line = "COLRINDEXPREC " + std::to_string(colourIndexBits);
        break;
      case 0x109: line = "MAXCOLRINDEX " + std::to_string(colourIndex()); break;
      // The count is of pairs, not of words. Class -1 marks a shorthand for a whole set of
      // elements, written as the name that clear text uses.
      case 0x10b: {
        long count = in.int16();
        line = "MFELEMLIST";
        for (long i = 0; i < count; ++i) {
          long c = in.int16(), e = in.int16();
          if (c == -1 && e == 1)
            line += " DRAWINGPLUS";
          else if (c == -1 && e == 5)
            line += " VERSION3";
          else if (c == -1 && e == 6)
            line += " VERSION4";
          else
            line += " " + std::to_string(c) + "/" + std::to_string(e);
        }
        break;
      }
      case 0x201: {
        long mode = in.int16();
        line = std::string("SCALEMODE ") + (mode == 1 ? "METRIC " : "ABSTRACT ") +
               real(in.fixedReal());
        break;
      }
      case 0x202:
        indexed = in.int16() == 0;
        line = indexed ? "COLRMODE INDEXED" : "COLRMODE DIRECT";
        break;
      case 0x203:
        absoluteWidth = in.int16() == 0;
        line = absoluteWidth ? "LINEWIDTHMODE ABSTRACT" : "LINEWIDTHMODE SCALED";
        break;
      case 0x206: line = "VDCEXT" + points(); break;
      case 0x207: line = "BACKCOLR " + rgb(); break;
      case 0x313: line = "MITRELIMIT " + real(in.fixedReal()); break;
      case 0x401: line = "LINE" + points(); break;
      case 0x407: line = "POLYGON" + points(); break;
      case 0x502: line = "LINETYPE " + std::to_string(in.int16()); break;
      case 0x503:
        // LINEWIDTHMODE decides the operand's type as well as its meaning: an integer of 2 octets
        // when absolute, a fixed real of 4 when scaled.
        line = "LINEWIDTH " + (absoluteWidth ? std::to_string(in.int16()) : real(in.fixedReal()));
        break;
      case 0x504: line = "LINECOLR " + (indexed ? std::to_string(colourIndex()) : rgb()); break;
      case 0x516: line = in.int16() == 1 ? "INTSTYLE SOLID" : "INTSTYLE OTHER"; break;
      case 0x517: line = "FILLCOLR " + (indexed ? std::to_string(colourIndex()) : rgb()); break;
      case 0x522: {
        // A starting index, then colours of three octets until the parameters run out; a last
        // colour cut short sets overrun.
        line = "COLRTABLE " + std::to_string(colourIndex());
        while (!in.atEnd()) line += " " + rgb();
        break;
      }
      case 0x525: {
        // Read ahead of the concatenation, whose operands could otherwise be evaluated in either
        // order and swap the two values.
        long cap = in.int16();
        line = "LINECAP " + std::to_string(cap) + " " + std::to_string(in.int16());
        break;
      }
      case 0x526: line = "LINEJOIN " + std::to_string(in.int16()); break;
      default:
        line = "UNKNOWN " + std::to_string(elementClass) + "/" + std::to_string(id);
        fail(line);
    }
    if (in.overrun) fail("parameters shorter than their element needs: " + line);
    lines.push_back(line);
  }
  return lines;
}

// Collects tokens until a semicolon, when flush joins them with single spaces. Commas, white space
// and parentheses only separate, so "(1,2)" and "1 2" give the same line.
std::vector<std::string> decodeTextCgm(const std::string& text, std::string& error) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  std::vector<std::string> tokens;
  auto flush = [&]() {
    if (tokens.empty()) return;
    std::string line = tokens[0];
    for (std::size_t t = 1; t < tokens.size(); ++t) line += " " + tokens[t];
    if (tokens[0] == "COLRINDEXPREC" && tokens.size() == 2) {
      // Clear text gives the largest index; canonically the bits of a signed integer.
      long largest = std::stol(tokens[1]);
      // Finds the smallest signed width that holds the index, to match the bit count in the binary
      // form: 127 gives 8 and 32767 gives 16.
      int bits = 1;
      while ((1L << (bits - 1)) - 1 < largest) ++bits;
      line = "COLRINDEXPREC " + std::to_string(bits);
    }
    lines.push_back(line);
    tokens.clear();
  };
  while (i < text.size()) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      ++i;
    } else if (c == ';') {
      flush();
      ++i;
    } else if (c == '\'' || c == '"') {
      std::string value;
      ++i;
      while (i < text.size()) {
        // A doubled delimiter stands for one character of the string, so 'it''s' gives it's; a
        // single one ends it. Separators inside the quotes are kept as text.
        if (text[i] == c) {
          if (i + 1 < text.size() && text[i + 1] == c) {
            value += c;
            i += 2;
            continue;
          }
          break;
        }
        value += text[i++];
      }
      if (i >= text.size()) error = "unterminated string";
      ++i;
      tokens.push_back(value);
    } else if (c == '(' || c == ')') {
      ++i;  // a point is two numbers
    } else {
      std::size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
             text[i] != ',' && text[i] != ';' && text[i] != '(' && text[i] != ')')
        ++i;
      std::string word = text.substr(start, i - start);
      // Only words that look like reals are rewritten, so that 0.50 and 0.5 compare equal.
      // Integers and keywords pass unchanged.
      if (word.find('.') != std::string::npos &&
          (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
      {
        double value = 0;
        std::from_chars(word.data(), word.data() + word.size(), value);
        word = real(value);
      }
      tokens.push_back(word);
    }
  }
  if (!tokens.empty()) error = "last element not closed with ';'";
  return lines;
}

}  // namespace vectorizetest
