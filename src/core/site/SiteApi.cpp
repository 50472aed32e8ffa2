#include "site/SiteApi.h"

#include "site/parse/ParseCertificate.h"
#include "site/parse/ParseChat.h"
#include "site/parse/ParsePosts.h"

#include <QJsonArray>
#include <QJsonObject>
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

QString SiteApi::trimmedNumber(const QString &number)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0, end = number.size();
    while (begin < end && blank(number[begin]))
        ++begin;
    while (end > begin && blank(number[end - 1]))
        --end;
    return number.mid(begin, end - begin);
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
        {u"certificate_number"_qs, trimmedNumber(number)},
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
    QJsonArray turns;
    for (const auto &[role, text] : history)
        turns.append(QJsonObject{{u"role"_qs, role}, {u"text"_qs, text}});
    QJsonObject body{
        {u"q"_qs, message},
        {u"intent"_qs, intent},
        {u"lang"_qs, lang == Lang::en ? u"en"_qs : u"ar"_qs},
        {u"history"_qs, turns},
        {u"page_url"_qs, m_http.siteURL() + u"/?source=ios-app"_qs},
        {u"page_title"_qs, u"iOS app"_qs},
        {u"course_id"_qs, 0},
        {u"hp"_qs, QString()},
    };
    return send(*this, std::move(body));
}

QCoro::Task<Result<ChatMessage>> SiteApi::send(SiteApi self, QJsonObject body)
{
    const Result<QByteArray> reply =
        co_await self.m_http.postJSON(self.m_http.siteURL() + QLatin1String(askPath), std::move(body), false);
    if (!reply)
        co_return reply.error();
    co_return Parse::chat(*reply);
}

} // namespace tavelin
