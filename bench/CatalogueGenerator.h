#pragma once

#include <QByteArray>

namespace tavelin::bench {

// A catalogue reply {"courses": [...]} of `count` complete courses, keys in
// the site's snake_case, every optional member present: just under 4 MB for 400.
QByteArray generateCatalogue(int count);

} // namespace tavelin::bench
