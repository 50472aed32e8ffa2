// Decoded strings share blocks; to everyone else they must behave exactly as
// QStrings of their own.

#include <QTest>

#ifndef Q_MOC_RUN
#include "json/Decoder.h"
#include "json/StringArena.h"
#include "model/Course.h"
#endif

using namespace tavelin;

namespace {

// A reply of `count` categories named "<stem> <i>".
QByteArray categories(int count, const QString &stem)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"" + (stem + u' ' + QString::number(i)).toUtf8() + "\"}";
    }
    return out + ']';
}

QString nameOf(const QString &stem, int i)
{
    return stem + u' ' + QString::number(i);
}

bool terminated(const QString &s)
{
    return s.utf16()[s.size()] == 0;
}

} // namespace

class TestStringArena : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Enough strings to fill several blocks, each one correct and
    // zero-terminated where C APIs expect it.
    void manyStringsAcrossBlocks()
    {
        const QString stem = u"الإعداد البدني والتدريب الرياضي"_qs;
        const int count = 5000; // ~35 units each: several blocks
        const auto list = json::decode<QList<Category>>(categories(count, stem));
        QVERIFY(list);
        QCOMPARE(list->size(), count);
        for (int i = 0; i < count; ++i) {
            const QString &name = list->at(i).name;
            QCOMPARE(name, nameOf(stem, i));
            QVERIFY(terminated(name));
        }
    }

    // Changing one string never shows in another, shared or not; a string
    // that outlives its reply stays intact and can still grow.
    void stringsStayIndependent()
    {
        auto list = json::decode<QList<Category>>(categories(50, u"name"_qs));
        QVERIFY(list);
        QString first = list->at(0).name;
        first.append(u" and a long tail that would run over the next strings"_qs);
        QCOMPARE(list->at(0).name, u"name 0"_qs);
        QCOMPARE(list->at(1).name, u"name 1"_qs);

        (*list)[2].name[0] = u'N';
        QCOMPARE(list->at(2).name, u"Name 2"_qs);
        QCOMPARE(list->at(3).name, u"name 3"_qs);

        QString survivor = list->at(10).name;
        QString other = list->at(11).name;
        list.reset();
        QCOMPARE(survivor, u"name 10"_qs);
        other.clear();
        // Now the only user of its block: growing in place must keep it right.
        for (int i = 0; i < 200; ++i)
            survivor.append(u'x');
        survivor.prepend(u"<<"_qs);
        QCOMPARE(survivor, u"<<name 10"_qs + QString(200, u'x'));
        QVERIFY(terminated(survivor));
        QCOMPARE(first, u"name 0 and a long tail that would run over the next strings"_qs);
    }

    // A reply that fails half-way drops the strings it had made; the block
    // must outlive them until the arena is done with it.
    void failedDecodeReleasesStrings()
    {
        QByteArray reply = categories(300, u"abc"_qs);
        reply.chop(1);
        reply += ",{\"id\":1,\"name\":null}]";
        QVERIFY(!json::decode<QList<Category>>(reply));
        // The next decode still works (and, under the sanitizers, nothing leaked).
        QCOMPARE(json::decode<QList<Category>>(categories(3, u"ok"_qs))->at(2).name, u"ok 2"_qs);
    }

    void edgeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString(u""_qs);
        QTest::newRow("escapes") << u"tab\t quote\" slash/ \\ end"_qs;
        QTest::newRow("beyond the basic plane") << u"goal 🥇 done"_qs;
        QTest::newRow("longer than a quarter block") << QString(json::StringArena::blockUnits / 4 + 10, u'ع');
        QTest::newRow("longer than a block") << QString(json::StringArena::blockUnits * 2, u'a');
    }

    void edgeTexts()
    {
        QFETCH(QString, text);
        QByteArray escaped = text.toUtf8().replace('\\', "\\\\").replace('"', "\\\"").replace('\t', "\\t");
        const auto c = json::decode<Category>("{\"id\":1,\"name\":\"" + escaped + "\"}");
        QVERIFY(c);
        QCOMPARE(c->name, text);
        QVERIFY(!c->name.isNull());
        QVERIFY(terminated(c->name));
    }

    // Outside a decode there is no arena: plain strings.
    void noArenaOutsideDecoding()
    {
        QCOMPARE(json::StringArena::current(), nullptr);
        json::StringArena arena;
        {
            json::StringArena::Scope scope(arena);
            QCOMPARE(json::StringArena::current(), &arena);
        }
        QCOMPARE(json::StringArena::current(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestStringArena)
#include "tst_string_arena.moc"
