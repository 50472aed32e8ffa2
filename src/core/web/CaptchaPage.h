#pragma once

#include "common/Lang.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace tavelin::CaptchaPage {

// The name of the channel object through which the page hands the token back.
inline constexpr auto channelName = "tnCaptcha";

// The page of the registration check, in the language given: the widget with
// the site's key, its success callback posting the token to the channel and
// its expiry callback doing nothing. `bridge` is the markup that makes the
// channel object reachable from the page's script (the app's web channel);
// the callbacks reach it as `tnChannel`. The site key is escaped for the
// attribute it goes into.
QString page(const QString &siteKey, Lang lang, const QString &bridge);

// The token in a message from the page: a non-empty string; anything else
// (empty, not a string) is ignored.
std::optional<QString> token(const QVariant &message);

} // namespace tavelin::CaptchaPage
