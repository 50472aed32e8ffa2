// The learning records on arbitrary bytes: the catalogue's course and
// categories, the lesson, the quiz, the started attempt and the graded
// result, each read the way its endpoint's reply is read. The first byte
// picks the decoder, the rest is the reply. Whatever decodes must write back
// out as JSON.

#include "RoundTrip.h"
#include "model/Course.h"
#include "model/Learning.h"

#include <cstddef>
#include <cstdint>

using fuzz::readAndWrite;
using fuzz::readMemberAndWrite;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tavelin;
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 7) {
    case 0:
        readMemberAndWrite<Course>(bytes, "course");
        break;
    case 1:
        readMemberAndWrite<QList<Category>>(bytes, "categories");
        break;
    case 2:
        readMemberAndWrite<Lesson>(bytes, "lesson");
        break;
    case 3:
        readMemberAndWrite<QuizInfo>(bytes, "quiz");
        break;
    case 4:
        readMemberAndWrite<Attempt>(bytes, "attempt");
        break;
    case 5:
        readAndWrite<QuizResult>(bytes);
        break;
    case 6:
        // The records inside, each on its own.
        readAndWrite<Question>(bytes);
        readAndWrite<Attachment>(bytes);
        readAndWrite<AttemptSummary>(bytes);
        break;
    }
    return 0;
}
