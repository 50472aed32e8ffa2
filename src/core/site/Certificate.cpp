/*
 * Serialises a certificate check through the JSON writer, with the certificate written from its
 * field table.
 */
#include "site/Certificate.h"

#include "json/Writer.h"

namespace tavelin {

void writeJson(json::Writer &w, const CertificateCheck &check)
{
    w.beginObject();
    if (check.isFound()) {
        w.key("found");
        json::writeValue(w, check.certificate());
    } else {
        w.key("notFound");
        // An empty message is still written as an empty string, so the key is present either way.
        w.value(check.message());
    }
    w.endObject();
}

} // namespace tavelin
