#include "geoconv/geojson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Control characters, quotes and backslashes escaped; every other byte,
// UTF-8 sequences included, kept as it is.
TEST(ChaineJson, EscapesWhatJsonRequiresAndKeepsUtf8) {
  const struct {
    std::string Texte;
    const char* Json;
  } Cas[] = {
      {"", "\"\""},
      {"méridien", "\"méridien\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
      {"\x01\t\n\r\x1f", "\"\\u0001\\u0009\\u000a\\u000d\\u001f\""},
      {" \x7f", "\" \x7f\""},
      {"\"x\\y\"", "\"\\\"x\\\\y\\\"\""},
      {"\xE2\x82\xAC 600", "\"\xE2\x82\xAC 600\""},
  };
  for (const auto& c : Cas) EXPECT_EQ(ChaineJson(c.Texte), c.Json);
}

}  // namespace
