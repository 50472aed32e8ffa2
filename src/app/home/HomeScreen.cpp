/*
 * Feeds the home tab. One LoadState fetches the site's home sections and another the course
 * catalogue, and their status changes land in setSections and coursesSettled. Sections are the
 * list rows. Courses are not rows; they feed grid and continueCourseItem, and each change to them
 * bumps m_coursesRevision and emits coursesChanged so bindings read them again. setApp installs
 * both loads, so nothing is fetched before a model is set.
 */
#include "home/HomeScreen.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "common/Lang.h"
#include "components/CourseItem.h"
#include "net/Session.h"
#include "site/parse/ParseHome.h"

namespace tavelin::app {

namespace {

// Never returns an error: a missing model, a failed read or an empty result all give
// Parse::fallbackHome().
QCoro::Task<Result<QVariant>> loadSections(QPointer<AppModel> model)
{
    // The page is fetched in the language the tree was built in.
    const Lang lang = L::lang();
    QList<HomeSection> sections;
    if (model) {
        const SiteApi site = model->site();
        Result<QList<HomeSection>> read = co_await site.read(SitePage::home, lang, &Parse::home);
        if (read)
            sections = std::move(*read);
    }
    if (sections.isEmpty())
        sections = Parse::fallbackHome();
    co_return QVariant::fromValue(sections);
}

QCoro::Task<Result<QVariant>> loadCourses(QPointer<AppModel> model)
{
    // No model gives an empty list rather than an error.
    if (!model)
        co_return QVariant::fromValue(QList<Course>());
    Result<QList<Course>> courses = co_await model->courses();
    if (!courses)
        co_return courses.error();
    co_return QVariant::fromValue(std::move(courses).value());
}

} // namespace

HomeScreen::HomeScreen(QObject *parent) : HomeScreen(nullptr, parent) {}

HomeScreen::HomeScreen(AppModel *model, QObject *parent)
    : QAbstractListModel(parent), m_sectionsLoad(new LoadState(this)), m_coursesLoad(new LoadState(this))
{
    connect(m_sectionsLoad, &LoadState::statusChanged, this, [this] {
        if (m_sectionsLoad->status() == LoadState::Ready)
            setSections(m_sectionsLoad->value().value<QList<HomeSection>>());
    });
    connect(m_coursesLoad, &LoadState::statusChanged, this, &HomeScreen::coursesSettled);
    setApp(model);
}

void HomeScreen::setApp(AppModel *app)
{
    if (m_model == app)
        return;
    // Drops every connection from the old session to this screen, so the former model's user
    // changes stop arriving.
    if (m_model)
        disconnect(&m_model->session(), nullptr, this, nullptr);
    m_model = app;
    if (app) {
        // The continue card is the signed-in student's: it goes with the
        // sign-out at once, not with the catalogue's reload (which may fail
        // offline and leave the student's courses in place).
        connect(&app->session(), &Session::userChanged, this, &HomeScreen::coursesChanged);
        // The course records carry the student's enrolment and progress: a
        // change of user drops them until the reload brings the new ones.
        m_coursesLoad->followSession(&app->session());
    } else {
        m_coursesLoad->followSession(nullptr);
    }
    // Installed once the model is here: a tab already on screen loads now.
    QPointer<AppModel> guarded(app);
    // With no app, both loads get a default-constructed Load.
    m_sectionsLoad->setLoad(app ? LoadState::Load([guarded] { return loadSections(guarded); }) : LoadState::Load());
    m_coursesLoad->setLoad(app ? LoadState::Load([guarded] { return loadCourses(guarded); }) : LoadState::Load());
    Q_EMIT appChanged();
    // coursesChanged fires here too, because the continue card depends on the model's sign-in
    // state.
    Q_EMIT coursesChanged();
}

void HomeScreen::coursesSettled()
{
    // Ready clears the error and takes the list. Failed keeps the old courses and records the
    // error. Loading with no value yet drops stale courses, as after a change of user; with no
    // courses held, it emits nothing.
    switch (m_coursesLoad->status()) {
    case LoadState::Ready:
        m_coursesError.clear();
        setCourses(m_coursesLoad->value().value<QList<Course>>());
        break;
    case LoadState::Failed:
        m_coursesError = m_coursesLoad->error();
        ++m_coursesRevision;
        Q_EMIT coursesChanged();
        break;
    case LoadState::Loading:
        if (!m_coursesLoad->hasValue() && !m_courses.isEmpty()) {
            m_courses.clear();
            ++m_coursesRevision;
            Q_EMIT coursesChanged();
        }
        break;
    }
}

int HomeScreen::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant HomeScreen::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HomeSection &s = m_sections[index.row()];
    switch (role) {
    case KindRole:
        return s.kind();
    case SectionRole:
        return QVariant::fromValue(HomeSectionItem(s));
    case FollowsStatsRole:
        return s.as<HomeSection::Stats>() != nullptr;
    }
    return {};
}

