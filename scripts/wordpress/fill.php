<?php
// Installs the test WordPress without a browser and fills it with what the
// institute's site holds: articles in Egyptian Arabic and in English (titles
// that start in Latin letters, entities, emoji, markup in titles), drafts,
// private, scheduled and password-protected posts, pictures in bodies and as
// featured images, and the certificate form without its handler.
// Prints what the tests need to know about the content, as JSON.
//
//   php fill.php http://127.0.0.1:PORT   (run from the site's folder)

define('ABSPATH', __DIR__ . '/root/');
define('WP_INSTALLING', true);
$url = $argv[1];
$parts = parse_url($url);
$_SERVER['HTTP_HOST'] = $parts['host'] . ':' . $parts['port'];
$_SERVER['SERVER_NAME'] = $parts['host'];
$_SERVER['SERVER_PORT'] = $parts['port'];
$_SERVER['REQUEST_URI'] = '/';
$_SERVER['REQUEST_METHOD'] = 'GET';

require_once ABSPATH . 'wp-load.php';
require_once ABSPATH . 'wp-admin/includes/upgrade.php';
require_once ABSPATH . 'wp-admin/includes/image.php';

$installed = wp_install('Tavelin Institute (test)', 'admin', 'admin@example.org', true, '',
                        'tavelin-admin-' . bin2hex(random_bytes(6)), 'en_US');
update_option('permalink_structure', '/%postname%/');
update_option('blogdescription', 'International Tavelin Institute for Sports Sciences');
update_option('timezone_string', 'Africa/Cairo');
flush_rewrite_rules(true);

// As the administrator, whose markup is kept as written (a script in a
// title included): the site's authors can do that, and the app must cope.
wp_set_current_user($installed['user_id']);
kses_remove_filters();

// The post WordPress makes on install is not ours.
wp_delete_post(1, true);

// Pictures: drawn here, saved under uploads.
function picture($name, $width, $height, $rgb)
{
    $uploads = wp_upload_dir('2024/03');
    wp_mkdir_p($uploads['path']);
    $image = imagecreatetruecolor($width, $height);
    imagefill($image, 0, 0, imagecolorallocate($image, $rgb[0], $rgb[1], $rgb[2]));
    $light = imagecolorallocate($image, 255, 255, 255);
    for ($i = 0; $i < 6; $i++)
        imagefilledellipse($image, intdiv($width * (2 * $i + 1), 12), intdiv($height, 2) + ($i % 2 ? 30 : -30), 60, 60, $light);
    imagestring($image, 5, 20, 20, strtoupper($name), $light);
    $file = $uploads['path'] . '/' . $name . '.png';
    imagepng($image, $file);
    imagedestroy($image);
    return ['file' => $file, 'url' => $uploads['url'] . '/' . $name . '.png'];
}

function featured($post, $picture, $title)
{
    $id = wp_insert_attachment(['post_mime_type' => 'image/png', 'post_title' => $title, 'post_status' => 'inherit'],
                               $picture['file'], $post);
    wp_update_attachment_metadata($id, wp_generate_attachment_metadata($id, $picture['file']));
    set_post_thumbnail($post, $id);
}

$day = 0;
function article($title, $content, $extra = [])
{
    global $day;
    $day++;
    $date = date('Y-m-d H:i:s', strtotime('2024-01-01 09:00:00') + $day * 86400);
    $id = wp_insert_post(array_merge([
        'post_title' => $title,
        'post_content' => $content,
        'post_status' => 'publish',
        'post_date' => $date,
        'post_author' => 1,
    ], $extra), true);
    if (is_wp_error($id)) {
        fwrite(STDERR, $id->get_error_message() . "\n");
        exit(1);
    }
    return $id;
}

$track = picture('track', 960, 540, [11, 103, 136]);
$cover = picture('cover', 1200, 675, [10, 90, 180]);

