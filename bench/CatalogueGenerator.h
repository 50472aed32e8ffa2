#pragma once

#include <QByteArray>

namespace tavelin::bench {

// A catalogue reply {"courses": [...]} of `count` complete courses, keys in
// the site's snake_case, every optional member present: just under 4 MB for 400.
QByteArray generateCatalogue(int count);

// A course reply {"course": {...}} like those of the catalogue, with a
// curriculum of `topics` topics of `itemsPerTopic` items each.
QByteArray generateCourse(int id, int topics, int itemsPerTopic);

} // namespace tavelin::bench
