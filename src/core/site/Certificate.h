#pragma once

// What the site's certificate check answers.

#include "json/Fields.h"

#include <QString>

#include <variant>

namespace tavelin {

namespace json {
class Writer;
}

struct Certificate {
    QString number;
    QString nameAr;
    QString nameEn;
    QString specialization;
    QString statement;

    bool operator==(const Certificate &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("number", &Certificate::number), field("nameAr", &Certificate::nameAr),
                          field("nameEn", &Certificate::nameEn), field("specialization", &Certificate::specialization),
                          field("statement", &Certificate::statement)};
    }
};

// The outcome of one check: the certificate, or the site's message saying it
// does not know the number (possibly empty).
class CertificateCheck
{
public:
    static CertificateCheck found(Certificate certificate) { return CertificateCheck(std::move(certificate)); }
    static CertificateCheck notFound(QString message) { return CertificateCheck(std::move(message)); }

    bool isFound() const { return m_value.index() == 0; }
    // Only when isFound().
    const Certificate &certificate() const { return std::get<0>(m_value); }
    // Only when !isFound().
    const QString &message() const { return std::get<1>(m_value); }

    bool operator==(const CertificateCheck &) const = default;

private:
    explicit CertificateCheck(Certificate c) : m_value(std::in_place_index<0>, std::move(c)) {}
    explicit CertificateCheck(QString m) : m_value(std::in_place_index<1>, std::move(m)) {}

    std::variant<Certificate, QString> m_value;
};

// {"found": Certificate} or {"notFound": "message"}.
void writeJson(json::Writer &w, const CertificateCheck &check);

} // namespace tavelin
