/*
 * Builds JSON course replies through one json::Writer. course writes a single course object whose
 * numbers all derive from its id, and generateCatalogue and generateCourse wrap one or many such
 * objects in an outer object before returning the writer's bytes. The small helpers each pair one
 * key with one value, so every member is a single call. The writer is shared and filled strictly
 * in order, so each beginObject or beginArray must meet its end before the enclosing container
 * closes.
 */
#include "CatalogueGenerator.h"

#include "json/Writer.h"

#include <QString>

namespace tavelin::bench {

namespace {

// Each helper writes the key and then its value straight after it, the order an object member
// needs.
void text(json::Writer &w, const char *key, const QString &value)
{
    w.key(key);
    w.value(value);
}

void number(json::Writer &w, const char *key, qint64 value)
{
    w.key(key);
    w.value(value);
}

void real(json::Writer &w, const char *key, double value)
{
    w.key(key);
    w.value(value);
}

void flag(json::Writer &w, const char *key, bool value)
{
    w.key(key);
    w.value(value);
}

// Writes an array of `count` strings, the stem with its index appended from 0: count 3 gives
// stem0, stem1, stem2, and count 0 or less gives an empty array.
void strings(json::Writer &w, const char *key, int count, const QString &stem)
{
    w.key(key);
    w.beginArray();
    for (int i = 0; i < count; ++i)
        w.value(stem + QString::number(i));
    w.endArray();
}

// topics and itemsPerTopic size only the curriculum; topics_count follows topics, but the lesson,
// quiz and progress counts below are fixed whatever is passed.
void course(json::Writer &w, int id, int topics = 4, int itemsPerTopic = 6)
{
    const QString base = u"https://tavelininstitute.com"_qs;
    // The course address ends in a slash, so each lesson link is built by appending lesson/<n>/ to
    // it.
    const QString slug = base + u"/courses/%d8%af%d8%a8%d9%84%d9%88%d9%85-"_qs + QString::number(id) + u'/';
    w.beginObject();
    number(w, "id", id);
    text(w, "title", u"دبلوم التدريب الرياضي المتقدم رقم "_qs + QString::number(id));
    text(w, "link", slug);
    text(w, "excerpt", u"برنامج متكامل في الإعداد البدني والتدريب الرياضي الحديث، يجمع بين النظرية والتطبيق العملي."_qs);
    text(w, "image", base + u"/wp-content/uploads/course-"_qs + QString::number(id) + u".jpg"_qs);
    w.key("categories");
    w.beginArray();
    for (int c = 0; c < 2; ++c) {
        w.beginObject();
        // Two category ids cycling through 10 to 21: id 100 gives 10 + 100 % 12 = 14, then 10 +
        // 101 % 12 = 15.
        number(w, "id", 10 + (id + c) % 12);
        text(w, "name", u"الإعداد البدني"_qs);
        number(w, "count", 14);
        w.endObject();
    }
    w.endArray();
    w.key("duration");
    w.beginObject();
    // Hours run 20 to 49 and minutes 0 to 59; id 100 gives 30 h 40 min.
    number(w, "hours", 20 + id % 30);
    number(w, "minutes", id % 60);
    w.endObject();
    number(w, "topics_count", topics);
    w.key("counts");
    w.beginObject();
    number(w, "lessons", 24);
    number(w, "quizzes", 4);
    number(w, "assignments", 2);
    w.endObject();
    number(w, "students_count", 300 + id * 7);
    w.key("rating");
    w.beginObject();
    // Averages run from 4.25 to 4.85 in steps of 0.1 by id % 7; id 100 gives 4.45, with 50
    // ratings.
    real(w, "average", 4.25 + (id % 7) / 10.0);
    number(w, "count", 40 + id % 90);
    w.endObject();
    w.key("price");
    w.beginObject();
    flag(w, "is_free", false);
    number(w, "product_id", 5000 + id);
    real(w, "regular", 2500);
    real(w, "sale", 1500);
    real(w, "current", 1500);
    text(w, "currency", u"EGP"_qs);
    text(w, "buy_url", base + u"/cart/?add-to-cart="_qs + QString::number(5000 + id));
    real(w, "intl", 99.5);
    real(w, "intl_old", 149.5);
    w.endObject();
    // Every fifth id is enrolled; id 100 is, with percent 0 and 4 of 24 items completed.
    flag(w, "is_enrolled", id % 5 == 0);
    w.key("progress");
    w.beginObject();
    number(w, "percent", id % 100);
    number(w, "completed_items", id % 24);
    number(w, "total_items", 24);
    flag(w, "is_completed", false);
    w.endObject();
    QString html;
    // The same paragraph twice, carrying an escaped ampersand and inline tags, so content_html
    // holds both entities and markup.
    for (int p = 0; p < 2; ++p)
        html += u"<p>يتناول هذا البرنامج أسس التدريب الرياضي الحديث &amp; علم وظائف الأعضاء، مع تطبيقات عملية على تخطيط الأحمال "
                u"والتدريب الفتري وقياس الأداء. <strong>يشمل</strong> دراسات حالة من الملاعب العربية.</p>\n"_qs;
    text(w, "content_html", html);
    strings(w, "benefits", 6, u"فائدة تعليمية مهمة رقم "_qs);
    strings(w, "requirements", 3, u"متطلب سابق رقم "_qs);
    strings(w, "audience", 4, u"فئة مستهدفة رقم "_qs);
    w.key("intro_video");
    w.beginObject();
    text(w, "kind", u"youtube"_qs);
    text(w, "source", u"youtube"_qs);
    text(w, "url", u"https://www.youtube.com/watch?v=abcdefghijk"_qs);
    text(w, "poster", base + u"/wp-content/uploads/poster.jpg"_qs);
    number(w, "duration_seconds", 185);
    w.endObject();
    w.key("instructors");
    w.beginArray();
    for (int i = 0; i < 2; ++i) {
        w.beginObject();
        number(w, "id", 300 + i);
        text(w, "name", u"د. مدرب رقم "_qs + QString::number(i));
        text(w, "title", u"خبير الإعداد البدني"_qs);
        text(w, "avatar", base + u"/wp-content/uploads/inst.jpg"_qs);
        w.endObject();
    }
    w.endArray();
    w.key("curriculum");
    w.beginArray();
    for (int t = 0; t < topics; ++t) {
        w.beginObject();
        number(w, "id", id * 100 + t);
        text(w, "title", u"الوحدة "_qs + QString::number(t + 1));
        text(w, "summary", u"ملخص الوحدة ومحاورها الأساسية."_qs);
        w.key("items");
        w.beginArray();
        for (int i = 0; i < itemsPerTopic; ++i) {
            w.beginObject();
            // Widened to qint64 before multiplying, since id × 1,000,000 passes the int range for
            // ids above about 2,147; id 100, topic 1, item 2 gives 100001002.
            number(w, "id", (qint64(id) * 1000 + t) * 1000 + i);
            // The last item of each topic is a quiz and the rest are lessons; only item 0 is a
            // preview, and every later item is locked.
            text(w, "type", i == itemsPerTopic - 1 ? u"quiz"_qs : u"lesson"_qs);
            text(w, "title", u"الدرس "_qs + QString::number(i + 1) + u": مقدمة في التدريب"_qs);
            number(w, "duration_seconds", 600 + i * 60);
            flag(w, "is_preview", i == 0);
            flag(w, "is_completed", false);
            flag(w, "is_locked", i > 0);
            text(w, "link", slug + u"lesson/"_qs + QString::number(i) + u'/');
            w.endObject();
        }
        w.endArray();
        w.endObject();
    }
    w.endArray();
    flag(w, "can_complete", false);
    text(w, "certificate_url", base + u"/certificate/"_qs + QString::number(id));
    w.key("announcements");
    w.beginArray();
    w.beginObject();
    number(w, "id", id);
    text(w, "title", u"موعد المحاضرة المباشرة"_qs);
    text(w, "text", u"تبدأ المحاضرة المباشرة يوم السبت الساعة 8 مساءً."_qs);
    text(w, "date", u"2026-01-10"_qs);
    w.endObject();
    w.endArray();
    w.key("reviews");
    w.beginArray();
    for (int r = 0; r < 3; ++r) {
        w.beginObject();
        // Review ids are id * 10 + r, and their ratings alternate 4, 5, 4.
        number(w, "id", id * 10 + r);
        text(w, "name", u"دارس "_qs + QString::number(r));
        real(w, "rating", 4 + r % 2);
        text(w, "text", u"دورة ممتازة ومفيدة جداً."_qs);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

} // namespace

QByteArray generateCatalogue(int count)
{
    json::Writer w;
    w.beginObject();
    w.key("courses");
    w.beginArray();
    // Ids start at 100, so count 400 writes courses 100 to 499, each with the default 4 topics of
    // 6 items; count 0 or less leaves the array empty.
    for (int i = 0; i < count; ++i)
        course(w, 100 + i);
    w.endArray();
    w.endObject();
    return w.bytes();
}

QByteArray generateCourse(int id, int topics, int itemsPerTopic)
{
    json::Writer w;
    w.beginObject();
    w.key("course");
    // Unlike the catalogue, the topic and item counts come from the caller.
    course(w, id, topics, itemsPerTopic);
    w.endObject();
    return w.bytes();
}

} // namespace tavelin::bench
