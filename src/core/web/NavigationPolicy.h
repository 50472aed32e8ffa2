#pragma once

#include <QUrl>

namespace tavelin::NavigationPolicy {

// Where the in-app browser would like an address to go: loaded in place, or
// handed to the system (and the page left as it is).
enum class Decision { allow, openExternally };

// Pages of the institute and ordinary web pages stay inside; non-web links
// (mail, telephone, messaging apps), the messaging, social and video services
// (a host of theirs or any subdomain) and PDF files go to the system.
Decision decide(const QUrl &url);

// The hosts whose links leave the app, compared as host names.
const QStringList &externalHosts();

// The web views of the app: the in-app browser, which follows the page from
// link to link, and the embedded pages (the video player, the captcha check),
// which show one page of the app's making and never move away from it.
enum class Surface { browser, embedded };

// What a view does with one navigation: load it where it was asked for (the
// page, or the frame it happens in), hand the address to the system through
// the app's one way out, or refuse it quietly.
enum class Action { load, handOut, refuse };

struct Navigation {
    QUrl url;
    // The user started it (a tap or a key on the page).
    bool userGesture = false;
    // The top frame navigates; false for a frame inside the page (an
    // embedded player, a widget).
    bool mainFrame = true;
    // The app loads the view's page itself (the page the user opened, an
    // embedded page of the app's making); a page cannot start one of these.
    bool appLoad = false;
};

// Only a navigation the user (or the app) started in the top frame reaches
// another app; a frame's own load stays in its frame (web addresses) or goes
// nowhere. The embedded pages never navigate their top frame away from the
// app's own page: what the user opens there leaves the app, the rest is
// refused.
Action decide(Surface surface, const Navigation &navigation);

// A page asks for a window of its own: only on the user's gesture, then as
// a top-frame navigation the user started.
Action newWindow(Surface surface, const QUrl &url, bool userGesture);

// The title the in-app browser shows over `page`: `title` while the page is
// on the institute's site (`siteURL`'s scheme, host and port) or not known
// yet; otherwise the page's host (with its port when it names one), in its
// ASCII form, so that a page elsewhere cannot pass for the site's.
QString barTitle(const QString &title, const QUrl &page, const QString &siteURL);

} // namespace tavelin::NavigationPolicy
