#pragma once
// The WordPress the suite runs against (scripts/wordpress/site start): its
// address and what fill.php says it put there. Empty when it is not running.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace tavelin::test {

struct WordPressSite {
    QString url;
    QJsonObject content;

    static WordPressSite running()
    {
        WordPressSite site;
        const QString dir = qEnvironmentVariable("TAVELIN_WORDPRESS_DIR");
        QFile url(dir + u"/url"_qs);
        QFile content(dir + u"/content.json"_qs);
        if (dir.isEmpty() || !url.open(QIODevice::ReadOnly) || !content.open(QIODevice::ReadOnly))
            return site;
        site.url = QString::fromUtf8(url.readAll()).trimmed();
        site.content = QJsonDocument::fromJson(content.readAll()).object();
        return site;
    }
    bool ok() const { return !url.isEmpty(); }
    qint64 id(const char *name) const { return content.value(QLatin1String(name)).toInteger(); }
};

} // namespace tavelin::test
