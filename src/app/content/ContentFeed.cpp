/*
 * Loads one site content screen through its LoadState and publishes the result: record lists go
 * into the RecordModel, and one article becomes `post`. Changing the kind or article id gives the
 * load a new key through rekey, and setApp installs the load function that calls fetch. When the
 * load reports Ready, applyValue sorts the value by its meta type. The articles list also pages
 * on: fetch records the first page's counters, and loadMore with fetchMore replace the list with
 * the model's knownPosts after each further page.
 */
#include "content/ContentFeed.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

namespace tavelin::app {

namespace {

// An empty table with the kind's columns, so the list's role names fit the kind before any load
// arrives; Articles and Article share the Post columns.
RecordTable emptyTable(ContentFeed::Kind kind)
{
    switch (kind) {
    case ContentFeed::Instructors:
        return RecordTable::of(QList<StaffMember>());
    case ContentFeed::Testimonials:
        return RecordTable::of(QList<Review>());
    case ContentFeed::Gallery:
        return RecordTable::of(QList<GalleryPhoto>());
    case ContentFeed::Library:
        return RecordTable::of(QList<Book>());
    case ContentFeed::Articles:
    case ContentFeed::Article:
        return RecordTable::of(QList<Post>());
    }
    // Reached only for a value outside the enum: a table with no roles at all.
    return {};
}

// Wraps a parsed list as a QVariant holding a RecordTable and passes a failure through unchanged,
// so every page kind in fetch yields the same Result<QVariant>.
template <class T>
Result<QVariant> tableOf(const Result<QList<T>> &records)
{
    if (!records)
        return records.error();
    return QVariant::fromValue(RecordTable::of(*records));
}

} // namespace

// The list starts with the columns of the default kind, Instructors, and the load has a key from
// the start, before setApp installs anything to run.
ContentFeed::ContentFeed(QObject *parent)
    : QObject(parent), m_load(new LoadState(this)), m_items(new RecordModel(this))
{
    m_items->reset(emptyTable(m_kind));
    connect(m_load, &LoadState::statusChanged, this, &ContentFeed::applyValue);
    rekey();
}

void ContentFeed::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    // The load reads the kind and id when it runs; installed with the model,
    // it runs at once when the screen's loader is already on screen. The
    // LoadState is our child: it never runs the load once we are gone.
    m_load->setLoad(app ? LoadState::Load([this] { return fetch(QPointer<ContentFeed>(this), m_kind, m_articleId); })
                        : LoadState::Load());
    // Clearing the app installs an empty Load; the QPointer handed to fetch lets the coroutine see
    // the feed being destroyed while it waits.
    Q_EMIT appChanged();
}

void ContentFeed::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    // The list is emptied and given the new kind's columns before the key changes, so rows of the
    // old kind never show under the new kind's roles.
    m_items->reset(emptyTable(kind));
    Q_EMIT kindChanged();
    rekey();
}

// Only the key moves; the list and `post` stay as they are until a new value is applied.
void ContentFeed::setArticleId(qint64 id)
{
    if (m_articleId == id)
        return;
    m_articleId = id;
    Q_EMIT articleIdChanged();
    rekey();
}

// Examples: Articles gives "posts", Article with id 42 gives 42, and the four page kinds give the
// current language's text, so those screens get a new key when the language changes.
QVariant ContentFeed::keyFor(Kind kind, qint64 articleId)
{
    switch (kind) {
    case Articles:
        return u"posts"_qs;
    case Article:
        return articleId;
    default:
        return toString(L::lang());
    }
}

void ContentFeed::rekey()
{
    m_load->setKey(keyFor(m_kind, m_articleId));
}

// Acts only on Ready; a RecordTable replaces the list, a Post becomes `post` with the site's
// address for its links (empty without an app), and any other type is ignored.
void ContentFeed::applyValue()
{
    if (m_load->status() != LoadState::Ready)
        return;
    const QVariant value = m_load->value();
    if (value.metaType() == QMetaType::fromType<RecordTable>()) {
        m_items->reset(value.value<RecordTable>());
    } else if (value.metaType() == QMetaType::fromType<Post>()) {
        m_post = PostItem(value.value<Post>(), m_app ? m_app->http().siteURL() : QString());
        Q_EMIT postChanged();
    }
}

