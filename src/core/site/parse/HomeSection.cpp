/*
 * Names each home-section payload and writes a section as one JSON object, with the kind key
 * followed by the payload's own fields.
 */
#include "site/parse/HomeSection.h"

#include "json/Writer.h"

#include <array>
#include <string_view>

namespace tavelin {

namespace {

// One name per payload alternative, in the variant's order, because payload.index() picks the
// name: index 0 is hero and index 9 is cta.
constexpr std::array<std::string_view, std::variant_size_v<HomeSection::Payload>> kindNames{
    "hero", "stats", "courses", "tracks", "features", "album", "library", "instructors", "testimonials", "cta"};

} // namespace

QString HomeSection::kind() const
{
    const std::string_view name = kindNames[payload.index()];
    // The names are plain ASCII, so the Latin-1 conversion leaves them unchanged.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

void writeJson(json::Writer &w, const HomeSection &section)
{
    w.beginObject();
    w.key("kind");
    w.value(kindNames[section.payload.index()]);
    // The payload's members follow "kind" in the same object, written from
    // the case's field table like any record.
    std::visit(
        [&w](const auto &payload) {
            // std::apply unpacks the payload type's field table, and the fold then calls one on
            // each field in table order, after kind.
            std::apply(
                [&](const auto &...fd) {
                    auto one = [&](const auto &d) {
                        const auto &member = payload.*(d.member);
                        using M = std::decay_t<decltype(member)>;
                        // An empty optional member is left out entirely, key included; a set one
                        // is written as its contained value.
                        if constexpr (json::detail::IsOptional<M>::value) {
                            if (member) {
                                w.key(d.name);
                                json::writeValue(w, *member);
                            }
                        } else {
                            w.key(d.name);
                            json::writeValue(w, member);
                        }
                    };
                    (one(fd), ...);
                },
                std::decay_t<decltype(payload)>::fields());
        },
        section.payload);
    w.endObject();
}

} // namespace tavelin
