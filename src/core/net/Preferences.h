#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <optional>

namespace tavelin {

// The app's small key-value preference store: "lang", "theme", and per site
// (by its origin, see siteOrigin) the signed-in user's record.
// A thin view over one QSettings file shared by the app and tavelin-cli;
// cheap to create, so callers make one where they need it.
class Preferences
{
public:
    Preferences();

    QString lang() const; // "ar" when absent
    void setLang(const QString &value);

    std::optional<QString> theme() const;
    void setTheme(const QString &value);

    // The stored user record of the site with this origin.
    std::optional<QByteArray> user(const QString &origin) const;
    void setUser(const QString &origin, const QByteArray &json);
    void removeUser(const QString &origin);
    // The one record of the versions that kept a single user for every site.
    std::optional<QByteArray> legacyUser() const;
    void removeLegacyUser();

    // A sign-out on that site could not remove its token from the secure
    // store; the next start tries again.
    bool removalPending(const QString &origin) const;
    void setRemovalPending(const QString &origin, bool pending);

    // Where the store lives (for diagnostics).
    QString fileName() const { return m_settings.fileName(); }

private:
    QVariant read(const QString &key) const;
    // An invalid value removes the key. Every write reaches the file at once,
    // so the CLI and the app see each other's changes.
    void write(const QString &key, const QVariant &value);

    QSettings m_settings;
};

} // namespace tavelin
