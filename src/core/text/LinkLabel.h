#pragma once

#include <QString>
#include <QStringView>

namespace tavelin::LinkLabel {

// A link's label from the site without the arrow it may carry at either end
// ("كل الدورات ←", "All courses →", "« Back", "More >>"), for a view that
// draws its own arrow. Arrows inside the label stay; a label that is only an
// arrow comes back empty.
QString withoutArrows(QStringView label);

} // namespace tavelin::LinkLabel
