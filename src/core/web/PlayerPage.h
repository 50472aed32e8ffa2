#pragma once

#include <QString>
#include <QUrl>

namespace tavelin::PlayerPage {

// The address the embedded player's page runs at: one of the player's own,
// under a name reserved never to resolve, so that the site's markup (or a
// player service's) gets an origin apart from the site's: no access to the
// site's storage, and no requests that count as the site's own.
QUrl address();

// The player page with the site's address as the base its relative links
// resolve against (a base element opening the body), so that the site's
// markup finds its files where it does on the site.
QString withBase(const QString &page, const QString &siteURL);

} // namespace tavelin::PlayerPage
