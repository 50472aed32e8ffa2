// The decisions behind the shared components: wrapping rows, stars, prices,
// progress, the discount badge, the WhatsApp link and the loader's states.

#include "common/Lang.h"
#include "components/CardRules.h"
#include "components/FlowLayout.h"
#include "components/LoadState.h"
#include "components/PriceInfo.h"
#include "router/Contact.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <qcoro/qcorosignal.h>

using namespace tavelin;
using namespace tavelin::app;

// Registers std::optional<Price> with Qt's meta-type system, so price_data can declare a column of
// it and price can QFETCH it from the data table.
Q_DECLARE_METATYPE(std::optional<Price>)

namespace {

// One pending load the test finishes by hand.
class Gate : public QObject
{
    Q_OBJECT
public:
    // Finishes the run and lets its continuation run to the end.
    void finish(Result<QVariant> result)
    {
        // Stores the result before emitting, so it is already in place when the continuation that
        // awaits finished() calls result().
        m_result = std::move(result);
        Q_EMIT finished();
        // A fixed three passes of the event loop, not a wait for a condition, so any queued
        // resumption and the LoadState's own handling of the outcome can run before the test
        // checks status or value.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Dereferences the stored result. It is only meaningful after finish has set it, which is when
    // the load lambda reads it.
    Result<QVariant> result() const { return *m_result; }
Q_SIGNALS:
    // Carries no payload: the outcome travels through m_result, and the load coroutine in Harness
    // awaits this signal through qCoro.
    void finished();

private:
    // Stays empty until finish runs.
    std::optional<Result<QVariant>> m_result;
};

// A LoadState whose every run waits on a gate of its own.
struct Harness {
    // Each test drives this loader through setActive, setKey, reload and retry, and checks its
    // status, value and error.
    LoadState state;
    // One gate per run, in the order the runs started, so gates[n] is the n-th run. Tests count it
    // to see how many runs began and index it to finish a chosen run, in any order.
    QList<Gate *> gates;
    // Declared last, so it is destroyed first, and every gate, parented to it, is deleted with it.
    QObject owner;

    Harness()
    {
        // Each call makes a fresh gate, so every run the LoadState starts can be finished on its
        // own, out of order and late, which the stale-run tests need.
        state.setLoad([this]() -> QCoro::Task<Result<QVariant>> {
            auto *gate = new Gate;
            // The gate is owned by owner, so the test never deletes gates itself.
            gate->setParent(&owner);
            gates.append(gate);
            // Suspends this run until the test calls finish on its gate.
            co_await qCoro(gate, &Gate::finished);
            // Hands the stored result back to the LoadState as the outcome of this run.
            co_return gate->result();
        });
    }
    // A successful result that wraps the string in a QVariant, so tests can compare value() with
    // QVariant(v).
    static Result<QVariant> ok(QString v) { return QVariant(v); }
    // A failing result, built from ApiError::network, which stands for a load made while offline.
    static Result<QVariant> offline() { return ApiError::network(u"offline"_qs); }
};

// Gives each width the same height h, e.g. {60, 30} with h 20 becomes (60, 20), (30, 20).
QList<QSizeF> widths(const QList<qreal> &ws, qreal h = 20)
{
    QList<QSizeF> out;
    for (qreal w : ws)
        out.append({w, h});
    return out;
}

} // namespace

class TestComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the language to English, so the localized strings ("Free", "outside Egypt", "20% off")
    // compare as written. discountBadge switches to Arabic and back.
    void initTestCase() { L::setOverride(Lang::en); }

    void flowMeasure_data();
    void flowMeasure();
    void flowPlace();

    void stars_data();
    void stars();
    void reviewStarsAndProgressAreClamped();
    void price_data();
    void price();
    void discountBadge_data();
    void discountBadge();
    void whatsapp_data();
    void whatsapp();

    void loaderFirstFailureThenRetry();
    void loaderSilentReload();
    void loaderKeyChangeKeepsContentAndDropsStaleRun();
    void loaderReappearanceReloads();
};

