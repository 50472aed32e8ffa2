#pragma once

#include <QUrl>

namespace tavelin::NavigationPolicy {

// What the in-app browser does with a navigation: load it in place, or hand
// the address to the system (and leave the page as it is).
enum class Decision { allow, openExternally };

// The policy of the in-app browser, for every navigation including the first
// load and navigations inside frames. Pages of the institute and ordinary web
// pages stay inside; non-web links (mail, telephone, messaging apps), the
// messaging, social and video services (a host of theirs or any subdomain)
// and PDF files go to the system.
Decision decide(const QUrl &url);

// The hosts whose links leave the app, compared as host names.
const QStringList &externalHosts();

} // namespace tavelin::NavigationPolicy
