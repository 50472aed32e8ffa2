#include "common/Lang.h"

#include "net/Preferences.h"

namespace tavelin {

namespace {
std::optional<Lang> s_override;
}

QString toString(Lang lang)
{
    return lang == Lang::en ? u"en"_qs : u"ar"_qs;
}

namespace L {

QString storedLang()
{
    if (s_override)
        return toString(*s_override);
    return Preferences().lang();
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

} // namespace L
} // namespace tavelin
