// The router as QML sees it: tab indices, pushes by kind name, stacks as
// lists of Route values, truncation, the nullable category. It only
// translates: every effect is checked on the core router underneath.

#include "RouterAdapter.h"
#include "app/AppModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavelin;
using namespace tavelin::app;

class TestRouterAdapter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stackOperations()
    {
        Router router;
        RouterAdapter qml(router);
        router.push(Route::course(1));
        router.push(Route::quiz(3));
        router.push(Route::plain(Route::Kind::verify));

        const QVariantList stack = qml.stackOf(int(Tab::home));
        QCOMPARE(stack.size(), 3);
        QCOMPARE(stack.at(1).value<Route>(), Route::quiz(3));
        QVERIFY(qml.stackOf(-1).isEmpty());
        QVERIFY(qml.stackOf(int(allTabs.size())).isEmpty());

        // A screen's back button: cut down to its depth.
        QSignalSpy changed(&qml, &RouterAdapter::pathsChanged);
        qml.truncate(int(Tab::home), 1);
        QCOMPARE(router.stack(Tab::home), Router::Stack{Route::course(1)});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), int(Tab::home));
        qml.truncate(int(Tab::home), 5); // deeper than the stack: no change
        qml.truncate(int(Tab::home), -1);
        qml.truncate(9, 0);
        QCOMPARE(changed.count(), 1);

        // QML pushes by kind name; `web` has its own call.
        qml.pushKind(u"article"_qs, 9);
        qml.pushKind(u"register"_qs);
        qml.pushKind(u"nonsense"_qs, 1);
        qml.pushKind(u"web"_qs, 1);
        qml.pushWeb(u"https://site.example/x/"_qs, u"X"_qs, true);
        QCOMPARE(router.stack(Tab::home),
                 (Router::Stack{Route::course(1), Route::article(9), Route::plain(Route::Kind::registration),
                                Route::web(u"https://site.example/x/"_qs, u"X"_qs, true)}));

        qml.back();
        qml.afterSignIn();
        QCOMPARE(router.stack(Tab::home), (Router::Stack{Route::course(1), Route::article(9)}));
    }

    void tabAndCategory()
    {
        Router router;
        RouterAdapter qml(router);
        QSignalSpy tab(&qml, &RouterAdapter::tabChanged);
        QSignalSpy category(&qml, &RouterAdapter::coursesCategoryChanged);

        qml.setTab(int(Tab::learning));
        QVERIFY(router.tab() == Tab::learning);
        qml.setTab(7); // out of range: ignored
        qml.setTab(-1);
        QCOMPARE(qml.tab(), int(Tab::learning));
        QCOMPARE(tab.count(), 1);

        QVERIFY(qml.coursesCategory().isNull());
        router.push(Route::course(1));
        qml.showCategory(12);
        QVERIFY(router.tab() == Tab::courses);
        QCOMPARE(router.coursesCategory(), std::optional<qint64>(12));
        QCOMPARE(qml.coursesCategory().toLongLong(), 12);
        QCOMPARE(category.count(), 1);
        for (const QVariant &all : {QVariant(), QVariant::fromValue(nullptr), QVariant(u"abc"_qs)}) {
            qml.showCategory(12);
            qml.showCategory(all);
            QCOMPARE(router.coursesCategory(), std::nullopt);
            QVERIFY(qml.coursesCategory().isNull());
        }
    }
};

QTEST_GUILESS_MAIN(TestRouterAdapter)
#include "tst_router_adapter.moc"
