#pragma once

#include <QUrl>

#include <functional>

namespace tavelin::ExternalLink {

// The one way out of the app: every address the app hands to the system
// (links in site text, the router's outside links, the assistant's links,
// attachments, books, articles, WhatsApp buttons, the web views' new windows)
// passes `open`, which lets through only web, mail, telephone, text-message
// and WhatsApp addresses. Anything else (local files, scripts, data, network
// shares, app intents, unknown schemes) and any address that carries a user
// name or password is refused.
enum class Decision { allowed, refused };

Decision decide(const QUrl &url);

// The address as it may be written to a log: no user name or password, no
// query, no fragment (a query can carry a token or personal data).
QString forLog(const QUrl &url);

// Hands `url` to `opener` when it is allowed; a refused address is logged
// (without its query) and goes nowhere. The app's opener is the system's URL
// handler; the core links no GUI module, so it is passed in.
using Opener = std::function<void(const QUrl &)>;
Decision open(const QUrl &url, const Opener &opener);

} // namespace tavelin::ExternalLink
