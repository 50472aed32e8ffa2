#include "site/Chat.h"

#include "common/Lang.h"
#include "json/Writer.h"

#include <QChar>

namespace tavelin {

ChatMessage greeting()
{
    auto chip = [](const QString &arabic, const QString &english, const QString &intent) {
        return ChatChip{L::pick(arabic, english), intent, QString()};
    };
    ChatMessage message;
    message.id = QUuid::createUuid();
    message.fromUser = false;
    message.text = L::pick(
        u"أهلاً بيك في المعهد التافليني الدولي لعلوم الرياضة 👋 اسألني عن الدورات وأسعارها ومدتها، أو التسجيل والشهادات، أو اختار من تحت."_qs,
        u"Welcome to the International Tavelin Institute for Sports Sciences 👋 Ask me about courses, prices, duration, enrolment or certificates — or pick a topic below."_qs);
    message.chips = {
        chip(u"الدورات والأسعار"_qs, u"Courses & prices"_qs, u"courses"_qs),
        chip(u"أونلاين ولا حضوري؟"_qs, u"Online or onsite?"_qs, u"mode"_qs),
        chip(u"الشهادات والتحقق"_qs, u"Certificates"_qs, u"certificate"_qs),
        chip(u"التسجيل والدفع"_qs, u"Enrolment & payment"_qs, u"register"_qs),
        chip(u"العنوان والتواصل"_qs, u"Address & contact"_qs, u"contact"_qs),
        chip(u"سياسة الاسترداد"_qs, u"Refund policy"_qs, u"refund"_qs),
        chip(u"شراكات للأندية"_qs, u"Club partnerships"_qs, u"partnership"_qs),
    };
    return message;
}

namespace {

bool inRightToLeftBlock(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Unicode's Alphabetic property as far as Qt exposes it: letters, letter
// numbers and the circled letters. The combining vowel signs that are also
// Alphabetic only ever follow a letter, which has decided already.
bool isAlphabetic(char32_t c)
{
    if (QChar::isLetter(c) || QChar::category(c) == QChar::Number_Letter)
        return true;
    return c >= 0x24B6 && c <= 0x24E9;
}

} // namespace

bool isRightToLeft(QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        if (inRightToLeftBlock(c))
            return true;
        if (isAlphabetic(c))
            return false;
    }
    return L::lang() == Lang::ar;
}

} // namespace tavelin
