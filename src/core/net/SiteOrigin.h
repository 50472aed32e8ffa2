#pragma once

#include <QString>

namespace tavelin {

// The origin of a site address, "scheme://host:port": scheme and host in
// lower case, the port always written (the scheme's default when the address
// names none), so "https://Example.com/" and "https://example.com:443/x" are
// the same site. Empty for an address without a scheme or a host.
//
// What is kept on the device for a signed-in user (the token, the user
// record, answers in progress) is keyed by this, so one site never reads
// what another one handed out.
QString siteOrigin(const QString &siteURL);

// The same origin as a key safe in a file name or a settings key: letters,
// digits and "-._~" as they are, every other byte as "%XX". Empty when the
// address has no origin.
QString siteOriginKey(const QString &siteURL);

} // namespace tavelin
