#pragma once

#include "common/Lang.h"
#include "common/OffThread.h"
#include "common/Result.h"
#include "html/Document.h"
#include "net/Http.h"
#include "site/Certificate.h"
#include "site/Chat.h"
#include "site/Post.h"
#include "site/SitePage.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <type_traits>
#include <utility>

namespace tavelin {

// Reads of the institute's public website: its pages, its articles, the
// certificate check and the assistant. A small value holding its own copy of
// the shared HTTP client; none of its requests carries the app token.
class SiteApi
{
public:
    static constexpr auto postsPath = "/wp-json/wp/v2/posts?per_page=30&_embed=wp:featuredmedia";
    static constexpr auto ajaxPath = "/wp-admin/admin-ajax.php";
    static constexpr auto askPath = "/wp-json/tn-chat/v1/ask";

    SiteApi() = default;
    explicit SiteApi(Http http) : m_http(std::move(http)) {}

    const Http &http() const { return m_http; }

    // siteURL + the page's path for the language, appended as it stands.
    QString pageUrl(SitePage page, Lang lang) const;

    // Downloads the page (never cached) and parses it with the page URL as
    // base, so relative links resolve. Bytes that are not UTF-8 become U+FFFD.
    QCoro::Task<Result<html::Document>> page(SitePage page, Lang lang) const;
    // The page read into records by `extract` (Parse::home, Parse::library,
    // ...). The parse and the extraction run on a worker thread, so a big
    // page never holds up the screens; what comes back is plain values.
    template <class Extract> auto read(SitePage page, Lang lang, Extract extract) const
    {
        return readTask(*this, page, lang, std::move(extract));
    }

    // The newest articles (at most 30), in the site's order.
    QCoro::Task<Result<QList<Post>>> posts() const;

    // One page of the articles, newest first, 30 to a page (page 1 is what
    // `posts` reads), with the number of pages the site says it has.
    struct PostsPage {
        QList<Post> posts;
        int page = 1;
        int totalPages = 1;
        bool hasMore() const { return page < totalPages; }
    };
    QCoro::Task<Result<PostsPage>> postsPage(int page) const;

    // One article by its id, whether or not it is among the newest. A site
    // that says there is no such article (404) gives "not_found".
    QCoro::Task<Result<Post>> post(qint64 id) const;
    static QString postPath(qint64 id);
    static ApiError articleNotFound();

    // Fetches the verification page for a fresh nonce and posts the number
    // with it. Both requests share the client's cookie jar, so a session
    // cookie the page sets goes with the post.
    QCoro::Task<Result<CertificateCheck>> verifyCertificate(QString number, Lang lang) const;

    // Only the first half of verifyCertificate: the nonce on the verification
    // page, or the "certificate_form" error. Lets `check` test the page
    // without submitting a number.
    QCoro::Task<Result<QString>> certificateNonce(Lang lang) const;

    // `history` holds (role, text) pairs, oldest first; role is "user" or
    // "assistant".
    QCoro::Task<Result<ChatMessage>> ask(QString message, QString intent, QList<std::pair<QString, QString>> history,
                                         Lang lang) const;

    // The number as the site expects it: spaces and tabs at either end removed.
    // Line breaks are kept; the site decides what to make of them.

private:
    static QCoro::Task<Result<html::Document>> fetchPage(SiteApi self, SitePage page, Lang lang);
    template <class Extract>
    static auto readTask(SiteApi self, SitePage page, Lang lang, Extract extract)
        -> QCoro::Task<Result<std::invoke_result_t<Extract &, const html::Document &>>>
    {
        const QString url = self.pageUrl(page, lang);
        Result<QByteArray> body = co_await self.m_http.getPage(url);
        if (!body)
            co_return body.error();
        auto work = [bytes = std::move(*body), url, extract]() mutable {
            return extract(html::Document::parse(bytes, QUrl(url)));
        };
        co_return co_await offThread(std::move(work));
    }
    static QCoro::Task<Result<QList<Post>>> fetchPosts(SiteApi self);
    static QCoro::Task<Result<PostsPage>> fetchPostsPage(SiteApi self, int page);
    static QCoro::Task<Result<Post>> fetchPost(SiteApi self, qint64 id);
    static QCoro::Task<Result<QString>> fetchNonce(SiteApi self, Lang lang);
    static QCoro::Task<Result<CertificateCheck>> check(SiteApi self, QString number, Lang lang);
    static QCoro::Task<Result<ChatMessage>> send(SiteApi self, json::Object body);

    Http m_http;
};

} // namespace tavelin
