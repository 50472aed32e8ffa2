#include "AppBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTextStream>

namespace tavelin::app {

namespace {

constexpr auto interfaceName = "org.freedesktop.Application";
// A copy that holds the name but does not answer within this is taken as
// gone: this start then runs on its own.
constexpr int answerWithinMs = 5000;

// What the desktop gave this start to pass on, so the window manager lets
// the other copy's window come forward.
QVariantMap platformData()
{
    QVariantMap data;
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    if (!startupId.isEmpty())
        data.insert(u"desktop-startup-id"_qs, QString::fromUtf8(startupId));
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty())
        data.insert(u"activation-token"_qs, QString::fromUtf8(token));
    return data;
}

} // namespace

AppBus::AppBus(QObject *parent) : QObject(parent) {}

AppBus::Claim AppBus::claim(const QStringList &links)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::alone;
    const QString name = QString::fromLatin1(id);
    // The object first, so a start that finds the name finds it answering.
    new ApplicationAdaptor(this);
    if (!bus.registerObject(QString::fromLatin1(path), this))
        return Claim::alone;
    const auto registered = bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                                             QDBusConnectionInterface::DontAllowReplacement);
    if (registered.isValid() && registered.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::owner;
    bus.unregisterObject(QString::fromLatin1(path));

    QDBusMessage call = links.isEmpty()
                            ? QDBusMessage::createMethodCall(name, QString::fromLatin1(path),
                                                             QString::fromLatin1(interfaceName), u"Activate"_qs)
                            : QDBusMessage::createMethodCall(name, QString::fromLatin1(path),
                                                             QString::fromLatin1(interfaceName), u"Open"_qs);
    if (links.isEmpty())
        call << platformData();
    else
        call << links << platformData();
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerWithinMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        QTextStream(stderr) << "tavelin: the running copy did not answer (" << reply.errorMessage()
                            << "); starting another\n";
        return Claim::alone;
    }
    return Claim::handedOver;
}

ApplicationAdaptor::ApplicationAdaptor(AppBus *bus) : QDBusAbstractAdaptor(bus), m_bus(bus) {}

void ApplicationAdaptor::takeActivationToken(const QVariantMap &platformData)
{
    // Read by the platform when the window asks to come forward.
    const QString token = platformData.value(u"activation-token"_qs).toString();
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    const QString startupId = platformData.value(u"desktop-startup-id"_qs).toString();
    if (!startupId.isEmpty())
        qputenv("DESKTOP_STARTUP_ID", startupId.toUtf8());
}

void ApplicationAdaptor::Activate(const QVariantMap &platformData)
{
    takeActivationToken(platformData);
    Q_EMIT m_bus->activateRequested();
}

void ApplicationAdaptor::Open(const QStringList &uris, const QVariantMap &platformData)
{
    takeActivationToken(platformData);
    Q_EMIT m_bus->openRequested(uris);
}

void ApplicationAdaptor::ActivateAction(const QString &, const QVariantList &, const QVariantMap &platformData)
{
    Activate(platformData);
}

} // namespace tavelin::app
