#pragma once

// The assistant's conversation: messages and what an answer may carry.

#include "json/Fields.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

namespace tavelin {

// A button under an answer. `kind` "whatsapp" and "primary" have their own
// look; any other value, empty included, the plain one.
struct ChatLink {
    QString label;
    QString url; // handed to the router as it is
    QString kind;

    bool operator==(const ChatLink &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("label", &ChatLink::label), field("url", &ChatLink::url), field("kind", &ChatLink::kind)};
    }
};

// A course the answer suggests. `price` and `meta` are display texts shown
// as given; `buy` is the enrol link, empty when there is none.
struct ChatCard {
    QString title;
    QString url;
    QString price;
    QString meta;
    QString buy;

    bool operator==(const ChatCard &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("title", &ChatCard::title), field("url", &ChatCard::url), field("price", &ChatCard::price),
                          field("meta", &ChatCard::meta), field("buy", &ChatCard::buy)};
    }
};

// A suggested topic: `label` is shown, `intent` and `q` are sent.
struct ChatChip {
    QString label;
    QString intent;
    QString q;

    bool operator==(const ChatChip &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("label", &ChatChip::label), field("intent", &ChatChip::intent), field("q", &ChatChip::q)};
    }
};

struct ChatMessage {
    QUuid id; // fresh for every message, never reused
    bool fromUser = false;
    QString text; // plain text; may hold web addresses
    QList<ChatLink> links;
    QList<ChatCard> cards;
    QList<ChatChip> chips;

    bool operator==(const ChatMessage &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("id", &ChatMessage::id),     field("fromUser", &ChatMessage::fromUser),
                          field("text", &ChatMessage::text), field("links", &ChatMessage::links),
                          field("cards", &ChatMessage::cards), field("chips", &ChatMessage::chips)};
    }
};

// The opening message, in the current language, with the seven topic chips.
ChatMessage greeting();

// The writing direction of a message as a whole: right to left when its
// right-to-left letters outnumber the others (TextDirection::rightToLeft);
// text without letters follows the app language.
bool isRightToLeft(QStringView text);

} // namespace tavelin
