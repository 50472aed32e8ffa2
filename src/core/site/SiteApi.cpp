#include "site/SiteApi.h"

#include "site/parse/ParseCertificate.h"
#include "site/parse/ParseChat.h"
#include "site/parse/ParsePosts.h"

#include "common/Trim.h"

#include <QUrl>

namespace tavelin {

QString SiteApi::pageUrl(SitePage page, Lang lang) const
{
    return m_http.siteURL() + path(page, lang);
}

QCoro::Task<Result<html::Document>> SiteApi::page(SitePage page, Lang lang) const
{
    return fetchPage(*this, page, lang);
}

QCoro::Task<Result<html::Document>> SiteApi::fetchPage(SiteApi self, SitePage page, Lang lang)
{
    const QString url = self.pageUrl(page, lang);
    const Result<QByteArray> body = co_await self.m_http.get(url, false);
    if (!body)
        co_return body.error();
    co_return html::Document::parse(*body, QUrl(url));
}

QCoro::Task<Result<QList<Post>>> SiteApi::posts() const
{
    return fetchPosts(*this);
}

QCoro::Task<Result<QList<Post>>> SiteApi::fetchPosts(SiteApi self)
{
    const Result<QByteArray> body = co_await self.m_http.get(self.m_http.siteURL() + QLatin1String(postsPath), false);
    if (!body)
        co_return body.error();
    co_return Parse::posts(*body);
}

QCoro::Task<Result<QString>> SiteApi::certificateNonce(Lang lang) const
{
    return fetchNonce(*this, lang);
}

QCoro::Task<Result<QString>> SiteApi::fetchNonce(SiteApi self, Lang lang)
{
    const Result<QByteArray> page = co_await self.m_http.get(self.pageUrl(SitePage::verify, lang), false);
    if (!page)
        co_return page.error();
    if (auto nonce = Parse::certificateNonce(QString::fromUtf8(*page)))
        co_return std::move(*nonce);
    co_return ApiError{u"certificate_form"_qs,
                       L::pick(u"صفحة التحقق مش متاحة دلوقتي."_qs, u"The verification page is unavailable."_qs), 0, {}};
}

QCoro::Task<Result<CertificateCheck>> SiteApi::verifyCertificate(QString number, Lang lang) const
{
    return check(*this, std::move(number), lang);
}

QCoro::Task<Result<CertificateCheck>> SiteApi::check(SiteApi self, QString number, Lang lang)
{
    const Result<QString> nonce = co_await fetchNonce(self, lang);
    if (!nonce)
        co_return nonce.error();
    const QMap<QString, QString> form{
        {u"action"_qs, u"verify_certificate"_qs},
        {u"certificate_number"_qs, trimSpacesAndTabs(number)},
        {u"nonce"_qs, *nonce},
    };
    const Result<QByteArray> reply = co_await self.m_http.postForm(self.m_http.siteURL() + QLatin1String(ajaxPath), form);
    if (!reply)
        co_return reply.error();
    co_return Parse::certificate(*reply);
}

QCoro::Task<Result<ChatMessage>> SiteApi::ask(QString message, QString intent,
                                              QList<std::pair<QString, QString>> history, Lang lang) const
{
    QList<json::Object> turns;
    for (const auto &[role, text] : history)
        turns.append(json::Object().set("role", role).set("text", text));
    json::Object body;
    body.set("q", message).set("intent", intent).set("lang", lang == Lang::en ? u"en"_qs : u"ar"_qs).set("history", turns);
    body.set("page_url", m_http.siteURL() + u"/?source=ios-app"_qs).set("page_title", u"iOS app"_qs);
    body.set("course_id", 0).set("hp", QString());
    return send(*this, std::move(body));
}

QCoro::Task<Result<ChatMessage>> SiteApi::send(SiteApi self, json::Object body)
{
    const Result<QByteArray> reply =
        co_await self.m_http.postJSON(self.m_http.siteURL() + QLatin1String(askPath), std::move(body), false);
    if (!reply)
        co_return reply.error();
    co_return Parse::chat(*reply);
}

} // namespace tavelin
