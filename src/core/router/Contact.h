#pragma once

#include <QString>
#include <QUrl>

namespace tavelin::Contact {

// The link that opens a WhatsApp chat with the institute, `text` typed in
// (it may be empty). The number is build configuration.
QUrl whatsapp(const QString &text);

} // namespace tavelin::Contact
