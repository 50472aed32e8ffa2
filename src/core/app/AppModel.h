#pragma once

#include "api/AppApi.h"
#include "model/Course.h"
#include "net/Http.h"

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

public:
    // `store` is the secure store for the token; the model does not own it.
    AppModel(QString siteURL, SecretStore &store, QObject *parent = nullptr);
    ~AppModel() override;

    // The address built into the app.
    static QString defaultSiteURL();

    Session &session() const { return *m_session; }
    const Http &http() const { return m_http; }
    const AppApi &api() const { return m_api; }
    QNetworkAccessManager &network() const { return *m_network; }

    const QList<Course> &knownCourses() const { return m_knownCourses; }
    int knownCoursesCount() const { return int(m_knownCourses.size()); }
    void setKnownCourses(QList<Course> courses);

    // Fetches the catalogue, keeps it as `knownCourses` and returns it. On
    // failure the previous list stays.
    QCoro::Task<Result<QList<Course>>> courses();

    // The id of the known course whose page `link` designates, if any.
    std::optional<qint64> courseId(const QString &forLink) const;

Q_SIGNALS:
    void knownCoursesChanged();

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
    Session *m_session = nullptr; // child QObject
    Http m_http;
    AppApi m_api;
    QList<Course> m_knownCourses;
};

} // namespace tavelin
