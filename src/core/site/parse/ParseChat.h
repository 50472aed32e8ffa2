#pragma once

#include "site/Chat.h"

#include <QByteArrayView>

namespace tavelin::Parse {

// The assistant's answer as a new message from the assistant. Never fails:
// an unreadable reply gives an empty message.
ChatMessage chat(QByteArrayView data);

} // namespace tavelin::Parse
