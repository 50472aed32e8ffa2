/*
 * Writes one large HTML home page into a byte buffer through Page, whose operators append text and
 * integers in decimal. generateHomePage calls header, then ten sections each framed by open and
 * close, then footer. header leaves the site div open and footer closes it, so the three must run
 * in that order. Each section takes the next id from a counter, and its cards take their numbers
 * from the loop index.
 */
#include "HomePageGenerator.h"

#include <QString>

namespace tavelin::bench {

namespace {

// Every on-site link on the page is this base followed by a path.
const char *const base = "https://tavelininstitute.com";

// Append-only builder: each operator adds to the end of m_out and returns the page so calls chain.
// Nothing is escaped, so callers write markup and entities ready-made.
class Page
{
public:
    Page &operator<<(const QByteArray &s)
    {
        m_out += s;
        return *this;
    }
    Page &operator<<(const char *s)
    {
        m_out += s;
        return *this;
    }
    Page &operator<<(int n)
    {
        m_out += QByteArray::number(n);
        return *this;
    }
    // Hands out the buffer itself rather than a copy; generateHomePage returns it by value as the
    // finished page.
    QByteArray &bytes() { return m_out; }

private:
    QByteArray m_out;
};

// One inline SVG icon, reused wherever the markup needs one: menu entries, pills, card categories,
// five per rating, and social links.
const char *const icon =
    "<svg class=\"icon\" viewBox=\"0 0 24 24\" width=\"18\" height=\"18\" aria-hidden=\"true\"><path d=\"M12 2l3.09 6.26L22 9.27l-5 "
    "4.87 1.18 6.88L12 17.77l-6.18 3.25L7 14.14 2 9.27l6.91-1.01L12 2z\"/></svg>";

// The page builder's wrappers around a widget: section > container > row >
// column > column-wrap > widget-wrap > widget > widget-container > inner > box.
void open(Page &p, const char *sectionClass, int id)
{
    // The section id appears both as the class suffix and as data-id. open leaves the section and
    // nine nested divs open; the overlay div is the only one it closes.
    p << "<section class=\"" << sectionClass << " elementor-section elementor-top-section elementor-element elementor-element-"
      << id << " elementor-section-boxed\" data-id=\"" << id << "\" data-element_type=\"section\" data-settings='{\"background_background\":\"classic\"}'>\n";
    p << " <div class=\"elementor-background-overlay\"></div>\n <div class=\"elementor-container elementor-column-gap-default\">\n";
    p << "  <div class=\"elementor-row\"><div class=\"elementor-column elementor-col-100 elementor-top-column\" data-element_type=\"column\">\n";
    p << "   <div class=\"elementor-column-wrap elementor-element-populated\"><div class=\"elementor-widget-wrap\">\n";
    p << "    <div class=\"elementor-element elementor-widget elementor-widget-html\" data-widget_type=\"html.default\">\n";
    p << "     <div class=\"elementor-widget-container\"><div class=\"tn-inner\"><div class=\"container\">\n";
}

// Closes exactly the nine divs and the section that open left, so whatever is written between the
// two calls must be balanced itself or the page's nesting shifts.
void close(Page &p)
{
    p << "     </div></div></div>\n    </div>\n   </div></div>\n  </div></div>\n </div>\n</section>\n";
}

void sectionHead(Page &p, const char *eyebrow, const char *plain, const char *accent, const char *more)
{
    p << "<div class=\"section-head\"><span class=\"eyebrow\">" << eyebrow << "</span><h2>" << plain << " <span class=\"accent\">"
      << accent << "</span></h2><p>تعلم مع نخبة من الخبراء &amp; المدربين المعتمدين في الوطن العربي.</p>";
    // more is optional: with nullptr the head has no link, otherwise it is a path appended to
    // base, such as "/courses/".
    if (more)
        p << "<a class=\"link-arrow\" href=\"" << base << more << "\">كل العناصر ←</a>";
    p << "</div>\n";
}

void header(Page &p)
{
    p << "<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\">\n<head>\n<meta charset=\"UTF-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>المعهد التافليني الدولي لعلوم الرياضة</title>\n";
    // Twelve stylesheet links, told apart by the index in their id and path.
    for (int i = 0; i < 12; ++i)
        p << "<link rel=\"stylesheet\" id=\"style-" << i << "-css\" href=\"" << base << "/wp-content/plugins/plugin-" << i
          << "/assets/css/style.min.css?ver=6.4." << i << "\" media=\"all\">\n";
    p << "<style id=\"global-styles-inline-css\">\n";
    // Three hundred inline rules, one per element index, with a bottom margin of i % 40 px: rule
    // 45 gets 5px.
    for (int i = 0; i < 300; ++i)
        p << ".elementor-element-" << i << " .elementor-widget-container{margin:0 0 " << i % 40
          << "px 0;padding:8px 12px;color:var(--e-global-color-text);font-family:Cairo,Tajawal,sans-serif}\n";
    p << "</style>\n<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@graph\":[{\"@type\":\"Organization\","
         "\"name\":\"Tavelin\",\"url\":\"https://tavelininstitute.com/\"}]}</script>\n</head>\n";
    // Opens the site div that footer closes, which is why header must come first and footer last.
    p << "<body class=\"home page-template-default page page-id-2 wp-theme-tavelin elementor-default elementor-kit-5 rtl\">\n"
         "<div id=\"page\" class=\"site\"><a class=\"skip-link screen-reader-text\" href=\"#primary\">تخطي إلى المحتوى</a>\n";
    p << "<header id=\"masthead\" class=\"site-header\"><div class=\"container bar\"><div class=\"site-branding\"><a href=\"" << base
      << "/\" rel=\"home\"><img src=\"" << base << "/wp-content/uploads/logo.svg\" alt=\"Tavelin\"></a></div>\n"
      << "<nav id=\"site-navigation\" class=\"main-navigation\"><ul id=\"primary-menu\" class=\"menu\">\n";
    // A mega menu of 8 sections with 10 entries each; entry j of section i filters category i * 10
    // + j, so section 3, entry 7 gives 37.
    for (int i = 0; i < 8; ++i) {
        p << "<li class=\"menu-item menu-item-type-post_type menu-item-has-children menu-item-" << 100 + i << "\"><a href=\"" << base
          << "/section-" << i << "/\">القسم " << i << "</a><ul class=\"sub-menu\">";
        for (int j = 0; j < 10; ++j)
            p << "<li class=\"menu-item\"><a href=\"" << base << "/courses/?tutor-course-filter-category=" << i * 10 + j << "\">" << icon
              << "تصنيف رقم " << j << "</a></li>";
        p << "</ul></li>\n";
    }
    p << "</ul></nav><div class=\"header-actions\"><a class=\"btn btn--ghost\" href=\"" << base
      << "/login/\">دخول</a> <a class=\"btn btn--primary\" href=\"" << base << "/login/?tab=register\">حساب جديد</a></div></div></header>\n";
}

void footer(Page &p)
{
    p << "<footer id=\"colophon\" class=\"site-footer\"><div class=\"container\"><div class=\"grid\">\n";
    // Four link columns of eight links each, addressed page-i-j.
    for (int i = 0; i < 4; ++i) {
        p << "<div class=\"widget\"><h4>روابط " << i << "</h4><ul class=\"menu\">";
        for (int j = 0; j < 8; ++j)
            p << "<li><a href=\"" << base << "/page-" << i << '-' << j << "/\">صفحة " << j << "</a></li>";
        p << "</ul></div>\n";
    }
    // The final div here closes the site div opened in header.
    p << "</div><p class=\"site-info\">© 2026 المعهد التافليني الدولي لعلوم الرياضة</p></div></footer></div>\n";
    // Ten script tags, one per plugin index, followed by an inline script.
    for (int i = 0; i < 10; ++i)
        p << "<script src=\"" << base << "/wp-content/plugins/plugin-" << i << "/assets/js/frontend.min.js?ver=3.18." << i
          << "\" id=\"script-" << i << "\"></script>\n";
    // The inline script rewrites only a stat whose data-count is below 1; the stats section writes
    // 1250 and up, so none is rewritten.
    p << "<script>window.tnSettings={\"ajaxUrl\":\"https:\\/\\/tavelininstitute.com\\/wp-admin\\/admin-ajax.php\",\"nonce\":\"a1b2c3d4e5\"};"
         "document.querySelectorAll('.stat__num').forEach(function(n){if(n.dataset.count<1){n.textContent='0';}});</script>\n"
         "</body>\n</html>\n";
}

} // namespace

QByteArray generateHomePage()
{
    Page p;
    header(p);
    p << "<main id=\"primary\" class=\"site-main\">\n";
    // Section ids run from 1000 to 1009, one per open call, in the order the sections are written.
    int id = 1000;

    open(p, "hero", id++);
    p << "<div class=\"hero__bg\">";
    // Five lazy-loading background images, hero-1 to hero-5.
    for (int i = 1; i <= 5; ++i)
        p << "<img src=\"" << base << "/wp-content/uploads/hero-" << i << ".jpg\" alt=\"\" loading=\"lazy\">";
    p << "</div><span class=\"hero__seal\">أول وأقوى منصة رخص تدريبية بالوطن العربي</span>"
         "<h1><span class=\"line\">المعهد التافليني الدولي</span> <span class=\"line\">لعلوم الرياضة</span></h1>"
         "<p class=\"hero__sub\">منصتك لعالم الاحتراف: رخص ودبلومات معتمدة في التدريب والطب الرياضي والإعداد البدني.</p>"
         "<p><a class=\"btn btn--primary\" href=\""
      << base << "/courses/\">استعرض الدورات</a> <a class=\"btn btn--ghost\" href=\"" << base
      << "/login/?tab=register\">سجّل كدارس جديد</a></p><div class=\"hero__trust\">";
    // Six pills, each starting with the icon.
    for (int i = 0; i < 6; ++i)
        p << "<span class=\"pill\">" << icon << "ميزة رقم " << i << "</span>";
    p << "</div><div class=\"hero__emblem\"><img src=\"" << base << "/wp-content/uploads/emblem.svg\" alt=\"\"></div>";
    close(p);

    open(p, "stats", id++);
    // Eight stats whose data-count and shown number are both 1250 × (i + 1): 1250, 2500, up to
    // 10000.
    for (int i = 0; i < 8; ++i)
        p << "<div class=\"stat\"><span class=\"stat__num\" data-count=\"" << 1250 * (i + 1) << "\" data-suffix=\"+\">" << 1250 * (i + 1)
          << "+</span><span class=\"stat__label\">إحصائية " << i << "</span></div>";
    close(p);

    open(p, "courses-band", id++);
    sectionHead(p, "الأكثر طلباً", "دبلومات وبرامج", "متكاملة", "/courses/");
    p << "<div class=\"grid\">\n";
    // 72 course cards. Hours, students and cart id use the catalogue generator's formulas with the
    // index in place of the id: card 10 shows 30 hours and 370 students, and adds product 5010.
    for (int i = 0; i < 72; ++i) {
        p << "<article class=\"course-card tutor-course-card\"><div class=\"tutor-card-image-top\"><a class=\"course-card__media\" href=\"" << base
          << "/courses/%d8%af%d8%a8%d9%84%d9%88%d9%85-" << i << "/\"><img src=\"" << base << "/wp-content/uploads/course-" << i
          << ".jpg\" alt=\"دبلوم رقم " << i << "\" width=\"600\" height=\"400\" loading=\"lazy\" srcset=\"" << base
          << "/wp-content/uploads/course-" << i << "-300x200.jpg 300w, " << base << "/wp-content/uploads/course-" << i
          << "-768x512.jpg 768w\"></a></div><div class=\"course-card__body tutor-card-body\"><div class=\"tutor-meta\"><span class=\"course-card__cat\">"
          << icon << "الإعداد البدني</span><span class=\"tutor-ratings\">" << icon << icon << icon << icon << icon
          << "<span class=\"tutor-ratings-average\">4.8</span></span></div><h3 class=\"course-card__title\"><a href=\"" << base
          << "/courses/%d8%af%d8%a8%d9%84%d9%88%d9%85-" << i << "/\">دبلوم التدريب الرياضي المتقدم رقم " << i
          << "</a></h3><p class=\"course-card__meta\">" << 20 + i % 30 << " ساعة · " << 300 + i * 7
          << " دارس</p><div class=\"tutor-card-footer\"><p class=\"course-card__price\"><del>2,500 ج.م</del> <strong>1,500 ج.م</strong></p>"
             "<a class=\"tutor-btn tutor-btn-outline-primary\" href=\""
          << base << "/cart/?add-to-cart=" << 5000 + i << "\">أضف للسلة</a></div></div></article>\n";
    }
    p << "</div>";
    close(p);

    open(p, "tracks", id++);
    sectionHead(p, "المسارات", "اختر", "مسارك", nullptr);
    p << "<div class=\"grid\">";
    // 16 track cards; track i links to category 10 + i and shows a count of 5 + i courses.
    for (int i = 0; i < 16; ++i)
        p << "<a class=\"cat-card\" href=\"" << base << "/courses/?tutor-course-filter-category=" << 10 + i << "\"><img class=\"cat-card__bg\" src=\""
          << base << "/wp-content/uploads/track-" << i << ".jpg\" alt=\"\"><div class=\"cat-card__body\"><h3 class=\"cat-card__title\">مسار "
          << i << "</h3><span class=\"cat-card__count\">" << 5 + i << " دورة</span><p class=\"cat-card__blurb\">وصف قصير لهذا المسار التدريبي.</p></div></a>";
    p << "</div>";
    close(p);

    open(p, "features", id++);
    sectionHead(p, "لماذا نحن", "مميزات", "المعهد", nullptr);
    p << "<div class=\"grid\">";
    // 12 feature cards, each with an SVG image, a heading and one fixed paragraph.
    for (int i = 0; i < 12; ++i)
        p << "<div class=\"feature-card\"><img src=\"" << base << "/wp-content/uploads/feature-" << i << ".svg\" alt=\"\"><h3>ميزة " << i
          << "</h3><p>نص يشرح هذه الميزة بتفصيل كافٍ للزائر &amp; الدارس.</p></div>";
    p << "</div>";
    close(p);

    open(p, "album-band", id++);
    p << "<h2 class=\"album-band__title\">ألبوم الصور</h2><div class=\"grid\">";
    // 48 figures whose link and data-lightbox both name the full image while the img shows its
    // 300x300 thumbnail, so each lightbox element holds exactly one image.
    for (int i = 0; i < 48; ++i)
        p << "<figure class=\"shot\"><a href=\"" << base << "/wp-content/uploads/album/" << i << ".jpg\" data-lightbox=\"" << base
          << "/wp-content/uploads/album/" << i << ".jpg\"><img src=\"" << base << "/wp-content/uploads/album/" << i
          << "-300x300.jpg\" alt=\"صورة " << i << "\"></a><figcaption class=\"shot__cap\">حفل تخرج الدفعة " << i << "</figcaption></figure>";
    p << "</div><a class=\"album-band__more\" href=\"" << base << "/%d8%a3%d9%84%d8%a8%d9%88%d9%85-%d8%a7%d9%84%d8%b5%d9%88%d8%b1/\">المزيد</a>";
    close(p);

    open(p, "library", id++);
    // The library section holds a single link into the library and no cards.
    p << "<div class=\"library-door\"><h2>المكتبة</h2><p>كتب ومراجع مجانية للتحميل.</p><a class=\"btn btn--primary\" href=\"" << base
      << "/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/\">ادخل المكتبة</a></div>";
    close(p);

    open(p, "instructors", id++);
    sectionHead(p, "فريقنا", "نخبة", "المدربين", "/%d8%a7%d9%84%d9%85%d8%af%d8%b1%d8%a8%d9%88%d9%86/");
    p << "<div class=\"grid\">";
    // 36 instructor cards, each with two social links holding the icon.
    for (int i = 0; i < 36; ++i)
        p << "<article class=\"inst-card\"><div class=\"inst-card__photo\"><img src=\"" << base << "/wp-content/uploads/inst-" << i
          << ".jpg\" alt=\"\"></div><h3 class=\"inst-card__name\">د. مدرب رقم " << i
          << "</h3><p class=\"inst-card__role\">خبير الإعداد البدني</p><div class=\"social\"><a href=\"https://facebook.com/x" << i << "\">"
          << icon << "</a><a href=\"https://instagram.com/x" << i << "\">" << icon << "</a></div></article>";
    p << "</div>";
    close(p);

    open(p, "testimonials", id++);
    sectionHead(p, "آراء", "ماذا يقول", "الدارسون", nullptr);
    p << "<div class=\"tst swiper\"><div class=\"swiper-wrapper\">";
    // 36 testimonial slides inside one swiper wrapper, told apart only by the number in the quote
    // and the name.
    for (int i = 0; i < 36; ++i)
        p << "<div class=\"tst__slide swiper-slide\"><p class=\"tst__quote\">تجربة رائعة ومفيدة جداً، المحتوى منظم والمدربون متعاونون. "
             "أنصح بها كل مدرب يريد تطوير نفسه. رقم "
          << i << "</p><strong class=\"tst__name\">دارس " << i << "</strong> <span class=\"tst__role\">مدرب لياقة</span></div>";
    p << "</div></div>";
    close(p);

    open(p, "cta-band", id++);
    // The closing call-to-action has two buttons and no section head.
    p << "<div class=\"cta\"><h2>ابدأ <span class=\"accent-2\">اليوم</span></h2><p>انضم لآلاف الدارسين.</p><a class=\"btn btn--primary\" href=\""
      << base << "/login/?tab=register\">سجّل الآن</a> <a class=\"btn btn--ghost\" href=\"https://wa.me/201000000000\">واتساب</a></div>";
    close(p);

    // main closes before footer runs, so the footer sits outside it.
    p << "</main>\n";
    footer(p);
    return p.bytes();
}

} // namespace tavelin::bench
