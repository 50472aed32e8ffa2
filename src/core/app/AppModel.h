#pragma once

#include "api/AppApi.h"
#include "model/Course.h"
#include "net/Http.h"
#include "site/Chat.h"
#include "site/Post.h"
#include "site/SiteApi.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>

class QNetworkAccessManager;

namespace tavelin {

class SecretStore;
class Session;

// The spine of the running app: owns the session, the HTTP client and the
// request layers, and keeps the lists several screens share. One per process,
// created first by the app entry (and by tavelin-cli); it issues no request
// on its own.
class AppModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int knownCoursesCount READ knownCoursesCount NOTIFY knownCoursesChanged)
    Q_PROPERTY(int knownPostsCount READ knownPostsCount NOTIFY knownPostsChanged)
    Q_PROPERTY(int chatCount READ chatCount NOTIFY chatChanged)

public:
    // `store` is the secure store for the token; the model does not own it.
    AppModel(QString siteURL, SecretStore &store, QObject *parent = nullptr);
    ~AppModel() override;

    // The address built into the app.
    static QString defaultSiteURL();

    Session &session() const { return *m_session; }
    const Http &http() const { return m_http; }
    const AppApi &api() const { return m_api; }
    const SiteApi &site() const { return m_site; }
    QNetworkAccessManager &network() const { return *m_network; }
    // The limits of every request made from now on (see Http::withTimeouts):
    // the silence allowed and the overall deadline, in milliseconds.
    // Requests already out keep theirs.
    void setTimeouts(int inactivityMs, int overallMs);

    const QList<Course> &knownCourses() const { return m_knownCourses; }
    int knownCoursesCount() const { return int(m_knownCourses.size()); }
    void setKnownCourses(QList<Course> courses);

    // Fetches the catalogue, keeps it as `knownCourses` and returns it. On
    // failure the previous list stays.
    QCoro::Task<Result<QList<Course>>> courses();

    // The id of the known course whose page `link` designates, if any.
    std::optional<qint64> courseId(const QString &forLink) const;

    // The last list of articles fetched; written only by the articles screens.
    const QList<Post> &knownPosts() const { return m_knownPosts; }
    int knownPostsCount() const { return int(m_knownPosts.size()); }
    void setKnownPosts(QList<Post> posts);

    // Fetches the articles and keeps them as `knownPosts`. On failure the
    // previous list stays.
    QCoro::Task<Result<QList<Post>>> posts();

    // One page of the articles: page 1 replaces `knownPosts`, a later page
    // is added to them (the articles list reading on as it is scrolled).
    QCoro::Task<Result<SiteApi::PostsPage>> postsPage(int page);

    // The article with this id: from `knownPosts` when it is there (no
    // request), else fetched by its id; "not_found" only when the site says
    // it has no such article.
    QCoro::Task<Result<Post>> post(qint64 id);

    // The assistant's conversation of this run, oldest first. Never stored.
    const QList<ChatMessage> &chat() const { return m_chat; }
    int chatCount() const { return int(m_chat.size()); }
    void setChat(QList<ChatMessage> messages);
    void appendChat(ChatMessage message);

Q_SIGNALS:
    void knownCoursesChanged();
    void knownPostsChanged();
    void chatChanged();

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
    Session *m_session = nullptr; // child QObject
    Http m_http;
    AppApi m_api;
    SiteApi m_site;
    QList<Course> m_knownCourses;
    QList<Post> m_knownPosts;
    QList<ChatMessage> m_chat;
};

} // namespace tavelin
