// The account records on arbitrary bytes: the sign-in and registration reply,
// the user (as the site sends it and as the device stores it), the captcha
// settings, the web sign-in address and the error body of a refused request.
// The first byte picks the decoder, the rest is the reply. Whatever decodes
// must write back out as JSON, and a stored user must read back as itself.

#include "common/ApiError.h"
#include "RoundTrip.h"
#include "model/Account.h"
#include "model/User.h"
#include "net/Session.h"

#include <cstddef>
#include <cstdint>

using fuzz::readAndWrite;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tavelin;
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 6) {
    case 0:
        readAndWrite<SignInReply>(bytes);
        break;
    case 1:
        readAndWrite<User>(bytes);
        break;
    case 2:
        if (const auto user = Session::decodeStored(bytes.toByteArray())) {
            const auto again = Session::decodeStored(Session::encodeStored(*user));
            if (!again || !(*again == *user))
                __builtin_trap();
        }
        break;
    case 3:
        readAndWrite<CaptchaConfig>(bytes);
        break;
    case 4:
        readAndWrite<WebSessionReply>(bytes);
        break;
    case 5: {
        // The status rides in the second byte: 400 to 655.
        if (bytes.isEmpty())
            break;
        const int status = 400 + uint8_t(bytes[0]);
        const ApiError error = ApiError::fromResponse(status, bytes.sliced(1).toByteArray());
        (void)ApiError::describe(error);
        break;
    }
    }
    return 0;
}
