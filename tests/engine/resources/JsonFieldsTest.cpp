/*
 * Checks how JSON values become C++ fields: a number the target type cannot hold raises FieldError
 * instead of being wrapped or clamped. A helper puts one value into a small object, reads it back
 * and turns the result or the error into text, so a single table covers several number types. The
 * second test applies the same rule to vectors, colours and enums.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/render/JsonEnum.h"
#include "engine/resources/JsonFields.h"

using nlohmann::json;

namespace {

// What reading the field "f" from `text` gave: the value, or the error's text.
template <class T>
std::string readAs(const std::string& text) {
    T value{};
    try {
        // The text is pasted in unquoted: 14 becomes {"f": 14}. A case that wants a JSON string
        // must bring its own quotes, as the "7" case does.
        eng::readField(json::parse(R"({"f": )" + text + "}"), "f", value);
    } catch (const eng::FieldError& e) {
        return e.what();
    }
    return "ok " + std::to_string(value);
}

}  // namespace

TEST(JsonFieldsTest, NumbersAreRangeCheckedForTheFieldType) {
    struct Case {
        std::string got, expected;
    };
    // A fraction is cut off (14.75 gives 14), but 2147483648, one above the int maximum, is an
    // error. The largest 64-bit unsigned number fails as an int yet passes as a float, which
    // rounds it. Expected floating values go through the same std::to_string as readAs, so the
    // texts match digit for digit.
    const Case cases[] = {
        {readAs<int>("14"), "ok 14"},
        {readAs<int>("14.75"), "ok 14"},
        {readAs<int>("-2147483648"), "ok -2147483648"},
        {readAs<int>("1e20"), "field \"f\": 1e+20 is outside the range of a whole number field (-2147483648 to 2147483647)"},
        {readAs<int>("-1e20"), "field \"f\": -1e+20 is outside the range of a whole number field (-2147483648 to 2147483647)"},
        {readAs<int>("2147483648"), "field \"f\": 2147483648 is outside the range of a whole number field (-2147483648 to 2147483647)"},
        {readAs<int>("18446744073709551615"), "field \"f\": 18446744073709551615 is outside the range of a whole number field (-2147483648 to 2147483647)"},
        {readAs<std::uint32_t>("-1"), "field \"f\": -1 is outside the range of a whole number field (0 to 4294967295)"},
        {readAs<std::int64_t>("9.3e18"), "field \"f\": 9.3e+18 is outside the range of a whole number field (-9223372036854775808 to 9223372036854775807)"},
        {readAs<float>("1e38"), "ok " + std::to_string(1e38f)},
        {readAs<float>("1e39"), "field \"f\": 1e+39 is outside the range of a number field"},
        {readAs<float>("18446744073709551615"), "ok " + std::to_string(18446744073709551615.f)},
        {readAs<double>("1e300"), "ok " + std::to_string(1e300)},
        {readAs<float>("\"7\""), "field \"f\": expected a number"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(JsonFieldsTest, VectorsColoursAndEnumsAreCheckedToo) {
    // The message carries no field name here, because the value is converted on its own rather
    // than looked up in an object by key.
    auto vecError = [](const char* text) {
        try {
            eng::jsonVec3(json::parse(text));
        } catch (const eng::FieldError& e) {
            return std::string(e.what());
        }
        return std::string("ok");
    };
    EXPECT_EQ(vecError("[1, 2, 3]"), "ok");
    EXPECT_EQ(vecError("[1, 1e39, 3]"), "1e+39 is outside the range of a number field");
    EXPECT_THROW(eng::jsonColor(json::parse("[1, 1, -1e300]")), eng::FieldError);

    enum class Kind { A = 0, B = 1 };
    Kind kind = Kind::A;
    // 4294967297 would wrap to 1 read as an int.
    EXPECT_THROW(eng::readEnumField<Kind>(json::parse(R"({"k": 4294967297})"), "k", kind, {{"A", Kind::A}, {"B", Kind::B}}),
                 eng::FieldError);
    // A refused number leaves the field as it was: kind is still A until the valid 1 below makes
    // it B.
    EXPECT_EQ(kind, Kind::A);
    eng::readEnumField<Kind>(json::parse(R"({"k": 1})"), "k", kind, {{"A", Kind::A}, {"B", Kind::B}});
    EXPECT_EQ(kind, Kind::B);
}
