#pragma once

#include "site/Certificate.h"

#include <QByteArrayView>

namespace tavelin::Parse {

// The certificate AJAX action's reply. `found` only when "success" is true
// and "data" names a certificate number; anything else, unreadable replies
// included, is `notFound` with "data.message" (or nothing).
CertificateCheck certificate(QByteArrayView data);

} // namespace tavelin::Parse
