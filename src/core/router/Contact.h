#pragma once

#include <QString>
#include <QUrl>

namespace tavelin::Contact {

// The institute's channels. All of them are build configuration, set in one
// place beside the site address (the top-level CMakeLists.txt).

// The WhatsApp number: country code and subscriber number, digits only.
QString whatsappNumber();
// The telephone line (not the WhatsApp one), international form with "+".
QString phone();
QString email();
// HTTPS addresses of the social pages.
QString facebook();
QString messenger(); // the short link to the Facebook page's chat
QString instagram();
QString tiktok();

// The link that opens a WhatsApp chat with the institute, `text` typed in
// (it may be empty).
QUrl whatsapp(const QString &text);

} // namespace tavelin::Contact
