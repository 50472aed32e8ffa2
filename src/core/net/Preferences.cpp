/*
 * Reads and writes the app's preferences in one user-scope INI settings file, with each site's
 * entries under a key built from its percent-encoded origin. Reads go straight to the settings.
 * Every change goes through write, which removes the key when the value is invalid, syncs the file
 * at once and then calls L::forgetStored().
 */
#include "net/Preferences.h"

#include "common/Lang.h"

namespace tavelin {

Preferences::Preferences()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs)
{
}

QVariant Preferences::read(const QString &key) const
{
    return m_settings.value(key);
}

void Preferences::write(const QString &key, const QVariant &value)
{
    if (value.isValid())
        m_settings.setValue(key, value);
    else
        m_settings.remove(key);
    m_settings.sync();
    L::forgetStored();
}

QString Preferences::lang() const
{
    const QVariant v = read(u"lang"_qs);
    return v.isValid() ? v.toString() : u"ar"_qs;
}

void Preferences::setLang(const QString &value)
{
    write(u"lang"_qs, value);
}

std::optional<QString> Preferences::theme() const
{
    const QVariant v = read(u"theme"_qs);
    // Unlike lang, an absent theme has no default and gives no value.
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

void Preferences::setTheme(const QString &value)
{
    write(u"theme"_qs, value);
}

namespace {
// A settings key of its own for each site: the origin percent-encoded, so its
// slashes do not open settings groups.
QString siteKey(const char *group, const QString &origin)
{
    return QLatin1String(group) + u'/' + QString::fromLatin1(origin.toUtf8().toPercentEncoding());
}
} // namespace

std::optional<QByteArray> Preferences::user(const QString &origin) const
{
    const QVariant v = read(siteKey("users", origin));
    return v.isValid() ? std::optional(v.toByteArray()) : std::nullopt;
}

void Preferences::setUser(const QString &origin, const QByteArray &json)
{
    write(siteKey("users", origin), json);
}

void Preferences::removeUser(const QString &origin)
{
    // An invalid QVariant makes write delete the key.
    write(siteKey("users", origin), QVariant());
}

std::optional<QByteArray> Preferences::legacyUser() const
{
    const QVariant v = read(u"user"_qs);
    return v.isValid() ? std::optional(v.toByteArray()) : std::nullopt;
}

void Preferences::removeLegacyUser()
{
    write(u"user"_qs, QVariant());
}

bool Preferences::removalPending(const QString &origin) const
{
    // A missing key reads as false.
    return read(siteKey("tokenRemovalPending", origin)).toBool();
}

void Preferences::setRemovalPending(const QString &origin, bool pending)
{
    // Clearing removes the key rather than storing false, so the file holds an entry only for
    // origins still pending.
    write(siteKey("tokenRemovalPending", origin), pending ? QVariant(true) : QVariant());
}

} // namespace tavelin
