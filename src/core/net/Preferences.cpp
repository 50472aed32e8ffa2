#include "net/Preferences.h"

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
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

void Preferences::setTheme(const QString &value)
{
    write(u"theme"_qs, value);
}

std::optional<QByteArray> Preferences::user() const
{
    const QVariant v = read(u"user"_qs);
    return v.isValid() ? std::optional(v.toByteArray()) : std::nullopt;
}

void Preferences::setUser(const QByteArray &json)
{
    write(u"user"_qs, json);
}

void Preferences::removeUser()
{
    write(u"user"_qs, QVariant());
}

} // namespace tavelin