void TestComponents::flowMeasure_data()
{
    QTest::addColumn<QList<QSizeF>>("children");
    QTest::addColumn<qreal>("width");
    // The expected heights count the spacing between rows too: two rows of 20 give 20 + 8 + 20 =
    // 48.
    QTest::addColumn<QSizeF>("size");
    // 60 + 8 + 30 = 98 fits in 100; 50 wraps.
    QTest::newRow("two rows") << widths({60, 30, 50}) << 100.0 << QSizeF(98, 48);
    // A child wider than the available width still takes a row of its own, and the reported width
    // is capped at 100, not 150.
    QTest::newRow("one wide child stays, width capped") << widths({150}) << 100.0 << QSizeF(100, 20);
    // 46 + 8 + 46 = 100 exactly, so the row is not broken and the height is one row of 20.
    QTest::newRow("exact fit does not wrap") << widths({46, 46}) << 100.0 << QSizeF(100, 20);
    // No children measure as a zero size, with no spacing added.
    QTest::newRow("empty") << QList<QSizeF>{} << 100.0 << QSizeF(0, 0);
    // Row one is max(10, 30) = 30 high, row two is 12, so the height is 30 + 8 + 12 = 50. The
    // widths are as in "two rows".
    QTest::newRow("rows take their tallest child")
        << QList<QSizeF>{{60, 10}, {30, 30}, {50, 12}} << 100.0 << QSizeF(98, 50);
}

void TestComponents::flowMeasure()
{
    QFETCH(QList<QSizeF>, children);
    QFETCH(qreal, width);
    QFETCH(QSizeF, size);
    // The third argument, 8, is the spacing, used both between children in a row and between rows.
    QCOMPARE(FlowLayout::measure(children, width, 8), size);
    // Unbounded: one row as wide as everything.
    if (!children.isEmpty() && children.size() == 3)
        QCOMPARE(FlowLayout::measure(children, std::nullopt, 8).width(), 60 + 8 + 30 + 8 + 50.0);
}

void TestComponents::flowPlace()
{
    // Starting at the rectangle's corner (10, 5): the second child goes at 10 + 60 + 8 = 78. The
    // third would end at 78 + 30 + 8 + 50 = 166, past 110, so it wraps to y = 5 + 20 + 8 = 33.
    const auto at = FlowLayout::place(widths({60, 30, 50}), QRectF(10, 5, 100, 200), 8);
    QCOMPARE(at, (QList<QPointF>{{10, 5}, {78, 5}, {10, 33}}));
    // A child wider than the rectangle on an empty row stays there; the next wraps.
    const auto wide = FlowLayout::place(widths({150, 20}), QRectF(0, 0, 100, 100), 8);
    // The first child fills row 0 alone. The next one wraps to y = 20 + 8 = 28.
    QCOMPARE(wide, (QList<QPointF>{{0, 0}, {0, 28}}));
}

void TestComponents::stars_data()
{
    QTest::addColumn<double>("average");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QStringList>("symbols");
    // Symbol names for a full, a half and an empty star.
    const QString f = u"star.fill"_qs, h = u"star.leadinghalf.filled"_qs, e = u"star"_qs;
    // The expected rows match rounding the average to the nearest half star: 3.7 → 3.5, 3.8 → 4,
    // 4.24 → 4, 4.25 → 4.5, 0.2 → 0.
    QTest::newRow("3.7: three, a half, one empty") << 3.7 << qint64(10) << QStringList{f, f, f, h, e};
    QTest::newRow("3.8: four and one empty") << 3.8 << qint64(10) << QStringList{f, f, f, f, e};
    QTest::newRow("4.24: four and one empty") << 4.24 << qint64(3) << QStringList{f, f, f, f, e};
    QTest::newRow("4.25: four and a half") << 4.25 << qint64(3) << QStringList{f, f, f, f, h};
    QTest::newRow("5") << 5.0 << qint64(1) << QStringList{f, f, f, f, f};
    QTest::newRow("0.2 with ratings: all empty") << 0.2 << qint64(1) << QStringList{e, e, e, e, e};
    // A count of zero or less gives no symbols at all, whatever the average.
    QTest::newRow("count 0: no ratings yet") << 4.5 << qint64(0) << QStringList{};
    QTest::newRow("negative count") << 4.5 << qint64(-1) << QStringList{};
}

