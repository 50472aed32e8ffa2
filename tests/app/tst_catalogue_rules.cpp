// The catalogue's decisions: which courses a search and a category show,
// the filter pills and their taps, and the count line.

#include "common/Lang.h"
#include "courses/CatalogueModel.h"
#include "RouterAdapter.h"
#include "router/Router.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tavelin;
using namespace tavelin::app;

namespace {

Course course(qint64 id, QString title, std::optional<QString> excerpt, std::optional<QList<qint64>> categories)
{
    Course c;
    c.id = id;
    c.title = std::move(title);
    c.link = u"https://site/courses/"_qs + QString::number(id) + u'/';
    c.excerpt = std::move(excerpt);
    // A missing list leaves the course's categories at their default, while an empty list (course
    // 5) sets them present but empty, so both cases reach the filter.
    if (categories) {
        QList<Category> list;
        for (qint64 cat : *categories)
            list.append(Category{cat, u"c"_qs, std::nullopt});
        c.categories = list;
    }
    return c;
}

// Arabic and English titles, excerpts present, absent and empty, courses
// with several categories and with none.
const QList<Course> catalogue{
    course(1, u"Football Coaching Diploma"_qs, u"Tactics and match analysis"_qs, QList<qint64>{11}),
    course(2, u"Sports Nutrition"_qs, std::nullopt, QList<qint64>{12, 11}),
    course(3, u"دبلومة الطب الرياضي"_qs, u"إصابات الملاعب والتأهيل"_qs, QList<qint64>{13}),
    course(4, u"Strength & Conditioning"_qs, u"Periodisation for FOOTBALL teams"_qs, std::nullopt),
    course(5, u"Sprint mechanics"_qs, u""_qs, QList<qint64>{}),
};

// Turns the row positions CatalogueModel::filter returns into course ids, e.g. positions {0, 3}
// give {1, 4}, so the expected rows read as ids.
QList<qint64> ids(const QList<int> &indexes)
{
    QList<qint64> out;
    for (int i : indexes)
        out << catalogue[i].id;
    return out;
}

} // namespace

class TestCatalogueRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the language to English so labels compare against English text; cleanup drops the
    // override so the stored language applies again.
    void initTestCase() { L::setOverride(Lang::en); }
    void cleanupTestCase() { L::setOverride(std::nullopt); }

    void filter_data();
    void filter();
    void pills();
    void pillTaps_data();
    void pillTaps();
    void countLine();
    void contactPage();
    void modelFollowsItsInputs();
};

void TestCatalogueRules::filter_data()
{
    // A null QVariant stands for no category selected; filter() maps it to std::nullopt.
    QTest::addColumn<QVariant>("category"); // null: none selected
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("shown");

    const QVariant none;
    QTest::newRow("everything") << none << QString() << QList<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("spaces and tabs only") << none << u" \t  "_qs << QList<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("title, any case") << none << u"NUTRITION"_qs << QList<qint64>{2};
    // The leading spaces and trailing tab are trimmed: course 1 matches by title, course 4 only by
    // its upper-case excerpt.
    QTest::newRow("excerpt only, any case, trimmed") << none << u"  football\t"_qs << QList<qint64>{1, 4};
    QTest::newRow("arabic") << none << u"الطب"_qs << QList<qint64>{3};
    QTest::newRow("arabic excerpt") << none << u"التأهيل"_qs << QList<qint64>{3};
    // Inner whitespace is kept, so the double space no longer matches "Sports Nutrition".
    QTest::newRow("inner spaces are kept") << none << u"sports  nutrition"_qs << QList<qint64>{};
    QTest::newRow("a line break is not trimmed") << none << u"nutrition\n"_qs << QList<qint64>{};
    // Course 2 lists category 12 before 11 but still shows, and rows keep catalogue order, not
    // category order.
    QTest::newRow("category, in catalogue order") << QVariant(11) << QString() << QList<qint64>{1, 2};
    // Course 4 (no category list) and course 5 (empty list) are both left out when a category is
    // chosen.
    QTest::newRow("category hides courses without categories") << QVariant(13) << QString() << QList<qint64>{3};
    QTest::newRow("category and query") << QVariant(11) << u"coach"_qs << QList<qint64>{1};
    QTest::newRow("unknown category") << QVariant(99) << QString() << QList<qint64>{};
    QTest::newRow("no match") << none << u"yoga"_qs << QList<qint64>{};
}

