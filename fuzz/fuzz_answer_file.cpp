// The file that keeps the answers of a quiz in progress on the device, read
// from arbitrary bytes: it either refuses them or gives answers that write
// back to a file reading as the same answers.

#include "quiz/AnswerStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using tavelin::app::AnswerStore;
    // The ids the seeds carry.
    const AnswerStore::Key key{7, 11, 13};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto answers = AnswerStore::decode(bytes, key);
    if (!answers)
        return 0;
    const auto again = AnswerStore::decode(AnswerStore::encode(key, *answers), key);
    if (!again || !(*again == *answers))
        __builtin_trap();
    // Another attempt's ids never read this file.
    if (AnswerStore::decode(bytes, {key.user, key.quiz, key.attempt + 1}))
        __builtin_trap();
    return 0;
}