void TestComponents::stars()
{
    QFETCH(double, average);
    QFETCH(qint64, count);
    QFETCH(QStringList, symbols);
    QCOMPARE(CardRules::starSymbols(Rating{average, count}), symbols);
    // An absent rating gives an empty list as well.
    QCOMPARE(CardRules::starSymbols(std::nullopt), QStringList{});
}

void TestComponents::reviewStarsAndProgressAreClamped()
{
    // Review stars are clamped to 0..5, e.g. −2 → 0 and 9 → 5.
    QCOMPARE(CardRules::reviewStars(-2), 0);
    QCOMPARE(CardRules::reviewStars(3), 3);
    QCOMPARE(CardRules::reviewStars(9), 5);
    // progressFraction takes a percentage and clamps it to 0..1: 40 → 0.4, 135 → 1.0, −5 → 0.0.
    QCOMPARE(CardRules::progressFraction(135), 1.0);
    QCOMPARE(CardRules::progressFraction(-5), 0.0);
    QCOMPARE(CardRules::progressFraction(40), 0.4);
}

void TestComponents::price_data()
{
    // Needs the Q_DECLARE_METATYPE at the top of the file.
    QTest::addColumn<std::optional<Price>>("price");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("intl");
    QTest::addColumn<QString>("struck");

    // Positional builder: isFree, current, regular, sale, currency, intl. Fields left out stay
    // unset.
    auto p = [](std::optional<bool> isFree, std::optional<double> current, std::optional<double> regular = {},
                std::optional<double> sale = {}, std::optional<QString> currency = {},
                std::optional<double> intl = {}) {
        Price x;
        x.isFree = isFree;
        x.current = current;
        x.regular = regular;
        x.sale = sale;
        x.currency = currency;
        x.intl = intl;
        return std::optional<Price>(x);
    };
    // A missing price counts as free, with all display strings empty.
    QTest::newRow("no price") << std::optional<Price>() << true << "" << "" << "" << "";
    // isFree wins over a current amount: the price still shows as free.
    QTest::newRow("isFree with a current") << p(true, 500) << true << "" << "" << "" << "";
    QTest::newRow("no current") << p(std::nullopt, std::nullopt) << true << "" << "" << "" << "";
    // With no currency given, "EGP" is expected.
    QTest::newRow("priced") << p(false, 500) << false << "500" << "EGP" << "" << "";
    // Under English, amounts get a thousands separator: 1500 → "1,500".
    QTest::newRow("EGP named") << p(false, 1500, {}, {}, u"EGP"_qs) << false << "1,500" << "EGP" << "" << "";
    QTest::newRow("USD as it is") << p(false, 20, {}, {}, u"USD"_qs) << false << "20" << "USD" << "" << "";
    // A sale below the regular price strikes out the regular price with its currency: "500 EGP".
    QTest::newRow("on sale") << p(false, 400, 500, 400) << false << "400" << "EGP" << "" << "500 EGP";
    // No strike-through unless the sale is below the regular price, or when there is no regular
    // price (next row).
    QTest::newRow("sale equal to regular") << p(false, 500, 500, 500) << false << "500" << "EGP" << "" << "";
    QTest::newRow("sale without regular") << p(false, 400, {}, 400) << false << "400" << "EGP" << "" << "";
    // The price abroad gets a dollar prefix: 20 → "$20".
    QTest::newRow("outside Egypt") << p(false, 500, {}, {}, {}, 20) << false << "500" << "EGP" << "$20" << "";
}

