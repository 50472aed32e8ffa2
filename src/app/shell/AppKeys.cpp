/*
 * Carries the find and reload shortcuts from the window to the screens as signals, and builds the
 * shortcut list for the More screen. A find request also leaves a pending flag, so a screen
 * created after the signal was sent can still claim it through takeFind.
 */
#include "AppKeys.h"

#include "common/Lang.h"

#include <QVariantMap>

namespace tavelin::app {

AppKeys::AppKeys(QObject *parent) : QObject(parent) {}

void AppKeys::find()
{
    m_findPending = true;
    Q_EMIT findRequested();
}

bool AppKeys::takeFind()
{
    // std::exchange returns the old flag and clears it in one step, so only the first caller after
    // a find sees true.
    return std::exchange(m_findPending, false);
}

void AppKeys::reload()
{
    Q_EMIT reloadRequested();
}

QVariantList AppKeys::help()
{
    using L::pick;
    auto row = [](const QString &keys, const QString &action) {
        return QVariantMap{{u"keys"_qs, keys}, {u"action"_qs, action}};
    };
    return {
        row(u"Alt+←"_qs, pick(u"رجوع للشاشة اللي قبلها"_qs, u"Back to the previous screen"_qs)),
        row(pick(u"زر الرجوع في الماوس"_qs, u"Mouse back button"_qs), pick(u"رجوع برضه"_qs, u"Back, too"_qs)),
        row(u"Ctrl+1 … Ctrl+5"_qs,
            pick(u"الرئيسية، الدورات، دوراتي، المساعد، المزيد"_qs, u"Home, Courses, My learning, Assistant, More"_qs)),
        row(u"Ctrl+F"_qs, pick(u"البحث في الدورات"_qs, u"Search the courses"_qs)),
        row(u"F5 · Ctrl+R"_qs, pick(u"إعادة تحميل الشاشة"_qs, u"Reload the screen"_qs)),
    };
}

} // namespace tavelin::app
