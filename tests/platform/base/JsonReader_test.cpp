// The typed JSON reader: what strict reads accept and how they name a bad entry in both
// wordings, the parse's position, and that nothing thrown while reading leaves readJson.

#include "platform/base/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Every test below reads this one document, one key for each kind of value, so changing a value
// here changes the messages expected further down. "f" is a whole number stored as a float, and
// "z" is present but null. It is parsed during static initialisation, where a throw would end the
// program before the first test runs.
const json kDoc = json::parse(R"({"n": 2.5, "i": 3, "f": 4.0, "neg": -2, "s": "hi", "b": true, "l": [1],
                                  "o": {}, "z": null, "big": 1e300})");

/// The message of the JsonError that `read` throws, or "" when it throws none.
template <class Fn>
std::string errorOf(Fn&& read) {
  // Only JsonError is turned into text. An exception of another type passes through and fails the
  // calling test, so a raw library error cannot pass for a reader message.
  try {
    read();
  } catch (const pf::JsonError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonReader, StrictReadsTakeTheirTypeAndFallBackWhenAbsentOrNull) {
  const pf::JsonReader r;
  EXPECT_EQ(r.number(kDoc, "n", 0, "top"), 2.5);
  // A null member counts as absent, so the fallback 7 comes back instead of a type error.
  EXPECT_EQ(r.number(kDoc, "z", 7, "top"), 7);
  EXPECT_EQ(r.integer(kDoc, "i", 0, 0, 5, "top"), 3);
  // 4.0 is stored as a float but has no fraction, so integer() takes it; 2.5 under "n" is refused
  // in the next test.
  EXPECT_EQ(r.integer(kDoc, "f", 0, 0, 5, "top"), 4);
  EXPECT_EQ(r.integer(kDoc, "neg", 0, -5, 5, "top"), -2);
  // The fallback 9 lies outside the range 0 to 5 and still comes back: the bounds apply to values
  // found in the document, not to the default.
  EXPECT_EQ(r.integer(kDoc, "absent", 9, 0, 5, "top"), 9);
  EXPECT_EQ(r.string(kDoc, "s", "", "top"), "hi");
  EXPECT_EQ(r.string(kDoc, "absent", "dflt", "top"), "dflt");
  EXPECT_TRUE(r.boolean(kDoc, "b", false, "top"));
  EXPECT_EQ(r.list(kDoc, "l", "top").size(), 1u);
  EXPECT_TRUE(r.list(kDoc, "absent", "top").empty());
  EXPECT_NE(r.object(kDoc, "o", "top"), nullptr);
  // object() hands back a pointer, so null and absent members give nullptr, while the empty object
  // under "o" gives a real one.
  EXPECT_EQ(r.object(kDoc, "z", "top"), nullptr);
  EXPECT_FALSE(r.optionalString(kDoc, "z", "top"));
  EXPECT_FALSE(r.optionalInteger(kDoc, "absent", 0, 1, "top"));
  EXPECT_EQ(r.optionalBoolean(kDoc, "b", "top"), true);
  // A document that is not an object has no members.
  EXPECT_EQ(r.number(json::array({1}), "n", 5, "top"), 5);
}

TEST(JsonReader, WrongTypesNameTheEntryInEitherWording) {
  // A reader built without arguments uses the quoted wording; the other has to be asked for.
  const pf::JsonReader quoted;
  const pf::JsonReader mustBe(pf::JsonWording::MustBe);
  struct Case {
    const char* what;
    // The lambdas in the table take auto&, which binds here as a const reader, so one row can run
    // against both wordings.
    std::function<void(const pf::JsonReader&)> read;
    const char* quotedMessage;
    const char* mustBeMessage;
  };
  // Each row breaks one rule. "fraction" fails because 2.5 is not whole, while "bounds" fails
  // because 3 is above 2, and both give the same kind of message with the limits in it. "big"
  // shows that a number can parse as a finite double and still be out of range for number().
  const Case cases[] = {
      {"number", [](auto& r) { r.number(kDoc, "s", 0, "layer 1 \"ui\""); }, "layer 1 \"ui\": \"s\" is not a number",
       "layer 1 \"ui\": s must be a number"},
      {"range", [](auto& r) { r.number(kDoc, "big", 0, "w"); }, "w: \"big\" is out of range", "w: big is out of range"},
      {"fraction", [](auto& r) { r.integer(kDoc, "n", 0, 0, 9, "w"); }, "w: \"n\" is not a whole number from 0 to 9",
       "w: n must be a whole number from 0 to 9"},
      {"bounds", [](auto& r) { r.integer(kDoc, "i", 0, 0, 2, "w"); }, "w: \"i\" is not a whole number from 0 to 2",
       "w: i must be a whole number from 0 to 2"},
      {"string", [](auto& r) { r.string(kDoc, "n", "", "w"); }, "w: \"n\" is not a string", "w: n must be a string"},
      {"boolean", [](auto& r) { r.boolean(kDoc, "i", false, "w"); }, "w: \"i\" is not true or false",
       "w: i must be true or false"},
      {"list", [](auto& r) { r.list(kDoc, "o", "w"); }, "w: \"o\" is not a list", "w: o must be an array"},
      {"object", [](auto& r) { r.object(kDoc, "l", "w"); }, "w: \"l\" is not an object", "w: l must be an object"},
      {"top level", [](auto& r) { r.list(kDoc, "s", ""); }, "\"s\" is not a list", "s must be an array"},
      {"entry", [](auto& r) { r.requireObject(json(3), "tileset 2"); }, "tileset 2 is not an object",
       "tileset 2 must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole text is compared, so a change to punctuation or quoting in either wording shows up
    // here.
    EXPECT_EQ(errorOf([&] { c.read(quoted); }), c.quotedMessage);
    EXPECT_EQ(errorOf([&] { c.read(mustBe); }), c.mustBeMessage);
  }
}

// These reads are static, since they never report an error and need no wording. A value of another
// type gives an empty optional, and so does a document that is not an object.
TEST(JsonReader, LenientReadsTreatAnotherTypeAsAbsent) {
  EXPECT_EQ(pf::JsonReader::numberIf(kDoc, "i"), 3);
  EXPECT_FALSE(pf::JsonReader::numberIf(kDoc, "s"));
  EXPECT_EQ(pf::JsonReader::stringIf(kDoc, "s"), "hi");
  EXPECT_FALSE(pf::JsonReader::stringIf(kDoc, "b"));
  EXPECT_EQ(pf::JsonReader::booleanIf(kDoc, "b"), true);
  EXPECT_FALSE(pf::JsonReader::booleanIf(kDoc, "n"));
  EXPECT_FALSE(pf::JsonReader::booleanIf(json::array(), "b"));
}

TEST(JsonReader, AParseErrorNamesTheFileAndThePosition) {
  auto bad = pf::parseJson("{\n  \"a\": [1,\n}", "map-x.json");
  ASSERT_FALSE(bad);
  // rfind with position 0 can match only at the start, so comparing with 0 tests for a prefix.
  EXPECT_EQ(bad.error().rfind("map-x.json: not valid JSON (parse error at line 3, column 1", 0), 0u) << bad.error();
  // The library opens its own messages with a bracketed exception id, which must not reach the
  // text shown to the reader.
  EXPECT_EQ(bad.error().find("[json.exception"), std::string::npos) << bad.error();
  // Plain json sorts its keys and would give "a" first; ordered_json keeps them as written.
  auto good = pf::parseJson<nlohmann::ordered_json>(R"({"b": 1, "a": 2})", "x");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->begin().key(), "b");  // the order of the file
}

TEST(JsonReader, EveryErrorOfTheLibraryIsAFailureNamingThePosition) {
  struct Case {
    const char* what;
    std::string text;
    const char* expect;  // the failure starts with "map-x.json: not valid JSON (" and this
  };
  // Columns count from 1, and a nesting failure points at the first bracket beyond level 256. With
  // brackets alone that is column 257. After {"a": five characters are used and the brace is level
  // 1, so the 256th bracket is one too many, at 5 + 256 = 261. After ["[[[", it is 7 + 256 = 263,
  // as the brackets in the string add no level. An overflowing number is reported at its first
  // character. The NUL row passes its length, or the string would stop at the NUL.
  const Case cases[] = {
      {"a number beyond a double", R"({"layers":[],"width":1e927})",
       "number overflow parsing '1e927' at line 1, column 22)"},
      {"a negative one, on line 2", "[1,\n -1e400]", "number overflow parsing '-1e400' at line 2, column 2)"},
      {"nested too deeply", std::string(300, '['), "nested more than 256 levels deep at line 1, column 257)"},
      {"nested too deeply in objects", "{\"a\":" + std::string(300, '['), "deep at line 1, column 261)"},
      {"a bracket inside a string does not count", "[\"[[[\"," + std::string(300, '['), "deep at line 1, column 263)"},
      {"a byte that is not UTF-8", "[\"a\xff\"]", "parse error at line 1, column 4"},
      {"a lone surrogate", R"(["\ud800"])", "parse error at line 1, column 9"},
      {"a control character in a string", "[\"a\tb\"]", "parse error at line 1, column 4"},
      {"empty", "", "parse error at line 1, column 1"},
      {"a NUL byte", std::string("[1,\0]", 5), "parse error at line 1, column 4"},
      {"text after the document", "{} {}", "parse error at line 1, column 4"},
      {"cut short", "{\"a\": [1, 2", "parse error at line 1, column 12"},
  };
  for (const auto& c : cases) {
    auto r = pf::parseJson(c.text, "map-x.json");
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().rfind("map-x.json: not valid JSON (", 0), 0u) << c.what << ": " << r.error();
    EXPECT_NE(r.error().find(c.expect), std::string::npos) << c.what << ": " << r.error();
    // The same text goes through the ordered type as well, and both must fail with identical
    // words.
    auto ordered = pf::parseJson<nlohmann::ordered_json>(c.text, "map-x.json");
    ASSERT_FALSE(ordered) << c.what;
    EXPECT_EQ(ordered.error(), r.error()) << c.what;
  }
  // The deepest document allowed still parses, and a big whole number is no overflow.
  EXPECT_TRUE(pf::parseJson(std::string(256, '[') + std::string(256, ']'), "x"));
  // This number does not fit 64 bits, so the library keeps it as a double. Losing precision is
  // accepted; only a value beyond the range of a double is an overflow.
  auto big = pf::parseJson("[123456789012345678901234567890]", "x");
  ASSERT_TRUE(big) << big.error();
  EXPECT_TRUE((*big)[0].is_number_float());
}

TEST(JsonReader, NothingThrownWhileReadingLeavesReadJson) {
  // The lambda has no return statement, so it must state its int result or it would be deduced as
  // void. The JsonError from fail() comes back as the failure, with the file name put in front.
  auto entry = pf::readJson<int>("save.json", []() -> int { pf::JsonReader::fail("record 2", "no hero"); });
  ASSERT_FALSE(entry);
  EXPECT_EQ(entry.error(), "save.json: record 2: no hero");
  // An error of the JSON library itself (a read the reader does not guard).
  auto library = pf::readJson<int>("save.json", [] { return kDoc.at("s").get<int>(); });
  ASSERT_FALSE(library);
  EXPECT_EQ(library.error().rfind("save.json: unexpected content (type must be number", 0), 0u) << library.error();
  auto fine = pf::readJson<int>("save.json", [] { return 4; });
  ASSERT_TRUE(fine);
  EXPECT_EQ(*fine, 4);
}

}  // namespace