// Static and given the kind and id by value, so a request keeps the values it started with across
// its awaits even if the feed changes them.
QCoro::Task<Result<QVariant>> ContentFeed::fetch(QPointer<ContentFeed> self, Kind kind, qint64 articleId)
{
    // The model belongs to the entry and outlives every screen and task.
    AppModel *model = self ? self->m_app.data() : nullptr;
    // No app, or the feed already destroyed: a network failure with an empty message.
    if (!model)
        co_return ApiError::network(QString());
    // Read once, so every page of one request uses the same language.
    const Lang lang = L::lang();
    switch (kind) {
    case Instructors:
        co_return tableOf(co_await model->site().read(SitePage::instructors, lang,
                                                      [](const html::Document &page) { return Parse::instructors(page); }));
    case Testimonials:
        co_return tableOf(co_await model->site().read(SitePage::testimonials, lang, &Parse::reviews));
    case Gallery:
        co_return tableOf(co_await model->site().read(SitePage::gallery, lang, &Parse::gallery));
    case Library:
        co_return tableOf(co_await model->site().read(SitePage::library, lang, &Parse::library));
    case Articles: {
        // Always a fresh fetch of the first page; the model keeps the list as
        // knownPosts, so an article opened from it needs no second request.
        Result<SiteApi::PostsPage> first = co_await model->postsPage(1);
        if (!first)
            co_return first.error();
        // The feed may be gone after the await; the paging state is updated only when it still
        // exists, but the list is returned either way.
        if (self) {
            // Paging restarts from the first page's counters and forgets the last failure of
            // loadMore.
            self->m_page = first->page;
            self->m_totalPages = first->totalPages;
            self->m_moreError.clear();
            Q_EMIT self->pagingChanged();
        }
        co_return QVariant::fromValue(RecordTable::of(first->posts));
    }
    case Article: {
        Result<Post> post = co_await model->post(articleId);
        if (!post)
            co_return post.error();
        co_return QVariant::fromValue(*post);
    }
    }
    // Reached only for a kind outside the enum.
    co_return ApiError::badReply();
}

// Runs only for Articles with pages left, no page on its way and a Ready load, so the first page
// is in the list; example: page 2 of 5 asks for page 3.
void ContentFeed::loadMore()
{
    if (!hasMore() || m_loadingMore || m_load->status() != LoadState::Ready)
        return;
    m_loadingMore = true;
    m_moreError.clear();
    Q_EMIT pagingChanged();
    // Not awaited: the task updates the paging state itself when it ends.
    fetchMore(QPointer<ContentFeed>(this), m_page + 1);
}

QCoro::Task<> ContentFeed::fetchMore(QPointer<ContentFeed> self, int page)
{
    AppModel *model = self ? self->m_app.data() : nullptr;
    // Without an app the flag is cleared at once, so the screen does not show a page on its way
    // forever.
    if (!model) {
        if (self) {
            self->m_loadingMore = false;
            Q_EMIT self->pagingChanged();
        }
        co_return;
    }
    const Result<SiteApi::PostsPage> more = co_await model->postsPage(page);
    // The feed may have been destroyed during the request.
    if (!self)
        co_return;
    if (more) {
        self->m_page = more->page;
        self->m_totalPages = more->totalPages;
        // The model has added the page to knownPosts, once each.
        self->m_items->reset(RecordTable::of(model->knownPosts()));
    } else {
        // On failure the page counter and the list stay as they were, so the next loadMore asks
        // for the same page again.
        self->m_moreError = ApiError::describe(more.error());
    }
    self->m_loadingMore = false;
    Q_EMIT self->pagingChanged();
}

} // namespace tavelin::app
