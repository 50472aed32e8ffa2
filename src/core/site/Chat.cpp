/*
 * Builds the assistant's opening message and decides a message's writing direction, both following
 * the app's current language.
 */
#include "site/Chat.h"

#include "common/Lang.h"
#include "json/Writer.h"
#include "text/TextDirection.h"

namespace tavelin {

ChatMessage greeting()
{
    // Each chip's label is picked in the current language while its intent is the same in both;
    // its q is left empty.
    auto chip = [](const QString &arabic, const QString &english, const QString &intent) {
        return ChatChip{L::pick(arabic, english), intent, QString()};
    };
    ChatMessage message;
    // A new id on every call, so two greetings never compare equal even though their texts match.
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

bool isRightToLeft(QStringView text)
{
    // The second argument decides the direction of text without letters: right to left only while
    // the app language is Arabic.
    return TextDirection::rightToLeft(text, L::lang() == Lang::ar);
}

} // namespace tavelin
