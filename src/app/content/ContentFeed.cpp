#include "content/ContentFeed.h"

#include "AppContext.h"
#include "common/Lang.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

namespace tavelin::app {

namespace {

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
    return {};
}

template <class T>
Result<QVariant> tableOf(const Result<html::Document> &page, QList<T> (*extract)(const html::Document &))
{
    if (!page)
        return page.error();
    return QVariant::fromValue(RecordTable::of(extract(*page)));
}

} // namespace

ContentFeed::ContentFeed(QObject *parent)
    : QObject(parent), m_load(new LoadState(this)), m_items(new RecordModel(this))
{
    m_items->reset(emptyTable(m_kind));
    // The load reads the kind and id when it runs, so it is in place before
    // the screen's loader can first come on screen. The LoadState is our
    // child: it never runs the load once we are gone.
    m_load->setLoad([this] { return fetch(m_kind, m_articleId); });
    connect(m_load, &LoadState::statusChanged, this, &ContentFeed::applyValue);
    rekey();
}

void ContentFeed::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    m_items->reset(emptyTable(kind));
    Q_EMIT kindChanged();
    rekey();
}

void ContentFeed::setArticleId(qint64 id)
{
    if (m_articleId == id)
        return;
    m_articleId = id;
    Q_EMIT articleIdChanged();
    rekey();
}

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

void ContentFeed::applyValue()
{
    if (m_load->status() != LoadState::Ready)
        return;
    const QVariant value = m_load->value();
    if (value.metaType() == QMetaType::fromType<RecordTable>()) {
        m_items->reset(value.value<RecordTable>());
    } else if (value.metaType() == QMetaType::fromType<Post>()) {
        m_post = PostItem(value.value<Post>());
        Q_EMIT postChanged();
    }
}

QCoro::Task<Result<QVariant>> ContentFeed::fetch(Kind kind, qint64 articleId)
{
    AppContext *context = AppContext::current();
    if (!context)
        co_return ApiError::network(QString());
    // The model belongs to the entry and outlives every screen and task.
    AppModel *model = context->model();
    const Lang lang = L::lang();
    switch (kind) {
    case Instructors:
        co_return tableOf(co_await model->site().page(SitePage::instructors, lang), &Parse::instructors);
    case Testimonials:
        co_return tableOf(co_await model->site().page(SitePage::testimonials, lang), &Parse::reviews);
    case Gallery:
        co_return tableOf(co_await model->site().page(SitePage::gallery, lang), &Parse::gallery);
    case Library:
        co_return tableOf(co_await model->site().page(SitePage::library, lang), &Parse::library);
    case Articles: {
        // Always a fresh fetch; the model keeps the list as knownPosts, so an
        // article opened from it needs no second request.
        Result<QList<Post>> posts = co_await model->posts();
        if (!posts)
            co_return posts.error();
        co_return QVariant::fromValue(RecordTable::of(*posts));
    }
    case Article: {
        Result<Post> post = co_await model->post(articleId);
        if (!post)
            co_return post.error();
        co_return QVariant::fromValue(*post);
    }
    }
    co_return ApiError::badReply();
}

} // namespace tavelin::app
