/*
 * Drives the lesson screen: a LoadState fetches the lesson by id, loaded() stores it once the load
 * is Ready, and page() turns the stored lesson into the gadget QML draws. complete() starts
 * completeTask, which records success in m_done or a failure in the note, with saving raised until
 * the request ends. The other invokables lead to the video's fallback, an attachment or a
 * neighbouring item, either through the Router or by emitting openExternally. The static helpers
 * hold the text and URL rules and need no screen.
 */
#include "learning/LessonScreen.h"

#include "course/CourseAction.h"

#include "common/Lang.h"
#include "net/Session.h"
#include "web/VideoLinks.h"

#include <QUrlQuery>

namespace tavelin::app {

namespace {

// Wraps the fetched lesson in a QVariant for LoadState; an API failure passes through as the
// error.
QCoro::Task<Result<QVariant>> fetchLesson(AppApi api, qint64 id)
{
    Result<Lesson> lesson = co_await api.lesson(id);
    if (!lesson)
        co_return lesson.error();
    co_return QVariant::fromValue(std::move(lesson).value());
}

// The load's result when the screen or its model is gone: a network error with an empty message.
QCoro::Task<Result<QVariant>> noModel()
{
    co_return ApiError::network(QString());
}

// True only for a value that is both present and non-empty.
bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

LessonScreen::LessonScreen(QObject *parent) : QObject(parent), m_load(new LoadState(this))
{
    // The closure holds a QPointer, so a load run after the screen is destroyed, or before a model
    // is set, yields noModel's error instead of touching the screen.
    m_load->setLoad([self = QPointer<LessonScreen>(this)]() {
        if (!self || !self->m_model)
            return noModel();
        return fetchLesson(self->m_model->api(), self->m_lessonId);
    });
    // Every status change reaches loaded(), which ignores all but Ready.
    connect(m_load, &LoadState::statusChanged, this, &LessonScreen::loaded);
    // Seeds the key with the initial id; setLessonId replaces it on each change.
    m_load->setKey(m_lessonId);
}

void LessonScreen::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void LessonScreen::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

void LessonScreen::setLessonId(qint64 id)
{
    if (m_lessonId == id)
        return;
    m_lessonId = id;
    Q_EMIT lessonIdChanged();
    // m_lessonId is assigned before setKey because the load closure reads the id from the screen,
    // not from the key.
    m_load->setKey(id);
}

void LessonScreen::loaded()
{
    // Only a Ready load replaces the lesson; any other status keeps the last lesson on screen.
    if (m_load->status() != LoadState::Ready)
        return;
    m_lesson = m_load->value().value<Lesson>();
    Q_EMIT lessonChanged();
    // completed() falls back to the lesson's own flag, so it may change with the lesson.
    Q_EMIT completedChanged();
}

bool LessonScreen::completed() const
{
    // A completion saved on this screen takes precedence over the site's isCompleted; without a
    // lesson the result is false.
    if (m_done)
        return *m_done;
    return m_lesson && m_lesson->isCompleted.value_or(false);
}

QString LessonScreen::attachmentTitle(const Attachment &attachment)
{
    if (!attachment.title.isEmpty())
        return attachment.title;
    // The file name, as the last component of the path (a trailing slash
    // does not make an empty one), percent-decoded.
    const QUrl url(attachment.url);
    // An invalid URL is used as raw text, undecoded. Example: "files/My%20Notes.pdf/" decodes to
    // "files/My Notes.pdf/", loses the slash, and yields "My Notes.pdf"; text with no slash is
    // returned whole, since lastIndexOf gives -1.
    QString path = url.isValid() ? url.path(QUrl::FullyDecoded) : attachment.url;
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString LessonScreen::attachmentMeta(const Attachment &attachment)
{
    QStringList parts;
    // Example: ext "pdf" and size "2 MB" give "PDF · 2 MB"; with neither, the meta is empty.
    if (present(attachment.ext))
        parts.append(attachment.ext->toUpper());
    if (present(attachment.size))
        parts.append(*attachment.size);
    return parts.join(u" · "_qs);
}

std::optional<QUrl> LessonScreen::youtubeWatchUrl(const Video &video)
{
    // A watch link needs all three: a youtube kind, a url, and an id that VideoLinks extracts.
    if (video.kind != u"youtube" || !video.url)
        return std::nullopt;
    const std::optional<QString> id = VideoLinks::youtubeId(video.url);
    if (!id)
        return std::nullopt;
    QUrl url(u"https://www.youtube.com/watch"_qs);
    // The id goes in as the v query item through QUrlQuery rather than being pasted into the
    // string.
    QUrlQuery query;
    query.addQueryItem(u"v"_qs, *id);
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

Route LessonScreen::routeFor(const ItemRef &item)
{
    return app::routeFor(item.id, item.type, item.link, item.title);
}

QString LessonScreen::nextLabel(const ItemRef &next)
{
    // Any type other than quiz counts as a lesson; L::pick chooses the Arabic or English label.
    return next.type == u"quiz" ? L::pick(u"الاختبار التالي"_qs, u"Next quiz"_qs)
                                : L::pick(u"الدرس التالي"_qs, u"Next lesson"_qs);
}

std::optional<QUrl> LessonScreen::attachmentUrl(const QString &text)
{
    // StrictMode rejects loosely formed input, and scheme-less or relative URLs are refused, so
    // only absolute URLs reach openExternally.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isRelative())
        return std::nullopt;
    return url;
}

LessonPage LessonScreen::page() const
{
    LessonPage out;
    // Without a lesson this returns the default gadget: empty strings, false flags and no
    // attachments.
    if (!m_lesson)
        return out;
    const Lesson &l = *m_lesson;
    out.title = l.title;
    out.contentHtml = l.contentHtml.value_or(QString());
    if (l.video) {
        out.hasVideo = true;
        out.video = QVariantMap{{u"kind"_qs, l.video->kind},
                                {u"url"_qs, l.video->url.value_or(QString())},
                                {u"html"_qs, l.video->html.value_or(QString())}};
        out.playable = VideoLinks::playable(*l.video);
        // Uses the same kind-and-id test as youtubeWatchUrl, so the text names YouTube when
        // openFallback would open it there.
        const bool youtube = l.video->kind == u"youtube" && VideoLinks::youtubeId(l.video->url).has_value();
        out.fallbackText = youtube ? L::pick(u"الفيديو مش شغّال؟ افتحه في يوتيوب"_qs, u"Video not playing? Open it in YouTube"_qs)
                                   : L::pick(u"الفيديو مش شغّال؟ شاهده من الموقع"_qs,
                                             u"Video not playing? Watch it on the website"_qs);
    }
    // Rows keep the lesson's attachment order, so the index QML passes to openAttachment picks the
    // same file.
    for (const Attachment &a : l.attachments.value_or(QList<Attachment>()))
        out.attachments.append(QVariant::fromValue(AttachmentRow{attachmentTitle(a), attachmentMeta(a)}));
    out.hasPrevious = l.previous.has_value();
    out.hasNext = l.next.has_value();
    if (l.next)
        out.nextLabel = nextLabel(*l.next);
    return out;
}

void LessonScreen::complete()
{
    // Ignored without a lesson or model, while a save is pending, or once completed, so repeated
    // taps send one request.
    if (!m_lesson || m_saving || completed() || !m_model)
        return;
    setSaving(true);
    // Started without being awaited; it gets a QPointer and its own api and id.
    completeTask(QPointer<LessonScreen>(this), m_model->api(), m_lesson->id);
}

QCoro::Task<> LessonScreen::completeTask(QPointer<LessonScreen> self, AppApi api, qint64 lessonId)
{
    const Result<Done> done = co_await api.completeLesson(lessonId);
    // Stops if the screen was destroyed while the request was pending.
    if (!self)
        co_return;
    // Success marks the lesson done locally without reloading it; a failure leaves completion as
    // it was and shows the described error.
    if (done) {
        self->m_done = true;
        Q_EMIT self->completedChanged();
    } else {
        self->setNote(ApiError::describe(done.error()));
    }
    // Saving ends on both outcomes.
    self->setSaving(false);
}

void LessonScreen::dismissNote()
{
    setNote(QString());
}

void LessonScreen::watchOnWebsite()
{
    if (m_lesson && m_router)
        m_router->push(Route::web(m_lesson->link, m_lesson->title, true));
}

void LessonScreen::openFallback()
{
    if (!m_lesson || !m_lesson->video)
        return;
    // Any other video, or a YouTube link without a usable id, opens the website instead.
    if (const std::optional<QUrl> watch = youtubeWatchUrl(*m_lesson->video))
        Q_EMIT openExternally(*watch);
    else
        watchOnWebsite();
}

void LessonScreen::openAttachment(int index)
{
    // The index is checked against the lesson's own list; an out-of-range index or a URL
    // attachmentUrl refuses does nothing.
    if (!m_lesson || !m_lesson->attachments || index < 0 || index >= m_lesson->attachments->size())
        return;
    if (const std::optional<QUrl> url = attachmentUrl(m_lesson->attachments->at(index).url))
        Q_EMIT openExternally(*url);
}

void LessonScreen::goPrevious()
{
    if (m_lesson)
        go(m_lesson->previous);
}

void LessonScreen::goNext()
{
    if (m_lesson)
        go(m_lesson->next);
}

void LessonScreen::go(const std::optional<ItemRef> &item)
{
    // Nothing happens when the neighbour is absent or no router is set.
    if (!item || !m_router)
        return;
    // The neighbour takes this lesson's place on the stack.
    m_router->back();
    m_router->push(routeFor(*item));
}

void LessonScreen::setSaving(bool saving)
{
    // Both setters emit only on an actual change.
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void LessonScreen::setNote(QString note)
{
    if (m_note == note)
        return;
    m_note = std::move(note);
    Q_EMIT noteChanged();
}

} // namespace tavelin::app
