// isSingleJsonValue (core/json_check.h): a syntax check that reads the text where it lies. A
// parser would copy each string and number it meets, and a settings document may be one string
// of 8 MiB; this check holds nothing but one byte for each open container. It accepts exactly
// what nlohmann/json accepts: a leading byte order mark, strict UTF-8, surrogates only in pairs,
// and no number that overflows a double.
#include "core/json_check.h"

#include "core/text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace hubora {
namespace {

// 2^1024 - 2^970, halfway between the largest double and the next power of two: a number with
// at least this magnitude rounds to infinity.
constexpr std::string_view kOverflowDigits =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797"
    "75872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548"
    "45817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711"
    "559699508093042880177904174497792";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Syntax {
public:
    explicit Syntax(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    bool take(char c) {
        if (atEnd() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }
    bool take(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }
    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }

    // The text is known to be valid UTF-8, so bytes from 0x80 up only need letting through.
    bool string() {
        if (!take('"'))
            return false;
        while (!atEnd()) {
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c == '\\' && !escape())
                return false;
        }
        return false;
    }

    bool number() {
        const std::size_t start = at_;
        take('-');
        if (!take('0') && !digits())
            return false;
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return !overflows(text_.substr(start, at_ - start));
    }

    bool literal() { return take("true") || take("false") || take("null"); }

private:
    // One or more digits.
    bool digits() {
        const std::size_t start = at_;
        while (!atEnd() && isDigit(peek()))
            ++at_;
        return at_ > start;
    }

    std::optional<char32_t> hexUnit() {
        if (!take('u') || text_.size() - at_ < 4)
            return std::nullopt;
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = hexDigitValue(text_[at_++]);
            if (v < 0)
                return std::nullopt;
            unit = unit << 4 | static_cast<char32_t>(v);
        }
        return unit;
    }

    // After a backslash. A high surrogate must be followed by an escaped low one, and a low
    // surrogate may come only there.
    bool escape() {
        if (!atEnd() && std::string_view("\"\\/bfnrt").find(peek()) != std::string_view::npos) {
            ++at_;
            return true;
        }
        const auto unit = hexUnit();
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF))
            return false;
        if (*unit < 0xD800 || *unit > 0xDBFF)
            return true;
        if (!take('\\'))
            return false;
        const auto low = hexUnit();
        return low && *low >= 0xDC00 && *low <= 0xDFFF;
    }

    // Whether a number of valid syntax rounds to an infinite double (which the parser refuses),
    // decided on its digits d1 d2 d3 ... (leading zeros dropped): value = 0.d1d2d3... x 10^scale.
    static bool overflows(std::string_view number) {
        const std::size_t e = number.find_first_of("eE");
        const std::string_view mantissa = number.substr(0, e);
        std::int64_t scale = 0;
        if (e != std::string_view::npos) {
            std::size_t i = e + 1;
            const bool negative = number[i] == '-';
            i += negative || number[i] == '+';
            for (; i < number.size(); ++i)
                scale = std::min<std::int64_t>(scale * 10 + (number[i] - '0'), 1'000'000'000);
            scale = negative ? -scale : scale;
        }
        std::size_t first = std::string_view::npos;
        bool afterPoint = false;
        for (std::size_t i = 0; i < mantissa.size(); ++i) {
            const char c = mantissa[i];
            if (c == '.') {
                afterPoint = true;
            } else if (c == '0' && first == std::string_view::npos) {
                scale -= afterPoint;
            } else {
                scale += !afterPoint;
                first = std::min(first, i);
            }
        }
        const auto threshold = static_cast<std::int64_t>(kOverflowDigits.size());
        if (first == std::string_view::npos || scale != threshold)
            return first != std::string_view::npos && scale > threshold;
        // As many digits as the threshold: compare them in order, missing ones being zeros.
        std::size_t k = 0;
        for (std::size_t i = first; i < mantissa.size() && k < kOverflowDigits.size(); ++i) {
            if (mantissa[i] == '.')
                continue;
            if (mantissa[i] != kOverflowDigits[k])
                return mantissa[i] > kOverflowDigits[k];
            ++k;
        }
        return kOverflowDigits.find_first_not_of('0', k) == std::string_view::npos;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

bool isSingleJsonValue(std::string_view text, std::size_t maxDepth) {
    if (!isValidUtf8(text))
        return false;
    Syntax in(text);
    if (in.peek() == '\xEF' && !in.take("\xEF\xBB\xBF"))
        return false;
    // What is open, innermost last: '{' or '['.
    std::vector<char> open;
    enum class Next { Value, ValueOrEnd, Key, KeyOrEnd, After } next = Next::Value;
    for (;;) {
        in.skipSpace();
        const char c = in.peek();
        switch (next) {
        case Next::ValueOrEnd:
        case Next::Value:
            if (next == Next::ValueOrEnd && in.take(']')) {
                open.pop_back();
                next = Next::After;
            } else if (c == '{' || c == '[') {
                if (open.size() >= maxDepth)
                    return false;
                in.take(c);
                open.push_back(c);
                next = c == '{' ? Next::KeyOrEnd : Next::ValueOrEnd;
            } else if (c == '"'                 ? in.string()
                       : c == '-' || isDigit(c) ? in.number()
                                                : in.literal()) {
                next = Next::After;
            } else {
                return false;
            }
            break;
        case Next::KeyOrEnd:
        case Next::Key:
            if (next == Next::KeyOrEnd && in.take('}')) {
                open.pop_back();
                next = Next::After;
                break;
            }
            if (!in.string())
                return false;
            in.skipSpace();
            if (!in.take(':'))
                return false;
            next = Next::Value;
            break;
        case Next::After:
            if (open.empty())
                return in.atEnd();
            if (in.take(','))
                next = open.back() == '{' ? Next::Key : Next::Value;
            else if (in.take(open.back() == '{' ? '}' : ']'))
                open.pop_back();
            else
                return false;
            break;
        }
    }
}

} // namespace hubora
