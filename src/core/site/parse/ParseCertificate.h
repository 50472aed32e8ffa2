#pragma once

#include "common/Result.h"
#include "site/Certificate.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavelin::Parse {

// The certificate AJAX action's reply. `found` only when "success" is true
// and "data" names a certificate number; `notFound` with "data.message" (or
// nothing) for any other JSON object whose "success" is a boolean. A bare
// "0" or "-1" (WordPress's answer when no handler takes the action, or when
// the nonce is refused) is the "certificate_unavailable" error; anything
// else (an HTML page, a notice printed before the JSON) is an unexpected
// reply: neither may tell a holder that a genuine certificate is unknown.
Result<CertificateCheck> certificate(QByteArrayView data);

// The error for a site that does not answer certificate checks.
ApiError certificateUnavailable();

// The one-time form nonce in the verification page's HTML: the inline
// `cvAjax` object's first, then the hidden `cv_nonce` field's.
std::optional<QString> certificateNonce(const QString &html);

} // namespace tavelin::Parse