void TestComponents::price()
{
    QFETCH(std::optional<Price>, price);
    QFETCH(bool, free);
    QFETCH(QString, amount);
    QFETCH(QString, currency);
    QFETCH(QString, intl);
    QFETCH(QString, struck);
    const PriceInfo info = PriceInfo::from(price);
    QCOMPARE(info.free, free);
    // freeText is "Free" in every row, whether or not the price is free.
    QCOMPARE(info.freeText, u"Free"_qs);
    QCOMPARE(info.amount, amount);
    QCOMPARE(info.currency, currency);
    QCOMPARE(info.intl, intl);
    // The "outside Egypt" label appears only alongside a non-empty price abroad.
    QCOMPARE(info.intlLabel, intl.isEmpty() ? QString() : u"outside Egypt"_qs);
    QCOMPARE(info.struck, struck);
}

void TestComponents::discountBadge_data()
{
    QTest::addColumn<std::optional<double>>("regular");
    QTest::addColumn<std::optional<double>>("sale");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    // (500 − 400) / 500 = 20 %.
    QTest::newRow("20% off") << std::optional(500.0) << std::optional(400.0) << "20% off" << "خصم 20%";
    // 1 / 1000 = 0.1 %, which rounds to 0. The badge is still shown, because the sale is below the
    // regular price.
    QTest::newRow("999 of 1000 rounds to 0") << std::optional(1000.0) << std::optional(999.0) << "0% off" << "خصم 0%";
    QTest::newRow("no sale") << std::optional(500.0) << std::optional<double>() << "" << "";
    // A sale that is not below the regular price gives no badge.
    QTest::newRow("sale not below") << std::optional(500.0) << std::optional(500.0) << "" << "";
}

void TestComponents::discountBadge()
{
    QFETCH(std::optional<double>, regular);
    QFETCH(std::optional<double>, sale);
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    Price p;
    p.regular = regular;
    p.sale = sale;
    // current is the sale price when there is one, else the regular one, as a real price would
    // carry.
    p.current = sale ? sale : regular;
    QCOMPARE(CardRules::discountBadge(p), english);
    // The Arabic check, then back to English, so the nullopt check and later tests run in English.
    L::setOverride(Lang::ar);
    QCOMPARE(CardRules::discountBadge(p), arabic);
    L::setOverride(Lang::en);
    // No price gives an empty badge.
    QCOMPARE(CardRules::discountBadge(std::nullopt), QString());
}

void TestComponents::whatsapp_data()
{
    QTest::addColumn<QString>("text");
    // An empty message must still produce a text item (checked below), decoded back to an empty
    // string.
    QTest::newRow("empty") << QString();
    QTest::newRow("Arabic") << u"عايز أسأل عن دورة"_qs;
    // '+', '=', '&', '#' and '%' would break the query if they were not encoded.
    QTest::newRow("reserved characters") << u"a+b=c & d#e 100%"_qs;
}

void TestComponents::whatsapp()
{
    QFETCH(QString, text);
    const QUrl url = Contact::whatsapp(text);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), u"https"_qs);
    QCOMPARE(url.path(), u"/send/"_qs);
    // Fully decoded, so each value compares against the raw text, including the reserved
    // characters.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // Exactly two items, phone first and then text, in that order.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].first, u"phone"_qs);
    QVERIFY(!items[0].second.isEmpty());
    // The phone number holds digits only, with no '+' or separators.
    QVERIFY(std::all_of(items[0].second.begin(), items[0].second.end(), [](QChar c) { return c.isDigit(); }));
    QCOMPARE(items[1].first, u"text"_qs);
    QCOMPARE(items[1].second, text);
}

void TestComponents::loaderFirstFailureThenRetry()
{
    Harness h;
    // The status is already Loading, but no run has started (the gate list is empty).
    QCOMPARE(h.state.status(), LoadState::Loading);
    QVERIFY(h.gates.isEmpty()); // nothing runs before the loader is on screen
    // Becoming active starts the first run.
    h.state.setActive(true);
    QCOMPARE(h.gates.size(), 1);
    // A first load that fails has no content to fall back on, so the status turns Failed with an
    // error text.
    h.gates[0]->finish(Harness::offline());
    QCOMPARE(h.state.status(), LoadState::Failed);
    QVERIFY(!h.state.error().isEmpty());

    // retry counts attempts and starts a new run right away.
    h.state.retry();
    QCOMPARE(h.state.attempt(), 1);
    QCOMPARE(h.state.status(), LoadState::Loading); // the spinner replaces the panel
    QCOMPARE(h.gates.size(), 2);
    h.gates[1]->finish(Harness::ok(u"list"_qs));
    QCOMPARE(h.state.status(), LoadState::Ready);
    QCOMPARE(h.state.value(), QVariant(u"list"_qs));
}

