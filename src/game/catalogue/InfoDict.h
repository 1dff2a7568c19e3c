#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pl {

// A record of the game's content: text keys to text values. Numbers are kept as decimal text
// and converted where they are read. A key the record does not hold reads as the empty text,
// whose number value is 0.
class InfoDict {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    InfoDict() = default;
    InfoDict(std::initializer_list<Entries::value_type> entries) : entries_(entries) {}

    // The text under key, or the empty text when the key is missing. On a temporary record
    // the text is handed out as a copy, so that it cannot outlive the record.
    const std::string& stringValue(std::string_view key) const&;
    std::string stringValue(std::string_view key) const&& { return stringValue(key); }
    int intValue(std::string_view key) const { return leadingInt(stringValue(key)); }
    float floatValue(std::string_view key) const { return leadingFloat(stringValue(key)); }
    double doubleValue(std::string_view key) const { return leadingDouble(stringValue(key)); }

    void set(std::string key, std::string value);
    bool has(std::string_view key) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

    bool operator==(const InfoDict&) const = default;

    // Number readers of decimal text, as C's atoi and atof read it: leading blanks, an optional
    // sign, then the leading digits (with a fraction for the real readers). A text without
    // digits reads 0; a number too large for the type is clamped to the type's largest value.
    static int leadingInt(std::string_view text);
    static float leadingFloat(std::string_view text);
    static double leadingDouble(std::string_view text);

private:
    Entries entries_;
};

}  // namespace pl
