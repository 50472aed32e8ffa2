#pragma once

#include "common/Result.h"
#include "site/Chat.h"

#include <QByteArrayView>

namespace tavelin::Parse {

// The assistant's answer as a new message from the assistant. Never fails:
// an unreadable reply gives an empty message.
ChatMessage chat(QByteArrayView data);

// The reply as the assistant's answer, when it is one: a JSON object whose
// "text" is a string, with something to show (words, a link or a card).
// Anything else (an HTML error page, a notice, an empty object) is an
// unexpected reply, which the screen answers with its apology rather than
// an empty bubble.
Result<ChatMessage> chatAnswer(QByteArrayView data);

} // namespace tavelin::Parse
