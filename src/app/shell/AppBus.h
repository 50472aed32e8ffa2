#pragma once

#include <QDBusAbstractAdaptor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace tavelin::app {

// The app on the session bus, under the freedesktop Application interface:
// the first copy in a session owns the app's name; a later start hands its
// links to that copy (Open, or Activate when it has none) and ends, so one
// window serves the session.
class AppBus : public QObject
{
    Q_OBJECT

public:
    // The app's id: its bus name, its desktop entry's name and its icon's.
    static constexpr auto id = "com.tavelininstitute.Tavelin";
    static constexpr auto path = "/com/tavelininstitute/Tavelin";

    enum class Claim {
        owner,      // this copy serves the session
        handedOver, // another copy does and has the links: end this one
        alone,      // no bus, or the other copy did not answer: run on our own
    };

    explicit AppBus(QObject *parent = nullptr);

    // Takes the app's name on the session bus, or hands `links` to the copy
    // that holds it.
    Claim claim(const QStringList &links);

Q_SIGNALS:
    // Another start asked to be shown (Activate), or to open links (Open).
    void activateRequested();
    void openRequested(const QStringList &links);
};

// The org.freedesktop.Application methods the owner answers.
class ApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(AppBus *bus);

public Q_SLOTS:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    // The app has no actions: it is only shown.
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData);

private:
    void takeActivationToken(const QVariantMap &platformData);
    AppBus *m_bus;
};

} // namespace tavelin::app
