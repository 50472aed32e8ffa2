#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tavelin::app {

// The in-app web page of a web route: decides the address the browser starts
// at. A page asked to be signed in, while the app holds a token, starts at a
// one-time web-session address from the site, which signs the browser in and
// then shows the page; any other page starts at its own address.
class WebPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl start READ start NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    // Set by the view while its browser loads a page; the screenshot mode
    // waits for it.
    Q_PROPERTY(bool pageLoading READ pageLoading WRITE setPageLoading NOTIFY pageLoadingChanged)

public:
    enum Status { Preparing, Ready, Failed };
    Q_ENUM(Status)

    explicit WebPage(QObject *parent = nullptr);
    ~WebPage() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool signedIn() const { return m_signedIn; }
    void setSignedIn(bool signedIn);

    Status status() const { return m_status; }
    QUrl start() const { return m_start; }
    QString error() const { return m_error; }
    bool pageLoading() const { return m_pageLoading; }
    void setPageLoading(bool loading);

    // Decides the start address; runs again after a failure (the retry).
    Q_INVOKABLE void prepare();
    // The page's own address outside the app (never the one-time address).
    Q_INVOKABLE void openInBrowser() const;

Q_SIGNALS:
    void urlChanged();
    void signedInChanged();
    void statusChanged();
    void pageLoadingChanged();

private:
    static QCoro::Task<> run(QPointer<WebPage> self, quint64 generation, QString url, bool signedIn);
    void setCounted(bool counted);

    QString m_url;
    bool m_signedIn = false;
    Status m_status = Preparing;
    QUrl m_start;
    QString m_error;
    bool m_pageLoading = false;
    quint64 m_generation = 0;
    bool m_counted = false; // holds one count in AppContext::loading
};

} // namespace tavelin::app
