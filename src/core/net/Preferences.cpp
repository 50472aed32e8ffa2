#include "net/Preferences.h"

namespace tavelin {

Preferences::Preferences()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs)
{
}

QString Preferences::lang() const
{
    return m_settings.value(u"lang"_qs, u"ar"_qs).toString();
}

void Preferences::setLang(const QString &value)
{
    m_settings.setValue(u"lang"_qs, value);
    m_settings.sync();
}

std::optional<QString> Preferences::theme() const
{
    const QVariant v = m_settings.value(u"theme"_qs);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void Preferences::setTheme(const QString &value)
{
    m_settings.setValue(u"theme"_qs, value);
    m_settings.sync();
}

std::optional<QByteArray> Preferences::user() const
{
    const QVariant v = m_settings.value(u"user"_qs);
    if (!v.isValid())
        return std::nullopt;
    return v.toByteArray();
}

void Preferences::setUser(const QByteArray &json)
{
    m_settings.setValue(u"user"_qs, json);
    m_settings.sync();
}

void Preferences::removeUser()
{
    m_settings.remove(u"user"_qs);
    m_settings.sync();
}

} // namespace tavelin
