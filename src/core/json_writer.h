#pragma once
// Compact JSON records written straight into one string. Objects and arrays are scopes that place
// their own commas; members come out in the order they are written, texts and numbers in the
// forms of core/json_text.h. A scope closes on close() or when it goes away, so a nested scope
// taken as a temporary closes at the end of its statement; a scope must be closed before its
// parent is written to again, and before the text is used.
//
//     std::string out;
//     JsonObject answer(out);
//     answer.member("ok", true).member("name", name);
//     answer.array("sizes").item(1).item(2);  // [1,2], closed at the semicolon
//     answer.close();                         // {"ok":true,"name":"…","sizes":[1,2]}

#include "core/json_text.h"

#include <charconv>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// Text that is JSON already (a stored document, a constant answer), written as it is.
struct RawJson {
    std::string_view text;
};

// One value of each kind the records hold. A pointer is none of them: a text that may be missing
// is an std::optional, written as null when empty.
namespace json_value {

inline void write(std::string& out, std::string_view text) {
    appendJsonString(out, text);
}
inline void write(std::string& out, double value) {
    appendJsonNumber(out, value);
}
inline void write(std::string& out, float value) {
    appendJsonNumber(out, value);
}
inline void write(std::string& out, std::nullptr_t) {
    out += "null";
}
inline void write(std::string& out, RawJson raw) {
    out += raw.text;
}

// Exactly bool, so that a pointer is never quietly taken for one.
template <std::same_as<bool> Bool> void write(std::string& out, Bool value) {
    out += value ? "true" : "false";
}

template <typename T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

template <JsonInteger Integer> void write(std::string& out, Integer value) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

template <typename T> void write(std::string& out, const std::optional<T>& value) {
    if (value)
        write(out, *value);
    else
        out += "null";
}

} // namespace json_value

// A member's name. A literal is checked as it compiles to need no escaping and goes out as it is;
// a name taken from data (`JsonName::of(text)`) is escaped as it is written.
class JsonName {
public:
    template <std::size_t N>
    consteval JsonName(const char (&literal)[N]) : text_(literal, N - 1), literal_(true) {
        for (const char c : text_)
            if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\')
                throw "a literal name must need no escaping";
    }
    static JsonName of(std::string_view text) { return JsonName(text, false); }

    std::string_view text() const { return text_; }
    bool literal() const { return literal_; }

private:
    JsonName(std::string_view text, bool literal) : text_(text), literal_(literal) {}

    std::string_view text_;
    bool literal_;
};

class JsonScope {
public:
    JsonScope(const JsonScope&) = delete;
    JsonScope& operator=(const JsonScope&) = delete;

    // Writes the closing bracket once; later calls do nothing.
    void close() {
        if (open_)
            out_ += end_;
        open_ = false;
    }

protected:
    JsonScope(std::string& out, char end, bool empty) : out_(out), end_(end), empty_(empty) {}
    ~JsonScope() { close(); }

    // The comma before every element but the first.
    void next() {
        if (!empty_)
            out_ += ',';
        empty_ = false;
    }
    // next() and an opening quote, in one piece.
    void nextQuoted() {
        if (empty_)
            out_ += '"';
        else
            out_.append(",\"", 2);
        empty_ = false;
    }

    std::string& out_;

private:
    char end_;
    bool empty_;
    bool open_ = true;
};

class JsonArray;

class JsonObject : public JsonScope {
public:
    explicit JsonObject(std::string& out) : JsonScope(out, '}', true) { out += '{'; }

    // The object that `out` ends with, opened again to take more members.
    static JsonObject reopen(std::string& out);

    template <typename T> JsonObject& member(JsonName name, const T& value) {
        key(name);
        json_value::write(out_, value);
        return *this;
    }
    JsonObject object(JsonName name);
    JsonArray array(JsonName name);

private:
    JsonObject(std::string& out, bool empty) : JsonScope(out, '}', empty) {}

    void key(JsonName name) {
        if (name.literal()) {
            nextQuoted();
            out_ += name.text();
            out_ += "\":";
        } else {
            next();
            appendJsonString(out_, name.text());
            out_ += ':';
        }
    }
};

class JsonArray : public JsonScope {
public:
    explicit JsonArray(std::string& out) : JsonScope(out, ']', true) { out += '['; }

    template <typename T> JsonArray& item(const T& value) {
        next();
        json_value::write(out_, value);
        return *this;
    }
    JsonObject object();
    JsonArray array();
};

// Small and taken once an element: kept inline for the records written on every tick.
inline JsonObject JsonObject::object(JsonName name) {
    key(name);
    return JsonObject(out_);
}

inline JsonArray JsonObject::array(JsonName name) {
    key(name);
    return JsonArray(out_);
}

inline JsonObject JsonArray::object() {
    next();
    return JsonObject(out_);
}

inline JsonArray JsonArray::array() {
    next();
    return JsonArray(out_);
}

} // namespace hubora
