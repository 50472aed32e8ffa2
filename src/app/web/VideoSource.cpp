/*
 * Turns whatever QML passes as a video record into a Video and works out ahead of time what the
 * box shows. member() reads one field from a JavaScript value, a map, a QObject or a gadget,
 * matched by exact type. setVideo is the only place where the content and playability change,
 * under a single videoChanged signal, so show, file, page and playable always match video.
 */
#include "web/VideoSource.h"

#include "AppContext.h"

#include <QJSValue>
#include <QMetaProperty>

namespace tavelin::app {

namespace {

// One member of a QML value as text; absent when it is missing, null or
// undefined.
std::optional<QString> member(const QVariant &value, const char *name)
{
    QVariant found;
    if (value.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue js = value.value<QJSValue>().property(QString::fromLatin1(name));
        // Undefined and null are treated as missing here, before the conversion could turn them
        // into text.
        if (!js.isUndefined() && !js.isNull())
            found = js.toVariant();
    } else if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        found = value.toMap().value(QString::fromLatin1(name));
    } else if (QObject *object = value.value<QObject *>()) {
        found = object->property(name);
    } else if (const QMetaObject *meta = value.metaType().metaObject()) {
        // A gadget: read the property on its storage.
        const int index = meta->indexOfProperty(name);
        if (index >= 0)
            found = meta->property(index).readOnGadget(value.constData());
    }
    // A QObject without the property gives an invalid variant, so the member counts as missing
    // rather than as empty text.
    if (!found.isValid() || found.isNull())
        return std::nullopt;
    // An optional member is passed on as it is, so an empty optional stays missing.
    if (found.metaType() == QMetaType::fromType<std::optional<QString>>())
        return found.value<std::optional<QString>>();
    return found.toString();
}

} // namespace

VideoSource::VideoSource(QObject *parent) : QObject(parent) {}

Video VideoSource::fromVariant(const QVariant &value)
{
    Video video;
    // A missing kind becomes empty text, while url and html keep their absence.
    video.kind = member(value, "kind").value_or(QString());
    video.url = member(value, "url");
    video.html = member(value, "html");
    return video;
}

void VideoSource::setVideo(const QVariant &video)
{
    // There is no equality check, so every assignment works out the content again and emits.
    m_video = video;
    const Video record = fromVariant(video);
    m_content = VideoLinks::content(record);
    m_playable = VideoLinks::playable(record);
    Q_EMIT videoChanged();
}

VideoSource::Show VideoSource::show() const
{
    switch (m_content.kind) {
    case VideoLinks::Content::Kind::file:
        return File;
    case VideoLinks::Content::Kind::page:
        return Page;
    case VideoLinks::Content::Kind::nothing:
        break;
    }
    return Nothing;
}

QString VideoSource::base() const
{
    AppContext *context = AppContext::of(this);
    // Empty when the object does not sit under an AppContext.
    return context ? context->model()->http().siteURL() : QString();
}

} // namespace tavelin::app
