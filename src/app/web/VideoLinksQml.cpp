/*
 * Exposes the video rules to QML as static calls, turning QVariant records and optional results
 * into plain values QML can test, with empty text meaning none. paintedView loads a private media
 * library once per process and registers its QML types before it names the view file.
 */
#include "web/VideoLinksQml.h"

#include "shell/PrivateLibrary.h"
#include "text/Format.h"
#include "web/VideoLinks.h"
#include "web/VideoSource.h"

#include <QCoreApplication>
#include <QLibrary>

namespace tavelin::app {

bool VideoLinksQml::playable(const QVariant &video)
{
    return VideoLinks::playable(VideoSource::fromVariant(video));
}

QString VideoLinksQml::youtubeId(const QString &url)
{
    return VideoLinks::youtubeId(url).value_or(QString());
}

QString VideoLinksQml::vimeoEmbed(const QString &url)
{
    return VideoLinks::vimeoEmbed(url).value_or(QString());
}

QString VideoLinksQml::clock(qint64 milliseconds)
{
    // Truncates to whole seconds, so 61999 ms becomes 61 s.
    return Format::clock(milliseconds / 1000);
}

QString VideoLinksQml::paintedView()
{
    // The lambda runs once per process, so a failed load is not tried again.
    static const bool registered = [] {
        QLibrary media(privateLibrary(u"tavelin-media"_qs));
        using Register = void (*)();
        // Null when the library or its symbol cannot be found; errorString then holds the reason.
        // unload is never called, so the library stays loaded after media goes out of scope.
        const auto registerTypes = reinterpret_cast<Register>(media.resolve("tavelinRegisterMediaTypes"));
        if (!registerTypes) {
            qWarning("tavelin: the video view could not be loaded: %s", qPrintable(media.errorString()));
            return false;
        }
        registerTypes();
        return true;
    }();
    return registered ? u"SoftwareVideoView.qml"_qs : QString();
}

QString VideoLinksQml::pauseMediaScript()
{
    // Each call sits in its own try block, so one failing element or frame does not stop the rest.
    return uR"((function () {
  document.querySelectorAll('video, audio').forEach(function (m) { try { m.pause(); } catch (e) {} });
  document.querySelectorAll('iframe').forEach(function (f) {
    try {
      f.contentWindow.postMessage('{"event":"command","func":"pauseVideo","args":""}', '*');
      f.contentWindow.postMessage('{"method":"pause"}', '*');
    } catch (e) {}
  });
  return true;
})())"_qs;
}

} // namespace tavelin::app
