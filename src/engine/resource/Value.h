#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// One value of a property list: nothing, a string, an integer, a real, a bool, an array or a
// dictionary. The readers convert leniently ("12" reads as 12, 3.7 as the integer 3) and give an
// empty or zero result when the value cannot be read as asked. Arrays and dictionaries are
// shared and immutable once made, so copying a value is cheap.
class Value {
public:
    enum class Type { Null, String, Integer, Real, Bool, Array, Map };

    Value() = default;
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::int64_t i) : data_(i) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(double d) : data_(d) {}
    Value(bool b) : data_(b) {}
    Value(ValueVector array) : data_(std::make_shared<const ValueVector>(std::move(array))) {}
    Value(ValueMap map) : data_(std::make_shared<const ValueMap>(std::move(map))) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    std::string asString() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    // The array or dictionary, or an empty one when the value is something else.
    const ValueVector& asArray() const;
    const ValueMap& asMap() const;

    // The entry of a dictionary, or a null value when this is no dictionary or has no such key.
    const Value& operator[](std::string_view key) const;

private:
    std::variant<std::monostate, std::string, std::int64_t, double, bool,
                 std::shared_ptr<const ValueVector>, std::shared_ptr<const ValueMap>>
        data_;
};

// The entry of a dictionary, or a null value when it has no such key.
const Value& valueFor(const ValueMap& map, std::string_view key);

}  // namespace engine
