#include "web/WebPage.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/Session.h"

namespace tavelin::app {

WebPage::WebPage(QObject *parent) : QObject(parent), m_load(new LoadState(this))
{
    connect(m_load, &LoadState::statusChanged, this, &WebPage::startChanged);
}

WebPage::~WebPage() = default;

void WebPage::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    // The address, url and sign-in are read when the load runs; installed
    // with the model, it runs at once for a screen that already asked.
    m_load->setLoad(app ? LoadState::Load([this] { return decide(m_app, m_url, m_signedIn); }) : LoadState::Load());
    Q_EMIT appChanged();
}

void WebPage::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
}

void WebPage::setSignedIn(bool signedIn)
{
    if (m_signedIn == signedIn)
        return;
    m_signedIn = signedIn;
    Q_EMIT signedInChanged();
}

QUrl WebPage::start() const
{
    return m_load->status() == LoadState::Ready ? m_load->value().toUrl() : QUrl();
}

void WebPage::setPageLoading(bool loading)
{
    if (m_pageLoading == loading)
        return;
    m_pageLoading = loading;
    Q_EMIT pageLoadingChanged();
    m_count.hold(this, loading);
}

void WebPage::prepare()
{
    // Decided once for the screen: the one-time address is asked for again
    // only by the retry after a failure.
    if (m_load->active())
        m_load->retry();
    else
        m_load->setActive(true);
}

QCoro::Task<Result<QVariant>> WebPage::decide(QPointer<AppModel> app, QString url, bool signedIn)
{
    QString start = url;
    if (signedIn && app) {
        // The session's token: a sign-in the store could not keep still
        // opens the page signed in.
        const std::optional<QString> token = co_await app->session().token();
        if (token && !token->isEmpty() && app) {
            Result<QString> session = co_await app->api().webSession(url);
            if (!session)
                co_return session.error();
            start = session.value();
        }
    }
    // An address that does not parse is reported, not left spinning.
    const QUrl parsed(start, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        co_return ApiError::badUrl(start);
    co_return QVariant(parsed);
}

void WebPage::openInBrowser() const
{
    const QUrl page(m_url, QUrl::StrictMode);
    if (page.isValid() && !page.isRelative())
        AppContext::openExternally(page);
}

} // namespace tavelin::app