QHash<int, QByteArray> HomeScreen::roleNames() const
{
    return {{KindRole, "kind"}, {SectionRole, "section"}, {FollowsStatsRole, "isStats"}};
}

void HomeScreen::setSections(QList<HomeSection> sections)
{
    // The same page again (every return to the tab) keeps the blocks as they
    // are, carousels included.
    if (m_loaded && sections == m_sections)
        return;
    beginResetModel();
    m_sections = std::move(sections);
    endResetModel();
    // loaded turns true with the first set of sections and never goes back.
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
    // Only a site page is announced. The built-in home, compared by value, is not.
    if (m_sections != Parse::fallbackHome()) {
        if (AppContext *context = AppContext::of(this))
            context->announceHomeSections();
    }
}

void HomeScreen::setCourses(QList<Course> courses)
{
    // Always bumps the revision, even for an equal list, so bound grids rebuild.
    m_courses = std::move(courses);
    ++m_coursesRevision;
    Q_EMIT coursesChanged();
}

QVariantList HomeScreen::grid(const QStringList &links) const
{
    QVariantList out;
    for (const Course &c : gridCourses(m_courses, links))
        out.append(QVariant::fromValue(CourseItem(c)));
    return out;
}

QVariant HomeScreen::continueCourseItem() const
{
    const bool signedIn = m_model && m_model->session().signedIn();
    const auto course = continueCourse(m_courses, signedIn);
    return course ? QVariant::fromValue(CourseItem(*course)) : QVariant();
}

// Example: "/Courses/Web-Design/?ref=home" gives "courses/web-design".
QString HomeScreen::normalisedLink(const QString &link)
{
    const qsizetype q = link.indexOf(u'?');
    QStringView page = QStringView(link).left(q < 0 ? link.size() : q);
    while (page.startsWith(u'/'))
        page = page.mid(1);
    while (page.endsWith(u'/'))
        page.chop(1);
    return page.toString().toLower();
}

QList<Course> HomeScreen::gridCourses(const QList<Course> &courses, const QStringList &links)
{
    QList<Course> out;
    if (!links.isEmpty()) {
        QList<QString> keys;
        keys.reserve(courses.size());
        for (const Course &c : courses)
            keys.append(normalisedLink(c.link));
        for (const QString &link : links) {
            // indexOf takes the first course whose key matches, so duplicate catalogue links
            // resolve to the earliest. Links that match nothing are skipped.
            const qsizetype at = keys.indexOf(normalisedLink(link));
            if (at >= 0)
                out.append(courses[at]);
        }
    }
    if (out.isEmpty())
        out = courses.mid(0, 9);
    return out;
}

std::optional<Course> HomeScreen::continueCourse(const QList<Course> &courses, bool signedIn)
{
    if (!signedIn)
        return std::nullopt;
    // Catalogue order decides. A missing isEnrolled counts as not enrolled, and a course without
    // progress is skipped.
    for (const Course &c : courses) {
        if (c.isEnrolled.value_or(false) && c.progress && !c.progress->isCompleted)
            return c;
    }
    return std::nullopt;
}

} // namespace tavelin::app
