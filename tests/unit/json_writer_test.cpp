#include "core/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace hubora {
namespace {

struct WriterCase {
    const char* what;
    std::function<void(std::string&)> write;
    std::string_view json;
};

const WriterCase kCases[] = {
    {"empty object", [](std::string& out) { JsonObject{out}; }, "{}"},
    {"empty array", [](std::string& out) { JsonArray{out}; }, "[]"},
    {"members in the order written",
     [](std::string& out) { JsonObject(out).member("b", 1).member("a", 2).member("c", 3); },
     R"({"b":1,"a":2,"c":3})"},
    {"texts",
     [](std::string& out) { JsonObject(out).member("s", "x").member("t", std::string("y")); },
     R"({"s":"x","t":"y"})"},
    {"escapes in texts and names",
     [](std::string& out) {
         JsonObject(out).member(JsonName::of("q\"\\\n"),
                                std::string_view("\"\\\b\f\n\r\t\x01\x00\x7f", 10));
     },
     R"({"q\"\\\n":"\"\\\b\f\n\r\t\u0001\u0000)"
     "\x7f\"}"},
    {"non-ASCII and invalid UTF-8 as they are",
     [](std::string& out) { JsonArray(out).item("바탕화면").item("\xff\xfe(\xc3"); },
     "[\"바탕화면\",\"\xff\xfe(\xc3\"]"},
    {"booleans and null",
     [](std::string& out) { JsonArray(out).item(true).item(false).item(nullptr); },
     "[true,false,null]"},
    {"integers of every width",
     [](std::string& out) {
         JsonArray(out)
             .item(0)
             .item(-5)
             .item(std::uint16_t{404})
             .item(std::numeric_limits<std::int64_t>::min())
             .item(std::numeric_limits<std::uint64_t>::max());
     },
     "[0,-5,404,-9223372036854775808,18446744073709551615]"},
    {"doubles in shortest form, whole ones with .0",
     [](std::string& out) {
         JsonArray(out).item(0.1).item(3.0).item(-2.5).item(1e20).item(
             std::numeric_limits<double>::quiet_NaN());
     },
     "[0.1,3.0,-2.5,1e+20,null]"},
    {"floats in their own shortest form",
     [](std::string& out) { JsonArray(out).item(33.3f).item(100.0f).item(0.0f); },
     "[33.3,100.0,0.0]"},
    {"optional values",
     [](std::string& out) {
         JsonObject(out)
             .member("a", std::optional<double>())
             .member("b", std::optional<double>(1.0))
             .member("c", std::optional<std::string>("p"))
             .member("d", std::optional<std::string>());
     },
     R"({"a":null,"b":1.0,"c":"p","d":null})"},
    {"raw JSON as it is",
     [](std::string& out) {
         JsonObject(out).member("doc", RawJson{R"({"x":[1,2]})"}).member("n", RawJson{"7"});
     },
     R"({"doc":{"x":[1,2]},"n":7})"},
    {"nested scopes closed by their statements",
     [](std::string& out) {
         JsonObject top(out);
         top.array("list").object().member("a", 1);
         top.object("empty");
         top.array("none");
         JsonArray grid = top.array("grid");
         grid.array().item(1).item(2);
         grid.array();
         grid.object().array("x").item("y");
         grid.close();
         top.member("end", true);
     },
     R"({"list":[{"a":1}],"empty":{},"none":[],"grid":[[1,2],[],{"x":["y"]}],"end":true})"},
    {"close is written once",
     [](std::string& out) {
         JsonArray list(out);
         list.item(1);
         list.close();
         list.close();
     },
     "[1]"},
    {"a written object takes more members",
     [](std::string& out) {
         out = R"({"items":[]})";
         JsonObject::reopen(out).member("error", "http").member("status", 404);
     },
     R"({"items":[],"error":"http","status":404})"},
    {"an empty written object takes its first member",
     [](std::string& out) {
         out = "{}";
         JsonObject::reopen(out).member("error", "network");
     },
     R"({"error":"network"})"},
};

TEST(JsonWriterTest, WritesRecordsInTheAgentsForm) {
    for (const WriterCase& c : kCases) {
        std::string out;
        c.write(out);
        EXPECT_EQ(out, c.json) << c.what;
    }
}

} // namespace
} // namespace hubora