void TestCatalogueRules::filter()
{
    QFETCH(QVariant, category);
    QFETCH(QString, query);
    QFETCH(QList<qint64>, shown);
    // A non-null value is read as a 64-bit category id, e.g. QVariant(11) gives 11.
    const std::optional<qint64> selected = category.isNull() ? std::nullopt : std::optional(category.toLongLong());
    QCOMPARE(ids(CatalogueModel::filter(catalogue, selected, query)), shown);
}

void TestCatalogueRules::pills()
{
    const QList<Category> categories{{12, u"Nutrition"_qs, 4}, {11, u"Football"_qs, std::nullopt}};
    // The "All courses" pill comes first with the total passed in and is active when nothing is
    // selected; one pill per category follows in the order given.
    QList<FilterPill> p = CatalogueModel::pillsFor(40, categories, std::nullopt);
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0], (FilterPill{u"All courses"_qs, 40, true, std::nullopt}));
    QCOMPARE(p[1], (FilterPill{u"Nutrition"_qs, 4, false, 12})); // the server's count, server order
    QCOMPARE(p[2], (FilterPill{u"Football"_qs, 0, false, 11}));  // absent count shows 0

    // Selecting 11 makes only its own pill, the third, active.
    p = CatalogueModel::pillsFor(40, categories, 11);
    QVERIFY(!p[0].active);
    QVERIFY(!p[1].active);
    QVERIFY(p[2].active);

    // A selection another screen made, with no categories loaded: no pill is
    // active, and the grid is still filtered.
    p = CatalogueModel::pillsFor(5, {}, 13);
    // With no categories loaded only the "All courses" pill exists, and it is inactive because a
    // category is selected.
    QCOMPARE(p.size(), 1);
    QVERIFY(!p[0].active);
    QCOMPARE(ids(CatalogueModel::filter(catalogue, 13, QString())), QList<qint64>{3});

    // Switched back to English at once so the later checks in this slot still compare English
    // text.
    L::setOverride(Lang::ar);
    QCOMPARE(CatalogueModel::pillsFor(0, {}, std::nullopt)[0].label, u"كل الدورات"_qs);
    L::setOverride(Lang::en);
}

void TestCatalogueRules::pillTaps_data()
{
    QTest::addColumn<QVariant>("selected");
    QTest::addColumn<QVariant>("tapped");
    QTest::addColumn<QVariant>("after");
    const QVariant none;
    QTest::newRow("all while all") << none << none << none;
    QTest::newRow("all while filtered") << QVariant(12) << none << none;
    QTest::newRow("a category") << none << QVariant(12) << QVariant(12);
    QTest::newRow("another category") << QVariant(11) << QVariant(12) << QVariant(12);
    // Tapping the pill already active clears the selection rather than keeping it.
    QTest::newRow("the active one clears") << QVariant(12) << QVariant(12) << none;
}

void TestCatalogueRules::pillTaps()
{
    QFETCH(QVariant, selected);
    QFETCH(QVariant, tapped);
    QFETCH(QVariant, after);

    // Through the router, which owns the selection.
    Router router;
    RouterAdapter qml(router);
    router.setTab(Tab::courses);
    qml.showCategory(selected);
    CatalogueModel model;
    model.setRouter(&router);
    // The model must start from the router's current selection, or choosePill would judge the tap
    // against a stale value.
    model.setCategoryValue(qml.coursesCategory());
    QSignalSpy changes(&router, &Router::coursesCategoryChanged);
    model.choosePill(tapped);
    QCOMPARE(qml.coursesCategory(), after);
    // The signal fires only on a real change: "all while all" expects none, "another category"
    // expects one.
    QCOMPARE(changes.size(), selected == after ? 0 : 1);
    // A pill tap stays on the Courses tab and pushes no page onto its stack.
    QVERIFY(router.tab() == Tab::courses);
    QVERIFY(router.stack(Tab::courses).isEmpty());
}

