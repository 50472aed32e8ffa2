/*
 * Reads the assistant's JSON reply leniently into a chat message. `chatAnswer` first checks that
 * "text" is a string, then parses the reply a second time through `chat`. It rejects messages with
 * nothing to show.
 */
#include "site/parse/ParseChat.h"

#include "site/parse/LooseJson.h"

namespace tavelin::Parse {

ChatMessage chat(QByteArrayView data)
{
    ChatMessage message;
    json::withDocument(data, [&](simdjson::dom::element root) {
        const auto top = loose::object(root);
        message.text = loose::string(top, "text");
        message.links = loose::records<ChatLink>(top, "links");
        message.cards = loose::records<ChatCard>(top, "cards");
        message.chips = loose::records<ChatChip>(top, "chips");
        return true;
    });
    // Each call gets a fresh id, so parsing the same reply twice yields two distinct messages.
    message.id = QUuid::createUuid();
    message.fromUser = false;
    return message;
}

Result<ChatMessage> chatAnswer(QByteArrayView data)
{
    bool hasText = false;
    json::withDocument(data, [&](simdjson::dom::element root) {
        const auto text = loose::member(loose::object(root), "text");
        hasText = text && text->is_string();
        return true;
    });
    if (!hasText)
        return ApiError::badReply();
    ChatMessage message = chat(data);
    // Chips alone do not count: `{"text":" ","chips":[…]}` is still an unexpected reply.
    if (message.text.trimmed().isEmpty() && message.links.isEmpty() && message.cards.isEmpty())
        return ApiError::badReply();
    return message;
}

} // namespace tavelin::Parse
