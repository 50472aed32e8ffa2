#pragma once

#include "site/Certificate.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavelin::Parse {

// The certificate AJAX action's reply. `found` only when "success" is true
// and "data" names a certificate number; anything else, unreadable replies
// included, is `notFound` with "data.message" (or nothing).
CertificateCheck certificate(QByteArrayView data);

// The one-time form nonce in the verification page's HTML: the inline
// `cvAjax` object's first, then the hidden `cv_nonce` field's.
std::optional<QString> certificateNonce(const QString &html);

} // namespace tavelin::Parse
