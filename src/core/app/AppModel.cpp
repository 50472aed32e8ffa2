#include "app/AppModel.h"

#include "net/Session.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace tavelin {

AppModel::AppModel(QString siteURL, SecretStore &store, QObject *parent)
    : QObject(parent), m_network(std::make_unique<QNetworkAccessManager>()), m_session(new Session(store, this))
{
    while (siteURL.endsWith(u'/'))
        siteURL.chop(1);
    m_http = Http(siteURL, m_session, m_network.get());
    m_api = AppApi(m_http);
}

AppModel::~AppModel() = default;

QString AppModel::defaultSiteURL()
{
    return QStringLiteral(TAVELIN_SITE_URL);
}

void AppModel::setKnownCourses(QList<Course> courses)
{
    m_knownCourses = std::move(courses);
    Q_EMIT knownCoursesChanged();
}

QCoro::Task<Result<QList<Course>>> AppModel::courses()
{
    QPointer<AppModel> self(this);
    const AppApi api = m_api;
    Result<QList<Course>> result = co_await api.courses();
    if (self && result)
        self->setKnownCourses(*result);
    co_return result;
}

namespace {
// The page a link designates, for comparison: the part before any query,
// without slashes at either end, in lower case.
QString normalisedLink(const QString &link)
{
    const QStringList pieces = link.split(u'?', Qt::SkipEmptyParts);
    QString page = pieces.isEmpty() ? QString() : pieces.first();
    qsizetype begin = 0, end = page.size();
    while (begin < end && page[begin] == u'/')
        ++begin;
    while (end > begin && page[end - 1] == u'/')
        --end;
    return page.mid(begin, end - begin).toLower();
}
} // namespace

std::optional<qint64> AppModel::courseId(const QString &forLink) const
{
    const QString wanted = normalisedLink(forLink);
    for (const Course &course : m_knownCourses) {
        if (normalisedLink(course.link) == wanted)
            return course.id;
    }
    return std::nullopt;
}

} // namespace tavelin
