#pragma once

#include "AppContext.h"
#include "common/Result.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

namespace tavelin {
class Session;
}

namespace tavelin::app {

// The state machine behind every screen's loader: what to show (spinner,
// content, error panel) and when to run the load again. The load itself is
// supplied by the screen's C++ side; QML binds `key` and `active` and draws
// from `status`, `value` and `error`.
//
// Runs are numbered; a run whose number is no longer current (the key
// changed, a retry started, the view went away) is cancelled, and its
// result, when it comes, changes nothing.
//
// A reload over shown content is silent, but only for the student it was
// loaded for: a loader that follows the session drops its value the moment
// another student (or nobody) is signed in, and shows the spinner, then the
// fresh content or the error panel. A refresh the student asked for
// (`refresh`) that fails keeps the content and says so in `notice`.
class LoadState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    Q_PROPERTY(int attempt READ attempt NOTIFY attemptChanged)
    // A short text after a refresh the student asked for failed; empty
    // otherwise. The content stays.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // The site refused the load because nobody is signed in (it answered
    // 401 or 403 while no student is): the screen asks for a sign-in
    // instead of showing an error.
    Q_PROPERTY(bool wantsSignIn READ wantsSignIn NOTIFY statusChanged)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)

    using Load = std::function<QCoro::Task<Result<QVariant>>()>;

    explicit LoadState(QObject *parent = nullptr);
    ~LoadState() override;

    // A load supplied while on screen runs at once: a screen that waits for
    // its model supplies the load when the model comes.
    void setLoad(Load load);
    // Content belongs to the signed-in student: a change of user drops it.
    void followSession(Session *session);
    // Who the content is for (the signed-in user's id, null when signed
    // out); a change drops the shown value and loads again.
    void setOwner(const QVariant &owner);
    QVariant owner() const { return m_owner; }

    QVariant key() const { return m_key; }
    void setKey(const QVariant &key);
    bool active() const { return m_active; }
    // Coming on screen (again) starts a run; going away cancels the one in flight.
    void setActive(bool active);

    Status status() const { return m_status; }
    bool hasValue() const { return m_hasValue; }
    QVariant value() const { return m_value; }
    const std::optional<ApiError> &failure() const { return m_error; }
    QString error() const;
    bool wantsSignIn() const;
    static bool wantsSignIn(const ApiError &error, bool signedIn)
    {
        return !signedIn && (error.status == 401 || error.status == 403);
    }
    int attempt() const { return m_attempt; }

    // Both move `attempt` on and run again: after a failure with the spinner,
    // over shown content silently.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void reload() { retry(); }
    // A reload the student asked for (pull to refresh): as `reload`, and a
    // failure over shown content sets `notice`.
    Q_INVOKABLE void refresh();
    QString notice() const { return m_notice; }
    Q_INVOKABLE void dismissNotice() { setNotice(QString()); }
    // The notice for a failed refresh, in the current language.
    static QString refreshFailedText(const ApiError &error);

Q_SIGNALS:
    void keyChanged();
    void activeChanged();
    void statusChanged();
    void attemptChanged();
    void noticeChanged();

private:
    void start(bool asked = false);
    void setNotice(const QString &notice);
    static QCoro::Task<> run(QPointer<LoadState> self, quint64 generation, Load load, bool asked);

    Load m_load;
    QVariant m_key;
    bool m_active = false;
    Status m_status = Loading;
    QVariant m_value;
    bool m_hasValue = false;
    std::optional<ApiError> m_error;
    int m_attempt = 0;
    quint64 m_generation = 0;
    QVariant m_owner;
    QString m_notice;
    QMetaObject::Connection m_sessionConnection;
    LoadCount m_count; // one count while a run is in flight
};

} // namespace tavelin::app
