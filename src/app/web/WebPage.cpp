#include "web/WebPage.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/Session.h"

namespace tavelin::app {

WebPage::WebPage(QObject *parent) : QObject(parent) {}

WebPage::~WebPage()
{
    setCounted(false);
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

void WebPage::setPageLoading(bool loading)
{
    if (m_pageLoading == loading)
        return;
    m_pageLoading = loading;
    Q_EMIT pageLoadingChanged();
    setCounted(loading || m_status == Preparing);
}

void WebPage::setCounted(bool counted)
{
    AppContext *context = AppContext::current();
    if (counted == m_counted || !context)
        return;
    m_counted = counted;
    if (counted)
        context->beginLoad();
    else
        context->endLoad();
}

void WebPage::prepare()
{
    const quint64 generation = ++m_generation;
    if (m_status != Preparing) {
        m_status = Preparing;
        m_start.clear();
        m_error.clear();
        Q_EMIT statusChanged();
    }
    setCounted(true);
    run(QPointer<WebPage>(this), generation, m_url, m_signedIn);
}

QCoro::Task<> WebPage::run(QPointer<WebPage> self, quint64 generation, QString url, bool signedIn)
{
    AppContext *context = AppContext::current();
    QString start = url;
    std::optional<ApiError> failure;
    if (signedIn && context) {
        AppModel *model = context->model();
        // The session's token: a sign-in the store could not keep still
        // opens the page signed in.
        const std::optional<QString> token = co_await model->session().token();
        if (!self || self->m_generation != generation)
            co_return;
        if (token && !token->isEmpty()) {
            Result<QString> session = co_await model->api().webSession(url);
            if (!self || self->m_generation != generation)
                co_return;
            if (session)
                start = session.value();
            else
                failure = session.error();
        }
    }
    if (!failure) {
        // An address that does not parse is reported, not left spinning.
        const QUrl parsed(start, QUrl::StrictMode);
        if (parsed.isValid() && !parsed.isRelative())
            self->m_start = parsed;
        else
            failure = ApiError::badUrl(start);
    }
    if (failure) {
        self->m_status = Failed;
        self->m_error = ApiError::describe(*failure);
    } else {
        self->m_status = Ready;
    }
    self->setCounted(self->m_pageLoading);
    Q_EMIT self->statusChanged();
}

void WebPage::openInBrowser() const
{
    const QUrl page(m_url, QUrl::StrictMode);
    AppContext *context = AppContext::current();
    if (context && page.isValid() && !page.isRelative())
        context->openExternally(page);
}

} // namespace tavelin::app