// The oldest article: past the newest thirty, reached only by its id.
$old = article('VO2max يعني إيه وليه مهم للعدائين؟',
               '<p>الـ VO2max هو أقصى كمية أكسجين جسمك يقدر يستخدمها في الدقيقة. كل ما يعلى، كل ما تقدر تجري أسرع لمسافة أطول.</p>'
               . '<h2>إزاي تقيسه؟</h2><p>في المعمل على السير، أو تقريبياً باختبار كوبر: اجري ١٢ دقيقة وسجّل المسافة.</p>');

$topics = [
    ['الإحماء الصح قبل التمرين', 'الإحماء بيجهز العضلات والمفاصل ويقلل الإصابات. ابدأ بحركة خفيفة ٥ دقايق وبعدين تمارين ديناميكية.'],
    ['التغذية بعد المباراة', 'أول ساعة بعد الماتش مهمة: بروتين وكربوهيدرات ومية كتير علشان الاستشفاء.'],
    ['إصابات الرباط الصليبي: الوقاية قبل العلاج', 'تمارين التوازن وتقوية العضلة الخلفية بتقلل فرصة الإصابة بشكل كبير.'],
    ['Periodization basics for club coaches', 'Plan the season in blocks: general preparation, specific preparation, competition and transition.'],
    ['الاستشفاء والنوم', 'النوم هو أهم أداة استشفاء. ٨ ساعات بتفرق في الأداء أكتر من أي مكمل.'],
    ['HIIT للاعيبة كرة القدم', 'تمرين متقطع عالي الشدة بيحاكي مجهود الماتش: ١٥ ثانية جري سريع و١٥ ثانية مشي.'],
    ['How to read a heart-rate zone chart', 'Five zones, from easy recovery to maximal effort, each with its own training effect.'],
    ['الإسعافات الأولية في الملعب', 'قاعدة PRICE: حماية، راحة، تلج، ضغط، ورفع الطرف المصاب.'],
    ['تمارين القوة للناشئين', 'التمرين بوزن الجسم آمن ومفيد للناشئين تحت إشراف مدرب.'],
    ['Hydration: how much water is enough?', 'Weigh yourself before and after training: every kilo lost is about a litre to drink back.'],
    ['المرونة والإطالة', 'الإطالة الثابتة بعد التمرين مش قبله، والديناميكية قبله.'],
    ['إزاي تبقى مدرب لياقة معتمد', 'دبلومة الإعداد البدني بتغطي علم وظائف الأعضاء والتخطيط والتطبيق العملي.'],
    ['Sprint mechanics in five cues', 'Tall posture, high knees, active foot strike, relaxed shoulders, drive the arms.'],
    ['التحليل الحركي بالفيديو', 'تصوير اللاعب من الجنب والأمام بيكشف أخطاء الأداء اللي العين مش بتلاحظها.'],
    ['المكملات الغذائية: إيه المفيد فعلاً؟', 'الكرياتين والكافيين ليهم أدلة قوية؛ غيرهم أغلبه تسويق.'],
    ['Load monitoring with RPE', 'Session RPE times minutes gives a simple, reliable training load.'],
    ['التعامل مع الشد العضلي', 'وقّف المجهود، اعمل إطالة خفيفة، واشرب مية فيها أملاح.'],
    ['علم النفس الرياضي قبل البطولات', 'التصور الذهني وروتين ما قبل المنافسة بيقللوا التوتر.'],
    ['تدريب السرعة للاعبي السلة', 'تمارين رد الفعل وتغيير الاتجاه أهم من السرعة في خط مستقيم.'],
    ['Strength training myths', 'Lifting does not make endurance athletes slow; done right it makes them faster.'],
    ['اللياقة بعد الإصابة: الرجوع التدريجي', 'ارجع على مراحل: حركة، قوة، سرعة، وبعدين منافسة.'],
    ['الجري في الحر', 'اشرب قبل ما تعطش، والبس فاتح، واجري بدري الصبح.'],
    ['Core stability for every sport', 'A stable trunk transfers force from the legs to the arms.'],
    ['الإعداد البدني لحراس المرمى', 'قوة انفجارية ورشاقة وسرعة رد فعل في مساحة صغيرة.'],
    ['تقييم اللياقة في أول الموسم', 'اختبارات بسيطة: جري ٣٠ متر، قفز عمودي، واختبار ياو-ياو.'],
];
foreach ($topics as [$title, $text])
    article($title, '<p>' . $text . '</p>');

