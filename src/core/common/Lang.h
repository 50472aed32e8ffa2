#pragma once

#include <QString>

#include <optional>

namespace tavelin {

// The two languages of the app, Egyptian Arabic first.
enum class Lang { ar, en };

QString toString(Lang lang);

// The language setting. Read from the preference store once, and again
// whenever the store's file changes, so a change shows as soon as a text is
// rebuilt without the file being opened for every text.
namespace L {

Lang lang();

// The stored string itself ("ar" when absent). Layout direction and locale
// follow this string, not `lang()`: only "ar" exactly is right-to-left.
QString storedLang();

// The text-choice rule: the English text when the language is English, else
// the Arabic one. Named `pick` so it never collides with QObject::tr.
QString pick(const QString &arabic, const QString &english);

inline bool isRightToLeft() { return storedLang() == u"ar"; }

// One process may run in another language than the stored one (the CLI's
// --lang flag). Nothing is written to the preference store.
void setOverride(std::optional<Lang> lang);

// This process wrote the preference store: the next text reads it again.
void forgetStored();

} // namespace L

} // namespace tavelin
