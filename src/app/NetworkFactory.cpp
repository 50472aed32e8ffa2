/*
 * Makes the QML engine's network manager with a disk cache that the manager owns and deletes.
 */
#include "NetworkFactory.h"


#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace tavelin::app {

QNetworkAccessManager *NetworkFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/images"_qs);
    // 100 × 1024 × 1024 = 104,857,600 bytes at most.
    cache->setMaximumCacheSize(100 * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}

} // namespace tavelin::app
