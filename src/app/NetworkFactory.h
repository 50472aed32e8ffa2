#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace tavelin::app {

// The QML engine's network access (remote images) with a disk cache under
// the app's cache directory, so pictures seen once show at once next time.
class NetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};

} // namespace tavelin::app
