#pragma once

// Records describe their fields once, in declared order, as a table of
// (name, member pointer) pairs:
//
//     struct Category {
//         qint64 id = 0;
//         QString name;
//         std::optional<qint64> count;
//         bool operator==(const Category &) const = default;
//         static constexpr auto fields() {
//             return std::tuple{field("id", &Category::id), field("name", &Category::name),
//                               field("count", &Category::count)};
//         }
//     };
//
// The one decoder (json/Decoder.h) and the one writer (json/Writer.h) walk
// this table; no record carries its own parsing or printing code. Names are
// the camelCase field names; the decoder matches snake_case wire keys onto
// them. A member of type std::optional<T> is optional, every other member is
// required.

#include <string_view>
#include <tuple>
#include <type_traits>

namespace tavelin::json {

template <class R, class M>
struct Field {
    std::string_view name;
    M R::*member;
    using Record = R;
    using Type = M;
};

template <class R, class M>
constexpr Field<R, M> field(std::string_view name, M R::*member)
{
    return {name, member};
}

template <class T>
concept Record = requires { T::fields(); };

} // namespace tavelin::json
