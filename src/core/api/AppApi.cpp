/*
 * Builds the catalogue endpoints of the app namespace: each one joins site URL, namespace and
 * path, then `read` GETs it with the token and decodes the named reply member off the main thread.
 */
#include "api/AppApi.h"

namespace tavelin {

QString AppApi::url(const QString &path) const
{
    return m_http.siteURL() + QLatin1String(namespacePath) + path;
}

QCoro::Task<Result<QList<Course>>> AppApi::courses() const
{
    return read<QList<Course>>(*this, u"/courses"_qs, "courses");
}

QCoro::Task<Result<QList<Course>>> AppApi::myCourses() const
{
    return read<QList<Course>>(*this, u"/my/courses"_qs, "courses");
}

QCoro::Task<Result<QList<Category>>> AppApi::categories() const
{
    return read<QList<Category>>(*this, u"/categories"_qs, "categories");
}

QCoro::Task<Result<Course>> AppApi::course(qint64 id) const
{
    return read<Course>(*this, u"/courses/"_qs + QString::number(id), "course");
}

} // namespace tavelin