void TestComponents::loaderSilentReload()
{
    Harness h;
    h.state.setActive(true);
    h.gates[0]->finish(Harness::ok(u"old"_qs));
    // Created after the first load, so it counts only status changes caused by the reloads below.
    QSignalSpy status(&h.state, &LoadState::statusChanged);

    // A reload while Ready starts a run (gates[1]) but keeps the status Ready.
    h.state.reload();
    QCOMPARE(h.state.status(), LoadState::Ready); // no spinner
    // A failed reload keeps the old value and never leaves Ready, so the spy sees no change.
    h.gates[1]->finish(Harness::offline());
    QCOMPARE(h.state.status(), LoadState::Ready); // no error either
    QCOMPARE(h.state.value(), QVariant(u"old"_qs));
    QCOMPARE(status.count(), 0);

    h.state.reload();
    // A successful reload replaces the value.
    h.gates[2]->finish(Harness::ok(u"new"_qs));
    QCOMPARE(h.state.value(), QVariant(u"new"_qs));
}

void TestComponents::loaderKeyChangeKeepsContentAndDropsStaleRun()
{
    Harness h;
    // Setting a key before activation starts no run: after the next key change there are 2 gates,
    // not 3.
    h.state.setKey(1);
    h.state.setActive(true);
    h.gates[0]->finish(Harness::ok(u"one"_qs));

    // A new key while active starts a new run and keeps the old content on screen.
    h.state.setKey(2);
    QCOMPARE(h.gates.size(), 2);
    QCOMPARE(h.state.status(), LoadState::Ready);
    QCOMPARE(h.state.value(), QVariant(u"one"_qs)); // old content until the new value

    h.state.setKey(3); // cancels the run for key 2
    QCOMPARE(h.gates.size(), 3);
    // The newest run finishes first; its value is taken.
    h.gates[2]->finish(Harness::ok(u"three"_qs));
    QCOMPARE(h.state.value(), QVariant(u"three"_qs));
    h.gates[1]->finish(Harness::ok(u"two"_qs)); // late and stale: dropped
    QCOMPARE(h.state.value(), QVariant(u"three"_qs));

    // The same for a first load: a stale failure cannot show the error panel.
    Harness first;
    // Activation starts run 0; the key change then starts run 1, which supersedes it.
    first.state.setActive(true);
    first.state.setKey(u"b"_qs);
    // Run 0's failure is stale, so the status stays Loading instead of Failed.
    first.gates[0]->finish(Harness::offline());
    QCOMPARE(first.state.status(), LoadState::Loading);
    first.gates[1]->finish(Harness::ok(u"b"_qs));
    QCOMPARE(first.state.status(), LoadState::Ready);
}

void TestComponents::loaderReappearanceReloads()
{
    Harness h;
    h.state.setActive(true);
    h.gates[0]->finish(Harness::ok(u"a"_qs));
    // Going inactive starts nothing.
    h.state.setActive(false);
    QCOMPARE(h.gates.size(), 1);
    // Coming back starts a new run, but in place: the status stays Ready with the old content.
    h.state.setActive(true);
    QCOMPARE(h.gates.size(), 2);
    QCOMPARE(h.state.status(), LoadState::Ready);

    // Disappearing cancels the run in flight.
    h.state.setActive(false);
    // Run 1 was started before the loader went inactive, so its late value is dropped and "a"
    // stays.
    h.gates[1]->finish(Harness::ok(u"late"_qs));
    QCOMPARE(h.state.value(), QVariant(u"a"_qs));
}

// A QCoreApplication is enough: the tests need only an event loop for the coroutines and signals.
QTEST_GUILESS_MAIN(TestComponents)
#include "tst_components.moc"
