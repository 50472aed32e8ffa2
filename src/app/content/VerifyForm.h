#pragma once

#include "app/AppModel.h"
#include "site/Certificate.h"
#include "site/SiteApi.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// The certificate check behind its screen: the typed number, whether it may
// be sent, the one check in flight, and its outcome as the screen shows it.
// Lives as long as the screen; a new screen starts empty.
class VerifyForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The app model, whose site checks go to; no check runs before it is set.
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY numberChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY stateChanged)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString statement READ statement NOTIFY stateChanged)

public:
    enum Outcome { None, Found, NotFound };
    Q_ENUM(Outcome)

    // One labelled row of a found certificate.
    struct Row {
        QString label;
        QString value;
        bool operator==(const Row &) const = default;
    };

    explicit VerifyForm(QObject *parent = nullptr);

    // ASCII letters, digits and the hyphen, at least one, nothing else (not
    // even surrounding spaces): the site's numbers are made of these.
    static bool isValid(const QString &number);
    // The rows of a found certificate, in order, each only when it has a value.
    static QList<Row> foundRows(const Certificate &certificate);
    // The site's message, or ours when it sent none.
    static QString notFoundMessage(const QString &siteMessage);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    // Where checks go; by default the app model's site.
    void setSite(SiteApi site) { m_site = std::move(site); }

    QString number() const { return m_number; }
    void setNumber(const QString &number);
    bool valid() const { return isValid(m_number); }
    bool busy() const { return m_busy; }
    QString error() const { return m_error.value_or(QString()); }
    Outcome outcome() const;
    QString notFoundText() const;
    QVariantList rows() const;
    QString statement() const;
    const std::optional<CertificateCheck> &result() const { return m_result; }

    // Starts a check of the number; does nothing while one runs or when the
    // number is not valid.
    Q_INVOKABLE void check();

Q_SIGNALS:
    void appChanged();
    void numberChanged();
    void stateChanged();

private:
    static QCoro::Task<> run(QPointer<VerifyForm> self, SiteApi site, QString number, Lang lang);

    QPointer<AppModel> m_app;
    std::optional<SiteApi> m_site;
    QString m_number;
    bool m_busy = false;
    std::optional<CertificateCheck> m_result;
    std::optional<QString> m_error;
};

} // namespace tavelin::app
