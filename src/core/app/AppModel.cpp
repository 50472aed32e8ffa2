/*
 * AppModel connects a Session, an Http client and the two request layers (AppApi for the app's
 * endpoints, SiteApi for articles) over one network manager, and keeps the course list, article
 * list and chat that several screens share, emitting the matching signal on each change. Each
 * fetching coroutine takes a local copy of its layer before awaiting and holds a QPointer to the
 * model, writing the result back only if the model still exists and the request succeeded.
 * setTimeouts rebuilds both layers from the new Http, so later requests use the new limits.
 */
#include "app/AppModel.h"

#include "common/Lang.h"
#include "net/Session.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace tavelin {

AppModel::AppModel(QString siteURL, SecretStore &store, QObject *parent)
    : QObject(parent), m_network(std::make_unique<QNetworkAccessManager>()), m_session(new Session(store, siteURL, this))
{
    // Every trailing slash is removed before Http gets the address, so "site//" becomes "site" and
    // joined paths get exactly one slash.
    while (siteURL.endsWith(u'/'))
        siteURL.chop(1);
    m_http = Http(siteURL, m_session, m_network.get());
    m_api = AppApi(m_http);
    m_site = SiteApi(m_http);
}

AppModel::~AppModel() = default;

void AppModel::setTimeouts(int inactivityMs, int overallMs)
{
    // withTimeouts returns a new Http. The layers are rebuilt from it, or they would keep issuing
    // requests under the old limits.
    m_http = m_http.withTimeouts(inactivityMs, overallMs);
    m_api = AppApi(m_http);
    m_site = SiteApi(m_http);
}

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
    // The model may be destroyed while the request is out. The QPointer turns null then, and the
    // local layer copy keeps the request independent of m_api.
    QPointer<AppModel> self(this);
    const AppApi api = m_api;
    Result<QList<Course>> result = co_await api.courses();
    // On failure, or when the model is gone, the known list stays untouched and the result is
    // still returned to the caller.
    if (self && result)
        self->setKnownCourses(*result);
    co_return result;
}

void AppModel::setKnownPosts(QList<Post> posts)
{
    m_knownPosts = std::move(posts);
    Q_EMIT knownPostsChanged();
}

QCoro::Task<Result<QList<Post>>> AppModel::posts()
{
    QPointer<AppModel> self(this);
    const SiteApi site = m_site;
    Result<QList<Post>> result = co_await site.posts();
    if (self && result)
        self->setKnownPosts(*result);
    co_return result;
}

namespace {
// Linear search that returns a copy of the first post with this id, or nullopt.
std::optional<Post> findPost(const QList<Post> &posts, qint64 id)
{
    for (const Post &post : posts) {
        if (post.id == id)
            return post;
    }
    return std::nullopt;
}
} // namespace

QCoro::Task<Result<Post>> AppModel::post(qint64 id)
{
    // A cache hit finishes before any await, so it needs no QPointer guard and sends no request.
    if (auto known = findPost(m_knownPosts, id))
        co_return std::move(*known);

    // Only the newest articles are ever listed; an older one (a link in a
    // page, the assistant, a shared address) is asked for by its id.
    const SiteApi site = m_site;
    // A post fetched by id is returned but not added to knownPosts.
    co_return co_await site.post(id);
}

QCoro::Task<Result<SiteApi::PostsPage>> AppModel::postsPage(int page)
{
    QPointer<AppModel> self(this);
    const SiteApi site = m_site;
    Result<SiteApi::PostsPage> result = co_await site.postsPage(page);
    if (self && result) {
        // Page 1, and also 0 or a negative page, replaces the list rather than extending it.
        if (result->page <= 1) {
            self->setKnownPosts(result->posts);
        } else {
            // A post the site moved up a page meanwhile is listed once.
            QList<Post> all = self->m_knownPosts;
            // Each post is checked against the growing list: with known ids 1, 2, 3 and a page
            // holding 3 and 4, the result is 1, 2, 3, 4.
            for (const Post &post : result->posts) {
                if (!findPost(all, post.id))
                    all.append(post);
            }
            self->setKnownPosts(std::move(all));
        }
    }
    co_return result;
}

void AppModel::setChat(QList<ChatMessage> messages)
{
    m_chat = std::move(messages);
    Q_EMIT chatChanged();
}

void AppModel::appendChat(ChatMessage message)
{
    m_chat.append(std::move(message));
    Q_EMIT chatChanged();
}

namespace {
// The page a link designates, for comparison: the part before any query,
// without slashes at either end, in lower case.
QString normalisedLink(const QString &link)
{
    // "courses/intro/?a=1" splits into "courses/intro/" and "a=1", and the first piece is kept. A
    // link without "?" is kept whole.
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

// "/Courses/Intro/" and "courses/intro?x=1" both become "courses/intro" and match. Returns the
// first matching known course, and nullopt when none matches or courses() has not filled the list
// yet.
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
