#pragma once

#include "common/Result.h"
#include "model/Course.h"
#include "net/Http.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace tavelin {

// The client of the site's app namespace ("/wp-json/tn-app/v1"). Each
// operation builds a path, sends it through the shared HTTP client and decodes
// one record. A small value holding its own copy of the client.
class AppApi
{
public:
    static constexpr auto namespacePath = "/wp-json/tn-app/v1";

    AppApi() = default;
    explicit AppApi(Http http) : m_http(std::move(http)) {}

    const Http &http() const { return m_http; }
    // The absolute URL of a path in the namespace.
    QString url(const QString &path) const;

    // Catalogue reads; all sent with the app token when one is stored.
    QCoro::Task<Result<QList<Course>>> courses() const;
    QCoro::Task<Result<QList<Course>>> myCourses() const;
    QCoro::Task<Result<QList<Category>>> categories() const;
    QCoro::Task<Result<Course>> course(qint64 id) const;

private:
    template <class T> static QCoro::Task<Result<T>> read(AppApi self, QString path, std::string_view member);

    Http m_http;
};

} // namespace tavelin
