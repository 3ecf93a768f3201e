/*
 * Holds fnd::parseJson, fnd::toJson and fnd::JsonTextWriter to the same rules by comparing values,
 * written text and refusal reasons. The parsing tests go from text to value and mostly back to
 * text, since the written form shows things such as the order of names. The refusal tests check
 * the returned optional and then a fragment of the reason. The last test walks values with
 * WriteParts, so that the piecewise writer is measured against toJson, which serves as the
 * reference there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fnd/Json.h"

namespace {

using fnd::Value;
using namespace std::string_literals;

TEST(Json, RoundTripsKeepingTheOrderOfNames)
{
    const std::string text = R"({"a":[1,"2",true,null]})";
    const auto value = fnd::parseJson(text);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value,
              Value(fnd::Dictionary{{"a", Value(fnd::Array{Value(1), Value("2"), Value(true), Value()})}}));
    EXPECT_EQ(fnd::toJson(*value), text);

    const std::string ordered = R"({"z":1,"a":{"y":2.5,"b":"\u00e9\n"},"m":[]})";
    const auto nested = fnd::parseJson(ordered);
    ASSERT_TRUE(nested);
    EXPECT_EQ(fnd::toJson(*nested), R"({"z":1,"a":{"y":2.5,"b":"é\n"},"m":[]})");
}

TEST(Json, ARepeatedNameKeepsItsLastValue)
{
    const auto value = fnd::parseJson(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value->asDictionary())["a"], Value(3));
    // The later value 3 takes the place of the first "a", so "a" is still written ahead of "b".
    EXPECT_EQ(fnd::toJson(*value), R"({"a":3,"b":2})");
}

TEST(Json, NumbersKeepTheirKind)
{
    const auto value = fnd::parseJson(R"([-70002, 9223372036854775807, 18446744073709551615, 1.5, 1e2, -0])");
    ASSERT_TRUE(value);
    const fnd::Array& numbers = *value->asArray();
    EXPECT_EQ(numbers[0], Value(-70002));
    EXPECT_EQ(numbers[1], Value(std::numeric_limits<int64_t>::max()));
    // 2^64 - 1 is above the int64_t maximum, so it becomes a double, and the nearest double is
    // 2^64. The number before it is exactly the maximum and stays an integer.
    EXPECT_EQ(numbers[2], Value(18446744073709551615.0));
    EXPECT_EQ(numbers[3], Value(1.5));
    // An exponent makes the number a double even when its value is whole.
    EXPECT_EQ(numbers[4], Value(100.0));
    // Without a fraction or exponent, -0 is an integer, and the integer zero has no sign to keep.
    EXPECT_EQ(numbers[5], Value(0));
}

TEST(Json, BadTextIsRefusedWithoutThrowing)
{
    std::string deep;
    // The <= gives one bracket more than the limit: 65 levels where 64 are allowed.
    for (int i = 0; i <= fnd::K_MAX_ARCHIVE_DEPTH; ++i)
        deep += "[";
    // The brackets have to balance. Left open, the text would be refused as "not JSON" and the
    // depth reason would go untested.
    for (int i = 0; i <= fnd::K_MAX_ARCHIVE_DEPTH; ++i)
        deep += "]";
    // A NUL byte is text like any other: what follows it is trailing text, and a string cannot
    // hold one raw.
    const struct {
        // A std::string with its own length, so that the cases with a NUL byte reach the parser
        // whole; a C string would end at that byte.
        std::string text;
        const char* reason;
    } cases[] = {
        {"{bad", "not JSON"},     {"", "not JSON"},       {"{} x", "not JSON"},     {"[1,]", "not JSON"},
        {"\"\xff\"", "not JSON"}, {"<html>", "not JSON"}, {deep, "deeper than 64"}, {"[1e999]", "not JSON"},
        {"[1]\0x"s, "not JSON"},  {"[1]\0"s, "not JSON"}, {"\0"s, "not JSON"},      {"[\"\0\"]"s, "not JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(fnd::parseJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Json, WhatJsonCannotHoldIsNotWritten)
{
    for (const Value& value : {Value(fnd::Bytes{1}), Value(fnd::Date{1}), Value(std::nan("")),
                               Value(std::numeric_limits<double>::infinity()), Value(std::string("\xff")),
                               Value(fnd::Dictionary{{std::string("\xff"), Value(1)}})}) {
        std::string error;
        // Each value is wrapped in an array, so the refusal has to come up from inside a container
        // and not only from the top level.
        EXPECT_FALSE(fnd::toJson(Value(fnd::Array{value}), &error));
        EXPECT_NE(error.find("JSON cannot hold"), std::string::npos) << error;
    }
    // The control character 0x01 has no short escape in JSON and takes the six-character form.
    EXPECT_EQ(fnd::toJson(Value("quote \" and \\ and \x01")), R"("quote \" and \\ and \u0001")");
}

// Writes the value through the writer, its objects and arrays by their parts.
void WriteParts(fnd::JsonTextWriter& writer, const Value& value)
{
    // The as... calls give null for a value of another kind, so they also choose the branch. A
    // dictionary or array is opened, filled by recursion and closed; the rest goes to the writer
    // whole, including bytes and NaN, which it must mark as invalid.
    if (const fnd::Dictionary* object = value.asDictionary()) {
        writer.beginObject();
        for (const auto& [name, member] : *object) {
            writer.name(name);
            WriteParts(writer, member);
        }
        writer.endObject();
    } else if (const fnd::Array* array = value.asArray()) {
        writer.beginArray();
        for (const Value& item : *array)
            WriteParts(writer, item);
        writer.endArray();
    } else {
        writer.value(value);
    }
}

TEST(Json, TheTextWriterWritesWhatToJsonWrites)
{
    std::string controls;
    // Covers 0x01 to 0x1f, the control characters JSON requires to be escaped, apart from NUL.
    for (int c = 1; c < 0x20; ++c)
        controls += char(c);
    controls += "\x7f \" \\ / caf\xc3\xa9 \xf0\x9f\x9a\x97";
    const Value values[] = {
        Value(fnd::Dictionary()),
        Value(fnd::Array()),
        Value(controls),
        Value(fnd::Dictionary{{controls, controls}}),
        Value(fnd::Array{Value(fnd::Array()), Value(fnd::Dictionary()), Value(fnd::Array{Value(1)})}),
        Value(fnd::Dictionary{{"a", fnd::Array{Value("x"), Value(2.5), Value(true), Value()}},
                              {"b", fnd::Dictionary{{"c", fnd::Dictionary{{"d", -3}}}}},
                              {"e", ""}}),
        Value(fnd::Array{Value(fnd::Dictionary{{"k", "v"}}), Value(fnd::Dictionary{{"k", "w"}})}),
        // What toJson refuses makes the writer's text invalid, wherever it stands.
        Value(fnd::Dictionary{{"a", "ok"}, {"b", "cut \xe2\x82"}}),
        Value(fnd::Dictionary{{"\xff", "v"}}),
        Value(fnd::Array{Value(fnd::Bytes{1})}),
        Value(fnd::Array{Value(std::nan(""))}),
    };
    std::string text = "left over from before";
    for (const Value& value : values) {
        text.clear();
        fnd::JsonTextWriter writer(text);
        WriteParts(writer, value);
        const std::optional<std::string> json = fnd::toJson(value);
        // WriteParts does not stop at a bad part, so valid() must still report it after later
        // calls: in {"\xff":"v"} a good value and the closing of the object follow the bad name.
        // The text is compared only when toJson accepts the value.
        EXPECT_EQ(writer.valid(), json.has_value()) << text;
        if (json) {
            EXPECT_EQ(text, *json);
        }
    }
}

} // namespace
