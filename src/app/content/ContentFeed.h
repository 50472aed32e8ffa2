#pragma once

#include "app/AppModel.h"
#include "common/Result.h"
#include "components/LoadState.h"
#include "content/PostItem.h"
#include "content/RecordModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// What one site content screen loads and shows: a page of the site turned
// into records (instructors, reviews, photos, books), the articles, or one
// article. Owns the screen's LoadState, keyed as the screen must reload:
// the page screens by the language, the articles by the fixed "posts", an
// article by its id. The records reach QML as `items` (lists) or `post`.
class ContentFeed : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The app model; nothing loads before it is set.
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(qint64 articleId READ articleId WRITE setArticleId NOTIFY articleIdChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(tavelin::app::RecordModel *items READ items CONSTANT)
    Q_PROPERTY(tavelin::app::PostItem post READ post NOTIFY postChanged)
    // The articles list reads on, a page at a time, as it is scrolled to its
    // end: whether the site has more, whether a page is on its way, and the
    // failure of the last attempt (empty when none).
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY pagingChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY pagingChanged)
    Q_PROPERTY(QString moreError READ moreError NOTIFY pagingChanged)

public:
    enum Kind { Instructors, Testimonials, Gallery, Library, Articles, Article };
    Q_ENUM(Kind)

    explicit ContentFeed(QObject *parent = nullptr);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    qint64 articleId() const { return m_articleId; }
    void setArticleId(qint64 id);

    LoadState *load() const { return m_load; }
    RecordModel *items() const { return m_items; }
    PostItem post() const { return m_post; }
    bool hasMore() const { return m_kind == Articles && m_page < m_totalPages; }
    bool loadingMore() const { return m_loadingMore; }
    QString moreError() const { return m_moreError; }

    // The next page of articles, added to the list; nothing while one is on
    // its way or when the site has no more.
    Q_INVOKABLE void loadMore();

    // The loader key of a screen kind.
    static QVariant keyFor(Kind kind, qint64 articleId);

Q_SIGNALS:
    void appChanged();
    void kindChanged();
    void articleIdChanged();
    void postChanged();
    void pagingChanged();

private:
    void rekey();
    void applyValue();
    static QCoro::Task<Result<QVariant>> fetch(QPointer<ContentFeed> self, Kind kind, qint64 articleId);
    static QCoro::Task<> fetchMore(QPointer<ContentFeed> self, int page);

    QPointer<AppModel> m_app;
    Kind m_kind = Instructors;
    qint64 m_articleId = 0;
    LoadState *m_load;
    RecordModel *m_items;
    PostItem m_post;
    int m_page = 1;
    int m_totalPages = 1;
    bool m_loadingMore = false;
    QString m_moreError;
};

} // namespace tavelin::app
