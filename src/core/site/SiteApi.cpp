/*
 * Issues the website's HTTP requests and turns the replies into app values. Each public method
 * passes a copy of the SiteApi to a static coroutine, which keeps that copy in its frame across
 * every suspension. The fetch coroutines first await the shared client, then run the parsing on a
 * worker thread through offThread, and return any failure as the Result's error. The certificate
 * check chains two requests: it fetches a nonce from the verification page and only then posts the
 * number.
 */
#include "site/SiteApi.h"

#include "site/parse/ParseCertificate.h"
#include "site/parse/ParseChat.h"
#include "site/parse/ParsePosts.h"

#include "common/Trim.h"

#include <QUrl>

#include <algorithm>

namespace tavelin {

QString SiteApi::pageUrl(SitePage page, Lang lang) const
{
    // Every path starts with a slash and is joined to siteURL as plain text, so no URL parsing
    // touches the percent-encoded slugs.
    return m_http.siteURL() + path(page, lang);
}

QCoro::Task<Result<html::Document>> SiteApi::page(SitePage page, Lang lang) const
{
    // The coroutine gets its own copy of this object, so the caller's SiteApi may go away while
    // the download is pending.
    return fetchPage(*this, page, lang);
}

QCoro::Task<Result<html::Document>> SiteApi::fetchPage(SiteApi self, SitePage page, Lang lang)
{
    const QString url = self.pageUrl(page, lang);
    Result<QByteArray> body = co_await self.m_http.getPage(url);
    if (!body)
        co_return body.error();
    // The bytes are moved into the worker's lambda, and the URL goes with them to become the
    // document's base.
    auto work = [bytes = std::move(*body), url] { return html::Document::parse(bytes, QUrl(url)); };
    co_return co_await offThread(std::move(work));
}

QCoro::Task<Result<QList<Post>>> SiteApi::posts() const
{
    return fetchPosts(*this);
}

QCoro::Task<Result<QList<Post>>> SiteApi::fetchPosts(SiteApi self)
{
    Result<QByteArray> body = co_await self.m_http.get(self.m_http.siteURL() + QLatin1String(postsPath), false);
    if (!body)
        co_return body.error();
    auto work = [bytes = std::move(*body)] { return Parse::posts(bytes); };
    co_return co_await offThread(std::move(work));
}

QCoro::Task<Result<SiteApi::PostsPage>> SiteApi::postsPage(int page) const
{
    return fetchPostsPage(*this, page);
}

QCoro::Task<Result<SiteApi::PostsPage>> SiteApi::fetchPostsPage(SiteApi self, int page)
{
    // A page below 1, zero or negative included, is read as page 1, and page 1 uses the bare posts
    // path, the same URL that posts() reads.
    page = std::max(page, 1);
    QString url = self.m_http.siteURL() + QLatin1String(postsPath);
    // postsPath already holds a query, so the page joins with &: page 3 gives
    // ...per_page=30&_embed=wp:featuredmedia&page=3.
    if (page > 1)
        url += u"&page="_qs + QString::number(page);
    const Result<Http::Reply> reply = co_await self.m_http.getReply(url, false);
    if (!reply)
        co_return reply.error();
    PostsPage out;
    auto work = [bytes = reply->body] { return Parse::posts(bytes); };
    out.posts = co_await offThread(std::move(work));
    out.page = page;
    // WordPress names the number of pages in a header; without it (another
    // server, a cache that drops it) there is no telling, so no more pages.
    bool ok = false;
    const int total = reply->header("X-WP-TotalPages").trimmed().toInt(&ok);
    // The count never drops below the requested page. A header of 5 on page 2 gives 5, so hasMore
    // is true. A header of 1 on page 3 gives 3. A missing or non-numeric header gives the page
    // itself, so hasMore is false.
    out.totalPages = ok ? std::max(total, page) : page;
    co_return out;
}

QString SiteApi::postPath(qint64 id)
{
    // The _embed query asks WordPress to put the featured media into the same reply.
    return u"/wp-json/wp/v2/posts/"_qs + QString::number(id) + u"?_embed=wp:featuredmedia"_qs;
}

ApiError SiteApi::articleNotFound()
{
    // Status 404 and an empty last member; the message follows the current language.
    return ApiError{u"not_found"_qs, L::pick(u"المقال مش موجود."_qs, u"Article not found."_qs), 404, {}};
}

QCoro::Task<Result<Post>> SiteApi::post(qint64 id) const
{
    return fetchPost(*this, id);
}

QCoro::Task<Result<Post>> SiteApi::fetchPost(SiteApi self, qint64 id)
{
    const Result<QByteArray> body = co_await self.m_http.get(self.m_http.siteURL() + postPath(id), false);
    if (!body) {
        // Only a 404 is turned into not_found; every other failure passes through unchanged.
        if (body.error().status == 404)
            co_return articleNotFound();
        co_return body.error();
    }
    auto work = [bytes = *body] { return Parse::post(bytes); };
    // A reply that arrives but does not parse as an article gives badReply, not a missing article.
    if (auto found = co_await offThread(std::move(work)))
        co_return std::move(*found);
    co_return ApiError::badReply();
}

QCoro::Task<Result<QString>> SiteApi::certificateNonce(Lang lang) const
{
    return fetchNonce(*this, lang);
}

QCoro::Task<Result<QString>> SiteApi::fetchNonce(SiteApi self, Lang lang)
{
    // The page is fetched in the requested language, so the nonce comes from that language's form.
    const Result<QByteArray> page = co_await self.m_http.getPage(self.pageUrl(SitePage::verify, lang));
    if (!page)
        co_return page.error();
    auto work = [bytes = *page] { return Parse::certificateNonce(QString::fromUtf8(bytes)); };
    if (auto nonce = co_await offThread(std::move(work)))
        co_return std::move(*nonce);
    // A page that loads but has no nonce gives this error, with status 0 because no HTTP failure
    // occurred.
    co_return ApiError{u"certificate_form"_qs,
                       L::pick(u"صفحة التحقق مش متاحة دلوقتي."_qs, u"The verification page is unavailable."_qs), 0, {}};
}

QCoro::Task<Result<CertificateCheck>> SiteApi::verifyCertificate(QString number, Lang lang) const
{
    return check(*this, std::move(number), lang);
}

QCoro::Task<Result<CertificateCheck>> SiteApi::check(SiteApi self, QString number, Lang lang)
{
    // A fresh nonce is fetched for every check; if that fails, the number is never posted.
    const Result<QString> nonce = co_await fetchNonce(self, lang);
    if (!nonce)
        co_return nonce.error();
    const QMap<QString, QString> form{
        {u"action"_qs, u"verify_certificate"_qs},
        {u"certificate_number"_qs, trimSpacesAndTabs(number)},
        {u"nonce"_qs, *nonce},
    };
    const Result<Http::Reply> reply =
        co_await self.m_http.postFormReply(self.m_http.siteURL() + QLatin1String(ajaxPath), form);
    if (!reply)
        co_return reply.error();
    // WordPress answers an action nobody handles, or a refused nonce, with a
    // bare "0" or "-1", under 400 or 403 as often as under 200: that is the
    // site telling that it cannot check, whatever the status.
    const Result<CertificateCheck> parsed = Parse::certificate(reply->body);
    // The parser's certificate_unavailable error is kept whatever the status, so the user is told
    // the site cannot check rather than shown a raw HTTP error.
    const bool unavailable = !parsed && parsed.error().code == u"certificate_unavailable";
    // Example: a 403 whose body the parser reads as unavailable returns that error. Any other
    // non-2xx, such as a 500, goes to Http::error with the body. A 2xx returns the parse as it is.
    if (!unavailable && (reply->status < 200 || reply->status > 299))
        co_return Http::error(reply->status, reply->body);
    co_return parsed;
}

QCoro::Task<Result<ChatMessage>> SiteApi::ask(QString message, QString intent,
                                              QList<std::pair<QString, QString>> history, Lang lang) const
{
    // Each (role, text) pair becomes one object, kept in the order given.
    QList<json::Object> turns;
    for (const auto &[role, text] : history)
        turns.append(json::Object().set("role", role).set("text", text));
    json::Object body;
    // Any language other than English is sent as ar.
    body.set("q", message).set("intent", intent).set("lang", lang == Lang::en ? u"en"_qs : u"ar"_qs).set("history", turns);
    // Every request names the app as its source page and also carries course_id 0 and an empty hp.
    body.set("page_url", m_http.siteURL() + u"/?source=ios-app"_qs).set("page_title", u"iOS app"_qs);
    body.set("course_id", 0).set("hp", QString());
    // The body is complete before send starts, so the message and history need not outlive this
    // call.
    return send(*this, std::move(body));
}

QCoro::Task<Result<ChatMessage>> SiteApi::send(SiteApi self, json::Object body)
{
    const Result<QByteArray> reply =
        co_await self.m_http.postJSON(self.m_http.siteURL() + QLatin1String(askPath), std::move(body), false);
    if (!reply)
        co_return reply.error();
    // The answer is parsed on the calling thread; the other reads here parse on a worker.
    co_return Parse::chatAnswer(*reply);
}

} // namespace tavelin
