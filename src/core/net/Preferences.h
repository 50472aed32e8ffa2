#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <optional>

namespace tavelin {

// The app's small key-value preference store ("user", "lang", "theme").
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

    std::optional<QByteArray> user() const;
    void setUser(const QByteArray &json);
    void removeUser();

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
