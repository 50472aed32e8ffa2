#include "common/Lang.h"

#include "net/Preferences.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>

namespace tavelin {

namespace {
std::optional<Lang> s_override;

// The stored setting, read once and again only when the preference file
// changes (the More screen or tavelin-cli wrote it): every text of every
// screen asks for it, and opening the settings file each time cost more
// than the texts themselves.
//
// "lang=ar" and "lang=en" have the same size, and a file system stamps
// times coarsely (a second on some): two writes inside one tick leave the
// same time and size behind. So a value read while the file was that
// fresh is not trusted; it is read again until the file has aged past any
// tick, after which a later write must move its time. Until then it is
// read again at most every 100 ms, not for every text: a switch made by
// another process shows within that, one made here at once (forgetStored).
struct StoredLang {
    QMutex mutex;
    QString path;
    bool known = false;
    bool existed = false;
    QDateTime modified;
    qint64 size = -1;
    bool racy = false;
    QElapsedTimer sinceRead;
    QString value;
};

constexpr qint64 kCoarsestTickMs = 2000;
constexpr qint64 kRacyRereadMs = 100;

StoredLang &stored()
{
    static StoredLang s;
    return s;
}

QString readStoredLang()
{
    StoredLang &s = stored();
    const QMutexLocker lock(&s.mutex);
    if (s.path.isEmpty())
        s.path = Preferences().fileName();
    const QFileInfo info(s.path);
    const bool exists = info.exists();
    const QDateTime modified = exists ? info.lastModified() : QDateTime();
    const qint64 size = exists ? info.size() : -1;
    const bool recheck = s.racy && s.sinceRead.hasExpired(kRacyRereadMs);
    if (!s.known || recheck || exists != s.existed || modified != s.modified || size != s.size) {
        const QDateTime readAt = QDateTime::currentDateTimeUtc();
        s.value = Preferences().lang();
        s.known = true;
        s.sinceRead.start();
        s.existed = exists;
        s.modified = modified;
        s.size = size;
        s.racy = exists && modified.msecsTo(readAt) < kCoarsestTickMs;
    }
    return s.value;
}
} // namespace

QString toString(Lang lang)
{
    return lang == Lang::en ? u"en"_qs : u"ar"_qs;
}

namespace L {

QString storedLang()
{
    if (s_override)
        return toString(*s_override);
    return readStoredLang();
}

Lang lang()
{
    return storedLang() == u"en" ? Lang::en : Lang::ar;
}

QString pick(const QString &arabic, const QString &english)
{
    return lang() == Lang::en ? english : arabic;
}

void setOverride(std::optional<Lang> lang)
{
    s_override = lang;
}

void forgetStored()
{
    StoredLang &s = stored();
    const QMutexLocker lock(&s.mutex);
    s.known = false;
}

} // namespace L
} // namespace tavelin