// Titles the app must show as plain text.
$entities = article('Tips & tricks: “speed” — 5×5 <em>sets</em>',
                    '<p>Five sets of five: heavy enough to build strength, short enough to stay fast.</p>');
$emoji = article('🏃‍♂️ الجري الصباحي: ابدأ صح 💪',
                 '<p>ابدأ بـ ٢٠ دقيقة جري خفيف ٣ مرات في الأسبوع، وزوّد ١٠٪ كل أسبوع.</p>',
                 ['post_excerpt' => 'خطة بسيطة للمبتدئين ✅']);
$script = article('Warm-up <script>alert("x")</script>checklist',
                  '<p>Jog, mobilise, activate, accelerate.</p>',
                  ['post_excerpt' => '<style>p{color:red}</style>Four steps<!-- draft note --> before every session']);

// A body with pictures: one from the site, one the app never loads.
$picture = article('مضمار الجري: الصورة بتقول إيه؟',
                   '<p>بص على المضمار في الصورة دي:</p>'
                   . '<figure class="wp-block-image"><img src="' . $track['url'] . '" alt="مضمار جري أزرق" width="960" height="540" /></figure>'
                   . '<p>كل حارة عرضها ١٫٢٢ متر، واللفة ٤٠٠ متر في الحارة الأولى.</p>'
                   . '<p><img src="ftp://files.example.org/lane.png" alt="not shown" /></p>'
                   . '<p>وبعد الصورة كلام كمان علشان تتأكد إن النص مكمل.</p>');

// Behind a password: the site sends no body without it.
$protected = article('محتوى للأعضاء: خطة الموسم', '<p>سر الخطة كلها هنا.</p>',
                     ['post_password' => 'tavelin']);

// Featured images on two of the newest.
$newest = article('دبلومة الإعداد البدني: التسجيل مفتوح',
                  '<p>التسجيل مفتوح للدفعة الجديدة. المحاضرات أونلاين وحضوري.</p>');
featured($newest, $cover, 'غلاف الدبلومة');
featured($emoji, $track, 'Track');

// Never listed: a draft, a private post and one scheduled for later.
$draft = article('مسودة: لسه بنكتبها', '<p>draft</p>', ['post_status' => 'draft']);
$private = article('Private: staff notes', '<p>private</p>', ['post_status' => 'private']);
$future = article('مقال مجدول', '<p>later</p>', ['post_status' => 'future', 'post_date' => date('Y-m-d H:i:s', time() + 30 * 86400)]);

// The certificate page with its form, as the theme would print it, but no
// plug-in answers the form's AJAX action.
$form = '<form id="cv-form"><input type="text" name="certificate_number" />'
      . '<input type="hidden" name="cv_nonce" value="a1b2c3d4e5" /><button>Verify</button></form>';
wp_insert_post(['post_type' => 'page', 'post_status' => 'publish', 'post_title' => 'Verify a certificate',
                'post_name' => 'en-verify', 'post_content' => $form]);
wp_insert_post(['post_type' => 'page', 'post_status' => 'publish', 'post_title' => 'التحقق من الشهادات',
                'post_name' => 'التحقق-من-الشهادات-2', 'post_content' => $form]);
wp_insert_post(['post_type' => 'page', 'post_status' => 'publish', 'post_title' => 'About',
                'post_name' => 'en-about', 'post_content' => '<p>About the institute.</p>']);

$published = (int) wp_count_posts('post')->publish;
echo json_encode([
    'url' => $url,
    'published' => $published,
    'old' => $old,
    'entities' => $entities,
    'emoji' => $emoji,
    'script' => $script,
    'picture' => $picture,
    'pictureUrl' => $track['url'],
    'protected' => $protected,
    'newest' => $newest,
    'draft' => $draft,
    'private' => $private,
    'future' => $future,
], JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_PRETTY_PRINT), "\n";
