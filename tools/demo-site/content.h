#pragma once
// The site's content: JSON data and HTML/SVG templates read from the content
// folder at start-up. Bilingual values are objects {"ar": ..., "en": ...};
// localised() picks one language out of them, recursively.
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace demo {

enum class Lang { ar, en };
inline QString langCode(Lang l) { return l == Lang::en ? QStringLiteral("en") : QStringLiteral("ar"); }

QJsonValue localised(const QJsonValue &v, Lang lang);

// Where a curriculum item sits: its course and its position in the course's items.
struct ItemPlace {
  int courseId = 0;
  int index = 0;  // in the flattened item list of the course
};

class Content {
 public:
  bool load(const QString &dir, QString *error);

  QString dir;
  QJsonObject site, home, chat;
  QJsonArray categories, courses, quizzes, instructors, posts, testimonials, gallery, books, certificates, board, accounts;

  const QJsonObject *course(int id) const;
  const QJsonObject *courseBySlug(const QString &slug) const;
  const QJsonObject *quiz(int id) const;
  QJsonObject category(int id) const;
  QJsonObject instructor(int id) const;
  // Every curriculum item of a course, topic by topic, in order.
  QList<QJsonObject> items(int courseId) const;
  const ItemPlace *item(int id) const;

  // A template file under templates/ (all are read at start-up).
  QString tmpl(const QString &name) const;

 private:
  QHash<int, int> courseIdx_, quizIdx_;
  QHash<QString, int> slugIdx_;
  QHash<int, ItemPlace> itemIdx_;
  QList<QJsonObject> courseList_, quizList_;
  QHash<QString, QString> templates_;
};

}  // namespace demo
