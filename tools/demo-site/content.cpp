/*
 * Loads the content folder into memory and answers lookups on it. load() reads a fixed list of
 * JSON files into the public arrays and objects. It then builds hash indexes that map course ids,
 * slugs, item ids and quiz ids to positions, and reads each file under templates/ into a
 * name-to-text map. course(), courseBySlug() and quiz() return pointers into copied object lists
 * and item() into its index, while category() and instructor() scan their arrays. Every index is
 * filled only in load(), so it must run before any lookup.
 */
#include "content.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace demo {

// An object with exactly the two keys ar and en is a bilingual value; it is replaced by its entry
// for lang, which is localised in turn. Any other object or array is rebuilt with every member
// localised, and scalars pass through. Example: {"title":{"ar":"x","en":"Run"}} with Lang::en
// gives {"title":"Run"}, but an object holding ar, en and a third key stays an object.
QJsonValue localised(const QJsonValue &v, Lang lang) {
  if (v.isObject()) {
    const QJsonObject o = v.toObject();
    if (o.size() == 2 && o.contains(QLatin1String("ar")) && o.contains(QLatin1String("en")))
      return localised(o.value(langCode(lang)), lang);
    QJsonObject out;
    for (auto it = o.begin(); it != o.end(); ++it) out.insert(it.key(), localised(it.value(), lang));
    return out;
  }
  if (v.isArray()) {
    QJsonArray out;
    for (const QJsonValue &e : v.toArray()) out.append(localised(e, lang));
    return out;
  }
  return v;
}

// Fails with a message naming the path when the file cannot be opened or its top level is not a
// JSON object.
static bool readJson(const QString &path, QJsonObject *out, QString *error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  if (!doc.isObject()) {
    *error = QStringLiteral("%1: %2").arg(path, pe.errorString());
    return false;
  }
  *out = doc.object();
  return true;
}

bool Content::load(const QString &d, QString *error) {
  dir = d;
  QJsonObject o;
  // Each entry names a file, the member of its top-level object to take, and the array it fills.
  // instructors.json is read twice, once for instructors and once for board, and a missing member
  // leaves an empty array.
  struct Part {
    const char *file;
    const char *member;
    QJsonArray *target;
  };
  const Part arrays[] = {
      {"categories.json", "categories", &categories}, {"courses.json", "courses", &courses},
      {"quizzes.json", "quizzes", &quizzes},          {"instructors.json", "instructors", &instructors},
      {"posts.json", "posts", &posts},                {"testimonials.json", "testimonials", &testimonials},
      {"gallery.json", "photos", &gallery},           {"books.json", "books", &books},
      {"certificates.json", "certificates", &certificates}, {"instructors.json", "board", &board},
      {"accounts.json", "accounts", &accounts},
  };
  for (const Part &p : arrays) {
    if (!readJson(dir + QLatin1Char('/') + QLatin1String(p.file), &o, error)) return false;
    *p.target = o.value(QLatin1String(p.member)).toArray();
  }
  if (!readJson(dir + QStringLiteral("/site.json"), &site, error)) return false;
  if (!readJson(dir + QStringLiteral("/home.json"), &home, error)) return false;
  if (!readJson(dir + QStringLiteral("/chat.json"), &chat, error)) return false;

  // One counter runs across all topics of a course, so ItemPlace.index equals the item's position
  // in items(courseId). When ids or slugs repeat, the course inserted last wins.
  for (int i = 0; i < courses.size(); ++i) {
    const QJsonObject c = courses[i].toObject();
    const int id = c.value(QLatin1String("id")).toInt();
    courseIdx_.insert(id, i);
    slugIdx_.insert(c.value(QLatin1String("slug")).toString(), i);
    int n = 0;
    for (const QJsonValue &t : c.value(QLatin1String("curriculum")).toArray())
      for (const QJsonValue &it : t.toObject().value(QLatin1String("items")).toArray())
        itemIdx_.insert(it.toObject().value(QLatin1String("id")).toInt(), ItemPlace{id, n++});
  }
  for (int i = 0; i < quizzes.size(); ++i) quizIdx_.insert(quizzes[i].toObject().value(QLatin1String("id")).toInt(), i);
  for (const QJsonValue &v : courses) courseList_.append(v.toObject());
  for (const QJsonValue &v : quizzes) quizList_.append(v.toObject());
  const QDir tdir(dir + QStringLiteral("/templates"));
  for (const QString &name : tdir.entryList(QDir::Files)) {
    QFile f(tdir.filePath(name));
    // Templates are keyed by bare file name. A file that fails to open is skipped, so tmpl()
    // returns an empty string for it.
    if (f.open(QIODevice::ReadOnly)) templates_.insert(name, QString::fromUtf8(f.readAll()));
  }
  return true;
}

const QJsonObject *Content::course(int id) const {
  auto it = courseIdx_.find(id);
  return it == courseIdx_.end() ? nullptr : &courseList_[*it];
}

const QJsonObject *Content::courseBySlug(const QString &slug) const {
  auto it = slugIdx_.find(slug);
  if (it == slugIdx_.end()) return nullptr;
  return &courseList_[*it];
}

const QJsonObject *Content::quiz(int id) const {
  auto it = quizIdx_.find(id);
  return it == quizIdx_.end() ? nullptr : &quizList_[*it];
}

QJsonObject Content::category(int id) const {
  for (const QJsonValue &v : categories)
    if (v.toObject().value(QLatin1String("id")).toInt() == id) return v.toObject();
  return {};
}

QJsonObject Content::instructor(int id) const {
  for (const QJsonValue &v : instructors)
    if (v.toObject().value(QLatin1String("id")).toInt() == id) return v.toObject();
  return {};
}

QList<QJsonObject> Content::items(int courseId) const {
  QList<QJsonObject> out;
  const QJsonObject *c = course(courseId);
  if (!c) return out;
  for (const QJsonValue &t : c->value(QLatin1String("curriculum")).toArray())
    for (const QJsonValue &it : t.toObject().value(QLatin1String("items")).toArray()) out.append(it.toObject());
  return out;
}

const ItemPlace *Content::item(int id) const {
  auto it = itemIdx_.find(id);
  return it == itemIdx_.end() ? nullptr : &*it;
}

QString Content::tmpl(const QString &name) const {
  return templates_.value(name);
}

}  // namespace demo
