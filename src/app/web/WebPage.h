#pragma once

#include "app/AppModel.h"
#include "components/LoadState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tavelin::app {

class AppContext;

// The in-app web page of a web route: decides the address the browser starts
// at. A page asked to be signed in, while the app holds a token, starts at a
// one-time web-session address from the site, which signs the browser in and
// then shows the page; any other page starts at its own address. Deciding
// is the screen's load: its value is the start address.
class WebPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The app model, which holds the session; nothing is decided before it is set.
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(QUrl start READ start NOTIFY startChanged)
    // Set by the view while its browser loads a page; the screenshot mode
    // waits for it.
    Q_PROPERTY(bool pageLoading READ pageLoading WRITE setPageLoading NOTIFY pageLoadingChanged)

public:
    explicit WebPage(QObject *parent = nullptr);
    ~WebPage() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool signedIn() const { return m_signedIn; }
    void setSignedIn(bool signedIn);

    LoadState *load() const { return m_load; }
    QUrl start() const;
    bool pageLoading() const { return m_pageLoading; }
    void setPageLoading(bool loading);

    // Decides the start address, once; again after a failure (the retry).
    Q_INVOKABLE void prepare();
    // The page's own address outside the app (never the one-time address).
    Q_INVOKABLE void openInBrowser() const;

Q_SIGNALS:
    void appChanged();
    void urlChanged();
    void signedInChanged();
    void startChanged();
    void pageLoadingChanged();

private:
    static QCoro::Task<Result<QVariant>> decide(QPointer<AppModel> app, QString url, bool signedIn);

    QPointer<AppModel> m_app;
    QString m_url;
    bool m_signedIn = false;
    LoadState *m_load; // child
    bool m_pageLoading = false;
    // Holds one count in its `loading` while the browser loads the page
    // (the load holds its own while the address is decided).
    LoadCount m_count;
};

} // namespace tavelin::app
