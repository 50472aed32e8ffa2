#include "site/parse/ParseCertificate.h"

#include "site/parse/LooseJson.h"

namespace tavelin::Parse {

CertificateCheck certificate(QByteArrayView data)
{
    std::optional<CertificateCheck> check;
    json::withDocument(data, [&](simdjson::dom::element root) {
        const auto top = loose::object(root);
        const auto inner = loose::objectMember(top, "data");
        bool success = false;
        if (const auto flag = loose::member(top, "success"))
            success = flag->is_bool() && flag->get_bool().value_unsafe();
        if (success && loose::member(inner, "certificate_number")) {
            check = CertificateCheck::found(Certificate{
                loose::string(inner, "certificate_number"),
                loose::string(inner, "name_ar"),
                loose::string(inner, "name_en"),
                loose::string(inner, "specialization"),
                loose::string(inner, "statement"),
            });
        } else {
            check = CertificateCheck::notFound(loose::string(inner, "message"));
        }
        return true;
    });
    return check ? std::move(*check) : CertificateCheck::notFound({});
}

} // namespace tavelin::Parse
