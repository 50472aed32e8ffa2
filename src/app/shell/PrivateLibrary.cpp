/*
 * Picks the path for one of the app's own libraries by testing whether its .so file sits beside
 * the executable.
 */
#include "PrivateLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tavelin::app {

QString privateLibrary(const QString &name)
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString beside = bin + u'/' + name;
    // Only the test spells out the lib prefix and .so suffix; both returned paths keep the bare
    // name.
    if (QFileInfo::exists(bin + u"/lib"_qs + name + u".so"_qs))
        return beside;
    return bin + u"/" TAVELIN_PRIVATE_LIBDIR "/"_qs + name;
}

} // namespace tavelin::app