void TestCatalogueRules::countLine()
{
    // The numbers are kept as separate pieces so a caller can style them apart from the words.
    QCOMPARE(CatalogueModel::countLinePieces(3, 40),
             (QStringList{u"Showing "_qs, u"3"_qs, u" of "_qs, u"40"_qs, u" courses"_qs}));
    QCOMPARE(CatalogueModel::countLinePieces(1, 1).join(QString()), u"Showing 1 of 1 courses"_qs);
    // No thousands grouping: 12000 stays "12000".
    QCOMPARE(CatalogueModel::countLinePieces(1200, 12000)[3], u"12000"_qs); // no grouping
    L::setOverride(Lang::ar);
    QCOMPARE(CatalogueModel::countLinePieces(3, 40).join(QString()), u"عرض 3 من إجمالي 40 دورة"_qs);
    L::setOverride(Lang::en);

    // With a category selected the total stays the whole catalogue.
    CatalogueModel model;
    model.setCourses(catalogue);
    model.setCategory(11);
    // The shown count is bold and coloured, the total only bold; category 11 leaves 2 of the 5
    // courses.
    const QString line = model.countLine(QColor(u"#30bef0"_qs));
    QCOMPARE(line, u"Showing <b><font color=\"#30bef0\">2</font></b> of <b>5</b> courses"_qs);
}

void TestCatalogueRules::contactPage()
{
    // The contact path depends on the language: English gives "en-contact/" under the base.
    QCOMPARE(CatalogueModel::contactPage(u"https://site"_qs), u"https://site/en-contact/"_qs);
    L::setOverride(Lang::ar);
    // Arabic gives another path, percent-encoded in the URL.
    QCOMPARE(CatalogueModel::contactPage(u"https://site"_qs),
             u"https://site/%d8%aa%d9%88%d8%a7%d8%b5%d9%84-%d9%85%d8%b9%d9%86%d8%a7/"_qs);
    L::setOverride(Lang::en);
}

void TestCatalogueRules::modelFollowsItsInputs()
{
    CatalogueModel model;
    // The tester checks the model's signals and indexes stay consistent across every change below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setCourses(catalogue);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.totalCount(), 5);

    model.setQuery(u"football"_qs);
    QCOMPARE(model.shownCount(), 2);
    // "football" keeps courses 1 and 4, so row 1 holds id 4.
    QCOMPARE(model.data(model.index(1), CatalogueModel::IdRole).toLongLong(), qint64(4));
    QCOMPARE(model.data(model.index(0), CatalogueModel::CourseRole).value<CourseItem>().title(),
             u"Football Coaching Diploma"_qs);

    // The same cards after another keystroke: the grid is left alone.
    const auto before = resets.size();
    // The trailing space is trimmed, giving the same rows, so no reset is emitted.
    model.setQuery(u"football "_qs);
    QCOMPARE(resets.size(), before);

    model.setCategoryValue(QVariant(11));
    // Category 11 with "football" leaves course 1 alone; course 4 has no categories.
    QCOMPARE(model.shownCount(), 1);
    model.setQuery(QString());
    QCOMPARE(model.shownCount(), 2);
    QCOMPARE(model.totalCount(), 5);
    // No categories are loaded yet, so only the "All courses" pill is listed.
    QCOMPARE(model.pills().size(), 1);

    model.setCategories({{11, u"Football"_qs, 2}});
    QCOMPARE(model.pills().size(), 2);
    // The earlier selection of 11 carries over, so its new pill is active at once.
    QVERIFY(model.pills()[1].active);
    model.setCategoryValue(QVariant());
    QCOMPARE(model.shownCount(), 5);
}

QTEST_MAIN(TestCatalogueRules)
#include "tst_catalogue_rules.moc"
