/*
 * Reads the site's certificate-check replies and the verification page's form nonce. `certificate`
 * first rejects WordPress's bare numeric answers, then reads the JSON leniently into a found or
 * not-found check. It reports an error whenever the reply cannot be trusted to say a certificate
 * is unknown. `certificateNonce` tries two HTML patterns in turn and returns the first captured
 * token.
 */
#include "site/parse/ParseCertificate.h"

#include "site/parse/LooseJson.h"

#include "common/Lang.h"

#include <QRegularExpression>

namespace tavelin::Parse {

ApiError certificateUnavailable()
{
    return ApiError{u"certificate_unavailable"_qs,
                    L::pick(u"التحقق من الشهادات مش متاح على الموقع دلوقتي."_qs,
                            u"Certificate checks are not available on the website right now."_qs),
                    0, {}};
}

Result<CertificateCheck> certificate(QByteArrayView data)
{
    // Trimmed so a bare code wrapped in whitespace still counts: " -1\n" becomes "-1".
    const QByteArray bare = data.toByteArray().trimmed();
    if (bare == "0" || bare == "-1")
        return certificateUnavailable();
    std::optional<CertificateCheck> check;
    json::withDocument(data, [&](simdjson::dom::element root) {
        const auto top = loose::object(root);
        const auto flag = loose::member(top, "success");
        // Only a real JSON boolean is accepted. `"success": "true"` or a missing flag leaves
        // `check` unset, so the reply becomes `badReply`.
        if (!flag || !flag->is_bool())
            return false;
        const bool success = flag->get_bool().value_unsafe();
        const auto inner = loose::objectMember(top, "data");
        // Only the key's presence is checked. `{"success":true,"data":{}}` gives `notFound` with
        // an empty message, while a `certificate_number` that is not a string gives `found` with
        // an empty number.
        if (success && loose::member(inner, "certificate_number")) {
            check = CertificateCheck::found(Certificate{
                loose::string(inner, "certificate_number"),
                loose::string(inner, "name_ar"),
                loose::string(inner, "name_en"),
                loose::string(inner, "specialization"),
                loose::string(inner, "statement"),
            });
        } else {
            // With no "data" object, `inner` is `nullopt` and the message is empty.
            check = CertificateCheck::notFound(loose::string(inner, "message"));
        }
        return true;
    });
    // Reached for unparseable JSON, a non-object root or a missing or non-boolean "success".
    if (!check)
        return ApiError::badReply();
    return std::move(*check);
}

std::optional<QString> certificateNonce(const QString &html)
{
    // The inline object is what the site's own form script reads; the hidden
    // field is the plain form's. A nonce is letters and digits only: anything
    // else means markup these patterns do not know, not a nonce to send.
    static const QRegularExpression patterns[] = {
        QRegularExpression(uR"re(cvAjax\s*=\s*\{[^}]*"nonce"\s*:\s*"([A-Za-z0-9]+)")re"_qs),
        QRegularExpression(uR"re(name="cv_nonce"\s+value="([A-Za-z0-9]+)")re"_qs),
    };
    for (const QRegularExpression &pattern : patterns) {
        // A pattern that failed to compile is skipped, not matched.
        if (!pattern.isValid())
            continue;
        const QRegularExpressionMatch match = pattern.match(html);
        // Requires capture group 1 to have taken part in the match before its text is returned.
        if (match.hasMatch() && match.capturedStart(1) >= 0)
            return match.captured(1);
    }
    return std::nullopt;
}

} // namespace tavelin::Parse
