#pragma once

#include "app/AppModel.h"
#include "components/LoadState.h"
#include "model/Learning.h"
#include "router/Route.h"
#include "router/Router.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// One downloadable file of a lesson, as its row reads.
struct AttachmentRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString meta MEMBER meta CONSTANT)
public:
    QString title;
    QString meta;
    bool operator==(const AttachmentRow &) const = default;
};

// The lesson as its screen draws it.
struct LessonPage {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString contentHtml MEMBER contentHtml CONSTANT)
    Q_PROPERTY(bool hasVideo MEMBER hasVideo CONSTANT)
    Q_PROPERTY(QVariantMap video MEMBER video CONSTANT)
    Q_PROPERTY(bool playable MEMBER playable CONSTANT)
    Q_PROPERTY(QString fallbackText MEMBER fallbackText CONSTANT)
    Q_PROPERTY(QVariantList attachments MEMBER attachments CONSTANT)
    Q_PROPERTY(bool hasPrevious MEMBER hasPrevious CONSTANT)
    Q_PROPERTY(bool hasNext MEMBER hasNext CONSTANT)
    Q_PROPERTY(QString nextLabel MEMBER nextLabel CONSTANT)
public:
    QString title;
    QString contentHtml;
    bool hasVideo = false;
    QVariantMap video; // kind, url, html: what the video box plays
    bool playable = false;
    QString fallbackText; // the link under a playable video
    QVariantList attachments; // AttachmentRow
    bool hasPrevious = false;
    bool hasNext = false;
    QString nextLabel;
};

// The lesson screen: loads one lesson (keyed by its id only, so signing in
// or out does not reload it), marks it complete, and leads to its video's
// fallback, its files and its neighbours.
class LessonScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(qint64 lessonId READ lessonId WRITE setLessonId NOTIFY lessonIdChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(QVariant page READ pageValue NOTIFY lessonChanged)
    Q_PROPERTY(QString title READ title NOTIFY lessonChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)

public:
    explicit LessonScreen(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    Router *router() const { return m_router; }
    void setRouter(Router *router);
    qint64 lessonId() const { return m_lessonId; }
    void setLessonId(qint64 id);
    LoadState *load() const { return m_load; }

    const std::optional<Lesson> &lesson() const { return m_lesson; }
    LessonPage page() const;
    QVariant pageValue() const { return QVariant::fromValue(page()); }
    QString title() const { return m_lesson ? m_lesson->title : QString(); }
    // `done` once completed here, else what the site said, else false.
    bool completed() const;
    bool saving() const { return m_saving; }
    QString note() const { return m_note; }

    Q_INVOKABLE void complete();
    Q_INVOKABLE void dismissNote();
    // "Watch on the website": the lesson's page, signed in.
    Q_INVOKABLE void watchOnWebsite();
    // The link under the video: YouTube outside the app, or the website.
    Q_INVOKABLE void openFallback();
    Q_INVOKABLE void openAttachment(int index);
    Q_INVOKABLE void goPrevious();
    Q_INVOKABLE void goNext();

    // The rules, for tests.
    static QString attachmentTitle(const Attachment &attachment);
    static QString attachmentMeta(const Attachment &attachment);
    // The YouTube watch page of the lesson's video; none when the video is
    // not a YouTube video with an id.
    static std::optional<QUrl> youtubeWatchUrl(const Video &video);
    // The route a neighbouring item opens.
    static Route routeFor(const ItemRef &item);
    static QString nextLabel(const ItemRef &next);
    // An attachment URL that can be handed to the system; none when it does
    // not parse.
    static std::optional<QUrl> attachmentUrl(const QString &url);

Q_SIGNALS:
    void modelChanged();
    void routerChanged();
    void lessonIdChanged();
    void lessonChanged();
    void completedChanged();
    void savingChanged();
    void noteChanged();
    // Asks the app to open a URL outside it (the app connects this to the
    // system's opener).
    void openExternally(const QUrl &url);

private:
    void loaded();
    void go(const std::optional<ItemRef> &item);
    void setSaving(bool saving);
    void setNote(QString note);
    static QCoro::Task<> completeTask(QPointer<LessonScreen> self, AppApi api, qint64 lessonId);

    QPointer<AppModel> m_model;
    QPointer<Router> m_router;
    qint64 m_lessonId = 0;
    LoadState *m_load;
    std::optional<Lesson> m_lesson;
    std::optional<bool> m_done;
    bool m_saving = false;
    QString m_note;
};

} // namespace tavelin::app
